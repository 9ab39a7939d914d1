/*
 * Resets the platform's shared variables at two depths: a power-on restores the drawing state and
 * forgets the key, and a cold start does that and clears the rest.
 */
#include "platform/cold_start.h"

#include <cstring>

#include "frontpanel/text_runs.h"
#include "platform/catalogue.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

// Only memory: the panel's planes are the front panel's, cleared by its power cycle.
void platform_power_on() {
    draw_layer = draw_state_cold.layer;
    draw_page = draw_state_cold.page;
    select_font(draw_state_cold.font);
    text_x = draw_state_cold.x;
    text_y = draw_state_cold.y;
    // A bar still remembered would make the next highlight_bar clear pixels at its old place.
    highlight_forget();
    last_key = 0;
}

void platform_cold_start() {
    // Comes before the power-on part, whose select_font works in the current language.
    language = 0;
    platform_power_on();
    light_state = 0;
    std::memset(entry_buffer, 0, sizeof entry_buffer);
    std::memset(text_buffer, 0, sizeof text_buffer);
    level_scale_fine = true;
    clock_fields = ClockFields{2000, 1, 1, 0, 0, 0};
    clock_date_x = clock_time_x = 0;
    clock_date_y = clock_time_y = 0;
    text_runs_reset();
}
