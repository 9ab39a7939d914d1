// The bridge measurements driven by keys: the demonstration's readings on each screen, the
// checks with planted front-end answers, the overload, START before the first reading, the
// LENGTH view, the temperature taken over, save and recall, and the power key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cables/cable_data.h"
#include "calibration/calibration_data.h"
#include "dmmbridge/cable_block.h"
#include "dmmbridge/connection_diagram.h"
#include "dmmbridge/meter_screen.h"
#include "core/results_store.h"
#include "dmmbridge/bridge_screens.h"
#include "dmmbridge/bridge_settings.h"
#include "dmmbridge/meter_record.h"
#include "dmmbridge/meter_results.h"
#include "hwlink/front_end.h"
#include "platform/keypad.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "bridge_fixture.h"
#include "support/screen_text.h"

namespace {

using namespace bridge_test;

// Plays scripted key presses into the bridge screens and checks the texts left on the display, the
// stored records and the shared settings. The fixture gives a test one cable of known resistance
// and an empty store, and its teardown runs the instrument's cold start. Readings come from the
// built-in demonstration values unless a test plants front-end answers first. Globals such as
// FilterOn, bridgeData and frontEndPlant outlive a single run, so tests that run a screen several
// times set or clear them between runs. Later tests follow a result through saving, recall and an
// interrupted recall.
TEST_F(BridgeScreens, DemonstrationReadings) {
    // The texts are looked up in one captured list of runs, so a case can name several values of
    // the same screen without running it again.
    struct Case {
        const char* name;
        Action action;
        const char* keys;
        std::vector<std::string> texts;
    };
    // Measurements that repeat until stopped take a second START; the others finish after one.
    // Distances come from the fixture's 0.0559 ohm/m at 20 degrees: 503.1 ohm on one wire gives
    // 503.1 / 0.0559 = 9000 m, and a loop of 961.5 ohm counts half, 480.75 / 0.0559 = 8600 m.
    const Case cases[] = {
        {"voltage", voltageAction, "START WAIT:1500 START WAIT:1500",
         {"-23.15mV", "=100.7\u00b5V", "=40.23mV", "+11.55V", "+11.58V", "\u224840.28mV"}},
        {"two wires", twoWireGroundAction, "START WAIT:1500 START WAIT:1500", {"=503.1" + ohm, "=9.000km", "=9.038km"}},
        // The rule gives Cm = 43.86 nF; 50.0 nF/km makes it 877.3 m long.
        {"capacitance", mutualCapacitanceAction, "START WAIT:1500 START WAIT:1500 F4 WAIT:200 0 0 5 0 0 ENTER WAIT:200",
         {"=43.86nF", "=19.86nF", "=48.12nF", "=47.90nF", "=0.0042", "=877.3m", "=50.00nF"}},
        {"capacitance per km", mutualCapacitanceAction, "START WAIT:1500 START WAIT:1500 F5 WAIT:200 ENTER WAIT:200",
         {"=43.86nF", "/km"}},
        {"loop", loopResistanceAction, "START WAIT:1500 START WAIT:1500", {"=961.5" + ohm, "=8.600km", "=0.63"}},
        {"difference", resistanceDifferenceAction, "START WAIT:1500", {"=961.5" + ohm, "=1.013", "\u2248-", "12.34" + ohm}},
        {"unbalance", capacitiveUnbalanceAction, "START WAIT:1500", {"=0.990", "=2.1%", "<"}},
        {"temperature", cableTemperatureAction, "START WAIT:1500", {"10.0", "SET TEMPERATURE TO THE"}},
        // The ratio 1.5 puts the break on wire b at 0.5 L; 1.000 km makes it 500 m away.
        {"break", breakWithoutLeakageAction, "START WAIT:1500 F5 WAIT:200 ENTER WAIT:200",
         {"=b", "=0.500", "=150.0nF", "=50.00nF", "=1.000km", "=500.0m"}},
        {"break with leakage", breakWithLeakageAction, "START WAIT:1500 F5 WAIT:200 ENTER WAIT:200",
         {"=a", "=0.500", "=50.00nF", "=150.0nF", "=45.69k" + ohm, "=78.55k" + ohm, "=500.0m"}},
    };
    // SAVE is expected after the listed texts on each screen because it is offered only when a
    // result stands, so a screen that fell back to its prompt fails here too.
    for (const Case& c : cases) {
        run(c.action, c.keys);
        const std::vector<ShownRun> runs = shown_runs();
        for (const std::string& text : c.texts) EXPECT_TRUE(find_run(runs, text)) << c.name << ": " << text;
        EXPECT_TRUE(find_run(runs, "SAVE")) << c.name;
    }
}

// The counterpart of the demonstration's break. A ratio up to 1 puts the break on wire a at that
// fraction of the length, here 0.8 L; above 1 it is on wire b at 2 minus the ratio, so 1.5 gives
// 0.5 L.
TEST_F(BridgeScreens, BreakOnWireAUpToRatioOne) {
    run_planted(1u << 7, front_end_measured, {0.8f, 1e-7f, 1.2e-7f}, breakWithoutLeakageAction, "START WAIT:1500");
    EXPECT_TRUE(shows("=a"));
    EXPECT_TRUE(shows("=0.800"));
}

TEST_F(BridgeScreens, DifferenceShowsRatioSignAndUnbalance) {
    run(resistanceDifferenceAction, "START WAIT:1500");
    // 12.34 ohm against one wire's share of the loop, 961.5 / 2 = 480.75 ohm, is 2.57 percent,
    // which agrees with the 2.6 shown.
    EXPECT_TRUE(shows("\u22482.6%"));
}

// Both sides of a limit are planted where the limit itself is allowed: 11000 ohm and a ratio of
// 2.0 still give a result, 11000.5 ohm and 2.01 or 2.5 do not. A changed comparison, such as
// at-or-above for above, would therefore show up.
TEST_F(BridgeScreens, ChecksRefuseImplausibleReadings) {
    struct Case {
        const char* name;
        Action action;
        std::uint32_t tests;
        std::vector<float> values;
        const char* warning;  // null: a result
        // Most of these screens finish after one START, so the cases name their keys only where a
        // second START has to end the measurement.
        const char* keys = "START WAIT:1500";
    };
    // The third column is a bit mask of front-end tests; the values fill the result slots from 0
    // on. For the sum below the difference, 10 and -20 ohm would make one wire (10 - 20) / 2 = -5
    // ohm, which no conductor can have.
    const Case cases[] = {
        {"loop at 11000", loopResistanceAction, 1u << 1, {11000.0f}, nullptr, "START WAIT:1500 START WAIT:1500"},
        {"loop above 11000", loopResistanceAction, 1u << 1, {11000.5f}, "STRAP OPEN OR LINE TOO LONG",
         "START WAIT:1500 START WAIT:1500"},
        {"difference above 11000", resistanceDifferenceAction, 1u << 17, {11001.0f, 5.0f},
         "STRAP OPEN OR LINE TOO LONG"},
        // A negative Ra: the sum is below the size of the difference.
        {"sum below difference", resistanceDifferenceAction, 1u << 17, {10.0f, -20.0f},
         "ATTENTION! CHECK THE CONNECTION!"},
        {"ratio above 2", capacitiveUnbalanceAction, 1u << 7, {2.5f}, "ATTENTION! CHECK THE CONNECTION!"},
        {"ratio at 2", capacitiveUnbalanceAction, 1u << 7, {2.0f}, nullptr},
        {"break ratio above 2", breakWithoutLeakageAction, 1u << 7, {2.01f}, "ATTENTION! CHECK THE CONNECTION!"},
        {"leakage ratio above 2", breakWithLeakageAction, 1u << 8, {2.01f}, "ATTENTION! CHECK THE CONNECTION!"},
        {"no probe", cableTemperatureAction, 1u << 1, {5000.0f}, "NO TEMPERATURE PROBE"},
        {"too cold", cableTemperatureAction, 1u << 1, {900.0f}, "TEMPERATURE IS TOO LOW,"},
        {"too hot", cableTemperatureAction, 1u << 1, {1300.0f}, "TEMPERATURE IS TOO HIGH,"},
    };
    for (const Case& c : cases) {
        // The planted answers are removed after each run, so one case's reading cannot reach the
        // next.
        run_planted(c.tests, front_end_measured, c.values, c.action, c.keys);
        if (c.warning) {
            EXPECT_TRUE(shows(c.warning)) << c.name;
        }
        // A refused reading must not be storable: SAVE has to be there exactly when no warning is
        // expected. This also checks the cases without a warning, which have no text of their own.
        EXPECT_EQ(shows("SAVE"), c.warning == nullptr) << c.name;
    }
}

TEST_F(BridgeScreens, VoltageCommonModeNotMeasurable) {
    // At 4 V the common mode is not measured; an overload of the common-mode test marks it and
    // the measurement goes on.
    const struct {
        const char* name;
        // The first case plants a successful answer whose second value is the 4 V; the second
        // makes a different test fail outright and plants no values. Both must end in the same
        // marks on the display.
        std::uint32_t tests;
        int result;
        std::vector<float> values;
    } cases[] = {{"Vab at 4 V", 1u << 11, front_end_measured, {0.5f, 4.0f}},
                 {"overload", 1u << 19, front_end_failed, {}}};
    for (const auto& c : cases) {
        run_planted(c.tests, c.result, c.values, voltageAction, "START WAIT:1500 START WAIT:1500");
        EXPECT_TRUE(shows("=???")) << c.name;
        EXPECT_TRUE(shows("UNABLE TO MEASURE")) << c.name;
        // The same failure code brings up this message on the loop screen. Here it must not,
        // because the voltages measured so far remain a valid result that can be saved.
        EXPECT_FALSE(shows("EXCESSIVE VOLTAGE OR CURRENT ON THE LINE")) << c.name;
        EXPECT_TRUE(shows("SAVE")) << c.name;
    }
}

TEST_F(BridgeScreens, OverloadAndStartBeforeTheFirstReadingLeaveNoResult) {
    // A reading of 961.5 is planted along with the failure, so the test also shows that values
    // delivered with a failed answer are not taken as a result. The run ends 500 ms after the
    // keys, while the message is still up.
    run_planted(1u << 1, front_end_failed, {961.5f}, loopResistanceAction, "START WAIT:1000", 500);
    EXPECT_TRUE(shows("EXCESSIVE VOLTAGE OR CURRENT ON THE LINE"));
    EXPECT_FALSE(shows("SAVE"));
    // Back at the prompt after the message.
    run(loopResistanceAction, "START WAIT:100 START WAIT:300");
    // The second START came 100 ms after the first, before a reading existed, so the screen goes
    // back to its connection prompt instead of showing an empty result.
    EXPECT_TRUE(shows("JOIN THE FAR ENDINGS OF"));
    EXPECT_FALSE(shows("SAVE"));
    // This is the value the built-in answers would have given, so its absence shows that no late
    // reading slipped in after the stop.
    EXPECT_FALSE(shows("=961.5" + ohm));
}

TEST_F(BridgeScreens, LoopLengthGivesTheCableAndStoreOnlyForPlausibleDiameters) {
    // 1.000 km: r = 0.4808 ohm/m and 0.22 mm, too thin to store.
    run(loopResistanceAction, "START WAIT:1500 START WAIT:1500 F5 WAIT:200 ENTER WAIT:300");
    EXPECT_TRUE(shows("=0.4808"));
    EXPECT_TRUE(shows("=0.22"));
    EXPECT_FALSE(shows("STO CAB"));
    // 40.000 km: r = 0.0120 ohm/m, 1.37 mm, stored with STO CAB.
    bridgeData.CableLength = 40.0;
    // Forty times the length makes r forty times smaller, 480.75 / 40000 = 0.0120 ohm/m. The
    // diameter grows with the square root of that, about 6.3 times, from 0.22 to 1.37 mm.
    run(loopResistanceAction, "START WAIT:1500 START WAIT:1500 F5 WAIT:200 ENTER WAIT:300");
    EXPECT_TRUE(shows("=1.37"));
    EXPECT_TRUE(shows("STO CAB"));
}

// The loop screen has two views of one reading: with the cable known it gives the length, with the
// length known it gives r and the diameter. F4 switches back to the first, and the values of the
// two views must not stand on the display together.
TEST_F(BridgeScreens, CableKeyReturnsFromTheLengthViewToTheCable) {
    const std::string length = "START WAIT:1500 START WAIT:1500 F5 WAIT:200 ENTER WAIT:300";
    run(loopResistanceAction, length);
    EXPECT_TRUE(shows("CABLE"));
    // Once a length has been entered, the length calculated from the cable must be gone, or two
    // different lengths would be shown for one loop.
    EXPECT_FALSE(shows("=8.600km"));
    run(loopResistanceAction, length + " F4 WAIT:300");
    EXPECT_TRUE(shows("=8.600km"));
    EXPECT_FALSE(shows("=0.4808"));
}

TEST_F(BridgeScreens, TemperatureTakenOverChangesTheLoopsR) {
    // F3 takes the measured temperature over into bridgeData, where the other screens find it. The
    // setting must survive into the next run, so nothing is reset between the two.
    run(cableTemperatureAction, "START WAIT:1500 F3 WAIT:300");
    EXPECT_TRUE(shows("TEMPERATURE HAS BEEN SET TO THE"));
    EXPECT_NEAR(bridgeData.CableTemperature, -10.0, 0.01);
    // At -10 degrees copper has 1 - 0.00393 x 30 = 0.8821 of its resistance at 20 degrees, so the
    // loop screen must work with a corrected r and not with the cable's r20.
    run(loopResistanceAction, "START WAIT:1500 START WAIT:1500");
    // 0.0559 x 0.8821 = 0.04931 ohm/m.
    EXPECT_TRUE(shows("=0.0493"));
}

TEST_F(BridgeScreens, SavedTwiceAndRecalledWithTheLengthView) {
    // F1 opens the save dialogue and the two ENTERs go through it; the last wait lets the screen
    // come back so that the same keys can follow again.
    const std::string save = "F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500 ";
    run(loopResistanceAction, "START WAIT:1500 START WAIT:1500 F5 WAIT:200 ENTER WAIT:300 " + save + save);
    // Saving the same result twice makes two records instead of replacing the first. The rest of
    // the test uses index 1, so the later record must be complete as well.
    ASSERT_EQ(storeUsed(store_meter), 2);
    ASSERT_TRUE(loadResult(store_meter, 1));
    const BridgeResultRecord& r = meterWorkRecord();
    // The braces copy a packed field into a temporary, so the comparison macros do not hold a
    // reference to a member that may be misaligned.
    EXPECT_EQ(int{r.type}, type_bridge_loop);
    // The record keeps the view it was saved in, which lets the recall open with r and the
    // diameter at once.
    EXPECT_EQ(char{r.state}, state_length);
    EXPECT_FLOAT_EQ(float{r.values[0]}, 961.5f);
    EXPECT_FLOAT_EQ(float{r.cable.r20}, 0.0559f);  // packed fields by value
    // Recalled with another cable, temperature and length: the record's are shown, and put
    // back afterwards.
    const auto other_settings = [] {
        // These differ from the record's 1.0 km, 20 degrees and 961.5 ohm, so a recall that
        // ignored the record, or failed to put the old values back, would show.
        bridgeData.CableLength = 2.0;
        bridgeData.CableTemperature = 30.0;
        frontEndResults.values[0] = 1.0f;
    };
    other_settings();
    // Without an ESC the run ends while the recalled result is still displayed, so the record's
    // texts can be read.
    recall_stored(1, "WAIT:300");
    EXPECT_TRUE(shows("=961.5" + ohm));
    EXPECT_TRUE(shows("=0.4808"));
    // A recalled result is already in the store, so the screen does not offer to save it again.
    EXPECT_FALSE(shows("SAVE"));
    other_settings();  // the run above ended inside the recall
    // ESC leaves the recall the regular way, which is when the settings from before must return.
    recall_stored(1, "WAIT:300 ESC");
    EXPECT_DOUBLE_EQ(bridgeData.CableLength, 2.0);
    EXPECT_DOUBLE_EQ(bridgeData.CableTemperature, 30.0);
    // The front end's result slots are part of what a recall borrows: slot 0 held the record's
    // 961.5 in between and must be back at 1.0.
    EXPECT_FLOAT_EQ(frontEndResults.values[0], 1.0f);
}

TEST_F(BridgeScreens, SwitchedOffDuringARecallTheStartUpPutsTheContextBack) {
    run(loopResistanceAction, "START WAIT:1500 START WAIT:1500 F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500");
    ASSERT_EQ(storeUsed(store_meter), 1);
    // These are changed after saving, so the record carries 20 degrees and 0.0559 ohm/m while the
    // live settings are 30 degrees and 0.1 ohm/m.
    bridgeData.CableTemperature = 30.0;
    bridgeData.currentCable.r20 = 0.1f;
    // The run ends inside the recall, as a switch-off would leave it.
    recall_stored(0, "WAIT:300");
    // Still the record's temperature: the interrupted recall has left its borrowed values in the
    // settings, which is the state the start-up has to repair.
    EXPECT_DOUBLE_EQ(bridgeData.CableTemperature, 20.0);
    checkCalibrationData();  // the start-up's bridge check
    EXPECT_DOUBLE_EQ(bridgeData.CableTemperature, 30.0);
    EXPECT_FLOAT_EQ(float{bridgeData.currentCable.r20}, 0.1f);
    // With the context marked as used, a later start-up does not put these old values over newer
    // settings.
    EXPECT_FALSE(meterRecallContext.active);
}

TEST_F(BridgeScreens, MultiSectionWalk) {
    // 1000 m of 0.125 ohm/m, then 500 m of 0.25 ohm/m: 125 ohm each.
    CurrentCable& c = bridgeData.currentCable;
    // The group number switches the distance calculation from the single r20 to the section table.
    // The temperature stays at the fixture's 20 degrees, so the sections' r20 values apply
    // unchanged.
    c.group = multi_section_group;
    c.sectionCount = 2;
    c.sectionLength[0] = 1000.0f;
    c.sectionR20[0] = 0.125f;
    c.sectionLength[1] = 500.0f;
    c.sectionR20[1] = 0.25f;
    // 187.5 ohm uses up the first section's 125 and leaves 62.5 / 0.25 = 250 m in the second,
    // 1.250 km in all. Exactly 125 ohm already counts as the start of S2, exactly 250 ohm is still
    // the cable's end, and anything beyond runs off it and prints as out of range.
    const struct {
        double ohms;
        const char* text;
    } cases[] = {{50.0, "=400.0m S1"},   {125.0, "=1.000km S2"}, {187.5, "=1.250km S2"},
                 {250.0, "=1.500km S2"}, {250.5, ">100km S2"}};
    for (const auto& k : cases) {
        char text[40];
        formatDistance(text, sizeof text, cableDistance(k.ohms));
        EXPECT_STREQ(text, k.text) << k.ohms;
    }
}

TEST_F(BridgeScreens, AScreenWithoutACableTakesTheFirstDefinedOne) {
    // The emptied cable has no resistance, so no distance could be worked out from it. The screen
    // has to replace it before it measures.
    bridgeData.currentCable = CurrentCable{};
    bridgeData.currentCable.group = 6;
    run(loopResistanceAction, "START WAIT:1500 START WAIT:1500");
    EXPECT_NE(int{bridgeData.currentCable.hasResistance}, 0);
    // A positive r20 matters beyond the flag, since lengths are found by dividing by it.
    EXPECT_GT(float{bridgeData.currentCable.r20}, 0.0f);
    EXPECT_TRUE(shows("CABLE"));
}

TEST_F(BridgeScreens, InsulationSequence) {
    // Rins is measured first, then RAE, then RBE, although the slots have another order. The key
    // times in the cases follow that sequence: 3300 ms after START lies within RAE's second
    // reading.
    struct Case {
        const char* name;
        const char* keys;
        std::vector<std::string> shown;
        std::vector<std::string> not_shown;
        float values[3];  // [2] Rins, [0] RAE, [1] RBE as kept
        std::uint8_t flags;
    };
    // The mark kept in a slot that was never measured. Printed as if it were a value it would read
    // 20.0k, which is why that text must be absent in the last case.
    const float none = -20000.0f;
    const Case cases[] = {
        {"demonstration", "START WAIT:9000", {"=916.7M" + ohm, "=2.9G" + ohm, "=3.0G" + ohm, "(WITHOUT FILTER FLT77)", "SAVE"},
         {}, {2.92e9f, 3e9f, 9.1667e8f}, 0},
        // The filter's series resistance comes off: 1.2 MOhm for RAE and RBE, 0.4 MOhm for Rins.
        {"filter", "F3 START WAIT:9000", {"=916.3M" + ohm, "(WITH FILTER FLT77)"}, {},
         {2.92e9f - 1.2e6f, 3e9f - 1.2e6f, 9.1627e8f}, flag_filter_on},
        // ENTER during RAE's second reading: RAE keeps its first and is marked; RBE goes on.
        {"enter during RAE", "START WAIT:3300 ENTER WAIT:6000", {"=2.9G" + ohm, "=3.0G" + ohm}, {},
         {2.92e9f, 3e9f, 9.1667e8f}, flag_rae_skipped},
        // START during RAE's second reading: RBE, never measured, keeps its mark and is not printed.
        {"start during RAE", "START WAIT:3300 START WAIT:1000", {"=916.7M" + ohm, "=2.9G" + ohm, "SAVE"},
         {"=20.0k" + ohm}, {2.92e9f, none, 9.1667e8f}, 0},
    };
    for (const Case& c : cases) {
        // F3 toggles a global that lasts beyond the run, so without this the case after the filter
        // case would start with the filter on.
        FilterOn = 0;
        run(insulationAction, c.keys, 1000);
        const std::vector<ShownRun> runs = shown_runs();
        for (const std::string& t : c.shown) EXPECT_TRUE(find_run(runs, t)) << c.name << ": " << t;
        for (const std::string& t : c.not_shown) EXPECT_FALSE(find_run(runs, t)) << c.name << ": " << t;
        // The tolerance is relative because floats near 3e9 are 256 apart. It uses the magnitude
        // because the mark is negative, and a negative tolerance could never be met.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(frontEndResults.values[i], c.values[i], std::fabs(c.values[i]) * 1e-6f) << c.name << " " << i;
        // The whole flag byte is compared, so a filter or skip mark that should not be there fails
        // as well.
        EXPECT_EQ(meterView.flags, c.flags) << c.name;
        EXPECT_EQ(run_at(runs, 187, 107).has_value(), (c.flags & flag_rae_skipped) != 0) << c.name;  // RAE's "E"
    }
    FilterOn = 0;
}

// A disturbing voltage on the line: the warning after the insulation sequence (above 1200) and
// after a resistance difference (above 1300), for three seconds, the result kept.
TEST_F(BridgeScreens, DisturbingVoltageWarnsAboveTheScreensLimit) {
    // The limits belong to the screens, so each is tried at its limit and one above: the value
    // itself passes silently and the next one warns.
    const std::string warning = "ATTENTION! DISTURBING VOLTAGE ON THE LINE";
    struct Case {
        const char* name;
        Action action;
        int reading;
        const char* keys;
        bool warned;
    } cases[] = {
        {"insulation at its limit", insulationAction, 1200, "START WAIT:8000", false},
        {"insulation above it", insulationAction, 1201, "START WAIT:8000", true},
        {"difference at its limit", resistanceDifferenceAction, 1300, "START WAIT:1000", false},
        {"difference above it", resistanceDifferenceAction, 1301, "START WAIT:1000", true},
    };
    for (const Case& c : cases) {
        FilterOn = 0;
        // With an empty test mask the measurements keep their built-in answers and only the
        // disturbing voltage added below is planted, so a normal result comes together with the
        // warning.
        frontEndPlant = FrontEndPlant{true, 0, front_end_measured, 0, {}};  // the built-in values
        frontEndPlant.disturbingVoltage = c.reading;
        run(c.action, c.keys, 500);
        EXPECT_EQ(shows(warning), c.warned) << c.name;
        // The same measurement again with 3500 ms more, longer than the three seconds the warning
        // stays. Its end must bring the result back and not the prompt.
        run(c.action, std::string(c.keys) + " WAIT:3500", 500);
        EXPECT_FALSE(shows(warning)) << c.name << ": three seconds later";
        EXPECT_TRUE(shows("SAVE")) << c.name << ": the result stays";
    }
    // Cleared by hand because this test sets the plant directly and not through run_planted.
    frontEndPlant = FrontEndPlant{};
}

TEST_F(BridgeScreens, InsulationFilterKeyInThePromptAndWithAResult) {
    FilterOn = 0;
    // Before a measurement F3 only changes the setting. It stays on for the next run, which
    // depends on it: that one presses F3 after the result, not before.
    run(insulationAction, "F3 WAIT:200", 300);
    EXPECT_EQ(FilterOn, 1);
    EXPECT_TRUE(shows("ON"));
    run(insulationAction, "START WAIT:9000 F3 WAIT:200", 300);
    EXPECT_EQ(FilterOn, 0);  // for the next measurement; the result keeps its own
    // The display has two filter texts that can disagree: the result says what it was measured
    // with, the key's state says what the next measurement will use.
    EXPECT_EQ(meterView.flags & flag_filter_on, flag_filter_on);
    EXPECT_TRUE(shows("(WITH FILTER FLT77)"));
    EXPECT_TRUE(shows("OFF"));
}

TEST_F(BridgeScreens, InsulationStoppedBeforeItsFirstValueLeavesNoResult) {
    // The second START comes 300 ms in, before Rins has a value. Compare the stop during RAE in
    // the sequence test, where Rins exists and the result is kept.
    run(insulationAction, "START WAIT:300 START WAIT:300", 500);
    EXPECT_TRUE(shows("OPEN THE FAR ENDINGS OF"));
    EXPECT_FALSE(shows("SAVE"));
}

TEST_F(BridgeScreens, InsulationLengthInOhmKilometresSavedAndRecalled) {
    const std::string save = "F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500 ";
    // ENTER at 3300 ms skips the rest of RAE to set its mark, then the length is accepted and the
    // result saved, so one record carries both the skip mark and the length view.
    run(insulationAction, "START WAIT:3300 ENTER WAIT:6000 F5 WAIT:200 ENTER WAIT:300 " + save, 500);
    EXPECT_TRUE(shows("=1.000km"));
    EXPECT_TRUE(shows("\u25aa"));  // the small dot of ohm kilometres
    // Insulation resistance falls as a cable gets longer, so it is multiplied by the length and
    // not divided by it. At 1.000 km the figures stay the same and only the unit changes.
    EXPECT_FALSE(shows("/km"));
    ASSERT_EQ(storeUsed(store_meter), 1);
    ASSERT_TRUE(loadResult(store_meter, 0));
    EXPECT_EQ(int{meterWorkRecord().flags}, flag_rae_skipped);
    EXPECT_EQ(int{meterWorkRecord().labelSet}, 1);
    EXPECT_EQ(char{meterWorkRecord().state}, state_length);
    recall_stored(0, "WAIT:300");
    EXPECT_TRUE(run_at(shown_runs(), 187, 107));  // RAE's "E"
    EXPECT_TRUE(shows("=916.7M" + ohm));
    EXPECT_TRUE(shows("\u25aa"));
}

// Comparing the masks shows the mapping: 7 and 6 differ in bit 0, which marks the lowest socket,
// and bits 1 and 2 mark the two above it. 134 is 6 + 128 and 391 is 7 + 128 + 256, yet they fill
// the same circles as 6 and 7, so the higher bits must not mark a socket.
TEST_F(BridgeScreens, ConnectionDiagramMarksTheUsedSockets) {
    const int rows[6] = {85, 97, 112, 133, 148, 160};
    const struct {
        std::uint16_t mask;
        const char* used;  // by socket row, top to bottom
    } cases[] = {{7, "...xxx"}, {134, "...xx."}, {391, "...xxx"}, {6, "...xx."}};
    for (const auto& c : cases) {
        on_panel([&] {
            clear_screen();
            drawConnectionDiagram(60, 85, c.mask, 0);
        });
        const std::vector<ShownRun> runs = shown_runs();
        for (int row = 0; row < 6; ++row) {
            const auto socket = run_at(runs, 60, rows[row]);
            // This has to stop the test, since the next line dereferences the optional.
            ASSERT_TRUE(socket) << c.mask << " row " << row;
            EXPECT_EQ(socket->text, c.used[row] == 'x' ? "\u25cf" : "\u25cb") << c.mask << " row " << row;
        }
        EXPECT_TRUE(find_run(runs, "L1"));
    }
}

TEST_F(BridgeScreens, CapacitanceCircuitsUntilEsc) {
    const std::string result = "START WAIT:1500 START WAIT:1500";
    run(mutualCapacitanceAction, result);
    EXPECT_TRUE(shows("C I"));
    EXPECT_TRUE(shows("C II"));
    // C I: the three measured capacitances alone; C II: the one they amount to.
    run(mutualCapacitanceAction, result + " F2 WAIT:300");
    // These combine to the value of C II: 48.12 and 47.90 nF in series make 24.00 nF, and 19.86 nF
    // in parallel brings that to 43.86 nF.
    EXPECT_TRUE(shows("=19.86nF"));
    EXPECT_TRUE(shows("=48.12nF"));
    EXPECT_FALSE(shows("=43.86nF"));
    // The circuit views lie on top of the result and have no SAVE; ESC has to lead back to the
    // result, not out of the screen.
    EXPECT_FALSE(shows("SAVE"));
    run(mutualCapacitanceAction, result + " F3 WAIT:300");
    EXPECT_TRUE(shows("=43.86nF"));
    EXPECT_FALSE(shows("=19.86nF"));
    run(mutualCapacitanceAction, result + " F3 WAIT:300 ESC WAIT:300");
    EXPECT_TRUE(shows("SAVE"));
    EXPECT_TRUE(shows("=0.0042"));
    for (const char* keys : {"START WAIT:1500 START WAIT:1500 F2 WAIT:300 POWER", "START WAIT:1500 START WAIT:1500 F3 WAIT:300 POWER"})
        EXPECT_EQ(run_until_power(mutualCapacitanceAction, keys), KEY_POWER) << keys;
}

// A screen that swallowed the power key would keep the instrument from switching off, so the key
// must come back as the return value from whatever level it was pressed in.
TEST_F(BridgeScreens, PowerKeyUnwinds) {
    const Action actions[] = {insulationAction, searchShortAction, breakWithoutLeakageAction, breakWithLeakageAction,
                              voltageAction,           loopResistanceAction,      twoWireGroundAction,
                              resistanceDifferenceAction, mutualCapacitanceAction, capacitiveUnbalanceAction,
                              cableTemperatureAction};
    // The scripts stop at different depths: the prompt, a measurement just started, a result, the
    // entries and dialogues behind F5, F3 and F1, and F4 after a second START. All run on all
    // eleven screens, whatever the keys mean there.
    const char* scripts[] = {"POWER", "START WAIT:300 POWER", "START WAIT:1500 POWER",
                             "START WAIT:1500 F5 WAIT:200 POWER", "START WAIT:1500 F3 WAIT:200 POWER",
                             "START WAIT:1500 F1 WAIT:300 POWER", "START WAIT:1500 START F4 WAIT:200 POWER"};
    for (const Action action : actions)
        for (const char* keys : scripts) EXPECT_EQ(run_until_power(action, keys), KEY_POWER) << keys;
}

}  // namespace
