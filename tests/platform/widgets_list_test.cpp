/*
 * Checks the list chooser through its return value and the level scales through the pixels they
 * leave on plane 0. The chooser tests play a key script on the virtual clock and compare the value
 * that comes back. The scale tests draw straight onto a freshly reset panel, then count ink in
 * rectangles or probe single pixels. A test that draws more than once must reset the panel in
 * between, or old ink is counted again.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontpanel/panel.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "support/headless_fixture.h"

namespace {

std::uint16_t choose(const ListEntry* list, std::uint16_t current, const std::string& keys) {
    // Stays 0xFFFF if the chooser never returns, a value that no case expects.
    std::uint16_t value = 0xFFFF;
    run_with_keys([&] { value = select_from_list(100, 50, 60, current, list); }, keys);
    return value;
}

constexpr ListEntry two[] = {{5, 99, 0}, {9, 100, 0}, {0, 0, 0}};
// UP moves forward through the array and DOWN backward, so from 10 UP gives 20 and DOWN wraps to
// 30. With the two entries above, both keys lead to the same neighbour.
constexpr ListEntry three[] = {{10, 37, 0}, {20, 38, 0}, {30, 39, 0}, {0, 0, 0}};

TEST(SelectFromList, StepsBothWaysAndWraps) {
    struct Case {
        const ListEntry* list;
        std::uint16_t current;
        const char* keys;
        std::uint16_t want;
    };
    const Case cases[] = {
        {two, 5, "DOWN ENTER", 9},  // DOWN from the first shows the second
        {two, 9, "UP ENTER", 5},    // UP from the second shows the first
        {two, 5, "UP ENTER", 9},
        {two, 5, "UP UP ENTER", 5},
        {three, 10, "UP ENTER", 20},  // UP is the next entry of the array
        {three, 10, "DOWN ENTER", 30},
        {three, 30, "UP ENTER", 10},
        {three, 20, "UP UP ESC", 20},  // ESC keeps the current value
        {three, 20, "HELP 5 ENTER", 20},
        {three, 99, "UP ENTER", 20},  // a value the list lacks starts at the first entry
        {three, 99, "ESC", 99},
    };
    for (const Case& c : cases) EXPECT_EQ(choose(c.list, c.current, c.keys), c.want) << c.keys;
    // The list ends at the entry whose second field is 0, even though its value is 7; with nothing
    // to choose, the current value comes back.
    constexpr ListEntry empty[] = {{7, 0, 0}};
    EXPECT_EQ(choose(empty, 7, "UP ENTER"), 7);
}

class Scales : public ::testing::Test {
protected:
    void SetUp() override { panel_reset(CommandLine{}); }
    static bool on(int x, int y) { return plane_pixel(0, x, y); }
    // Counts lit pixels; right and bottom are exclusive, so a single row y is given as y to y + 1.
    static int ink(int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += on(x, y);
        return n;
    }
};

TEST_F(Scales, AxisTicksAndNumbersOfEveryScale) {
    struct Case {
        int scale, length, short_ticks, long_from, long_ticks, zero_x, zero_rise;
    };
    // The columns depend on each other. For scale 1, 50 short ticks 5 apart give a length of 49 *
    // 5 + 1 = 246, and the last of 10 long ticks stands at 5 + 9 * 25 = 230, with the "0" starting
    // 2 columns before it.
    const Case cases[] = {
        {1, 246, 50, 5, 10, 228, 25}, {2, 206, 42, 5, 9, 203, 25}, {3, 156, 32, 5, 7, 153, 25},
        {4, 156, 32, 5, 7, 153, 25},  {5, 201, 41, 0, 9, 198, 24}, {6, 231, 47, 5, 10, 228, 25},
    };
    const int x = 40, y = 100;
    for (const Case& c : cases) {
        SetUp();
        level_scale(c.scale, x, y);
        EXPECT_EQ(ink(0, y, 320, y + 1), c.length) << c.scale;  // the axis line
        EXPECT_FALSE(on(x - 1, y)) << c.scale;
        for (int k = 0; k < c.short_ticks; ++k) {
            EXPECT_TRUE(on(x + 5 * k, y - 1)) << c.scale << " tick " << k;
            EXPECT_TRUE(on(x + 5 * k, y - 8)) << c.scale << " tick " << k;
        }
        EXPECT_FALSE(on(x + 5 * c.short_ticks, y - 1)) << c.scale;
        EXPECT_FALSE(on(x + 2, y - 4)) << c.scale;
        // Long ticks reach five rows above the short ones.
        int long_ticks = 0;
        // A long tick is lit at y - 9 and y - 13 but dark at y - 14; short ticks stop at y - 8 and
        // so are not counted.
        for (int col = 0; col < 320; ++col) long_ticks += on(col, y - 9) && on(col, y - 13) && !on(col, y - 14);
        EXPECT_EQ(long_ticks, c.long_ticks) << c.scale;
        for (int k = 0; k < c.long_ticks; ++k) EXPECT_TRUE(on(x + c.long_from + 25 * k, y - 13)) << c.scale;
        // Numbers in font 0 stand in the band from row y - 25; the final "0" is its own run.
        EXPECT_GT(ink(x - 10, y - 25, x + c.zero_x - 2, y - 15), 0) << c.scale;
        EXPECT_GT(ink(x + c.zero_x, y - c.zero_rise, x + c.zero_x + 8, y - c.zero_rise + 9), 0) << c.scale;
        EXPECT_EQ(ink(0, y - 14, 320, y - 13), 0) << c.scale;  // nothing between numbers and ticks
        EXPECT_EQ(current_font, 1) << c.scale;
    }
}

TEST_F(Scales, ScaleFiveCountsByBand) {
    level_scale_fine = true;
    level_scale(5, 40, 100);
    const int fine = ink(0, 75, 320, 85);
    // Wipes the first scale, so that its digits cannot add to the second count.
    SetUp();
    level_scale_fine = false;
    level_scale(5, 40, 100);
    const int coarse = ink(0, 75, 320, 85);
    // The flag is a global, so it is set back to true for whatever runs next.
    level_scale_fine = true;
    EXPECT_NE(fine, coarse);  // "1600 1200 800 400" against "400 300 200 100"
}

TEST_F(Scales, NumberColumnsRestoreTheFont) {
    scale_numbers(10, 20, 15, 0, -10, 4, 5);
    for (int i = 0; i < 5; ++i) EXPECT_GT(ink(0, 20 + 15 * i, 40, 20 + 15 * i + 9), 0) << i;
    // Five numbers 15 rows apart from row 20 end before row 95; ink from there on would mean a
    // sixth.
    EXPECT_EQ(ink(0, 20 + 15 * 5, 320, 240), 0);
    EXPECT_EQ(current_font, 1);
    SetUp();
    scale_numbers_tenths(10, 20, 15, 500, 500, 3, 3);
    for (int i = 0; i < 3; ++i) EXPECT_GT(ink(10, 20 + 15 * i, 40, 20 + 15 * i + 9), 0) << i;
    EXPECT_EQ(ink(0, 0, 11, 240), 0);  // the first character starts at x + 1
    EXPECT_EQ(current_font, 1);
}

}  // namespace
