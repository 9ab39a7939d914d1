/*
 * Blinks a cursor box by polling for a key with a time limit and flipping the box when the limit
 * runs out, then puts the box and the drawing state back.
 */
#include "frontpanel/front_panel.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/keypad.h"
#include "platform/widgets.h"

void blink_box(int x, std::uint8_t y, int width, std::uint8_t height, int initial_state) {
    const DrawState found = draw_state_save();
    draw_layer = layer_inverse;
    const int initial = initial_state != 0;
    // Starts opposite to the initial state, so the cursor is visible at once.
    int shown = !initial;
    fill_box(x, y, width, height, shown);
    std::uint32_t t = panel_ticks;
    while (!key_wait_poll_until(t + 16)) {
        if (panel_ticks > t + 15) {
            shown = !shown;
            fill_box(x, y, width, height, shown);
            t = panel_ticks;
        }
    }
    if (shown != initial) fill_box(x, y, width, height, initial);
    draw_state_restore(found);
}
