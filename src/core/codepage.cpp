// The Codepage service screen: the 16 x 16 character table of each font in both languages.
#include "core/test_menus.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

// Indexed by font number, like the two step tables below: 0 small, 1 normal, 2 large, 3 thin.
constexpr std::uint32_t font_names[4] = {txt_font_small, txt_font_normal, txt_font_large, txt_font_thin};

// UP: small, normal, large (and stays); thin to small. DOWN: the way back, small to thin.
constexpr int font_up[4] = {1, 2, 2, 0};
// Thin leads to itself, so DOWN stops there.
constexpr int font_down[4] = {3, 0, 1, 3};

void drawTable(int font) {
    clear_layer(layer_base);
    draw_layer = layer_inverse;
    fill_box(0, 222, 320, 18, 1);
    draw_layer = layer_base;
    select_font(font);
    // font_height must follow select_font, as the row spacing depends on the font being shown.
    const int row_step = font_height() + 2;
    for (int n = 0; n < 16; ++n) {
        text_at(58 + 16 * n, 1);
        lcd_printf("%X", n);
    }
    for (int r = 0; r < 16; ++r) {
        // The last row is at 17 + 15 * row_step and must fit a byte, so row_step may be 15 at
        // most, a font height of 13.
        const auto y = static_cast<std::uint8_t>(17 + row_step * r);
        text_at(31, y);
        lcd_printf("%02X  ", 16 * r);
        for (int n = 0; n < 16; ++n) {
            text_at(58 + 16 * n, y);
            const int code = 16 * r + n;
            // Code 0 is not drawn, which leaves the first cell empty.
            if (code != 0) put_char(static_cast<std::uint8_t>(code));
        }
    }
    print_text_at(0, 0, font_names[font]);
    if (font != 2) {
        print_text_centred_at(27, 227, txt_lang);
        print_text_at(70, 215, txt_keyboard_lower);
        print_text_at(70, 230, txt_keyboard_upper);
    }
}

}  // namespace

// Changes the global language while it runs and restores it on leaving, so each way out must pass
// the end of the function. The normal font is selected on exit, whichever was current before.
std::uint8_t codepageScreen() {
    const std::uint8_t saved = language;
    language = 0;
    int font = current_font;
    for (;;) {
        drawTable(font);
        const std::uint8_t key = wait_keys(3, KEY_UP, KEY_DOWN, KEY_F1);
        if (key == KEY_ESC) break;
        if (key == KEY_UP) font = font_up[font];
        if (key == KEY_DOWN) font = font_down[font];
        if (key == KEY_F1) language = language == 0 ? 1 : 0;
    }
    // Clears the bar that drawTable filled on the inverse layer before the soft key frame is drawn
    // there again.
    draw_layer = layer_inverse;
    fill_box(0, 222, 320, 18, 0);
    draw_layer = layer_base;
    softkey_frame(layer_inverse);
    language = saved;
    select_font(1);
    return 0;
}
