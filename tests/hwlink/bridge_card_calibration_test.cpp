// The bridge card's readings computed with the instrument's calibration: the constants scale
// what they calibrate, the test leads come off the resistances measured through them, the
// ratios follow, and the delivered constants without leads change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "hwlink/bridge_card_calibration.h"
#include "hwlink/dmm_card_memory.h"

namespace {

// One bit for each of the nine slots, bit 0 for slot 0, so 0x1FF marks them all as written.
constexpr std::uint16_t all_slots = 0x1FF;

// The values come in by copy, so the raw list of a case stays as it was and can be compared with
// the result.
std::vector<float> corrected(std::uint8_t test, std::vector<float> values, const BridgeCardCalibration& c,
                             std::uint16_t written = all_slots) {
    // The correction gets a bare pointer, so a short list is padded to the block's nine slots
    // first. The padding counts as written too unless the caller passes a narrower mask.
    values.resize(9, 0.0f);
    applyBridgeCalibration(test, values.data(), written, c);
    return values;
}

// The scaling constants keep their defaults, so a reading can move only through its leads.
BridgeCardCalibration leads(double a, double b, double e) {
    BridgeCardCalibration c;
    c.leadA = a;
    c.leadB = b;
    c.leadE = e;
    return c;
}

// All 32 numbers are tried, also those that no other case here names, and negative values are
// among the slots so that a lost sign shows.
TEST(BridgeCardCalibration, TheDeliveredConstantsWithoutLeadsChangeNoValueOfAnyTest) {
    const std::vector<float> pattern = {961.5f, -12.34f, 114.56f, 9.816e6f, 0.18242f, 4.482e-8f, 0.0021f, -3.0f, 1.5f};
    for (int test = 0; test < 32; ++test) {
        const std::vector<float> after = corrected(static_cast<std::uint8_t>(test), pattern, BridgeCardCalibration{});
        // Comparing bytes allows no rounding: a value that passes through the correction must come
        // back as the same float to the last bit.
        EXPECT_EQ(std::memcmp(after.data(), pattern.data(), 9 * sizeof(float)), 0) << "test " << test;
    }
}

TEST(BridgeCardCalibration, EachReadingFollowsItsConstantAndItsLeads) {
    struct Case {
        const char* name;
        std::uint8_t test;
        std::vector<float> raw;
        BridgeCardCalibration calibration;
        std::vector<float> expected;
    };
    // Each of these sets departs from the defaults in one kind of constant, so a slot that moves
    // tells which constant reached it.
    BridgeCardCalibration standard;
    standard.resistance = 1.001;
    BridgeCardCalibration capacitance;
    capacitance.capacitance = 1.02;
    BridgeCardCalibration voltages;
    voltages.acVoltage = 0.985;
    voltages.dcVoltage = 1.012;
    voltages.commonMode = 0.99;
    // A and B differ so that swapping them shows: 961.5 - 0.078 - 0.11 gives 961.312 for a loop,
    // while the difference -12.34 - (0.078 - 0.11) gives -12.308.
    const BridgeCardCalibration demo_leads = leads(0.078, 0.11, 0.094);
    const Case cases[] = {
        {"loop through a and b", 1, {961.5f}, demo_leads, {961.312f}},
        {"loop against the standard", 1, {961.5f}, standard, {962.4615f}},
        {"loop shorter than its leads", 1, {0.1f}, demo_leads, {0.0f}},
        {"each wire and ground its own lead", 29, {503.1f, 505.2f, 1.7f}, demo_leads, {503.022f, 505.09f, 1.606f}},
        // Ra - Rb loses A - B and keeps its sign.
        {"sum and difference", 17, {961.5f, -12.34f}, demo_leads, {961.312f, -12.308f}},
        // The loop and its half lose both leads, the way to the fault lead A; the ratio follows.
        {"Murray", 4, {1256.0f, 628.0f, 114.56f, 9.816e6f, 114.56f / 628.0f}, demo_leads,
         {1255.812f, 627.906f, 114.482f, 9.816e6f, 114.482f / 627.906f}},
        {"Murray against the standard keeps its ratio", 4, {1256.0f, 628.0f, 114.56f, 9.816e6f, 0.18242f}, standard,
         {1257.256f, 628.628f, 114.67456f, 9.816e6f, 0.18242f}},
        {"Kuepfmueller", 9, {2010.0f, 1713.0f, 9860.0f, 1.24e7f, 1713.0f / 2010.0f}, demo_leads,
         {2009.906f, 1712.922f, 9860.0f, 1.24e7f, 1712.922f / 2009.906f}},
        // Capacitances scale; loss factors and the resistances beside them do not.
        {"mutual capacitance", 28, {1.986e-8f, 2.367e7f, 0.0021f, 4.79e-8f, 4.401e8f, 0.0042f, 4.812e-8f, 3e7f, 0.0039f},
         capacitance, {2.02572e-8f, 2.367e7f, 0.0021f, 4.8858e-8f, 4.401e8f, 0.0042f, 4.90824e-8f, 3e7f, 0.0039f}},
        {"capacitance check", 6, {4.482e-8f, 1.826e9f, 0.0021f}, capacitance, {4.57164e-8f, 1.826e9f, 0.0021f}},
        {"break: the ratio stays", 7, {1.5f, 1.5e-7f, 5e-8f}, capacitance, {1.5f, 1.53e-7f, 5.1e-8f}},
        {"break with leakage", 8, {0.5f, 45689.4f, 78549.2f, 5e-8f, 1.5e-7f}, capacitance,
         {0.5f, 45689.4f, 78549.2f, 5.1e-8f, 1.53e-7f}},
        {"AC and signed DC between the wires", 11, {0.00010068f, -0.02315f}, voltages, {0.000099170f, -0.0234278f}},
        {"common mode", 19, {7.0f, 8.0f, 0.04023f, 11.566f}, voltages, {7.0f, 8.0f, 0.03962655f, 11.45034f}},
        {"leads do not touch insulation", 3, {1.0f, 2.0f, 9.1667e8f}, demo_leads, {1.0f, 2.0f, 9.1667e8f}},
        {"leads do not touch capacitance", 28, {1.986e-8f, 2.367e7f}, demo_leads, {1.986e-8f, 2.367e7f}},
    };
    // Only the slots listed as expected are compared, so a case can leave out the padded ones.
    for (const Case& c : cases) {
        const std::vector<float> after = corrected(c.test, c.raw, c.calibration);
        // The tolerance is relative because the values run from 1e-8 to 1e9. At 961.312 it is
        // about 0.002, far below the smallest lead. For an expected 0 it is 0, so a loop shorter
        // than its leads must give exactly zero.
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(after[i], c.expected[i], std::fabs(c.expected[i]) * 2e-6f) << c.name << ", slot " << i;
    }
}

// Mask 0x01 names slot 0 alone. Slot 1 would become -4e6 if the factor of 2 reached it.
TEST(BridgeCardCalibration, OnlyTheSlotsTheTestWroteAreCorrected) {
    // A slot a test did not write may hold a screen's mark of a value not measured.
    const std::vector<float> after = corrected(11, {0.5f, -2e6f}, BridgeCardCalibration{.dcVoltage = 2.0}, 0x01);
    EXPECT_EQ(after[1], -2e6f);
}

// The leads add up to 0.188, more than the loop of 0.1, and half of that is more than the 0.05 in
// slot 1. Slot 1 stops at zero, and since it is the divisor of the ratio, the measured 0.4 has to
// stay.
TEST(BridgeCardCalibration, ALoopNoLargerThanItsLeadsLeavesTheRatio) {
    const std::vector<float> after = corrected(4, {0.1f, 0.05f, 0.02f, 1e6f, 0.4f}, leads(0.078, 0.11, 0.0));
    EXPECT_EQ(after[1], 0.0f);
    EXPECT_EQ(after[4], 0.4f);
}

TEST(DmmCardRanges, AVoltageIsMeasuredOnTheSmallestRangeThatHoldsIt) {
    const struct {
        float volts;
        int range;
    } cases[] = {
        {0.0f, dmm_range_200mv}, {-0.2f, dmm_range_200mv}, {0.2001f, dmm_range_2v}, {2.0f, dmm_range_2v},
        {-2.5f, dmm_range_3v},   {3.01f, dmm_range_10v},   {-10.327f, dmm_range_100v}, {100.0f, dmm_range_100v},
        {110.093f, dmm_range_180v}, {240.0f, dmm_range_180v},
    };
    for (const auto& c : cases) EXPECT_EQ(dmmVoltageRange(c.volts), c.range) << c.volts;
}

}  // namespace
