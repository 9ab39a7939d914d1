// The multimeter ranges' calibration procedure: the reference's window, the readings and
// their evaluation, STORE only with the right code and its flags, SAVE in any state.
#include <cmath>
#include <string>

#include "calibration/meter_calibration.h"
#include "calibration_scripts.h"
#include "core/menu.h"
#include "core/result_list.h"
#include "core/settings.h"
#include "dmmbridge/meter_record.h"
#include "dmmbridge/meter_results.h"
#include "hwlink/dmm_card_memory.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Follows one multimeter range, 10 V, from the menu through the typed reference to the evaluation,
// and from there through STORE, SAVE, START, ESC and POWER. Scripts are chained from fragments:
// meter_yearly_menu takes true for the right code and false for a wrong one, then come the range,
// the reference and the keys under test. Results are checked on the screen, in the card's
// constant, in the saved record and in the flags of meterCalibration. A flag needs two passes, one
// to store the constant and one to measure again with it.
constexpr ScreenRun multimeter{.config = 1};

// From the menu: the 10 V range and a reference of 10.020 V.
const std::string range_10v = "DOWN ENTER WAIT:300 DOWN DOWN DOWN ENTER WAIT:300 ";
const std::string reference_10v = "1 0 0 2 0 ENTER WAIT:4000 ";

// Reads the card itself, so it shows what was really written. It uses EXPECT because a fatal
// ASSERT returns no value and cannot stand in a function that returns float.
float constant_10v() {
    DmmCardMemory m{};
    EXPECT_TRUE(dmm_card_read(m));
    return dmmConstant(m, kind_dmm_10v - 5);
}

class MeterProcedure : public ::testing::Test {
protected:
    void SetUp() override {
        instrumentColdStart();
        emptyStore(store_meter);
    }
    void TearDown() override { instrumentColdStart(); }
};

TEST_F(MeterProcedure, AWrongCodeMeasuresAndSavesButNeverStores) {
    const float before = constant_10v();
    // F6 is pressed although STORE is not offered, to show that the key does nothing without the
    // right code.
    run_script(meter_yearly_menu(false) + range_10v + reference_10v + "F6 WAIT:300", multimeter);
    EXPECT_TRUE(shows("CALIBRATION CODE WAS NOT CORRECT,")) << text_transcript();
    EXPECT_TRUE(shows("REFERENCE"));
    EXPECT_TRUE(shows("DIFFERENCE:"));
    EXPECT_FALSE(shows("STORE"));
    EXPECT_FALSE(shows("NEW VALUE STORED"));
    EXPECT_EQ(constant_10v(), before);

    run_script(meter_yearly_menu(false) + range_10v + reference_10v + "F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500", multimeter);
    ASSERT_EQ(storeUsed(store_meter), 1);
    ASSERT_TRUE(loadResult(store_meter, 0));
    const BridgeResultRecord& r = meterWorkRecord();
    EXPECT_EQ(r.type, 64);
    EXPECT_EQ(r.state, 'h');
    EXPECT_EQ(r.calibrationState, cal_state_code_wrong);
    // Test macros bind their arguments to references, which packed fields do not allow, hence the
    // local copies.
    const float average = r.values[0], reference = r.values[1], difference = r.values[2];  // packed fields by value
    EXPECT_NEAR(reference, 10.02f, 1e-4);
    // With the reference 10.02, for example, an average of 10.12 gives 10.12 / 10.02 * 100 - 100,
    // about 1.0 %.
    EXPECT_NEAR(difference, std::fabs(average / reference * 100.0f - 100.0f), 1e-3);
    EXPECT_GT(difference, 0.1f);  // the range's own deviation before any calibration
}

TEST_F(MeterProcedure, AReferenceOutsideItsWindowIsAskedForAgain) {
    struct Case {
        const char* digits;  // into the 00.000 field
        bool accepted;
    };
    // The digits fill the field from the left, so "0 8 9 9 9" is 08.999, just below the window.
    // 09.000 and 11.000 lie exactly on its ends and are accepted.
    const Case cases[] = {{"1 2 0 0 0", false}, {"0 8 9 9 9", false}, {"0 9 0 0 0", true}, {"1 1 0 0 0", true}};
    for (const Case& c : cases) {
        run_script(meter_yearly_menu(true) + range_10v + c.digits + " ENTER WAIT:4000", multimeter);
        EXPECT_EQ(shows("PLEASE ENTER THE EXACT VALUE"), !c.accepted) << c.digits;
        EXPECT_EQ(shows("DIFFERENCE:"), c.accepted) << c.digits;
    }
    run_script(meter_yearly_menu(true) + range_10v + "ENTER WAIT:300", multimeter);  // 0 leaves
    EXPECT_TRUE(shows("180V")) << text_transcript();
}

