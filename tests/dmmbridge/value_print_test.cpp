// The printed forms of measured values: prefixes, units, the limits of the display, the
// insulation form and the Cyrillic letters.
#include <gtest/gtest.h>

#include <string>

#include "dmmbridge/value_print.h"
#include "platform/catalogue.h"

namespace {

const std::string ohm = "\x82";  // the ohm glyph

std::string value_text(double value, Unit unit, int width = 5, int decimals = 2) {
    char text[48];
    formatValue(text, sizeof text, value, width, decimals, unit);
    return text;
}

std::string insulation_text(double value) {
    char text[48];
    formatInsulation(text, sizeof text, value);
    return text;
}

TEST(PrintValue, PrefixesUnitsAndLimits) {
    struct Case {
        double value;
        Unit unit;
        // Copied to the global InsulationCap: with 1 ohm values stop at 20G, with 0 at 999G.
        std::uint8_t cap;
        std::string text;
        int decimals = 2;  // the caller's, for values without a unit
    };
    // The prefix allows for rounding to four digits: 999.96 would come out as 1000, so it moves up
    // to 1.000k, while 961.5 stays as it is. Kilometre takes its value in metres, 877.3 giving
    // 0.877km. In the last row width 5 pads 42 with three blanks.
    const Case cases[] = {
        {1.0, Unit::Ohm, 1, "=1.000" + ohm},
        {999.96, Unit::Ohm, 1, "=1.000k" + ohm},
        {961.5, Unit::Ohm, 1, "=961.5" + ohm},
        {2.92e9, Unit::Ohm, 1, "=2.920G" + ohm},
        {5e10, Unit::Ohm, 1, ">20G" + ohm},
        {5e10, Unit::Ohm, 0, "=50.00G" + ohm},
        {2e12, Unit::Ohm, 0, ">999G" + ohm},
        {2e12, Unit::Volt, 1, ">999GV"},
        {5e10, Unit::Farad, 1, "=50.00GF"},  // the cap is for ohms only
        {1e-15, Unit::Farad, 1, "<0.01pF"},
        {4.387e-8, Unit::Farad, 1, "=43.87nF"},
        {-0.02315, Unit::Volt, 1, "=23.15mV"},  // the sign is the caller's
        {0.014382, Unit::Ampere, 1, "=14.38mA"},
        {0.5, Unit::Metre, 1, "=0.500m"},
        {8600.0, Unit::Metre, 1, "=8.600km"},
        {877.3, Unit::Kilometre, 1, "=0.877km"},
        {12.5, Unit::Percent, 1, "=12.50%"},
        {1.0128, Unit::None, 1, "=1.013", 3},
        {42.0, Unit::None, 1, "=   42", 0},
    };
    for (const Case& c : cases) {
        InsulationCap = c.cap;
        EXPECT_EQ(value_text(c.value, c.unit, 5, c.decimals), c.text) << c.value;
    }
    // The cap is global, so it goes back to 1 for later tests; the loop uses EXPECT, so a failing
    // row cannot skip this.
    InsulationCap = 1;
}

TEST(PrintValue, CyrillicPrefixesAndUnits) {
    // Also global, and reset at the end. It changes the letters of prefix and unit but not the
    // scaling: 1e-5 V is still 10.00 micro, though that prefix now takes two letters.
    language = 1;
    const std::string ru_ohm = "\xce\xec";  // "Ом" in the Cyrillic set
    EXPECT_EQ(value_text(1.0, Unit::Ohm), "=1.000" + ru_ohm);
    EXPECT_EQ(value_text(2.92e9, Unit::Ohm), "=2.920\xc3" + ru_ohm);
    EXPECT_EQ(value_text(4.387e-8, Unit::Farad), "=43.87\xed\xd4");
    EXPECT_EQ(value_text(1e-5, Unit::Volt), "=10.00\xec\xea\xc2");
    language = 0;
}

TEST(PrintInsulation, ShortFormAndLimits) {
    struct Case {
        double value;
        std::uint8_t cap;
        std::string text;
    };
    // One decimal from mega up and none for kilo, so 45670 becomes 46k. 999960 would round to
    // 1000k and moves on to 1.0M. Below 10k only the limit is printed, and a negative value loses
    // its sign.
    const Case cases[] = {
        {9.1667e8, 1, "=916.7M" + ohm}, {1e5, 1, "=100k" + ohm},   {5000.0, 1, "<10k" + ohm},
        {2.92e9, 1, "=2.9G" + ohm},     {3e9, 1, "=3.0G" + ohm},   {45670.0, 1, "=46k" + ohm},
        {3e10, 1, ">20G" + ohm},        {3e10, 0, "=30.0G" + ohm}, {1e12, 0, ">999G" + ohm},
        {999960.0, 1, "=1.0M" + ohm},   {-9.1667e8, 1, "=916.7M" + ohm},
    };
    for (const Case& c : cases) {
        InsulationCap = c.cap;
        EXPECT_EQ(insulation_text(c.value), c.text) << c.value;
    }
    InsulationCap = 1;
}

}  // namespace
