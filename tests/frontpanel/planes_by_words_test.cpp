// The planes work a word at a time; a plain pixel-by-pixel model of every operation says
// what they must give. Random operations at the edges, across word boundaries and outside
// the display, then every pixel compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "frontpanel/display_planes.h"

namespace {

class PixelModel {
public:
    void pixel(int plane, int x, int y, int value) {
        if (plane < 0 || plane >= plane_count || x < 0 || x >= lcd_width || y < 0 || y >= lcd_height) return;
        on_[index(plane, x, y)] = value != 0 ? 1 : 0;
    }
    void fill(int plane, int left, int top, int right, int bottom, int value) {
        for (int y = std::max(top, 0); y < std::min(bottom, lcd_height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, lcd_width); ++x) pixel(plane, x, y, value);
    }
    void line(int plane, int x0, int y0, int x1, int y1, int value) {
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
    void row_bits(int plane, int x, int y, std::uint64_t row, int count) {
        for (int i = 0; i < count && i < 64; ++i) pixel(plane, x + i, y, (row >> (63 - i)) & 1);
    }
    bool get(int plane, int x, int y) const { return on_[index(plane, x, y)] != 0; }

private:
    static std::size_t index(int plane, int x, int y) {
        return static_cast<std::size_t>((plane * lcd_height + y) * lcd_width + x);
    }
    std::vector<std::uint8_t> on_ = std::vector<std::uint8_t>(plane_count * lcd_width * lcd_height);
};

void expect_same(const DisplayPlanes& d, const PixelModel& m, int step) {
    int differing = 0;
    for (int p = 0; p < plane_count; ++p)
        for (int y = 0; y < lcd_height; ++y)
            for (int x = 0; x < lcd_width; ++x)
                if (d.get(p, x, y) != m.get(p, x, y) && ++differing <= 3)
                    ADD_FAILURE() << "after step " << step << ": plane " << p << " pixel " << x << "," << y;
    EXPECT_EQ(differing, 0) << "after step " << step;
}

TEST(PlanesByWords, EveryOperationSetsThePixelsItsPixelByPixelModelSets) {
    DisplayPlanes d;
    PixelModel m;
    std::mt19937 random(12);
    // Coordinates gather where words meet (multiples of 64) and at the display's edges.
    auto coordinate = [&](int size) {
        switch (random() % 4) {
        case 0: return static_cast<int>(random() % (size + 140)) - 70;
        case 1: return 64 * static_cast<int>(random() % 6) + static_cast<int>(random() % 5) - 2;
        case 2: return size + static_cast<int>(random() % 9) - 4;
        default: return static_cast<int>(random() % 9) - 4;
        }
    };
    for (int step = 1; step <= 1500; ++step) {
        const int plane = static_cast<int>(random() % 7);  // 6 names no plane
        const int value = static_cast<int>(random() % 3);  // 2 sets, as any value but 0
        const int x0 = coordinate(lcd_width), y0 = coordinate(lcd_height);
        int x1 = coordinate(lcd_width), y1 = coordinate(lcd_height);
        switch (random() % 6) {
        case 0:
            d.fill(plane, x0, y0, x1, y1, value);
            m.fill(plane, x0, y0, x1, y1, value);
            break;
        case 1:  // horizontal and vertical lines, both ways
            if (random() % 2) y1 = y0;
            else x1 = x0;
            [[fallthrough]];
        case 2:
            d.line(plane, x0, y0, x1, y1, value);
            m.line(plane, x0, y0, x1, y1, value);
            break;
        case 3: {
            const auto byte = static_cast<std::uint8_t>(random());
            const int count = static_cast<int>(random() % 12) - 1;  // up to 8 are taken
            d.bits(plane, x0, y0, byte, count);
            m.row_bits(plane, x0, y0, std::uint64_t{byte} << 56, count < 8 ? count : 8);
            break;
        }
        case 4: {
            const std::uint64_t row = (std::uint64_t{random()} << 32) | random();
            const int count = static_cast<int>(random() % 70) - 2;
            d.row_bits(plane, x0, y0, row, count);
            m.row_bits(plane, x0, y0, row, count);
            break;
        }
        default:
            d.pixel(plane, x0, y0, value);
            m.pixel(plane, x0, y0, value);
            break;
        }
        if (step % 300 == 0) expect_same(d, m, step);
        if (::testing::Test::HasFailure()) return;
    }
}

// The frame is the composition of every pixel; painting gives each pixel its colour, in the
// PNG's RGB bytes and in the window's 0xffRRGGBB words alike.
TEST(PlanesByWords, ComposedFramePaintsEveryPixelAsComposedOn) {
    DisplayPlanes d;
    std::mt19937 random(5);
    for (int p = 0; p < plane_count; ++p)
        for (int i = 0; i < 4000; ++i)
            d.pixel(p, static_cast<int>(random() % lcd_width), static_cast<int>(random() % lcd_height), 1);
    // Every choice of layers, on both pages and in each colour setting in turn.
    for (int setting = 0; setting < 8; ++setting) {
        for (int layer = 0; layer < layers_per_page; ++layer) d.set_layer_visible(layer, (setting >> layer) & 1);
        d.set_page(setting % 2 == setting / 4 ? 0 : 1);
        d.light = (setting / 2) % 2;
        d.dim = setting % 2;
        ComposedFrame frame;
        d.compose(frame);
        static ComposedImage rgb;
        static WindowImage window;
        paint_rgb(frame, rgb);
        paint_xrgb32(frame, window);
        const DisplayColours c = display_colours(d.light, d.dim);
        int differing = 0;
        for (int y = 0; y < lcd_height; ++y)
            for (int x = 0; x < lcd_width; ++x) {
                const Rgb want = d.composed_on(x, y) ? c.foreground : c.background;
                const std::size_t i = static_cast<std::size_t>(y * lcd_width + x);
                const std::uint32_t want_word = 0xFF000000u | (want.r << 16) | (want.g << 8) | want.b;
                differing += !(rgb[i] == want) || window[i] != want_word || frame.pixels.test(x, y) != d.composed_on(x, y);
            }
        EXPECT_EQ(differing, 0) << "layers " << setting << " page " << d.page();
    }
}

// The window repaints the rows two frames differ in: from the first to the last row that
// differs, all of them for new colours, none for the same picture.
TEST(PlanesByWords, ChangedRowsSpanEveryDifference) {
    struct Case {
        const char* what;
        int pixels[2][2];  // up to two pixels (x, y) to set; y -1 for none
        bool light;
        RowSpan rows;
    };
    const Case cases[] = {
        {"nothing", {{0, -1}, {0, -1}}, false, {0, 0}},
        {"top row", {{5, 0}, {0, -1}}, false, {0, 1}},
        {"last column of the last row", {{319, 239}, {0, -1}}, false, {239, 240}},
        {"rows far apart", {{64, 5}, {63, 200}}, false, {5, 201}},
        {"new colours", {{0, -1}, {0, -1}}, true, {0, 240}},
    };
    for (const Case& c : cases) {
        DisplayPlanes d;
        d.fill(0, 0, 100, 320, 110, 1);  // the same in both frames
        ComposedFrame before, after;
        d.compose(before);
        for (const auto& p : c.pixels)
            if (p[1] >= 0) d.pixel(2, p[0], p[1], 1);
        d.light = c.light;
        d.compose(after);
        const RowSpan got = changed_rows(before, after);
        EXPECT_EQ(got.top, c.rows.top) << c.what;
        EXPECT_EQ(got.bottom, c.rows.bottom) << c.what;
    }
}

TEST(PlanesByWords, CountAnyAndAllSeeEveryWord) {
    Plane p;
    EXPECT_FALSE(p.any());
    EXPECT_EQ(p.count(), 0u);
    DisplayPlanes d;
    d.pixel(0, 319, 239, 1);
    EXPECT_TRUE(d.plane(0).any());
    EXPECT_EQ(d.plane(0).count(), 1u);
    d.fill(0, 0, 0, 320, 240, 1);
    d.pixel(0, 64, 100, 0);
    EXPECT_FALSE(d.plane(0).all());
    EXPECT_EQ(d.plane(0).count(), 320u * 240u - 1u);
}

}  // namespace