TEST_F(MeterProcedure, StoreThenStartBringsTheRangeOntoItsReferenceAndSetsItsFlag) {
    const float before = constant_10v();
    run_script(meter_yearly_menu(true) + range_10v + reference_10v, multimeter);
    EXPECT_TRUE(shows("STORE")) << text_transcript();
    // STORE is offered at this point while the flag is still clear: the flag tells that the
    // readings agree with the reference, not that a store is allowed.
    EXPECT_FALSE(meterCalibration.voltageRange[3]);  // the first readings are off by the range's deviation

    run_script(meter_yearly_menu(true) + range_10v + reference_10v + "F6 WAIT:300", multimeter);
    EXPECT_TRUE(shows("NEW VALUE STORED"));
    // Both expectations can hold only if shows() does not accept part of a text, since "STORED"
    // contains "STORE".
    EXPECT_FALSE(shows("STORE"));
    const float stored = constant_10v();
    EXPECT_NE(stored, before);

    // START asks for the reference again. The readings now follow the constant stored by the run
    // before, so the difference falls below the 0.1 % that sets the flag.
    run_script(meter_yearly_menu(true) + range_10v + reference_10v + "START WAIT:300 " + reference_10v, multimeter);
    EXPECT_TRUE(meterCalibration.voltageRange[3]);
    EXPECT_TRUE(shows("  0.0%")) << text_transcript();
    EXPECT_EQ(constant_10v(), stored);  // a power cycle later the card still holds it
}

// From the menu: each DC voltage range calibrated (STORE, then START and the same reference
// again), the last one only measured once unless all six are to be set; back on the menu.
std::string voltage_ranges(bool all_six) {
    // One entry for each range in menu order. The decimal point belongs to the range's field: in
    // the fourth, "1 0 0 0 0" is 10.000.
    const char* references[] = {"2 0 0 0 0", "2 0 0 0 0", "3 0 0 0 0", "1 0 0 0 0", "1 0 0 0 0", "1 8 0 0 0"};
    std::string keys = "DOWN ENTER WAIT:300";
    for (int i = 0; i < 6; ++i) {
        const std::string entry = std::string(" ") + references[i] + " ENTER WAIT:4000";
        // ESC comes back to the list with the cursor on the range just done, so one DOWN reaches
        // the next; the first range needs none.
        keys += (i ? " DOWN" : "") + std::string(" ENTER WAIT:300") + entry;
        // F6 stores and START measures again, and that second pass sets the flag. Leaving it out
        // for index 5 gives five flags instead of six.
        if (all_six || i < 5) keys += " F6 WAIT:300 START WAIT:300" + entry;
        keys += " ESC WAIT:300";
    }
    return keys + " ESC WAIT:300 ";
}

TEST_F(MeterProcedure, CurrentLoopAndInsulationAreStoredOnlyOnceAllSixVoltageRangesAreCalibrated) {
    struct Case {
        const char* procedure;  // from the DC voltage item
        bool all_six;
    };
    const Case cases[] = {
        {"DOWN ENTER WAIT:300 1 0 0 0 0", true},        {"DOWN ENTER WAIT:300 1 0 0 0 0", false},
        {"DOWN DOWN ENTER WAIT:300 1 0 0 0 0 0", true}, {"DOWN DOWN ENTER WAIT:300 1 0 0 0 0 0", false},
        {"DOWN DOWN DOWN ENTER WAIT:300 1 0 0 0 0", true}, {"DOWN DOWN DOWN ENTER WAIT:300 1 0 0 0 0", false},
    };
    for (const Case& c : cases) {
        instrumentColdStart();
        run_script(meter_yearly_menu(true) + voltage_ranges(c.all_six) + c.procedure + " ENTER WAIT:4000", multimeter);
        int flags = 0;
        for (bool r : meterCalibration.voltageRange) flags += r;
        EXPECT_EQ(flags, c.all_six ? 6 : 5) << c.procedure;
        // SAVE keeps the six flags in the record, and the next record of another screen none.
        run_script(meter_yearly_menu(true) + voltage_ranges(c.all_six) + c.procedure + " ENTER WAIT:4000 F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500", multimeter);
        // Takes the last record by the current count, so the check does not depend on the store
        // being empty after a cold start.
        ASSERT_TRUE(loadResult(store_meter, storeUsed(store_meter) - 1));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(meterWorkRecord().voltageRanges[i], c.all_six || i < 5 ? 1 : 0) << i;
        EXPECT_EQ(pendingVoltageRanges[0], 0);
        EXPECT_TRUE(shows("DIFFERENCE:")) << c.procedure << "\n" << text_transcript();
        EXPECT_EQ(shows("STORE"), c.all_six) << c.procedure;
        EXPECT_EQ(shows("VOLTAGES NOT CALIBRATED"), !c.all_six) << c.procedure;
    }
}

TEST_F(MeterProcedure, EscAndThePowerKeyLeaveFromEveryStep) {
    // The steps are the empty field, a half-typed reference, 600 ms after ENTER while no result is
    // up yet, and the finished evaluation.
    const std::string steps[] = {"", "1 0 0", "1 0 0 2 0 ENTER WAIT:600", reference_10v};
    for (const std::string& s : steps) {
        const float before = constant_10v();
        run_script(meter_yearly_menu(true) + range_10v + s + " ESC WAIT:300", multimeter);
        EXPECT_FALSE(shows("PLEASE ENTER THE EXACT VALUE")) << s;
        EXPECT_FALSE(shows("DIFFERENCE:")) << s;
        run_script(meter_yearly_menu(true) + range_10v + s + " WAIT:300 POWER", multimeter);
        EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << s;
        EXPECT_EQ(menuDepth, 0) << s;
        // before was read ahead of both runs, so this covers leaving by ESC as well as by POWER.
        EXPECT_EQ(constant_10v(), before) << s;
    }
}

}  // namespace
