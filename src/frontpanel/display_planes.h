// The emulated display memory: two pages of three monochrome layers, and how the window
// combines them into the picture the user sees.
#pragma once

#include <array>
#include <cstddef>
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

// One monochrome bitmap, 64 pixels to a word so that boxes, rows and the composition work a
// word at a time: pixel (x, y) is bit 63 - x % 64 of word 5 y + x / 64, the leftmost pixel in
// the most significant bit, as in the instrument's own bytes.
inline constexpr int plane_row_words = lcd_width / 64;
static_assert(lcd_width % 64 == 0, "rows are whole words");

struct Plane {
    std::array<std::uint64_t, plane_row_words * lcd_height> words{};

    bool test(int x, int y) const {  // x, y on the display
        const auto column = static_cast<unsigned>(x);
        return (words[static_cast<unsigned>(y) * plane_row_words + column / 64] >> (63 - column % 64)) & 1;
    }
    std::size_t count() const;  // pixels that are on
    bool any() const;
    bool all() const;
    friend bool operator==(const Plane&, const Plane&) = default;
};

// The composed display, one bit per pixel (on: the foreground colour), with its colours.
struct ComposedFrame {
    Plane pixels;
    DisplayColours colours;
};

static_assert(sizeof(Rgb) == 3, "composed rows are written as packed RGB");
using ComposedImage = std::array<Rgb, lcd_width * lcd_height>;
// 0xffRRGGBB per pixel: the layout of the window's 32-bit image, which it paints unconverted.
using WindowImage = std::array<std::uint32_t, lcd_width * lcd_height>;

// A composed frame painted in its colours: RGB rows (the PNG) or the window's image, whole
// or rows top .. bottom - 1.
void paint_rgb(const ComposedFrame& frame, ComposedImage& out);
void paint_xrgb32(const ComposedFrame& frame, WindowImage& out, int top = 0, int bottom = lcd_height);

// The rows top .. bottom - 1 that hold every difference between two frames: all of them when
// the colours differ, none (top == bottom) when nothing does.
struct RowSpan {
    int top, bottom;
};
RowSpan changed_rows(const ComposedFrame& before, const ComposedFrame& after);

class DisplayPlanes {
public:
    // Each operation ignores planes above 5 and clips to the 320 x 240 area.
    void fill(int plane, int left, int top, int right, int bottom, int value);
    void line(int plane, int x0, int y0, int x1, int y1, int value);
    void pixel(int plane, int x, int y, int value);
    void bits(int plane, int x, int y, std::uint8_t byte, int count);
    // Up to 64 pixels of row y from column x on, set and clear, from the most significant bit
    // of `row` on.
    void row_bits(int plane, int x, int y, std::uint64_t row, int count);
    void clear(int plane);

    bool get(int plane, int x, int y) const;
    // The 64 pixels of row y from column x on, the first in the most significant bit; columns
    // past 319, and rows, columns or planes outside, read as off.
    std::uint64_t row_at(int plane, int x, int y) const;
    const Plane& plane(int n) const { return planes_[static_cast<std::size_t>(n)]; }

    void set_layer_visible(int layer, bool visible);
    bool layer_visible(int layer) const { return visible_[static_cast<std::size_t>(layer)]; }
    void set_page(int page);
    int page() const { return page_; }

    bool light = false;
    bool dim = false;

    // Base, then the inverse layer by exclusive or, then the overlay by or.
    bool composed_on(int x, int y) const;
    void compose(ComposedFrame& out) const;
    void compose(ComposedImage& out) const;

private:
    std::array<Plane, plane_count> planes_{};
    std::array<bool, layers_per_page> visible_{true, true, true};
    int page_ = 0;
};
