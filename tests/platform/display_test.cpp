/*
 * Draws with the display primitives and reads the result back from the panel's planes, by probing
 * single pixels and by counting the set ones. The fixture resets the panel before a test, and
 * loops over cases reset it again so that a count covers one case. Drawing lands in the plane that
 * draw_layer and draw_page select at the time of the call: planes 0 to 2 hold the base, inverse
 * and overlay layers of the normal page, 3 to 5 those of the second page. The blinking box runs
 * outside the fixture, on the headless clock with a scripted key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"
#include "platform/display.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "support/headless_fixture.h"

namespace {

// Each test draws on a fresh panel, from the cold start's base layer and no highlight bar.
class DrawingLayer : public ::testing::Test {
protected:
    void SetUp() override { panel_reset(CommandLine{}); }
    static bool on(int plane, int x, int y) { return plane_pixel(plane, x, y); }
    static int count(int plane) { return static_cast<int>(panel_state().display.plane(plane).count()); }
};

TEST_F(DrawingLayer, HlineOfLengthZeroDrawsNothingAndOneDrawsOnePixel) {
    hline(10, 10, 0, 1);
    EXPECT_EQ(count(0), 0);
    hline(10, 10, 1, 1);
    EXPECT_EQ(count(0), 1);
    EXPECT_TRUE(on(0, 10, 10));
}

TEST_F(DrawingLayer, DottedHlineStopsBeforeItsLastColumn) {
    // A gap of 5 puts the dots 6 columns apart: 40, then 46. The next would fall on 52, past the
    // 12 columns 40 to 51.
    dotted_hline(40, 5, 12, 5, 1);
    EXPECT_EQ(count(0), 2);
    EXPECT_TRUE(on(0, 40, 5));
    EXPECT_TRUE(on(0, 46, 5));
    dotted_hline(40, 5, 12, 5, 2);  // any value but 1 clears
    EXPECT_EQ(count(0), 0);
}

TEST_F(DrawingLayer, DottedLinesWithANegativeGapDrawOneDotAndEnd) {
    // A gap of -1 makes the step 0 and a gap of -3 makes it -2, so stepping on would not reach the
    // end of the line. Each call has to stop after its first dot, hence 2 pixels in total.
    dotted_hline(10, 10, 50, -1, 1);
    dotted_vline(20, 10, 50, -3, 1);
    EXPECT_EQ(count(0), 2);
}

TEST_F(DrawingLayer, RowsWrapAtTwoHundredFiftySix) {
    vline(7, 254, 4, 1);  // rows 254, 255, 0, 1: 254 and 255 lie off the display
    EXPECT_TRUE(on(0, 7, 0));
    EXPECT_TRUE(on(0, 7, 1));
    EXPECT_EQ(count(0), 2);
}

TEST_F(DrawingLayer, FrameRuledAndGridBoxes) {
    frame_box(10, 10, 5, 4, 1);
    EXPECT_EQ(count(0), 14);  // the border of a 5 x 4 box
    EXPECT_FALSE(on(0, 12, 11));
    panel_reset(CommandLine{});
    ruled_box(0, 0, 10, 20, 10, 1);  // sides 21 rows, rules at rows 0, 10, 20
    EXPECT_TRUE(on(0, 0, 20));
    EXPECT_TRUE(on(0, 5, 10));
    EXPECT_TRUE(on(0, 5, 20));
    EXPECT_FALSE(on(0, 5, 5));
    // The two sides take 21 rows each, and each of the three rules adds the 8 columns between
    // them: 42 + 24 = 66.
    EXPECT_EQ(count(0), 2 * 21 + 3 * 8);
    panel_reset(CommandLine{});
    ruled_box(0, 0, 10, 20, 0, 1);  // a step of 0 rules the top row and ends
    EXPECT_TRUE(on(0, 5, 0));
    panel_reset(CommandLine{});
    grid_box(0, 0, 30, 20, 5, 5, 1);
    EXPECT_TRUE(on(0, 1, 5));
    EXPECT_TRUE(on(0, 7, 15));
    EXPECT_FALSE(on(0, 2, 5));
}

TEST_F(DrawingLayer, LayersAndPagesSelectThePlane) {
    // The plane is the page base, 0 or 3, plus 0 for base, 1 for inverse or 2 for overlay: overlay
    // on the second page is 3 + 2 = 5.
    const struct {
        std::uint32_t layer;
        int page_base;
        int plane;
    } cases[] = {{layer_base, 0, 0}, {layer_inverse, 0, 1}, {layer_overlay, 0, 2},
                 {layer_base, 3, 3}, {layer_inverse, 3, 4}, {layer_overlay, 3, 5}};
    for (const auto& c : cases) {
        panel_reset(CommandLine{});
        draw_layer = c.layer;
        draw_page = c.page_base;
        pixel_on(3, 4);
        EXPECT_TRUE(on(c.plane, 3, 4)) << c.plane;
        EXPECT_EQ(count(c.plane), 1);
    }
    panel_reset(CommandLine{});
    draw_page = 0;
    draw_layer = 12345;  // names no layer
    fill_box(0, 0, 50, 50, 1);
    clear_layer(1);
    for (int p = 0; p < plane_count; ++p) EXPECT_EQ(count(p), 0);
}

TEST_F(DrawingLayer, ClearingTheInverseLayerKeepsTheSoftKeyTabs) {
    softkey_frame(layer_inverse);
    draw_layer = layer_inverse;
    fill_box(0, 0, 320, 100, 1);
    // The fill ends at row 99, well above the tabs, so the two do not overlap and the difference
    // is the tabs' own pixel count.
    const int tabs = count(1) - 320 * 100;
    clear_layer(layer_inverse);
    EXPECT_EQ(count(1), tabs);
    clear_inverse_full();
    EXPECT_EQ(count(1), 0);
}

TEST_F(DrawingLayer, SoftKeyFrameHasSixRoundedTabs) {
    softkey_frame(layer_inverse);
    for (int k = 0; k < 6; ++k) {
        // On a middle row tab k covers columns 53k + 2 to 53k + 52, for example 108 to 158 for k =
        // 2. The rounding takes 3 more columns off each end checked, on the left in row 223 and on
        // the right in row 239.
        const int left = 53 * k;
        EXPECT_FALSE(on(1, left + 1, 230)) << k;
        EXPECT_TRUE(on(1, left + 2, 230)) << k;
        EXPECT_TRUE(on(1, left + 52, 230)) << k;
        EXPECT_FALSE(on(1, left + 53, 230)) << k;
        EXPECT_FALSE(on(1, left + 4, 223)) << k;
        EXPECT_TRUE(on(1, left + 5, 223)) << k;
        EXPECT_TRUE(on(1, left + 49, 239)) << k;
        EXPECT_FALSE(on(1, left + 50, 239)) << k;
    }
    // The frame goes to the layer passed in, so the base layer selected by draw_layer stays empty.
    EXPECT_EQ(count(0), 0);
}

TEST_F(DrawingLayer, HighlightBarMovesWithoutTrace) {
    const int h = font_height() + 1;
    // The bar starts one column left of and one row above the given position: x 20 and width 40
    // cover columns 19 to 58.
    highlight_bar(20, 30, 40);
    EXPECT_EQ(count(1), 40 * h);
    EXPECT_TRUE(on(1, 19, 29));
    EXPECT_TRUE(on(1, 58, 29 + h - 1));
    EXPECT_FALSE(on(1, 59, 29));
    highlight_bar(20, 60, 40);
    // The same count as before means the second call removed the first bar; the two lie 30 rows
    // apart and would otherwise add up to 80 * h.
    EXPECT_EQ(count(1), 40 * h);
    EXPECT_FALSE(on(1, 19, 29));
    EXPECT_TRUE(on(1, 19, 59));
    highlight_text(20, 90, 0);  // width 0 only removes the bar
    EXPECT_EQ(count(1), 0);
    highlight_text(20, 90, 3);
    EXPECT_EQ(count(1), 19 * h);
    EXPECT_EQ(draw_layer, layer_base);
}

TEST_F(DrawingLayer, SecondPageLeavesTheNormalPageUntouched) {
    fill_box(0, 0, 10, 10, 1);
    // Turning the second page on moves the drawing target as well as the visible page: the next
    // pixel lands in plane 3, and plane 0 keeps the 100 pixels of its 10 x 10 fill.
    second_page_on();
    EXPECT_EQ(panel_state().display.page(), 1);
    pixel_on(100, 100);
    EXPECT_TRUE(on(3, 100, 100));
    EXPECT_GT(count(4), 0);  // its own soft-key frame
    second_page_off();
    EXPECT_EQ(panel_state().display.page(), 0);
    EXPECT_EQ(count(0), 100);
    EXPECT_FALSE(on(0, 100, 100));
}

TEST_F(DrawingLayer, ClearBandClearsElevenRows) {
    fill_box(0, 0, 320, 40, 1);
    clear_band(10);
    EXPECT_TRUE(on(0, 0, 9));
    EXPECT_FALSE(on(0, 0, 10));
    EXPECT_FALSE(on(0, 319, 20));
    EXPECT_TRUE(on(0, 0, 21));
}

// Boxes, columns and bands go to the panel a row range at a time; rows still count with
// 8-bit arithmetic and a box of negative width still runs leftwards from x.
TEST_F(DrawingLayer, BoxesColumnsAndBandsCoverTheirRowsAsPixelsWould) {
    struct Case {
        const char* what;
        int x, y, width, height;  // width -1 with height 11: clear_band; width 0 with height: vline
    };
    const Case cases[] = {
        {"box", 13, 17, 200, 100, },  {"box across row 255", 60, 250, 70, 12}, {"box off the bottom", 5, 238, 10, 5},
        {"box of negative width", 100, 30, -7, 3}, {"box of width 0", 40, 40, 0, 3}, {"box across the right edge", 300, 5, 40, 2},
        {"band", -1, 100, -1, 11},        {"band ending on row 0", -1, 246, -1, 11}, {"band below the display", -1, 242, -1, 11},
        {"column across row 255", 7, 200, 0, 70},
    };
    for (const Case& c : cases) {
        panel_reset(CommandLine{});
        for (int y = 0; y < 240; y += 3) lcd_fill(0, 0, y, 320, y + 1, 1);  // rows to see what is cleared
        std::vector<bool> want(320 * 240);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) want[static_cast<std::size_t>(y * 320 + x)] = y % 3 == 0;
        auto expect = [&](int x, int y, bool v) {
            // Positions off the display are dropped, so the box at x 300 with width 40 is cut at
            // column 319 and does not continue on the left.
            if (x >= 0 && x < 320 && y >= 0 && y < 240) want[static_cast<std::size_t>(y * 320 + x)] = v;
        };
        // The shape is coded in the numbers: a negative x is a band, and width 0 is a column only
        // above height 3, which leaves the box of width 0 and height 3 to go through fill_box and
        // draw nothing.
        const bool band = c.x < 0, column = c.width == 0 && c.height > 3;
        const int value = band ? 0 : 1;
        for (int r = 0; r < c.height; ++r) {
            // The cast wraps rows at 256: the box at 250 with height 12 loses rows 250 to 255
            // below the display and shows on rows 0 to 5.
            const int row = static_cast<std::uint8_t>(c.y + r);
            if (band) for (int x = 0; x < 320; ++x) expect(x, row, false);
            else if (column) expect(c.x, row, true);
            else if (c.width >= 0) for (int x = c.x; x < c.x + c.width; ++x) expect(x, row, true);
            else for (int x = c.x + c.width + 1; x <= c.x; ++x) expect(x, row, true);
        }
        const auto y = static_cast<std::uint8_t>(c.y);
        if (band) clear_band(y);
        else if (column) vline(c.x, y, static_cast<std::uint8_t>(c.height), value);
        else fill_box(c.x, y, c.width, static_cast<std::uint8_t>(c.height), value);
        int differing = 0;
        for (int py = 0; py < 240; ++py)
            for (int px = 0; px < 320; ++px) differing += on(0, px, py) != want[static_cast<std::size_t>(py * 320 + px)];
        EXPECT_EQ(differing, 0) << c.what;
    }
}

TEST_F(DrawingLayer, DotRowSetsPixelsOneRowBelow) {
    // The first dot is at column 10 + 2 = 12 and the others follow 3 apart, at 15, 18 and 21.
    dot_row(10, 20, 2, 3, 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(on(0, 12 + 3 * i, 21)) << i;
    EXPECT_EQ(count(0), 4);
}

// The blinking box, on the virtual clock: it blinks until a key waits, then restores the
// inverse layer to the initial state whatever the phase, and leaves the key queued.
TEST(BlinkBox, EndsInItsInitialStateWithTheKeyStillQueued) {
    for (int initial : {0, 1})
        for (std::uint64_t key_at : {300, 1000, 1700}) {  // inside different blink phases
            const HeadlessResult r =
                call_with_keys([&] { blink_box(50, 50, 6, 10, initial); }, "WAIT:" + std::to_string(key_at) + " ENTER", 5000);
            // The box must end by itself before the run stops at 5000 ms; otherwise the pixels
            // counted below would belong to some blink phase.
            ASSERT_TRUE(r.returned);
            int set = 0;  // the box alone: the poll may draw the battery gauge elsewhere
            for (int y = 50; y < 60; ++y)
                for (int x = 50; x < 56; ++x) set += plane_pixel(1, x, y);
            EXPECT_EQ(set, initial ? 60 : 0) << initial << " " << key_at;
            EXPECT_EQ(panel_state().queue.size(), 1u);
            EXPECT_EQ(draw_layer, layer_base);
        }
}

}  // namespace
