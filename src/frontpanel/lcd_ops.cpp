// The display operations offered to the instrument software: they draw into the planes and
// only mark the display as changed; the pump paints it later.
#include "frontpanel/backend.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"

namespace {

// Every operation reaches the panel state once, then works on the planes.
DisplayPlanes& changed_planes() {
    PanelState& s = panel_state();
    s.display_changed = true;
    s.activity = true;
    return s.display;
}

int apply_mode(bool current, int mode) {
    if (mode == 2) return !current;
    return mode != 0;
}

}  // namespace

void lcd_fill(int plane, int left, int top, int right, int bottom, int value) {
    changed_planes().fill(plane, left, top, right, bottom, value);
}

void lcd_line(int plane, int x0, int y0, int x1, int y1, int value) {
    changed_planes().line(plane, x0, y0, x1, y1, value);
}

void lcd_pixel(int plane, int x, int y, int value) {
    changed_planes().pixel(plane, x, y, value);
}

void lcd_bits(int plane, int x, int y, std::uint8_t byte, int count) {
    changed_planes().bits(plane, x, y, byte, count);
}

void lcd_light(int mode) {
    DisplayPlanes& d = changed_planes();
    d.light = apply_mode(d.light, mode);
}

void lcd_dim(int mode) {
    DisplayPlanes& d = changed_planes();
    d.dim = apply_mode(d.dim, mode);
}

void lcd_layer(int layer, int visible) { changed_planes().set_layer_visible(layer, visible != 0); }

void lcd_page(int page) { changed_planes().set_page(page); }

void panel_led(int lamp, int state) {
    if (lamp < 0 || lamp > 1) return;
    panel_state().lamps[lamp] = state != 0;
    backend_lamp(lamp, state != 0);
}

void panel_message(const char* caption, const char* text) {
    backend_message(caption, text, MessageIcon::Information);
}
