#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "frontpanel/headless/headless.h"
#include "frontpanel/panel.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "support/headless_fixture.h"

namespace {


struct TextCase {
    const char* what;
    const char* start;  // the text in the buffer before the field opens
    int size;
    bool digits_first;
    const char* keys;  // key words come 300 ms apart: within one tap second
    const char* text;
    std::uint8_t last;
};

TEST(TextEntry, MultiTapTablesAndTheOneSecondRule) {
    const TextCase cases[] = {
        {"two taps in a second give B", "", 9, false, "2 2 ENTER", "B", KEY_ENTER},
        {"a pause starts a new letter", "", 9, false, "2 WAIT:1000 2 ENTER", "AA", KEY_ENTER},
        {"five sevens reach the digit", "", 9, false, "7 7 7 7 7 ENTER", "7", KEY_ENTER},
        {"a sixth seven wraps to P", "", 9, false, "7 7 7 7 7 7 ENTER", "P", KEY_ENTER},
        {"another key starts a new character", "", 9, false, "2 3 3 ENTER", "AE", KEY_ENTER},
        {"MINUS row", "", 9, false, "MINUS MINUS 0 0 ENTER", ". ", KEY_ENTER},
        {"digits first", "", 9, true, "2 2 WAIT:1000 MINUS ENTER", "A/", KEY_ENTER},
        {"LEFT drops the pending character", "", 9, false, "2 3 LEFT ENTER", "A", KEY_ENTER},
        {"LEFT then a new character", "", 9, false, "2 3 LEFT 4 ENTER", "AG", KEY_ENTER},
        {"LEFT twice empties", "", 9, false, "2 3 LEFT LEFT ENTER", "", KEY_ENTER},
        {"the text in the buffer is kept and extended", "AB", 9, false, "3 ENTER", "ABD", KEY_ENTER},
        {"LEFT over a kept text", "ABC", 9, false, "LEFT LEFT 9 ENTER", "AW", KEY_ENTER},
        {"a full field ignores new keys", "", 3, false, "2 3 4 5 ENTER", "AD", KEY_ENTER},
        {"a full start text ignores new keys", "XYZ", 4, false, "2 ENTER", "XYZ", KEY_ENTER},
        {"ESC empties the text", "AB", 9, false, "3 ESC", "", KEY_ESC},
        {"other keys are ignored", "", 9, false, "HELP 2 UP RIGHT START ENTER", "A", KEY_ENTER},
    };
    for (const TextCase& c : cases) {
        std::strcpy(entry_buffer, c.start);
        ASSERT_TRUE(run_with_keys([&] { text_entry(30, 100, c.size, c.digits_first ? multitap_digits : multitap_letters); },
                                  c.keys).returned)
            << c.what;
        EXPECT_STREQ(entry_buffer, c.text) << c.what;
        EXPECT_EQ(last_key, c.last) << c.what;
    }
}

// The second press of a key steps its letter when it comes less than a second (20 ticks)
// after the first, and starts a new letter from a second on. The first press falls on a tick
// and key words are 300 ms apart, so the waits below put the presses 950, 999, 1000 and
// 1001 ms apart.
TEST(TextEntry, TheOneSecondRuleAtItsEdge) {
    struct Case {
        const char* keys;
        const char* text;
    } cases[] = {
        {"2 WAIT:650 2 ENTER", "B"},  {"2 WAIT:699 2 ENTER", "B"},           {"2 WAIT:700 2 ENTER", "AA"},
        {"2 WAIT:701 2 ENTER", "AA"}, {"7 WAIT:650 7 WAIT:650 7 ENTER", "R"},  // each press counts from the last
    };
    for (const Case& c : cases) {
        entry_buffer[0] = 0;
        ASSERT_TRUE(run_with_keys([] { text_entry(30, 100, 9, multitap_letters); }, c.keys).returned) << c.keys;
        EXPECT_STREQ(entry_buffer, c.text) << c.keys;
    }
}

TEST(TextEntry, NeverWritesPastTheBuffer) {
    std::string keys;
    for (int i = 0; i < entry_buffer_size + 10; ++i) keys += i % 2 ? "2 " : "3 ";
    keys += "ENTER";
    entry_buffer[0] = 0;
    ASSERT_TRUE(run_with_keys([] { text_entry(0, 100, 1000, multitap_letters); }, keys).returned);
    EXPECT_EQ(std::strlen(entry_buffer), static_cast<std::size_t>(entry_buffer_size - 1));

    std::memset(entry_buffer, 'A', sizeof entry_buffer);  // no NUL at all
    ASSERT_TRUE(run_with_keys([] { text_entry(0, 100, 9, multitap_letters); }, "ENTER").returned);
    EXPECT_STREQ(entry_buffer, "AAAAAAAA");
}

// The field's bar covers its cells, 8 pixels each, while it runs.
TEST(TextEntry, HighlightBarCoversTheCells) {
    entry_buffer[0] = 0;
    run_with_keys([] { text_entry(30, 100, 5, multitap_letters); }, "", 200);
    for (int col = 29; col < 29 + 32; ++col) {
        if (col >= 30 && col < 36) continue;  // the blinking cursor
        EXPECT_TRUE(plane_pixel(1, col, 99)) << col;
    }
    EXPECT_FALSE(plane_pixel(1, 29 + 32, 102));
    EXPECT_FALSE(plane_pixel(1, 28, 102));
}

TEST(TextValidate, EmptiesNamesOutsideTheNameSet) {
    struct Case {
        const char* name;
        int length;
        bool kept;
    };
    const Case cases[] = {
        {"KORA (2) -1.5+", 21, true},
        {"", 21, true},
        {"ABC", 3, false},      // no NUL within the length
        {"ABC", 4, true},
        {"AbC", 21, false},     // lower case
        {"\xC0\xC1\xC2", 21, false},  // Cyrillic
        {"A_B", 21, false},
        {"A/B", 21, false},     // '/' is only in the digits-first table
        {"ABC\x01", 21, false},
    };
    for (const Case& c : cases) {
        char name[32] = {};
        std::strcpy(name, c.name);
        text_validate(name, c.length);
        EXPECT_STREQ(name, c.kept ? c.name : "") << c.name;
    }
}

}  // namespace
