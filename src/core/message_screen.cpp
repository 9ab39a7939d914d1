/*
 * Clears the base layer for a screen of centred lines, and turns a timed wait into one key code,
 * so a caller tests a single value for time-out, ESC or another key.
 */
#include "core/message_screen.h"

#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

void messageScreen(const MessageLine* lines, int softKey, std::uint32_t softKeyText) {
    clear_layer(layer_base);
    for (int i = 0; lines[i].textId != 0; ++i) print_text_centred_at(160, lines[i].row, lines[i].textId);
    if (softKey != 0 && softKeyText != 0) softkey_label(softKey, softKeyText);
}

std::uint8_t waitOrKey(std::uint32_t ms, bool f3AsEsc) {
    delay_or_key(ms);
    if (!key_poll()) return 0;
    std::uint8_t key = get_key();
    if (f3AsEsc && key == KEY_F3) key = KEY_ESC;
    last_key = key;
    return key;
}
