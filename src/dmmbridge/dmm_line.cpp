/*
 * Draws the line from left to right, each part starting at the text_x the part before it left, and
 * gives the caller's font back at the end.
 */
#include "dmmbridge/dmm_line.h"

#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/text.h"

void drawDmmLine(std::uint32_t letter, const char* subscript, std::uint8_t y, const char* value_text) {
    draw_layer = layer_base;
    const std::uint8_t previous = current_font;
    select_font(2);
    fill_box(0, y, 320, font_height(), 0);
    print_text_at(dmm_line_x, y, letter);
    const int after_letter = static_cast<int>(text_x);
    select_font(0);
    text_at(after_letter, static_cast<std::uint8_t>(y + 4));
    lcd_printf("%s", subscript);
    const int after_subscript = static_cast<int>(text_x);
    select_font(2);
    text_at(after_subscript, y);
    lcd_printf(" = ");
    // A first character other than "=", such as a sign, is kept.
    lcd_printf("%s", value_text[0] == '=' ? value_text + 1 : value_text);
    select_font(previous);
}
