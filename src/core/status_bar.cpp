#include "core/status_bar.h"

#include "core/battery.h"
#include "frontpanel/front_panel.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/keypad.h"
#include "platform/text.h"

std::uint32_t gauge_next_tick = 0;

std::uint32_t busy_x = 0;
std::uint8_t busy_y = 0;
std::uint32_t busy_shown_x = 0;
std::uint8_t busy_shown_y = 0;
std::uint8_t busy_glyph = busy_first_glyph;
std::uint32_t busy_next_tick = 0;

namespace {

// The gauge's body and the four inner rows the level fills.
constexpr int gauge_x = 293;
constexpr std::uint8_t gauge_y = 3;
constexpr int gauge_inner_x = 294;
constexpr std::uint8_t gauge_inner_y = 5;
constexpr int gauge_inner_width = 20;
constexpr std::uint8_t gauge_inner_rows = 4;

constexpr std::uint8_t blank_8_columns = 8;
constexpr std::uint32_t busy_step_ticks = 2;

// Every key poll: steps the busy indicator and refreshes the battery gauge.
void status_bar_poll() {
    busy_step(false);
    if (panel_ticks >= gauge_next_tick) {
        gauge_next_tick += gauge_interval_ticks;
        // The poll runs inside any wait, also while a blinking cursor has the inverse layer
        // selected: the gauge belongs to the base layer whatever the screen selected.
        const std::uint32_t layer = draw_layer;
        draw_layer = layer_base;
        battery_gauge();
        draw_layer = layer;
    }
}

// The tick at which the poll next draws: the gauge's refresh, or the busy indicator's step.
std::uint32_t status_bar_quiet_tick() {
    const bool busy = busy_x != 0 || busy_y != 0 || busy_shown_x != 0 || busy_shown_y != 0;
    if (busy && busy_next_tick - panel_ticks < gauge_next_tick - panel_ticks) return busy_next_tick;
    return gauge_next_tick;
}

}  // namespace

void statusBarStart() { key_poll_duty(status_bar_poll, status_bar_quiet_tick); }

void battery_gauge() {
    const std::uint8_t level = batteryLevelOf(battery_readings);
    if (level >= battery_level_unknown) return;
    frame_box(gauge_x, gauge_y, 22, 8, 1);
    frame_box(314, 4, 3, 6, 1);
    fill_box(gauge_inner_x, gauge_inner_y, gauge_inner_width, gauge_inner_rows, 0);
    if (level / 5 > 0) fill_box(gauge_inner_x, gauge_inner_y, level / 5, gauge_inner_rows, 1);
}

void busy_step(bool restart) {
    if (restart) {
        busy_x = 0;
        busy_y = 0;
        busy_next_tick = 0;
        busy_glyph = busy_first_glyph;
    }
    const bool requested = busy_x != 0 || busy_y != 0;
    const bool shown = busy_shown_x != 0 || busy_shown_y != 0;
    if (!shown && !requested) return;
    if (panel_ticks < busy_next_tick) return;
    const DrawState found = draw_state_save();
    select_font(1);
    if (requested) {
        busy_shown_x = busy_x;
        busy_shown_y = busy_y;
        text_x = busy_x;
        text_y = busy_y;
        busy_glyph = busy_glyph >= busy_first_glyph && busy_glyph < busy_last_glyph ? busy_glyph + 1 : busy_first_glyph;
        put_char(busy_glyph);
    } else {
        text_x = busy_shown_x;
        text_y = busy_shown_y;
        put_char(blank_8_columns);
        busy_shown_x = 0;
        busy_shown_y = 0;
    }
    draw_state_restore(found);
    busy_next_tick = panel_ticks + busy_step_ticks;
}

void busyIndicatorAt(int x, int y) {
    busy_x = static_cast<std::uint32_t>(x);
    busy_y = static_cast<std::uint8_t>(y);
}
