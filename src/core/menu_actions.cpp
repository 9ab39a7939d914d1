#include "core/menu_actions.h"

#include "core/core_texts.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

void centred(std::uint32_t id, std::uint8_t y) {
    text_x = 160;
    text_y = y;
    print_text_centred(id);
}

void clear_screen() {
    clear_layer(layer_base);
    clear_layer(layer_inverse);
    softkey_frame(layer_inverse);
    draw_layer = layer_base;
}

}  // namespace

std::uint8_t placeholderScreen(std::uint32_t textId) {
    clear_screen();
    centred(textId, 100);
    centred(txt_press_esc, 130);
    while (get_key() != KEY_ESC) {
    }
    return menu_stay;
}
