// The text of an editor field read as its value, or refused with its message.
#include <gtest/gtest.h>

#include "cables/system_field_text.h"

namespace {

// Feeds texts straight to readFieldText and compares the error and the value with a table, so the
// rules of sign, point, range and blanks are checked without a screen. Each case names the range
// it is read against, since the same text can pass in one and fail in another: 10.0 is refused up
// to 600 and accepted up to 1200.
TEST(SystemFieldText, EntriesOfTheEditors) {
    const FieldRange max_bitload{false, 1, 16};
    const FieldRange level{true, -600, 0};
    const FieldRange up_max_tone{false, 6, 80};
    const FieldRange coding_gain{true, 0, 600};
    const FieldRange margin_one_pair{true, 0, 600};
    const FieldRange margin_two_pair{true, 0, 1200};
    const FieldRange frequency_pairs{false, 1, 500};  // a point at 0 kHz would be no point
    struct Case {
        const char* text;
        const FieldRange* range;
        FieldTextError error;
        std::int16_t value;  // when accepted
    };
    // Ranges that allow a point count in hundredths: 2.3 gives 230, .5 gives 50 and -0.15 gives
    // -15. Blanks around a number are skipped, and a blank text means an empty field. The eleven
    // nines must be refused as out of range, not wrapped into a small number.
    const Case cases[] = {
        {"1.5", &max_bitload, FieldTextError::IntegerOnly, 0},
        {"-", &level, FieldTextError::Signum, 0},
        {"5-", &level, FieldTextError::Signum, 0},
        {"--5", &level, FieldTextError::Signum, 0},
        {"1.2.", &coding_gain, FieldTextError::Point, 0},
        {"100", &up_max_tone, FieldTextError::OutOfRange, 0},
        {"80", &up_max_tone, FieldTextError::None, 80},
        {"2.3", &coding_gain, FieldTextError::None, 230},
        {"5.99", &coding_gain, FieldTextError::None, 599},
        {"-4.5", &level, FieldTextError::None, -450},
        {" -0.15 ", &level, FieldTextError::None, -15},
        {"1.", &coding_gain, FieldTextError::None, 100},
        {".5", &coding_gain, FieldTextError::None, 50},
        {"  ", &coding_gain, FieldTextError::None, field_empty},
        {"", &max_bitload, FieldTextError::None, field_empty},
        {"10.0", &margin_one_pair, FieldTextError::OutOfRange, 0},
        {"10.0", &margin_two_pair, FieldTextError::None, 1000},
        {"0", &frequency_pairs, FieldTextError::OutOfRange, 0},
        {"99999999999", &max_bitload, FieldTextError::OutOfRange, 0},
    };
    for (const Case& c : cases) {
        // 777 is the result of no case in the table, so finding it afterwards proves that a
        // refused text wrote nothing.
        std::int16_t value = 777;
        EXPECT_EQ(readFieldText(c.text, *c.range, value), c.error) << '"' << c.text << '"';
        EXPECT_EQ(value, c.error == FieldTextError::None ? c.value : 777) << '"' << c.text << '"';
    }
}

}  // namespace
