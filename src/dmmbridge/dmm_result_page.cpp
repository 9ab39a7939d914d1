/*
 * Turns one set of stored values into five lines, each formatted by line() and laid out by
 * drawDmmLine. A value not measured still gets its line, with nothing after the equals sign.
 */
#include "dmmbridge/dmm_result_page.h"

#include "data/text_ids.h"
#include "dmmbridge/dmm_line.h"
#include "dmmbridge/value_print.h"
#include "platform/display.h"
#include "platform/text.h"

namespace {

constexpr float not_measured = -19999.0f;  // values at or below it were not measured
constexpr int mark_x = 250;

// The mark needs a measured value too, so a set flag on an empty line shows nothing.
void line(std::uint32_t letter, const char* subscript, std::uint8_t y, float value, Unit unit, bool mark) {
    char text[48] = "";
    if (value > not_measured) formatValue(text, sizeof text, value, 5, 2, unit);
    drawDmmLine(letter, subscript, y, text);
    if (mark && value > not_measured) {
        text_at(mark_x, y);
        put_char('*');
    }
}

}  // namespace

void drawDmmResultPage(const DmmPageValues& v) {
    draw_layer = layer_base;
    print_text_centred_at(160, 10, txt_rs_dmm_results);
    line(txt_mb_letter_c, "AB", 40, v.capacitance, Unit::Farad, false);
    const char* const pairs[3] = {"AB", "AE", "BE"};
    // The rows fall at 82, 106 and 130, between the capacitance at 40 and the loop at 166.
    for (int i = 0; i < 3; ++i)
        line(txt_mb_letter_f, pairs[i], static_cast<std::uint8_t>(82 + 24 * i), v.insulation[i], Unit::Ohm,
             v.insulationMark[i]);
    line(txt_mb_letter_r, "L", 166, v.loopResistance, Unit::Ohm, v.loopMark);
}
