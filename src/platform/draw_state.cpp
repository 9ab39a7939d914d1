/*
 * Copies the drawing variables out and back as one value, touching the panel's page only on a
 * change.
 */
#include "platform/draw_state.h"

#include "frontpanel/front_panel.h"
#include "platform/display.h"
#include "platform/text.h"

static_assert(draw_state_cold.layer == layer_base);

DrawState draw_state_save() { return DrawState{draw_layer, draw_page, current_font, text_x, text_y}; }

void draw_state_restore(const DrawState& state) {
    draw_layer = state.layer;
    if (draw_page != state.page) {
        draw_page = state.page;
        // draw_page is a plane number, so 3 becomes the panel's page 1.
        lcd_page(state.page == 0 ? 0 : 1);
    }
    select_font(state.font);
    text_x = state.x;
    text_y = state.y;
}
