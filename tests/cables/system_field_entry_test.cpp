// The editors' field entry: typed keys to the stored value or the refusal and its message.
#include <gtest/gtest.h>

#include "cables/system_field_entry.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

struct Outcome {
    FieldTextError error;
    std::int16_t value;
};

// The field edits o.value in place, starting from the old value. An entry that is refused or left
// by ESC therefore comes back as the old value.
Outcome typed(const FieldRange& range, std::int16_t old, const std::string& keys) {
    Outcome o{FieldTextError::None, old};
    run_with_keys([&] { o.error = editFieldText(128, 70, 6, range, o.value); }, keys + " 0", 2000);  // the key after a message takes it away
    return o;
}

TEST(SystemFieldEntry, KeysToValues) {
    // With the flag true the limits and values are in hundredths: gain runs from 0 to 6.00 and 2.3
    // is stored as 230. With false they are whole numbers.
    const FieldRange bitload{false, 1, 16};
    const FieldRange gain{true, 0, 600};
    const FieldRange level{true, -600, 0};
    const FieldRange up_tone{false, 6, 80};
    const FieldRange pair_frequency{false, 1, 500};
    struct Case {
        const FieldRange* range;
        std::int16_t old;
        const char* keys;
        FieldTextError error;
        std::int16_t value;
    };
    // One MINUS types the sign, two in a row the decimal point, and F6 deletes a character. The
    // sign needs digits after it and cannot follow them, and a second point is refused. A field
    // emptied completely is no error: it stores field_empty, even over an old value.
    const Case cases[] = {
        {&bitload, 8, "F6 LEFT F6 1 MINUS MINUS 5 ENTER", FieldTextError::IntegerOnly, 8},
        {&level, field_empty, "MINUS ENTER", FieldTextError::Signum, field_empty},
        {&level, field_empty, "5 MINUS ENTER", FieldTextError::Signum, field_empty},
        {&gain, field_empty, "1 MINUS MINUS 2 MINUS MINUS ENTER", FieldTextError::Point, field_empty},
        {&up_tone, 30, "LEFT LEFT F6 F6 1 0 0 ENTER", FieldTextError::OutOfRange, 30},
        {&gain, field_empty, "2 MINUS MINUS 3 ENTER", FieldTextError::None, 230},
        {&gain, 230, "ENTER", FieldTextError::None, 230},  // shown as 2.3, read back the same
        {&level, field_empty, "MINUS 4 MINUS MINUS 5 ENTER", FieldTextError::None, -450},
        {&pair_frequency, field_empty, "0 ENTER", FieldTextError::OutOfRange, field_empty},
        {&gain, 100, "LEFT LEFT LEFT F6 F6 F6 ENTER", FieldTextError::None, field_empty},
        {&gain, 100, "5 ESC", FieldTextError::None, 100},
    };
    for (const Case& c : cases) {
        const Outcome o = typed(*c.range, c.old, c.keys);
        EXPECT_EQ(o.error, c.error) << c.keys;
        EXPECT_EQ(o.value, c.value) << c.keys;
    }
}

TEST(SystemFieldEntry, MessageUntilTheNextKey) {
    std::int16_t value = 10;
    // The keys end with the refused ENTER, so the message is still on the screen when it is read.
    std::uint8_t after = ended_with([&] { editFieldText(128, 70, 6, {false, 6, 80}, value); }, "9 9 ENTER", 1500);
    EXPECT_TRUE(shows("OUT OF RANGE"));
    after = ended_with([&] { editFieldText(128, 70, 6, {false, 6, 80}, value); }, "9 9 ENTER 5");
    EXPECT_FALSE(shows("OUT OF RANGE"));
    EXPECT_EQ(after, KEY_ENTER);  // the 5 was taken by the message
    // Neither refused 99 reached the value.
    EXPECT_EQ(value, 10);
    after = ended_with([&] { editFieldText(128, 70, 6, {false, 6, 80}, value); }, "9 POWER");
    // The power key closes the field, and the last key is then KEY_ESC, not KEY_POWER.
    EXPECT_EQ(after, KEY_ESC);
}

}  // namespace
