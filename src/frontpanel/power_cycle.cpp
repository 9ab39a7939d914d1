/*
 * Alternates for ever between a cleared, switched-off panel and the instrument's entry, which has
 * to return before power can be awaited again.
 */
#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"

void panel_power_cycle(void (*instrument)()) {
    PanelState& s = panel_state();
    for (;;) {
        s.firmware = FirmwareState::Stopped;
        lcd_light(0);
        for (int plane = 0; plane < layers_per_page; ++plane) lcd_fill(plane, 0, 0, lcd_width, lcd_height, 0);
        for (int layer = 0; layer < layers_per_page; ++layer) lcd_layer(layer, 1);
        lcd_page(0);
        panel_led(0, 0);
        panel_led(1, 0);
        const bool start_at_once = s.first_pass && s.command_line.capture_mode;
        s.first_pass = false;
        // Codes other than power are taken and dropped here, among them the fifteen ESC codes
        // queued ahead of it.
        if (!start_at_once)
            while (key_get() != KeyQueue::power_code) {
            }
        s.firmware = FirmwareState::Running;
        if (instrument) instrument();
    }
}
