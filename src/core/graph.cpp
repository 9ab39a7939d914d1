/*
 * Draws measuring graphs on two display layers: frame, grid, axes and readouts go to the base
 * layer, while samples and cursor pass through in_samples, which selects the overlay for one
 * drawing and then returns to the base. No state of a graph is kept between calls, so the caller
 * passes the same GraphFrame each time and remembers the cursor's column itself.
 */
#include "core/graph.h"

#include "platform/display.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

// Runs a drawing in the samples' layer and comes back to the base layer.
template <typename Draw>
void in_samples(Draw draw) {
    draw_layer = layer_overlay;
    draw();
    draw_layer = layer_base;
}

}  // namespace

void graphDrawFrame(const GraphFrame& frame) {
    draw_layer = layer_base;
    frame_box(frame.x, frame.y, frame.width, frame.height, 1);
    // A step of 0 means no grid; the loop below would never advance with it.
    if (frame.gridStep == 0) return;
    for (int y = frame.y + frame.gridStep; y < frame.y + frame.height - 1; y += frame.gridStep)
        dotted_hline(frame.x, static_cast<std::uint8_t>(y), frame.width, frame.gridGap, 1);
}

void graphYLabels(const GraphFrame& frame, int x, int first, int step, int width) {
    // Height 101 with gridStep 20 gives 100 / 20 + 1 = 6 numbers: the top edge, four grid lines
    // and the bottom edge. Without a grid only the top number remains, and the division by zero is
    // avoided.
    const int count = frame.gridStep == 0 ? 1 : (frame.height - 1) / frame.gridStep + 1;
    scale_numbers(x, static_cast<std::uint8_t>(frame.y - 3), frame.gridStep, first, step, width, count);
}

void graphClearSamples(const GraphFrame& frame) {
    in_samples([&] { fill_box(frame.x, frame.y, frame.width, frame.height, 0); });
}

void graphClearColumns(const GraphFrame& frame, int x, int width) {
    in_samples([&] {
        // Leaves out the frame's top and bottom rows.
        fill_box(x, static_cast<std::uint8_t>(frame.y + 1), width, static_cast<std::uint8_t>(frame.height - 2), 0);
    });
}

void graphSampleLine(int x, std::uint8_t y, std::uint8_t length, int value) {
    in_samples([&] { vline(x, y, length, value); });
}

void graphSampleRow(int x, std::uint8_t y, int width, int value) {
    in_samples([&] { hline(x, y, width, value); });
}

void graphCursor(int old_x, int new_x, std::uint8_t y, std::uint8_t length) {
    in_samples([&] {
        // Erasing comes first, so a cursor that stays in its column is still drawn. It also clears
        // any samples in that column, which the caller must redraw.
        if (old_x >= 0) vline(old_x, y, length, 0);
        vline(new_x, y, length, 1);
    });
}

void graphXAxis(const GraphXAxis& axis) {
    draw_layer = layer_base;
    const std::uint8_t previous = current_font;
    // Selected before the erasing, because font_height gives the height of the label row to clear.
    select_font(0);
    fill_box(0, axis.tickY, axis.clearRight, 3, 0);
    fill_box(0, axis.labelY, axis.clearRight, font_height(), 0);
    for (int i = 0; i < axis.tickCount; ++i) vline(axis.ticks[i], axis.tickY, 3, 1);
    for (int i = 0; i < axis.labelCount; ++i) {
        const GraphAxisLabel& l = axis.labels[i];
        text_at(l.x, axis.labelY);
        if (l.align == GraphAlign::left) lcd_printf("%s", l.text);
        else if (l.align == GraphAlign::centre) print_str_centred(l.text);
        else print_str_right(l.text);
    }
    select_font(1);
    print_text_at(axis.unitX, axis.labelY, axis.unit);
    select_font(previous);
}

void graphReadout(int x, std::uint8_t y, int width, const char* text) {
    draw_layer = layer_base;
    // The field's height follows the current font, so the caller selects the font first.
    fill_box(x, y, width, font_height(), 0);
    if (text[0] == 0) return;
    text_at(x, y);
    lcd_printf("%s", text);
}
