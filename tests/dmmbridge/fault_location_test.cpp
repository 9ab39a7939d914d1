// The insulation-fault methods driven by keys: the demonstration's readings, the checks and
// warnings with planted front-end answers, the faulty wire, LENGTH and CABLE, the two steps,
// the cable put back on leaving, save and recall, and the power key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "cables/cable_data.h"
#include "core/results_store.h"
#include "dmmbridge/fault_location.h"
#include "dmmbridge/meter_record.h"
#include "dmmbridge/meter_results.h"
#include "hwlink/front_end.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

using namespace bridge_test;

using FaultLocation = BridgeScreens;

// The one-step method needs a single START, the two-step one a START at each prompt. 1500 ms lets
// a measurement finish; the shorter waits in other scripts land inside it on purpose.
const std::string murray_result = "START WAIT:1500";
const std::string kupfmuller_result = "START WAIT:1500 START WAIT:1500";

void expect_shown(const std::vector<std::string>& texts, const char* name) {
    const std::vector<ShownRun> runs = shown_runs();
    for (const std::string& text : texts) EXPECT_TRUE(find_run(runs, text)) << name << ": " << text;
}

TEST_F(FaultLocation, DemonstrationReadings) {
    // At 20 degrees with 0.0559 ohm/m: DTF 114.56 / 0.0559 = 2049 m, DTS 628 / 0.0559 = 11234 m.
    run(murrayAction, murray_result);
    expect_shown({"MURRAY METHOD", "=1.256k" + ohm, "=114.6" + ohm, "Fa0", "=9.816M" + ohm, "=a", "=0.182",
                  "=2.049km", "=11.23km", "SAVE", "TEMP.", "CABLE", "LENGTH", "LIBRARY"},
                 "murray");
    EXPECT_NEAR(bridgeData.CableLength, 11.234, 0.001);
    // Fab / Rx is far above 100 and Fa0, Fb0 far apart: no accuracy warning.
    run(kupfmullerAction, kupfmuller_result);
    expect_shown({"=4.020k" + ohm, "=1.713k" + ohm, "=9.860k" + ohm, "=12.40M" + ohm, "=0.852", "SAVE"}, "kupfmuller");
    EXPECT_FALSE(shows("REDUCED ACCURACY"));
}

TEST_F(FaultLocation, ChecksRefuseImplausibleReadings) {
    struct Case {
        const char* name;
        Action action;
        std::uint32_t tests;
        // The ratio is the fifth value for both methods, but the first value is the whole loop for
        // murrayAction and half of it for kupfmullerAction.
        std::vector<float> values;
        const char* warning;  // null: a result
    };
    // Both limits are inclusive: 11000 and 2.0 still give a result, 11000.5 and 2.01 do not. In
    // the two-step rows 5500 doubles to exactly 11000 and 5500.5 to 11001. The mask must match the
    // action: bit 4 for the one-step method, bits 2 and 9 for the two steps.
    const Case cases[] = {
        {"loop at 11000", murrayAction, 1u << 4, {11000.0f, 5500.0f, 100.0f, 1e6f, 0.02f}, nullptr},
        {"loop above 11000", murrayAction, 1u << 4, {11000.5f, 5500.0f, 100.0f, 1e6f, 0.02f},
         "STRAP OPEN OR LINE TOO LONG"},
        {"ratio above 2", murrayAction, 1u << 4, {1000.0f, 500.0f, 100.0f, 1e6f, 2.01f},
         "ATTENTION! CHECK THE CONNECTION!"},
        {"ratio at 2", murrayAction, 1u << 4, {1000.0f, 500.0f, 100.0f, 1e6f, 2.0f}, nullptr},
        // The two-step method's loop is twice its first reading.
        {"two-step loop at 11000", kupfmullerAction, 1u << 2 | 1u << 9, {5500.0f, 100.0f, 1e6f, 1e8f, 0.5f, 1e9f},
         nullptr},
        {"two-step loop above 11000", kupfmullerAction, 1u << 2 | 1u << 9, {5500.5f, 100.0f, 1e6f, 1e8f, 0.5f, 1e9f},
         "STRAP OPEN OR LINE TOO LONG"},
        {"two-step ratio above 2", kupfmullerAction, 1u << 2 | 1u << 9, {1000.0f, 100.0f, 1e6f, 1e8f, 2.5f, 1e9f},
         "ATTENTION! CHECK THE CONNECTION!"},
    };
    for (const Case& c : cases) {
        run_planted(c.tests, front_end_measured, c.values, c.action, c.action == murrayAction ? murray_result : kupfmuller_result);
        if (c.warning) {
            EXPECT_TRUE(shows(c.warning)) << c.name;
        }
        // SAVE stands for a completed result, so it must be absent whenever a warning is expected;
        // for the null rows this is the only check.
        EXPECT_EQ(shows("SAVE"), c.warning == nullptr) << c.name;
    }
}

