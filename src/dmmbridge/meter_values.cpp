/*
 * Draws single values and the faulty-wire result on the base layer, clearing a value's field
 * before printing over it, and splits the wires alike in shownRatio and drawFaultyWire: a ratio up
 * to 1 is wire a, a larger one wire b.
 */
#include "dmmbridge/meter_values.h"

#include "cables/cable_data.h"
#include "core/measurement.h"
#include "dmmbridge/meter_screen.h"
#include "platform/display.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

constexpr std::uint8_t wire_square = 15;
constexpr int square_x = 40;
constexpr std::uint8_t square_a_row = 148;
constexpr std::uint8_t square_b_row = 133;
constexpr int line_label_x = 44;
constexpr std::uint8_t line_label_row = 140;

}  // namespace

void clearValue(int x, std::uint8_t y) {
    draw_layer = layer_base;
    // The box runs to the right edge of the display, so anything further right in these rows goes
    // too.
    fill_box(x, y, 320 - x, font_height(), 0);
}

void valueAt(double value, int x, std::uint8_t y, int width, int decimals, Unit unit) {
    clearValue(x, y);
    printValue(value, x, y, width, decimals, unit);
}

void lengthEntry(int x, std::uint8_t y) {
    if (meterView.recalled) return;
    const double entered = valueEntry(bridgeData.CableLength, 2, 3, x, y, 0.001, 99.999);
    if (entered >= 0.001) bridgeData.CableLength = entered;
}

// A ratio of 1.25 shows as 0.75.
double shownRatio(double ratio) { return ratio <= 1 ? ratio : 2 - ratio; }

void drawFaultyWire(double ratio, int x, std::uint8_t y, std::uint32_t line) {
    const bool wire_a = ratio <= 1;
    clearValue(x, y);
    text_at(x, y);
    lcd_printf("=%c", wire_a ? 'a' : 'b');
    draw_layer = layer_base;
    // The box covers both wires' squares, so one left by an earlier result on the other wire goes
    // too.
    fill_box(square_x, square_b_row, 8, square_a_row - square_b_row + font_height(), 0);
    text_at(square_x, wire_a ? square_a_row : square_b_row);
    put_char(wire_square);
    print_text_at(line_label_x, line_label_row, line);
}
