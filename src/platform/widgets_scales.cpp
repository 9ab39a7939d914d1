// Level scales and the axis number columns of the graph screens.
#include <cstdio>

#include "platform/display.h"
#include "platform/text.h"
#include "platform/widgets.h"

bool level_scale_fine = true;

namespace {

struct ScaleShape {
    int length;       // axis line
    int short_ticks;  // every 5 pixels from x
    int long_offset;  // first long tick right of x
    int long_ticks;   // every 25 pixels
    int number_offset;
    int number_step;
    int first_value;
    int value_step;
    int numbers;
    int zero_offset;  // the final "0"
    int zero_rise;    // rows above the axis of the final "0"
};

constexpr ScaleShape scale_shapes[7] = {
    {},
    {246, 50, 5, 10, -6, 25, -90, 10, 9, 228, 25},
    {206, 42, 5, 9, -8, 25, 80, -10, 8, 203, 25},
    {156, 32, 5, 7, -8, 25, 60, -10, 6, 153, 25},
    {156, 32, 5, 7, -8, 25, 60, -10, 6, 153, 25},
    {201, 41, 0, 9, -9, 50, 1600, -400, 4, 198, 24},
    {231, 47, 5, 10, -6, 25, -90, 10, 9, 228, 25},
};

}  // namespace

void level_scale(int scale, int x, std::uint8_t y) {
    if (scale < 1 || scale > 6) return;
    const ScaleShape& s = scale_shapes[scale];
    hline(x, y, s.length, 1);
    for (int k = 0; k < s.short_ticks; ++k) vline(x + 5 * k, static_cast<std::uint8_t>(y - 8), 8, 1);
    for (int k = 0; k < s.long_ticks; ++k)
        vline(x + s.long_offset + 25 * k, static_cast<std::uint8_t>(y - 13), 5, 1);

    const std::uint8_t previous = current_font;
    select_font(0);
    int value = s.first_value;
    int step = s.value_step;
    if (scale == 5 && !level_scale_fine) {
        value = 400;
        step = -100;
    }
    for (int k = 0; k < s.numbers; ++k, value += step) {
        text_at(x + s.number_offset + s.number_step * k, static_cast<std::uint8_t>(y - 25));
        lcd_printf("%3d", value);
    }
    text_at(x + s.zero_offset, static_cast<std::uint8_t>(y - s.zero_rise));
    lcd_printf("0");
    select_font(previous);
}

void scale_numbers(int x, std::uint8_t y, int row_step, int first, int step, int width, int count) {
    const std::uint8_t previous = current_font;
    select_font(0);
    int value = first;
    for (int i = 0; i < count; ++i, value += step) {
        text_at(x, static_cast<std::uint8_t>(y + i * row_step));
        lcd_printf("%*d", width, value);
    }
    select_font(previous);
}

// Each character starts one column left of where the one before it ended, so a column of
// tenths fits where whole numbers would.
void scale_numbers_tenths(int x, std::uint8_t y, int row_step, int first, int step, int width, int count) {
    const std::uint8_t previous = current_font;
    select_font(0);
    int value = first;
    for (int i = 0; i < count; ++i, value += step) {
        char number[24];
        std::snprintf(number, sizeof number, "%3.1f", value * 0.001);
        text_at(x + 1, static_cast<std::uint8_t>(y + i * row_step));
        for (int c = 0; c < width && number[c] != 0; ++c) {
            put_char(static_cast<std::uint8_t>(number[c]));
            --text_x;
        }
    }
    select_font(previous);
}