TEST_F(FaultLocation, FaultyWireByTheRatio) {
    struct Case {
        float ratio;
        const char* wire;
        const char* lx;
        const char* leakage;
        const char* rx;  // past half the loop, from the nearer end
    };
    // RL 1000, half 500, Rx in [2] as the ratio gives it.
    const Case cases[] = {{1.0f, "=a", "=1.000", "Fa0", "=500.0"},
                          {0.25f, "=a", "=0.250", "Fa0", "=125.0"},
                          {1.6f, "=b", "=0.400", "Fb0", "=200.0"}};
    // Above 1 the fault is counted on the other wire: 1.6 gives wire b and 2 - 1.6 = 0.400, and
    // the planted Rx of 800 is shown as 1000 - 800 = 200. Exactly 1.0 still belongs to wire a.
    for (const Case& c : cases) {
        run_planted(1u << 4, front_end_measured, {1000.0f, 500.0f, 500.0f * c.ratio, 1e6f, c.ratio}, murrayAction, murray_result);
        expect_shown({c.wire, c.lx, c.leakage, std::string(c.rx) + ohm}, c.wire);
    }
}

TEST_F(FaultLocation, AccuracyWarningsDoNotStopTheResult) {
    struct Case {
        const char* name;
        std::vector<float> values;  // RL / 2, Rx, Fa0, Fb0, ratio, Fab
        const char* warning;
    };
    // Each row trips one condition alone. In the first, Fab / Rx is 1000 / 1500, far below 100,
    // while Fa0 and Fb0 differ a thousandfold; in the second, Fab / Rx is about 670000 but the
    // leakages differ by only a tenth.
    const Case cases[] = {
        {"a-b leakage small", {2000.0f, 1500.0f, 9860.0f, 1.24e7f, 0.75f, 1000.0f}, "ATTENTION! REDUCED ACCURACY"},
        {"leakages alike", {2000.0f, 1500.0f, 1.0e6f, 1.1e6f, 0.75f, 1e9f}, "REDUCED ACCURACY (Fa0"},
    };
    for (const Case& c : cases) {
        // The same planted answers must serve two runs: one that ends while the warning is up, and
        // one whose extra 3500 ms outlasts it.
        plant(1u << 2 | 1u << 9, front_end_measured, c.values);
        run(kupfmullerAction, kupfmuller_result, 500);  // inside the warning's 3000 ms
        EXPECT_TRUE(shows(c.warning)) << c.name;
        run(kupfmullerAction, kupfmuller_result + " WAIT:3500");
        // The plant is global and would reach later tests, so it is cleared after the last run;
        // the checks below read the screen which that run left.
        frontEndPlant = FrontEndPlant{};
        EXPECT_TRUE(shows("SAVE")) << c.name;
        EXPECT_FALSE(shows(c.warning)) << c.name;
    }
}

// Only 100 ms follow the second START, so the third one interrupts a measurement still under way.
// The later runs stop at the second prompt instead, where ESC ends the action with 0.
TEST_F(FaultLocation, TwoStepsStartAgainAndEscapeLeaves) {
    // START during the second measurement goes back to the first step's prompt.
    run(kupfmullerAction, "START WAIT:1500 START WAIT:100 START WAIT:300");
    EXPECT_TRUE(shows("OPEN THE FAR ENDINGS OF"));
    EXPECT_FALSE(shows("SAVE"));
    run(kupfmullerAction, "START WAIT:1500");
    EXPECT_TRUE(shows("THE a AND b WIRES AND PRESS START"));
    EXPECT_EQ(run(kupfmullerAction, "START WAIT:1500 ESC WAIT:300"), 0);
    // An overload in the first step: the message, then its prompt again.
    run_planted(1u << 2, front_end_failed, {1.0f}, kupfmullerAction, "START WAIT:1000", 500);
    EXPECT_TRUE(shows("EXCESSIVE VOLTAGE OR CURRENT ON THE LINE"));
}

TEST_F(FaultLocation, LengthReplacesTheCableUntilCable) {
    // 2.000 km: DTS 2000 m, DTF 2000 x 0.1824 = 364.8 m; the temperature has no say meanwhile.
    const std::string length = " F5 WAIT:200 0 2 0 0 0 ENTER WAIT:300";
    // The digits fill a fixed form: 3 0 0 reads as 30.0 degrees, just as 0 2 0 0 0 above reads as
    // 02.000 km.
    const std::string temp = " F3 WAIT:200 3 0 0 ENTER WAIT:300";
    run(murrayAction, murray_result + length + temp);
    expect_shown({"=2.000km", "=364.8m"}, "length");
    EXPECT_FALSE(shows("TEMPERATURE"));
    EXPECT_DOUBLE_EQ(bridgeData.CableTemperature, 20.0);
    EXPECT_NEAR(bridgeData.CableLength, 2.0, 1e-9);
    // CABLE goes back to the distances along the cable, and TEMP. works again.
    run(murrayAction, murray_result + length + " F4 WAIT:300");
    expect_shown({"=2.049km", "=11.23km", "TEMPERATURE"}, "cable");
    // The entry that was ignored under a typed length takes effect here, because F4 has dropped
    // that length first.
    run(murrayAction, murray_result + length + " F4 WAIT:300" + temp);
    EXPECT_DOUBLE_EQ(bridgeData.CableTemperature, 30.0);
}

