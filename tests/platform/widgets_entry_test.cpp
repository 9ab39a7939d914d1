#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frontpanel/headless/headless.h"
#include "frontpanel/panel.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/cold_start.h"
#include "support/headless_fixture.h"

namespace {


struct NumberCase {
    const char* keys;
    int length;
    std::uint8_t flags;
    std::uint8_t from_key;  // 0: number_entry, else number_entry_from_key with this in last_key
    const char* text;
    bool result;
    std::uint8_t last;
};

TEST(NumberEntry, SignPointHiddenDigitsAndEscape) {
    const NumberCase cases[] = {
        {"MINUS 5 MINUS", 3, 3, 0, "-5.", true, KEY_ENTER},     // sign, digit, point; full at three
        {"1 MINUS MINUS ENTER", 3, 3, 0, "1.", true, KEY_ENTER},  // one point only
        {"MINUS MINUS 5 ENTER", 4, 3, 0, "-5", true, KEY_ENTER},  // no point straight after the sign
        {"MINUS 5 MINUS 6 ENTER", 4, 1, 0, "5.6", true, KEY_ENTER},  // no sign without its flag
        {"5 MINUS 6 ENTER", 4, 2, 0, "56", true, KEY_ENTER},    // no point without its flag
        {"1 2 MINUS 3 ENTER", 6, entry_hidden, 0, "123", true, KEY_ENTER},
        {"4 2 ESC", 5, 0, 0, "42", false, KEY_ESC},             // characters kept, result false
        {"7 8", 2, 0, 0, "78", true, KEY_ENTER},
        {"HELP UP 9 START ENTER", 3, 0, 0, "9", true, KEY_ENTER},  // other keys are ignored
        {"MINUS 5 ENTER", 4, 1, '-', "-.5", true, KEY_ENTER},  // from a key: a point may follow the sign
        {"3 ENTER", 4, 0, '7', "73", true, KEY_ENTER},
        {"", 1, 0, '7', "7", true, KEY_ENTER},                 // the first character fills the field
    };
    for (const NumberCase& c : cases) {
        bool result = false;
        std::memset(entry_buffer, 'x', sizeof entry_buffer);
        ASSERT_TRUE(run_with_keys([&] {
            if (c.from_key) {
                last_key = c.from_key;
                result = number_entry_from_key(40, 100, c.length, c.flags);
            } else {
                result = number_entry(40, 100, c.length, c.flags);
            }
        }, c.keys).returned) << c.keys;
        EXPECT_STREQ(entry_buffer, c.text) << c.keys;
        EXPECT_EQ(result, c.result) << c.keys;
        EXPECT_EQ(last_key, c.last) << c.keys;
    }
}

std::vector<bool> cell(int plane, int x, int y, int w, int h) {
    std::vector<bool> bits;
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < w; ++k) bits.push_back(plane_pixel(plane, x + k, y + r));
    return bits;
}

std::vector<bool> glyph_alone(std::uint8_t c, int x, int y, int w, int h) {
    panel_reset(CommandLine{});
    platform_power_on();  // the field before may have been stopped inside its blinking
    text_x = static_cast<std::uint32_t>(x);
    text_y = static_cast<std::uint8_t>(y);
    put_char(c);
    return cell(0, x, y, w, h);
}

TEST(NumberEntry, HiddenDigitsShowAsStars) {
    ASSERT_TRUE(run_with_keys([] { number_entry(40, 100, 6, entry_hidden); }, "3 1 4 ENTER").returned);
    std::vector<std::vector<bool>> shown;
    for (int p = 0; p < 3; ++p) shown.push_back(cell(0, 40 + 6 * p, 100, 6, 10));
    const std::vector<bool> star = glyph_alone('*', 40, 100, 6, 10);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(shown[static_cast<std::size_t>(p)], star) << p;
    EXPECT_NE(glyph_alone('3', 40, 100, 6, 10), star);
}

