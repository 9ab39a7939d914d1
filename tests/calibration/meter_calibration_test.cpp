// The bridge and multimeter calibrations' rules: the difference, the constants, the flags
// that gate STORE, the code's state, the reference window and the card's constants.
#include <cmath>
#include <cstring>
#include <utility>

#include "calibration/meter_calibration.h"
#include "core/settings.h"
#include "hwlink/dmm_card_memory.h"
#include "support/headless_fixture.h"

namespace {

// Calls the calibration rules directly, for the most part without any screen. Readings and a
// reference go into evaluateCalibration, its outcome goes into noteCalibrationFlags, and the flags
// and code state kept in the global meterCalibration decide what storeOffered answers. That global
// outlives a test, so tests that check flags assign a fresh state first. The last two tests also
// work on the card's memory, where storeMultimeterConstant writes a constant and dmmConstant reads
// it back.
struct DifferenceCase {
    double average;
    double difference;
    bool tooLarge;
    bool dcFlag;  // the bridge's DC voltage flag after the evaluation
};

TEST(MeterCalibration, DifferenceIsTheRealPercentageAroundItsTwoLimits) {
    const DifferenceCase cases[] = {
        {100.0, 0.0, false, true},     {100.099, 0.099, false, true}, {100.101, 0.101, false, false},
        {99.901, 0.099, false, true},  {100.9, 0.9, false, false},    {109.99, 9.99, false, false},
        {110.01, 10.01, true, false},  {110.9, 10.9, true, false},    {89.99, 10.01, true, false},
        {90.01, 9.99, false, false},   {0.0, 0.0, true, false},
    };
    for (const DifferenceCase& c : cases) {
        // Without a fresh state a flag set by an earlier row would survive into one that expects
        // it clear.
        meterCalibration = MeterCalibrationState{};
        double readings[10];
        for (double& r : readings) r = c.average;
        const CalibrationOutcome o = evaluateCalibration(kind_bridge_dc_voltage, 100.0, readings, 10, 13.33);
        EXPECT_NEAR(o.difference, c.difference, 1e-9) << c.average;
        EXPECT_EQ(o.tooLarge, c.tooLarge) << c.average;
        noteCalibrationFlags(kind_bridge_dc_voltage, o, 100.0, 13.33);
        EXPECT_EQ(meterCalibration.dcVoltageCalibrated, c.dcFlag) << c.average;
        if (!c.tooLarge) {
            // The constant is scaled by reference over average: an average of 90.01 gives 13.33 *
            // 100 / 90.01, about 14.81. Rows that are too large are left out, among them the
            // average of 0, which cannot be a divisor.
            EXPECT_NEAR(o.newConstant, 13.33 * 100.0 / c.average, 1e-9) << c.average;
        }
    }
}

TEST(MeterCalibration, TheMultimeterScalesByTheMagnitudeOfItsAverage) {
    const double readings[2] = {-10.1, -9.9};
    const CalibrationOutcome o = evaluateCalibration(5, 10.0, readings, 2, 1.2);
    EXPECT_NEAR(o.average, -10.0, 1e-12);
    // Dividing by the magnitude gives 1.2 * 10 / 10 = 1.2; the signed average would have turned
    // the constant negative.
    EXPECT_NEAR(o.newConstant, 1.2, 1e-12);
    EXPECT_TRUE(o.tooLarge);  // -10 against +10: 200 %
    const double close[2] = {10.004, 10.004};
    meterCalibration = MeterCalibrationState{};
    const CalibrationOutcome p = evaluateCalibration(5, 10.0, close, 2, 1.0);
    noteCalibrationFlags(5, p, 10.0, 1.0);
    // Kind 5 has its flag at index 3, so the flag index is not the kind minus 5, unlike the
    // constant's slot on the card.
    EXPECT_TRUE(meterCalibration.voltageRange[3]);  // a change below 0.1 %
    // 0.2 % off. The state is not reset in between, so this shows that a worse calibration also
    // clears a flag that was set.
    const double off[2] = {10.02, 10.02};
    const CalibrationOutcome q = evaluateCalibration(5, 10.0, off, 2, 1.0);
    noteCalibrationFlags(5, q, 10.0, 1.0);
    EXPECT_FALSE(meterCalibration.voltageRange[3]);
}

TEST(MeterCalibration, StoreNeedsTheRightCodeAndTheFlagsOfWhatGoesBefore) {
    settings.calibration_codes[cal_code_readjustment] = default_calibration_codes[cal_code_readjustment];
    meterCalibration = MeterCalibrationState{};
    openBridgeYearlyCalibration();
    EXPECT_EQ(meterCalibration.state, cal_state_no_code);
    EXPECT_FALSE(storeOffered(kind_bridge_resistance));
    // The digits are right here; the second argument alone makes the code count as wrong.
    takeReadjustmentCode(default_calibration_codes[cal_code_readjustment], true);  // ESC
    EXPECT_EQ(meterCalibration.state, cal_state_code_wrong);
    takeReadjustmentCode(12345, false);
    EXPECT_EQ(meterCalibration.state, cal_state_code_wrong);
    for (int kind = 0; kind < calibration_kind_count; ++kind) EXPECT_FALSE(storeOffered(kind)) << kind;
    takeReadjustmentCode(default_calibration_codes[cal_code_readjustment], false);
    EXPECT_EQ(meterCalibration.state, cal_state_code_correct);
    // Resistance needs just the right code. Capacitance and common mode stay refused until the
    // resistance and DC voltage flags are set as well.
    EXPECT_TRUE(storeOffered(kind_bridge_resistance));
    EXPECT_FALSE(storeOffered(kind_bridge_capacitance));
    EXPECT_FALSE(storeOffered(kind_bridge_common_mode));
    meterCalibration.resistanceCalibrated = true;
    meterCalibration.dcVoltageCalibrated = true;
    EXPECT_TRUE(storeOffered(kind_bridge_capacitance));
    EXPECT_TRUE(storeOffered(kind_bridge_common_mode));

    // Current, loop and insulation wait for all six voltage ranges.
    openDmmYearlyCalibration(false);
    // The checks run before each flag is set, so kinds 11 to 13 are seen refused with zero to five
    // flags. Kind 5 is offered throughout, which also shows that opening the multimeter's menu
    // kept the accepted code.
    for (int range = 0; range < dmm_voltage_ranges; ++range) {
        for (int kind : {11, 12, 13}) EXPECT_FALSE(storeOffered(kind)) << range << " " << kind;
        EXPECT_TRUE(storeOffered(5));
        meterCalibration.voltageRange[range] = true;
    }
    for (int kind : {11, 12, 13}) EXPECT_TRUE(storeOffered(kind)) << kind;
    openBridgeYearlyCalibration();
    EXPECT_FALSE(storeOffered(kind_bridge_resistance));
    EXPECT_FALSE(meterCalibration.resistanceCalibrated);
}

struct ReferenceCase {
    int kind;
    double typed;
    bool accepted;
};

// Kind 5 takes 9 to 11 with both ends included and refuses 8.99. Kinds 0, 1 and 3 are checked too,
// against limits of another sort: kind 0 takes 100000 but refuses 100001 and 0.
TEST(MeterCalibration, MultimeterReferencesWithinTenPercentOfTheirNominalValue) {
    const ReferenceCase cases[] = {
        {5, 12.0, false},  {5, 11.0, true},   {5, 9.0, true},      {5, 8.99, false}, {8, 190.0, true},
        {8, 230.0, false}, {11, 95.0, true},  {13, 105.0, true},   {13, 120.0, false}, {12, 1000.0, true},
        {0, 100000.0, true}, {0, 100001.0, false}, {0, 0.0, false}, {1, 1000.0, true}, {3, 1000.5, false},
    };
    for (const ReferenceCase& c : cases) EXPECT_EQ(referenceAccepted(c.kind, c.typed), c.accepted) << c.kind << " " << c.typed;
}

TEST(MeterCalibration, TheCardKeepsItsConstantsAcrossPowerCyclesAndANewCardBecomesUsable) {
    ASSERT_TRUE(storeMultimeterConstant(7, 1.0125f, 123456));
    run_script(power_on + "WAIT:500 POWER WAIT:1000 " + power_on);
    DmmCardMemory m;
    ASSERT_TRUE(dmm_card_read(m));
    EXPECT_TRUE(dmmCalibrated(m));
    // Kind 7 is stored in slot 2, because the card's constants start with kind 5.
    EXPECT_FLOAT_EQ(dmmConstant(m, 2), 1.0125f);
    EXPECT_EQ(dmmDate(m), 123456u);
    // Flips one bit in the local copy; the card itself is not written.
    m.bytes[60] ^= 0x10;
    EXPECT_FALSE(dmmChecksumValid(m));

    const DmmCardMemory fresh = firstCardMemory("ABC");
    EXPECT_TRUE(dmmCalibrated(fresh));
    EXPECT_STREQ(reinterpret_cast<const char*>(fresh.bytes + dmm_mem_card_type), "DMC-ABC");
    for (int i = 0; i < dmm_constant_count; ++i) EXPECT_FLOAT_EQ(dmmConstant(fresh, i), 1.0f) << i;
    // A type that is too long is cut to eleven characters after the "DMC-" prefix.
    const DmmCardMemory long_type = firstCardMemory("ABCDEFGHIJKLMN");
    EXPECT_STREQ(reinterpret_cast<const char*>(long_type.bytes + dmm_mem_card_type), "DMC-ABCDEFGHIJK");
}

}  // namespace

