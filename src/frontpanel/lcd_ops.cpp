// The display operations offered to the instrument software: they draw into the planes and
// only mark the display as changed; the pump paints it later.
#include "frontpanel/backend.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"

namespace {

DisplayPlanes& planes() { return panel_state().display; }

void changed() {
    panel_state().display_changed = true;
    panel_state().activity = true;
}

int apply_mode(bool current, int mode) {
    if (mode == 2) return !current;
    return mode != 0;
}

}  // namespace

void lcd_fill(int plane, int left, int top, int right, int bottom, int value) {
    planes().fill(plane, left, top, right, bottom, value);
    changed();
}

void lcd_line(int plane, int x0, int y0, int x1, int y1, int value) {
    planes().line(plane, x0, y0, x1, y1, value);
    changed();
}

void lcd_pixel(int plane, int x, int y, int value) {
    planes().pixel(plane, x, y, value);
    changed();
}

void lcd_bits(int plane, int x, int y, std::uint8_t byte, int count) {
    planes().bits(plane, x, y, byte, count);
    changed();
}

void lcd_light(int mode) {
    planes().light = apply_mode(planes().light, mode);
    changed();
}

void lcd_dim(int mode) {
    planes().dim = apply_mode(planes().dim, mode);
    changed();
}

void lcd_layer(int layer, int visible) {
    planes().set_layer_visible(layer, visible != 0);
    changed();
}

void lcd_page(int page) {
    planes().set_page(page);
    changed();
}

void panel_led(int lamp, int state) {
    if (lamp < 0 || lamp > 1) return;
    panel_state().lamps[lamp] = state != 0;
    backend_lamp(lamp, state != 0);
}

void panel_message(const char* caption, const char* text) {
    backend_message(caption, text, MessageIcon::Information);
}
