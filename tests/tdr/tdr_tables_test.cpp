// The reflectometer's tables and calculations: the round trip of a range, the pulse rules
// and steps, the distance read-outs, the trace rows, the velocity forms and the calculation
// by known distance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "cables/cable_data.h"
#include "tdr/tdr_draw.h"
#include "tdr/tdr_tables.h"
#include "tdr/tdr_velocity.h"

namespace {

TEST(TdrTables, RoundTripTimeOfTheRange) {
    struct Case {
        int range;
        double pvf;
        std::int32_t ns;
    };
    const Case cases[] = {
        {3, 0.667, 9995}, {0, 0.667, 999}, {7, 0.5, 266668}, {5, 0.999, 33366},
        {3, 0.2, 0},  // a PVF outside 0.3..0.999 is not divided by
        {3, std::numeric_limits<double>::quiet_NaN(), 0}, {8, 0.667, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(tdrRoundTripNs(c.range, c.pvf), c.ns) << c.range << " " << c.pvf;
}

TEST(TdrTables, EachRangeReplacesThePulsesItDoesNotAllow) {
    struct Case {
        int range, pulse, used;
    };
    const Case cases[] = {
        {2, 4, 1}, {0, 2, 8}, {0, 0, 0}, {0, 1, 1}, {0, 8, 8}, {1, 8, 0}, {1, 2, 2}, {3, 4, 4}, {3, 5, 2},
        {4, 5, 5}, {5, 3, 4}, {5, 6, 6}, {6, 4, 5}, {7, 7, 7}, {7, 8, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(tdrPulseFor(c.range, c.pulse), c.used) << c.range << " " << c.pulse;
}

TEST(TdrTables, PulseStepsGoByWidthAndAreUndoneWhereTheRangeRefuses) {
    struct Case {
        int range, pulse, direction, result;
    };
    const Case cases[] = {
        {0, 8, 1, 0},   // 10 ns up is 25 ns
        {0, 0, -1, 8},  // 25 ns down is 10 ns
        {0, 8, -1, 8},  // nothing shorter
        {7, 7, 1, 7},   // nothing longer than 5 us
        {0, 1, 1, 1},   // 100 m refuses 100 ns
        {3, 2, -1, 2},  // 1 km refuses 50 ns
        {3, 3, 1, 4}, {6, 5, 1, 6}, {1, 0, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tdrPulseStep(c.range, c.pulse, c.direction), c.result) << c.range << " " << c.pulse << " " << c.direction;
}

TEST(TdrTables, DistancesHaveOneDecimalBelowOneKilometre) {
    struct Case {
        int range, point;
        const char* text;
    };
    const Case cases[] = {{3, 500, "  500"}, {2, 500, "250.0"}, {0, 1, "  0.1"}, {7, 1000, "20000"}, {4, 3, "    8"}};
    for (const Case& c : cases) {
        char text[24];
        tdrFormatDistance(text, sizeof text, c.range, tdrPointMetres(c.range, c.point));
        EXPECT_EQ(std::string(text), c.text) << c.range << " " << c.point;
    }
}

TEST(TdrTables, TraceRowsTruncateTowardZeroAndStayInTheFrame) {
    const std::pair<std::int32_t, int> cases[] = {{0, 87}, {31, 87}, {-31, 87}, {-32, 88}, {2000, 25},
                                                  {-2000, 149}, {10000, 24}, {-10000, 150}};
    for (const auto& [value, row] : cases) EXPECT_EQ(tdrTraceRow(value), row) << value;
}

TEST(TdrVelocity, KnownDistanceGivesThePvfInsideTheAcceptableRange) {
    EXPECT_NEAR(tdrPvfFromKnownDistance(420, 400, 0.65), 0.6825, 1e-9);
    double shortest = 0, longest = 0;
    ASSERT_TRUE(tdrAcceptableDistances(400, 0.65, shortest, longest));
    EXPECT_NEAR(shortest, 184.615, 1e-3);
    EXPECT_NEAR(longest, 614.769, 1e-3);
    struct Case {
        double known, measured;
    };
    // Outside the range the PVFs allow, and the empty interval (the cursor on the marker or at
    // 0), which would divide by zero.
    const Case refused[] = {{184.0, 400}, {615.0, 400}, {0.0, 400}, {-420, 400}, {420, 0}, {0, 0}};
    for (const Case& c : refused)
        EXPECT_EQ(tdrPvfFromKnownDistance(c.known, c.measured, 0.65), 0.0) << c.known << " " << c.measured;
    EXPECT_FALSE(tdrAcceptableDistances(0, 0.65, shortest, longest));
    // A cursor before the marker measures the same interval.
    EXPECT_NEAR(tdrPvfFromKnownDistance(420, -400, 0.65), 0.6825, 1e-9);
}

TEST(TdrVelocity, TypedVelocitiesBecomePvfsAndTheLimitsHoldInEveryForm) {
    struct Case {
        double typed;
        std::uint8_t mode;
        bool accepted;
    };
    const Case cases[] = {
        {0.3, velocity_pvf, true},  {0.999, velocity_pvf, true}, {0.299, velocity_pvf, false}, {1.0, velocity_pvf, false},
        {90, velocity_v, true},     {299, velocity_v, true},     {89.9, velocity_v, false},    {300, velocity_v, false},
        {45, velocity_v2, true},    {149, velocity_v2, true},    {44.9, velocity_v2, false},   {150, velocity_v2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tdrPvfValid(tdrPvfOfTyped(c.typed, c.mode)), c.accepted) << c.typed << " " << int(c.mode);
    EXPECT_NEAR(tdrPvfOfTyped(200, velocity_v), 0.6667, 1e-4);
    EXPECT_NEAR(tdrPvfOfTyped(100, velocity_v2), 0.6667, 1e-4);
}

}  // namespace