namespace {

// The simulated card follows the constant in its memory: one STORE brings the readings onto
// the reference, and the range's flag is set by the next calibration.
TEST(MeterCalibration, StoringTheNewConstantBringsTheCardOntoItsReference) {
    for (int kind = 5; kind < calibration_kind_count; ++kind) {
        const double reference = calibrationKinds[kind].nominal;
        // Reads the card anew on each call, so the second call gets both the readings and the old
        // constant as they are after the store.
        const auto measure = [&] {
            double readings[10];
            for (double& r : readings) r = dmm_calibration_reading(kind - 5, static_cast<float>(reference));
            DmmCardMemory m;
            dmm_card_read(m);
            return std::pair{evaluateCalibration(kind, reference, readings, 10, dmmConstant(m, kind - 5)),
                             static_cast<double>(dmmConstant(m, kind - 5))};
        };
        meterCalibration = MeterCalibrationState{};
        const auto [first, old] = measure();
        EXPECT_GT(first.difference, 0.5) << kind;  // each range starts off its nominal scale
        EXPECT_LE(first.difference, 10.0) << kind;
        noteCalibrationFlags(kind, first, reference, old);
        ASSERT_TRUE(storeMultimeterConstant(kind, static_cast<float>(first.newConstant), 1));
        const auto [second, stored] = measure();
        EXPECT_LT(second.difference, 0.05) << kind;
        noteCalibrationFlags(kind, second, reference, stored);
        // A negative index marks a kind that has no voltage range flag.
        const int range = calibrationKinds[kind].voltageRange;
        if (range >= 0) {
            EXPECT_TRUE(meterCalibration.voltageRange[range]) << kind;
        }
    }
}

}  // namespace
