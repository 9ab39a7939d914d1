// What the backend asks of the page's script (page_calls.cpp) and what the page's handlers
// hand to the backend (page_exports.cpp).
#pragma once

#include <cstdint>

struct PageInput {
    enum class Kind { press, release, pc_key, command };
    Kind kind;
    int value;  // key index (-1: a PC key that is no instrument key), or menu command
};

// Queued for the pump; wakes a pump that waits.
void page_input(PageInput in);

// Gives control to the browser for up to ms milliseconds; the user's next input ends it.
void page_wait(double ms);
void page_wake();
// Draws the composed display into the page's canvas.
void page_show_display();
void page_key_shown(int index, bool pressed);
void page_lamp(int lamp, int on);
// The page's Play and Record buttons and its Continue follow the panel's menu state.
void page_menu_shown();
// Modal in the page: they return once the user has answered (UTF-8 texts).
void page_message(const char* caption, const char* text, int icon);
int page_ask_yes_no(const char* caption, const char* text);
