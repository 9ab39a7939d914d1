#include "hwlink/status.h"

#include "frontpanel/front_panel.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/text.h"

std::uint8_t lamp_port_image = 0;
std::uint8_t supply_byte = 0;

std::uint32_t gauge_next_tick = 0;

std::uint32_t busy_x = 0;
std::uint8_t busy_y = 0;
std::uint32_t busy_shown_x = 0;
std::uint8_t busy_shown_y = 0;
std::uint8_t busy_glyph = busy_first_glyph;
std::uint32_t busy_next_tick = 0;

namespace {


// What the demonstration's controller reports: a connected battery on mains, 96 % charged.
constexpr BatteryReadings simulated{6, 100, 96, 224, 178, 167, 144, 198, 6, {20, 6, 27, 7, 0}, 'Z'};

// The gauge's body and the four inner rows the level fills.
constexpr int gauge_x = 293;
constexpr std::uint8_t gauge_y = 3;
constexpr int gauge_inner_x = 294;
constexpr std::uint8_t gauge_inner_y = 5;
constexpr int gauge_inner_width = 20;
constexpr std::uint8_t gauge_inner_rows = 4;

constexpr std::uint8_t blank_8_columns = 8;
constexpr std::uint32_t busy_step_ticks = 2;

void write_lamps() { port_write(port_lamps, lamp_port_image); }

}  // namespace

// The readings are there from the start, as the demonstration's controller would report them.
BatteryReadings battery_readings = simulated;

void port_write(std::uint16_t port, std::uint8_t value) {
    if (port == port_supply) {
        supply_byte = value;
        return;  // the panel has no supply switches to show
    }
    if (port != port_lamps) return;
    lamp_port_image = value;
    panel_led(0, (value & lamp_meas) != 0);
    panel_led(1, (value & lamp_remote_bit) != 0);
}

void meas_lamp(bool on) {
    lamp_port_image = on ? (lamp_port_image | lamp_meas) : (lamp_port_image & ~lamp_meas);
    write_lamps();
}

void remote_lamp(bool on) {
    lamp_port_image = on ? (lamp_port_image | lamp_remote_bit) : (lamp_port_image & ~lamp_remote_bit);
    write_lamps();
}

void power_set(int mode) {
    std::uint8_t s = supply_byte;
    switch (mode) {
    case 1: s = (s | supply_transmitter) & ~supply_negative_off; break;
    case 2: s = s | supply_receiver | supply_negative_off; break;
    case 3: s = (s | supply_transmitter | supply_receiver) & ~supply_negative_off; break;
    case 0: s = (s & ~(supply_transmitter | supply_receiver | supply_bridge)) | supply_negative_off; break;
    default: break;
    }
    port_write(port_supply, s);
}

void battery_read_status() { battery_readings.status = simulated.status; }

void battery_read_charge() {
    battery_readings.charge = simulated.charge;
    if (battery_readings.charge > battery_readings.capacity) battery_readings.charge = battery_readings.capacity;
}

void battery_read_capacity() { battery_readings.capacity = simulated.capacity; }

void battery_read_raw() {
    BatteryReadings& b = battery_readings;
    b.raw_mains = simulated.raw_mains;
    b.raw_battery = simulated.raw_battery;
    b.raw_offset = simulated.raw_offset;
    b.raw_current = simulated.raw_current;
    b.raw_temperature = simulated.raw_temperature;
    b.raw_extra = simulated.raw_extra;
}

char battery_version_letter(const std::uint8_t version[5]) {
    if (version[0] == 99) return version[1] == 10 ? 'A' : 'B';
    if (version[1] == 1) return version[2] == 4 ? 'C' : 'D';
    if (version[1] == 2) return 'F';
    return 'Z';
}

void battery_read_version() {
    for (int i = 0; i < 5; ++i) battery_readings.version[i] = simulated.version[i];
    battery_readings.version_letter = battery_version_letter(battery_readings.version);
}

void battery_gauge() {
    const BatteryReadings& b = battery_readings;
    std::uint8_t level = battery_level_unknown;
    // A controller that reports no capacity has no level either (and must not divide by 0).
    const bool fault = (b.status & (battery_undefined | battery_bad_offset | battery_bad_current)) ||
                       !(b.status & battery_connected) || b.capacity == 0;
    if (!fault) {
        const std::uint32_t percent = b.charge * 100 / b.capacity;
        // More charge than capacity would fill past the body's frame.
        level = static_cast<std::uint8_t>(percent > 100 ? 100 : percent);
    }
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

void poll_duties() {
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