TEST_F(FaultLocation, SavedAndRecalledWithTheirViews) {
    struct Case {
        const char* name;
        Action action;
        std::string keys;
        std::uint8_t type;
        char state;
        std::vector<std::string> recalled;
    };
    const std::string save = " F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500";
    const Case cases[] = {
        {"murray", murrayAction, murray_result + save, type_murray, state_measured, {"=114.6" + ohm, "=2.049km"}},
        {"murray length", murrayAction, murray_result + " F5 WAIT:200 0 2 0 0 0 ENTER WAIT:300" + save, type_murray,
         state_length, {"=2.000km", "=364.8m"}},
        {"kupfmuller", kupfmullerAction, kupfmuller_result + save, type_kupfmuller, state_measured,
         {"=1.713k" + ohm, "=12.40M" + ohm}},
    };
    for (const Case& c : cases) {
        // Emptying the store for each case puts the saved result at index 0, where both loadResult
        // and recall_stored look. The ASSERTs stop the test if it is not there, since the checks
        // after them would mean nothing.
        emptyStore(store_meter);
        run(c.action, c.keys);
        ASSERT_EQ(storeUsed(store_meter), 1) << c.name;
        ASSERT_TRUE(loadResult(store_meter, 0));
        EXPECT_EQ(int{meterWorkRecord().type}, c.type) << c.name;
        EXPECT_EQ(char{meterWorkRecord().state}, c.state) << c.name;
        // The live values are spoiled after saving: a recall that drew on them could not show
        // 2.000km or 1.713k, so those texts have to come from the stored record.
        bridgeData.CableLength = 5.0;
        frontEndResults.values[1] = 1.0f;
        recall_stored(0, "WAIT:300");
        expect_shown(c.recalled, c.name);
        EXPECT_FALSE(shows("SAVE")) << c.name;
        restoreInterruptedRecall();
    }
}

TEST_F(FaultLocation, LeavingPutsTheCableChoiceBackAndKeepsTheSections) {
    CurrentCable& c = bridgeData.currentCable;
    c.sectionCount = 1;
    c.sectionLength[0] = 100.0f;
    // The screen chose the multi-section cable and its sections were edited meanwhile.
    plant(1u << 4, front_end_measured, {1000.0f, 500.0f, 100.0f, 1e6f, 0.2f});
    // The hook makes its edits in the middle of the action, on the indication call with false. The
    // lambda captures nothing, as a plain function pointer requires, so it reaches the cable
    // through bridgeData. The previous pointer is kept and put back after the run, or later tests
    // would have their cable edited too.
    void (*const indication)(bool) = front_end_indication;
    front_end_indication = [](bool on) {
        if (on) return;
        CurrentCable& m = bridgeData.currentCable;
        m.group = multi_section_group;
        m.r20 = 0.5f;
        m.sectionCount = 2;
        m.sectionLength[1] = 300.0f;
    };
    run(murrayAction, murray_result + " ESC");
    front_end_indication = indication;
    frontEndPlant = FrontEndPlant{};
    // Group and r20 return to their values from before the action, undoing multi_section_group and
    // 0.5, while the section data keeps the edit. Restoring the whole structure would lose the
    // added section.
    EXPECT_EQ(int{c.group}, 0);
    EXPECT_FLOAT_EQ(float{c.r20}, 0.0559f);
    EXPECT_EQ(int{c.sectionCount}, 2);
    EXPECT_FLOAT_EQ(float{c.sectionLength[1]}, 300.0f);
}

TEST_F(FaultLocation, PowerKeyUnwinds) {
    const Action actions[] = {murrayAction, kupfmullerAction};
    // Each script presses POWER at another point: prompt, first measurement, second prompt, second
    // measurement, result, then after F5, F3, F1 or F6 on the result. For murrayAction the result
    // already stands after the first START, so the second START arrives there.
    const char* scripts[] = {"POWER",
                             "START WAIT:300 POWER",
                             "START WAIT:1500 POWER",
                             "START WAIT:1500 START WAIT:300 POWER",
                             "START WAIT:1500 START WAIT:1500 POWER",
                             "START WAIT:1500 START WAIT:1500 F5 WAIT:200 POWER",
                             "START WAIT:1500 START WAIT:1500 F3 WAIT:200 POWER",
                             "START WAIT:1500 START WAIT:1500 F1 WAIT:300 POWER",
                             "START WAIT:1500 START WAIT:1500 F6 WAIT:300 POWER"};
    for (const Action action : actions)
        for (const char* keys : scripts) EXPECT_EQ(run_until_power(action, keys), KEY_POWER) << keys;
    // During an accuracy warning.
    plant(1u << 2 | 1u << 9, front_end_measured, {2000.0f, 1500.0f, 9860.0f, 1.24e7f, 0.75f, 1000.0f});
    // 1200 ms after the second START the measurement is over and the 3000 ms warning is still up,
    // so POWER has to break into that wait.
    EXPECT_EQ(run_until_power(kupfmullerAction, "START WAIT:1500 START WAIT:1200 POWER"), KEY_POWER);
    frontEndPlant = FrontEndPlant{};
}

}  // namespace
