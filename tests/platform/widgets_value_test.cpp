// The decimal value entry: digits overwrite the shown value, the sign only where the range
// has negative values, the old value kept after ESC or out of range.
#include <gtest/gtest.h>

#include "platform/keypad.h"
#include "platform/widgets.h"
#include "support/headless_fixture.h"

namespace {

struct Field {
    double old;
    int integers, decimals;
    double min, max;
};

double typed(const Field& f, const char* keys, std::uint8_t* ended = nullptr) {
    double result = -12345;
    run_with_keys([&] {
        result = valueEntry(f.old, f.integers, f.decimals, 100, 100, f.min, f.max);
        if (ended) *ended = last_key;
    }, keys);
    return result;
}

TEST(ValueEntry, TypedValuesAndRefusals) {
    const Field temperature{20.0, 2, 1, -20.0, 60.0};
    const Field velocity{150.0, 3, 1, 89.97, 299.7};
    const Field length{250.0, 5, 0, 1, 99999};
    const Field resistance{0.1401, 1, 4, 0.0001, 9.9999};
    struct Case {
        const Field* field;
        const char* keys;
        double result;
    };
    const Case cases[] = {
        {&temperature, "3 0 0 ENTER", 30.0},
        {&temperature, "MINUS 0 5 5 ENTER", -5.5},
        {&temperature, "MINUS MINUS 1 ENTER", 10.0},       // the sign turned back
        {&temperature, "9 9 9 ENTER", 20.0},               // above the range: the old value
        {&temperature, "3 0 0 ESC", 20.0},
        {&temperature, "ENTER", 20.0},
        {&temperature, "RIGHT RIGHT 7 ENTER", 20.7},       // the cursor skips the point
        {&temperature, "RIGHT LEFT LEFT 4 ENTER", 40.0},
        {&velocity, "2 9 9 7 ENTER", 299.7},
        {&velocity, "0 8 9 9 ENTER", 150.0},
        {&velocity, "MINUS 1 ENTER", 150.0},               // no sign in a positive range
        {&length, "0 0 0 1 2 ENTER", 12.0},
        {&length, "0 0 0 0 0 ENTER", 250.0},
        {&resistance, "1 0 0 0 0 ENTER", 1.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(typed(*c.field, c.keys), c.result) << c.keys;
}

TEST(ValueEntry, ThePowerKeyEndsTheField) {
    std::uint8_t ended = 0;
    EXPECT_DOUBLE_EQ(typed({20.0, 2, 1, -20.0, 60.0}, "3 POWER", &ended), 20.0);
    EXPECT_EQ(ended, KEY_ESC);  // the first of the codes that unwind the screens
}

}  // namespace
