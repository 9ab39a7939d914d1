// The emulated display memory: two pages of three monochrome layers, and how the window
// combines them into the picture the user sees.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

inline constexpr int lcd_width = 320;
inline constexpr int lcd_height = 240;
inline constexpr int plane_count = 6;
inline constexpr int layers_per_page = 3;

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct DisplayColours {
    Rgb background, foreground;
};

// Background and foreground by the light and dim flags.
DisplayColours display_colours(bool light, bool dim);

using Plane = std::bitset<lcd_width * lcd_height>;
static_assert(sizeof(Rgb) == 3, "composed rows are written as packed RGB");
using ComposedImage = std::array<Rgb, lcd_width * lcd_height>;

class DisplayPlanes {
public:
    // Each operation ignores planes above 5 and clips to the 320 x 240 area.
    void fill(int plane, int left, int top, int right, int bottom, int value);
    void line(int plane, int x0, int y0, int x1, int y1, int value);
    void pixel(int plane, int x, int y, int value);
    void bits(int plane, int x, int y, std::uint8_t byte, int count);
    void clear(int plane);

    bool get(int plane, int x, int y) const;
    const Plane& plane(int n) const { return planes_[static_cast<std::size_t>(n)]; }

    void set_layer_visible(int layer, bool visible);
    bool layer_visible(int layer) const { return visible_[static_cast<std::size_t>(layer)]; }
    void set_page(int page);
    int page() const { return page_; }

    bool light = false;
    bool dim = false;

    // Base, then the inverse layer by exclusive or, then the overlay by or.
    bool composed_on(int x, int y) const;
    void compose(ComposedImage& out) const;

private:
    std::array<Plane, plane_count> planes_{};
    std::array<bool, layers_per_page> visible_{true, true, true};
    int page_ = 0;
};
