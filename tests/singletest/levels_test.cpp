// Impedances, the dBm/dB correction and the millivolt conversions, and autoImpedance.
#include <gtest/gtest.h>

#include "core/hardware_config.h"
#include "singletest/levels.h"

namespace {

TEST(SingleTestLevels, CorrectionPerImpedanceIndexTruncatesTowardZero) {
    hardwareConfig.SpecialImpedance = 965;
    // Hundredths of a dB relative to 600 ohm. Index 0 is 1000 * log10(600 / 100) = 778.2, and
    // index 5 uses the special impedance: 1000 * log10(600 / 965) = -206.4, cut to -206 where
    // rounding down would give -207.
    const std::int32_t expected[6] = {778, 698, 647, 602, 0, -206};
    for (int index = 0; index < 6; ++index) EXPECT_EQ(levelCorrection(index), expected[index]) << "index " << index;
}

TEST(SingleTestLevels, MillivoltsAndDbmBothWays) {
    struct Case {
        double mv;
        int index;
        std::int32_t level;
    };
    hardwareConfig.SpecialImpedance = 965;
    const Case cases[] = {
        {10.0, 4, -3778},   // 2000 log10(10 / 775) = -3778.6
        {775.0, 4, 0},
        {775.0, 0, 778},    // 0 dB at 100 ohm is +7.78 dBm
        {0.0, 4, -11778},   // read as 0.001 mV
    };
    for (const Case& c : cases) EXPECT_EQ(millivoltsToLevel(c.mv, c.index), c.level) << c.mv << " mV, index " << c.index;
    // The tolerance covers the cut-off fraction: -3778 converts back to about 10.007 mV.
    EXPECT_NEAR(levelToMillivolts(-3778, 4), 10.0, 0.01);
    // 2.449489 is the square root of 600 / 100, the voltage ratio for equal power.
    EXPECT_NEAR(levelToMillivolts(0, 0), 775.0 / 2.449489, 0.01);
}

TEST(SingleTestLevels, AutoImpedanceKeepsEachSideOfTenKilohertz) {
    struct Case {
        int index;
        bool low;
        int result;
    };
    // Indices 4 and 5 belong to the low side, 0 to 3 to the high side. An index from the wrong
    // side becomes 4 or 2.
    const Case cases[] = {{0, true, 4}, {3, true, 4}, {4, true, 4}, {5, true, 5},
                          {0, false, 0}, {3, false, 3}, {4, false, 2}, {5, false, 2}};
    for (const Case& c : cases) EXPECT_EQ(autoImpedance(c.index, c.low), c.result) << c.index << " low " << c.low;
    // The second argument is the resolution: 100 at resolution 0 is 10.0 kHz, 4000 at resolution 1
    // is 4.00 kHz.
    EXPECT_TRUE(frequencyIsLow(99, 0));
    EXPECT_FALSE(frequencyIsLow(100, 0));
    EXPECT_TRUE(frequencyIsLow(4000, 1));
}

}  // namespace