// The field's inverse bar stands one pixel left of and above the field while it runs and is
// gone when it ends.
TEST(NumberEntry, HighlightBarWhileRunningAndRemovedAfter) {
    const int x = 60, y = 120, n = 4;
    const int h = 11;  // font 1 height + 1
    run_with_keys([&] { number_entry(x, y, n, 0); }, "1", 200);  // still running at the end
    for (int col = x - 1; col < x - 1 + 6 * n + 1; ++col) {
        if (col >= x + 6 && col < x + 10) continue;  // the blinking cursor cell
        EXPECT_TRUE(plane_pixel(1, col, y - 1)) << col;
        EXPECT_TRUE(plane_pixel(1, col, y - 1 + h - 1)) << col;
    }
    EXPECT_FALSE(plane_pixel(1, x - 2, y + 3));
    EXPECT_FALSE(plane_pixel(1, x - 1 + 6 * n + 1, y + 3));
    EXPECT_FALSE(plane_pixel(1, x + 3, y - 2));
    EXPECT_FALSE(plane_pixel(1, x + 3, y - 1 + h));

    ASSERT_TRUE(run_with_keys([&] { number_entry(x, y, n, 0); }, "1 ENTER").returned);
    for (int col = 0; col < 320; ++col)
        for (int row = 0; row < softkey_frame_row; ++row) ASSERT_FALSE(plane_pixel(1, col, row)) << col << "," << row;
}

// However many keys come, a field never writes past the shared buffer.
TEST(NumberEntry, ALongFieldStopsAtTheBuffer) {
    std::string keys;
    for (int i = 0; i < entry_buffer_size + 10; ++i) keys += "5 ";
    bool result = false;
    ASSERT_TRUE(run_with_keys([&] { result = number_entry(0, 100, 500, 3); }, keys).returned);
    EXPECT_EQ(std::strlen(entry_buffer), static_cast<std::size_t>(entry_buffer_size - 1));
    EXPECT_TRUE(result);
    EXPECT_EQ(last_key, KEY_ENTER);
}

TEST(DigitEntry, ReturnsTheKeyThatEndedItAndTheNumber) {
    struct Case {
        const char* keys;
        int length;
        std::uint8_t key;
        std::int32_t value;
    };
    const Case cases[] = {
        {"4 7", 2, '7', 47},  // the second digit completes the field at once
        {"0 5", 2, '5', 5},
        {"3 ENTER", 2, KEY_ENTER, 3},
        {"ENTER", 4, KEY_ENTER, 0},
        {"9 ESC", 4, KEY_ESC, 9},
        {"MINUS HELP 1 2 3 4", 4, '4', 1234},
        {"9 9 9 9 9 9 9 9 9 9 9 9", 12, '9', 999999999},  // at most nine digits
    };
    for (const Case& c : cases) {
        std::uint8_t key = 0;
        std::int32_t value = -1;
        ASSERT_TRUE(run_with_keys([&] { key = digit_entry(&value, 50, 60, c.length); }, c.keys).returned) << c.keys;
        EXPECT_EQ(key, c.key) << c.keys;
        EXPECT_EQ(value, c.value) << c.keys;
        EXPECT_EQ(last_key, c.key) << c.keys;
    }
}

// The cursor of the digit field stands on the next digit's 7-pixel cell: the box blinks out
// of the bar there (5 columns wide), and the bar is whole everywhere else.
TEST(DigitEntry, TheCursorStepsSevenPixelsADigit) {
    const int x = 50, y = 60, n = 4;
    for (int typed = 0; typed < n; ++typed) {
        std::string keys;
        for (int i = 0; i < typed; ++i) keys += std::to_string(i + 1) + " ";
        run_with_keys([&] {
            std::int32_t v = 0;
            digit_entry(&v, x, y, n);
        }, keys, 200);  // still running, 200 ms after the last digit: the box is out
        const int cursor = x + 7 * typed;
        for (int col = x; col < x + 7 * n - 1; ++col)
            EXPECT_EQ(plane_pixel(1, col, y + 2), col < cursor || col >= cursor + 5) << typed << " typed, column " << col;
    }
}

TEST(DigitEntry, BarIsSevenPixelsADigitAndClearedAtTheEnd) {
    const int x = 50, y = 60;
    run_with_keys([&] {
        std::int32_t v = 0;
        digit_entry(&v, x, y, 4);
    }, "", 200);
    for (int col = x + 5; col < x - 1 + 28; ++col) EXPECT_TRUE(plane_pixel(1, col, y - 1)) << col;
    EXPECT_FALSE(plane_pixel(1, x - 1 + 28, y + 2));
    ASSERT_TRUE(run_with_keys([&] {
        std::int32_t v = 0;
        digit_entry(&v, x, y, 4);
    }, "1 2 3 4").returned);
    EXPECT_EQ(panel_state().display.plane(1).count(), 0u);
}

}  // namespace
