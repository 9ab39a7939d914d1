/*
 * Shows a text with an ESC prompt, waits in the key loop, then has the calling menu redraw itself.
 */
#include "core/menu_actions.h"

#include "core/screen.h"
#include "data/text_ids.h"
#include "platform/text.h"

std::uint8_t placeholderScreen(std::uint32_t textId) {
    const Screen screen{ScreenClear::WithTabs, textId, 100, nullptr, 0, nullptr, nullptr};
    screenFrame(screen);
    print_text_centred_at(160, 130, txt_press_esc);
    screenKeyLoop(screen);
    return menu_stay;
}
