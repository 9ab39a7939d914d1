#include "frontpanel/display_planes.h"

#include <cstdlib>

namespace {

bool valid_plane(int plane) { return plane >= 0 && plane < plane_count; }
bool inside(int x, int y) { return x >= 0 && x < lcd_width && y >= 0 && y < lcd_height; }
std::size_t at(int x, int y) { return static_cast<std::size_t>(y * lcd_width + x); }

}  // namespace

DisplayColours display_colours(bool light, bool dim) {
    const Rgb background = light ? Rgb{255, 255, 255} : Rgb{128, 128, 128};
    Rgb foreground{0, 0, 0};
    if (dim) foreground = light ? Rgb{128, 128, 128} : Rgb{64, 64, 64};
    return {background, foreground};
}

void DisplayPlanes::fill(int plane, int left, int top, int right, int bottom, int value) {
    if (!valid_plane(plane)) return;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > lcd_width) right = lcd_width;
    if (bottom > lcd_height) bottom = lcd_height;
    Plane& p = planes_[static_cast<std::size_t>(plane)];
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) p.set(at(x, y), value != 0);
}

// Bresenham from the start towards the end point, which itself stays undrawn (as a GDI
// line does).
void DisplayPlanes::line(int plane, int x0, int y0, int x1, int y1, int value) {
    if (!valid_plane(plane)) return;
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    while (x != x1 || y != y1) {
        pixel(plane, x, y, value);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void DisplayPlanes::pixel(int plane, int x, int y, int value) {
    if (!valid_plane(plane) || !inside(x, y)) return;
    planes_[static_cast<std::size_t>(plane)].set(at(x, y), value != 0);
}

void DisplayPlanes::bits(int plane, int x, int y, std::uint8_t byte, int count) {
    if (count > 8) count = 8;
    for (int i = 0; i < count; ++i) pixel(plane, x + i, y, (byte >> (7 - i)) & 1);
}

void DisplayPlanes::clear(int plane) {
    if (valid_plane(plane)) planes_[static_cast<std::size_t>(plane)].reset();
}

bool DisplayPlanes::get(int plane, int x, int y) const {
    if (!valid_plane(plane) || !inside(x, y)) return false;
    return planes_[static_cast<std::size_t>(plane)].test(at(x, y));
}

void DisplayPlanes::set_layer_visible(int layer, bool visible) {
    if (layer >= 0 && layer < layers_per_page) visible_[static_cast<std::size_t>(layer)] = visible;
}

void DisplayPlanes::set_page(int page) {
    if (page == 0 || page == 1) page_ = page;
}

bool DisplayPlanes::composed_on(int x, int y) const {
    const int base = layers_per_page * page_;
    bool on = visible_[0] && get(base, x, y);
    if (visible_[1]) on = on != get(base + 1, x, y);
    if (visible_[2]) on = on || get(base + 2, x, y);
    return on;
}

void DisplayPlanes::compose(ComposedImage& out) const {
    const DisplayColours c = display_colours(light, dim);
    for (int y = 0; y < lcd_height; ++y)
        for (int x = 0; x < lcd_width; ++x) out[at(x, y)] = composed_on(x, y) ? c.foreground : c.background;
}
