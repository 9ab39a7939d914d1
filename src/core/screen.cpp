/*
 * Draws a screen from its description and runs its keys until one ends the loop. Both loops put
 * the key from get_key into last_key and pass it through screen_key, which tries the leave keys
 * first, then HELP, the key table and last the list. Actions may replace last_key, and its value
 * at the end is what the loops return.
 */
#include "core/screen.h"

#include "core/help.h"
#include "core/pager_list.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

// Maps F1..F6 to 1..6, so KEY_F3 gives 3; this needs the six key codes to be consecutive. 0 marks
// a key without a label band.
int softkey_position(std::uint8_t key) { return key >= KEY_F1 && key <= KEY_F6 ? key - KEY_F1 + 1 : 0; }

bool label_shown(const Screen& screen, const ScreenKey& k) {
    return k.textId != 0 && (k.shown == nullptr || k.shown(screen.context));
}

// The first row of a key decides its action, whatever its condition says; later rows of the same
// key can only add other labels.
const ScreenKey* key_row(const Screen& screen, std::uint8_t key) {
    if (screen.keys == nullptr) return nullptr;
    for (const ScreenKey* k = screen.keys; k->key != 0; ++k)
        if (k->key == key) return k;
    return nullptr;
}

void clear_for(ScreenClear clear) {
    switch (clear) {
    case ScreenClear::Base: clear_layer(layer_base); break;
    case ScreenClear::BaseInverse:
        clear_layer(layer_base);
        clear_layer(layer_inverse);
        break;
    case ScreenClear::WithTabs: clear_screen(); break;
    case ScreenClear::AllLayers: clear_all_layers(); break;
    }
    draw_layer = layer_base;
}

}  // namespace

std::uint8_t screenLeave(void*) { return screen_leave; }

void screenFrame(const Screen& screen) {
    clear_for(screen.clear);
    if (screen.title != 0) print_text_centred_at(160, screen.titleRow, screen.title);
    if (screen.keys == nullptr) return;
    for (const ScreenKey* k = screen.keys; k->key != 0; ++k) {
        const int position = softkey_position(k->key);
        if (position != 0 && label_shown(screen, *k)) softkey_label(position, k->textId);
    }
}

void screenLabels(const Screen& screen) {
    if (screen.keys == nullptr) return;
    // All bands first: a key may have rows for several labels, one shown at a time.
    for (const ScreenKey* k = screen.keys; k->key != 0; ++k) {
        const int position = softkey_position(k->key);
        if (position != 0 && k->textId != 0) softkey_clear(position);
    }
    for (const ScreenKey* k = screen.keys; k->key != 0; ++k) {
        const int position = softkey_position(k->key);
        if (position != 0 && label_shown(screen, *k)) softkey_label(position, k->textId);
    }
}

namespace {

// One key taken into last_key; true when it ends the loop.
bool screen_key(const Screen& screen) {
    const std::uint8_t key = last_key;
    if (is_leave_key(key)) return true;
    const ScreenKey* k = key_row(screen, key);
    if (key == KEY_HELP && k == nullptr) {
        if (screen.helpTopic != 0) showHelp(screen.helpTopic);
        return false;
    }
    // A row with a null action swallows its key, so the list does not get it. last_key is read
    // again after the action, because a wait inside it may have taken the power key.
    if (k != nullptr) {
        if (k->action == nullptr) return false;
        return k->action(screen.context) == screen_leave || last_key == KEY_POWER;
    }
    if (screen.list != nullptr) pagerKey(*screen.list, key);
    return false;
}

}  // namespace

std::uint8_t screenKeyLoop(const Screen& screen) {
    for (;;) {
        last_key = get_key();
        if (screen_key(screen)) return last_key;
    }
}

std::uint8_t screenPollingLoop(const Screen& screen, ScreenAction idle) {
    for (;;) {
        if (!key_poll()) {
            if (idle(screen.context) == screen_leave || last_key == KEY_POWER) return last_key;
            // Polls again before more idle work, so a key pressed during idle is handled next.
            continue;
        }
        last_key = get_key();
        if (screen_key(screen)) return last_key;
    }
}
