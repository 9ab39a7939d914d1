// The multimeter card's screens driven by keys: the demonstration's readings, no card, F1
// during a measurement saving at once, ESC during a measurement, and the power key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hardware_config.h"
#include "core/help.h"
#include "core/results_store.h"
#include "dmmbridge/bridge_settings.h"
#include "dmmbridge/bridge_screens.h"
#include "dmmbridge/dmm_screens.h"
#include "dmmbridge/fault_location.h"
#include "dmmbridge/meter_record.h"
#include "dmmbridge/meter_screen.h"
#include "dmmbridge/value_print.h"
#include "platform/keypad.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Drives the multimeter card's screens with scripted keys and compares the display, the store and
// the cable calculation with the demonstration's readings. The fixture fits the multimeter card
// and empties the store, and a cold start follows each test. Scripts are timed in milliseconds
// against the running measurement, so the waits decide which step a key falls into. The later
// tests cover the insulation sequence, its stored form and limits, and recalls, where the record's
// values replace the live ones until ESC or a start-up puts them back.
class DmmScreens : public testing::Test {
protected:
    void SetUp() override {
        hardwareConfig.OptionCard = option_multimeter;
        emptyStore(store_meter);
    }
    void TearDown() override { instrumentColdStart(); }
};

using Action = std::uint8_t (*)();

// The run goes on for end_after_ms after the last key before it is cut off, so what a test sees is
// the display at that moment. A short time is needed to catch a passing state.
std::uint8_t run(Action action, const std::string& keys, std::uint64_t end_after_ms = 5000) {
    return ended_with(action, keys, end_after_ms);
}

// The power key comes after a row of ESCs: the screen is opened again each time it returns.
std::uint8_t run_until_power(Action action, const std::string& keys) { return ended_with_reopening(action, keys, 5000); }

TEST_F(DmmScreens, DemonstrationReadings) {
    const struct {
        const char* name;
        Action action;
        std::vector<std::string> texts;
        // One START is enough for capacitance and loop resistance. Voltage and current keep
        // measuring, so their cases bring a second START to end with a result.
        const char* keys = "START WAIT:2000";
    } cases[] = {
        {"voltage", dmmVoltageAction, {"-10.33V", "+110.1V", "+120.4V", "LINE: L2", "PRESS START"},
         "START WAIT:4000 START WAIT:500"},
        {"current", dmmCurrentAction, {"+14.38mA", "LINE: L2"}, "START WAIT:4000 START WAIT:500"},
        {"capacitance", dmmCapacitanceAction, {"100nF"}},
        {"loop", dmmLoopResistanceAction, {"117.3\u03a9", "LENGTH", "m/\u03a9"}},
    };
    for (const auto& c : cases) {
        run(c.action, c.keys);
        const std::vector<ShownRun> runs = shown_runs();
        for (const std::string& text : c.texts) EXPECT_TRUE(find_run(runs, text)) << c.name << ": " << text;
        EXPECT_TRUE(find_run(runs, "SAVE")) << c.name;
    }
}

// At 20 degrees r needs no correction, and one wire has 117.345 / 2 = 58.67 ohm. A length of 1000
// m thus gives r = 0.05867 ohm/m; entering r = 0.0587 gives 58.67 / 0.0587 = 999.5 m; an inverse
// of 10 m/ohm means r = 0.1 and 586.7 m.
TEST_F(DmmScreens, LoopCalculationFromEachQuantity) {
    // 117.345 ohm at 20 degrees; each key's entry gives the other quantities.
    const struct {
        const char* keys;
        std::uint8_t mode;
        float length, diameter, r;
    } cases[] = {
        {"F3 WAIT:300 0 1 0 0 0 ENTER", calc_length, 1000.0f, 0.6180f, 0.05867f},
        {"F4 WAIT:300 0 6 2 ENTER", calc_diameter, 1006.5f, 0.62f, 0.05830f},
        {"F5 WAIT:300 0 0 5 8 7 ENTER", calc_resistance, 999.5f, 0.6180f, 0.0587f},
        {"F6 WAIT:300 1 0 0 0 0 ENTER", calc_inverse, 586.7f, 0.4734f, 0.1f},
    };
    for (const auto& c : cases) {
        // Set for each case because the calculation's first temperature is 8 degrees, at which the
        // expected figures would not hold.
        dmmCableCalc.temperature = 20.0f;
        run(dmmLoopResistanceAction, std::string("START WAIT:2000 ") + c.keys + " WAIT:300");
        EXPECT_EQ(dmmCableCalc.mode, c.mode) << c.keys;
        EXPECT_NEAR(dmmCableCalc.length, c.length, 0.5f) << c.keys;
        EXPECT_NEAR(dmmCableCalc.diameter, c.diameter, 0.0005f) << c.keys;
        EXPECT_NEAR(dmmCableCalc.r, c.r, 0.00005f) << c.keys;
        // The expected inverse is worked out from an r rounded to a few digits, so it needs the
        // wider tolerance: 1 / 0.05867 is about 17.04.
        EXPECT_NEAR(dmmCableCalc.inverse, 1 / c.r, 0.02f) << c.keys;
    }
    EXPECT_TRUE(shows("CALCULATION OF CABLE PARAMETERS:"));
    EXPECT_TRUE(shows("PRESS START"));
}

// HELP opens each screen's page, in the prompt and with a result: its title in the large font.
TEST_F(DmmScreens, HelpOpensEachScreensTopic) {
    // The bridge screens are opened here too, with the multimeter card fitted, because both groups
    // use the same help.
    const struct {
        Action action;
        const char* title;
    } cases[] = {
        {voltageAction, "VOLTAGE"},
        {loopResistanceAction, "LOOP RESISTANCE"},
        {twoWireGroundAction, "RESISTANCE 2 WIRE & GND"},
        {resistanceDifferenceAction, "RESISTANCE DIFFERENCE"},
        {mutualCapacitanceAction, "MUTUAL CAPACITANCE"},
        {capacitiveUnbalanceAction, "CAPACITIVE UNBALANCE"},
        {cableTemperatureAction, "CABLE TEMPERATURE"},
        {murrayAction, "MURRAY"},
        {kupfmullerAction, "K\u00dcPFM\u00dcLLER"},
        {breakWithoutLeakageAction, "BREAK WITHOUT LEAKAGE"},
        {breakWithLeakageAction, "BREAK WITH LEAKAGE"},
        {dmmVoltageAction, "DC VOLTAGE: RANGES"},
        {dmmCurrentAction, "DC CURRENT: CONNECTION"},
        {dmmLoopResistanceAction, "LOOP RESISTANCE: TEMPERATURE"},
        {dmmInsulationAction, "INSULATION: TIPS"},
        {dmmCapacitanceAction, "CAPACITANCE AND LENGTH"},
    };
    for (const auto& c : cases)
        for (const char* keys : {"HELP WAIT:300", "START WAIT:2000 START WAIT:1500 HELP WAIT:300"}) {
            run(c.action, keys);
            // The page's first line in the large font, word by word.
            std::string title;
            int row = -1;
            for (const ShownRun& r : shown_runs()) {
                // The first run in the large font fixes the row; large text further down the page
                // is then left out, so a later heading cannot join the title.
                if (r.font != 2 || (row >= 0 && r.y != row)) continue;
                row = r.y;
                title += (title.empty() ? "" : " ") + r.text;
            }
            EXPECT_EQ(title, c.title) << keys;
        }
}

TEST_F(DmmScreens, WithoutTheCardOnlyTheMessage) {
    // Overrides the card set by the fixture, so each screen must refuse before it starts
    // measuring.
    hardwareConfig.OptionCard = option_bridge;
    for (const Action action :
         {dmmVoltageAction, dmmCurrentAction, dmmCapacitanceAction, dmmLoopResistanceAction, dmmInsulationAction}) {
        // The screen returns 0 and not the power key, so the caller goes on as after a normal
        // exit.
        EXPECT_EQ(run(action, "START WAIT:300"), 0);
        EXPECT_TRUE(shows("NO DMM-CARD DETECTED OR DMM-CARD ERROR"));
        EXPECT_FALSE(shows("LINE: L2"));
    }
}

TEST_F(DmmScreens, F1DuringTheMeasurementSavesAtOnce) {
    // F1 comes while the voltage is still being measured, with no START to stop it first. The
    // latest reading becomes the result and the usual save dialogue follows.
    run(dmmVoltageAction, "START WAIT:2500 F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500");
    ASSERT_EQ(storeUsed(store_meter), 1);
    ASSERT_TRUE(loadResult(store_meter, 0));
    EXPECT_EQ(int{meterWorkRecord().type}, type_dmm_voltage);  // packed fields by value
    // The record keeps the full reading, not the -10.33 that the display rounds it to.
    EXPECT_FLOAT_EQ(float{meterWorkRecord().values[0]}, -10.327f);
}

TEST_F(DmmScreens, EscDuringTheMeasurementLeaves) {
    // Starts as a value other than the expected 0; together with done it tells a screen that
    // really returned from a run that was merely cut off.
    std::uint8_t returned = 1;
    bool done = false;
    run_with_keys([&] {
        returned = dmmVoltageAction();
        done = true;
    }, "START WAIT:1500 ESC", 2000);
    EXPECT_TRUE(done);
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(storeUsed(store_meter), 0);
}

TEST_F(DmmScreens, PowerKeyUnwinds) {
    // The last two scripts press the key after a second START and from the save dialogue, which
    // have to pass it up through one more level.
    const char* scripts[] = {"POWER", "START WAIT:1500 POWER", "START WAIT:4000 START WAIT:300 POWER",
                             "START WAIT:4000 START F1 WAIT:300 POWER"};
    for (const Action action :
         {dmmVoltageAction, dmmCurrentAction, dmmCapacitanceAction, dmmLoopResistanceAction, dmmInsulationAction})
        for (const char* keys : scripts) EXPECT_EQ(run_until_power(action, keys), KEY_POWER) << keys;
    // Inside the insulation sequence: a first step, a later pair after ENTER, the time keys.
    for (const char* keys : {"START WAIT:500 POWER", "START WAIT:2500 ENTER WAIT:3500 POWER", "F4 WAIT:200 POWER",
                             "START WAIT:31000 F3 WAIT:200 POWER"})
        EXPECT_EQ(run_until_power(dmmInsulationAction, keys), KEY_POWER) << keys;
}

// The pairs A-B, A-E, B-E in turn, a second a step and ten steps a pair.
TEST_F(DmmScreens, InsulationSequence) {
    // Three pairs of ten one-second steps take 30 s, so WAIT:31000 sees the whole sequence and
    // WAIT:12500 falls into the third step of A-E. After two steps A-B has reached 9.934 x (1 -
    // e^-2.5) = 9.119 Mohm, the value the skipped case keeps.
    const std::string ohm = "\u03a9";
    const struct {
        const char* name;
        const char* keys;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
        // The first-step case shortens this to 50 ms; with the default the sequence would run on
        // and replace the reading it looks for.
        std::uint64_t end_after_ms = 5000;
    } cases[] = {
        // 9.934 Mohm x (1 - e^-1.25) after the first step.
        {"first step", "START WAIT:1100", {"7.088M" + ohm, "PRESS ENTER TO JUMP", "TO NEXT PARAMETER IMMEDIATELY"},
         {"SAVE"}, 50},
        {"complete", "START WAIT:31000",
         {"9.934M" + ohm, "334.4M" + ohm, "337.8M" + ohm, "(*)", "( MEASURING TIME 60sec )", "SAVE", "TSHORT",
          "TLONG", "PRESS START"},
         {"PRESS ENTER TO JUMP", "E"}},
        // ENTER after two steps: A-B keeps its reading so far and its mark.
        {"skipped", "START WAIT:2500 ENTER WAIT:21000", {"9.119M" + ohm, "E", "334.4M" + ohm, "337.8M" + ohm}, {}},
        // START during A-E: that pair keeps nothing.
        {"stopped", "START WAIT:12500 START WAIT:300", {"9.934M" + ohm, "SAVE"}, {"334.4M" + ohm}},
        {"stopped before a value", "START WAIT:500 START WAIT:300", {"MEASURING TIME SETTING: 60sec"},
         {"SAVE", "7.088M" + ohm}},
        {"long time", "F4 WAIT:200 START WAIT:31000", {"( MEASURING TIME 120sec )"}, {}},
        {"short time again", "F4 WAIT:200 F3 WAIT:200", {"MEASURING TIME SETTING: 60sec"}, {}},
    };
    for (const auto& c : cases) {
        // F4 leaves the long time set after its run. 30000 is the setting shown as 60sec and 60000
        // the one shown as 120sec.
        DmmInsulationTime = 30000;
        run(dmmInsulationAction, c.keys, c.end_after_ms);
        const std::vector<ShownRun> runs = shown_runs();
        for (const std::string& text : c.shown) EXPECT_TRUE(find_run(runs, text)) << c.name << ": " << text;
        for (const std::string& text : c.absent) EXPECT_FALSE(find_run(runs, text)) << c.name << ": " << text;
    }
}

TEST_F(DmmScreens, InsulationSavesTheTimeOfItsMeasurement) {
    // F1 in the middle of A-E saves A-B at once; TLONG afterwards changes only the next one.
    DmmInsulationTime = 30000;
    const std::string save = " WAIT:300 ENTER WAIT:300 ENTER WAIT:1500";
    // Two saves of one measurement: F1 cuts A-E short and saves, then F4 selects the long time,
    // and the second F1 saves the same result again.
    run(dmmInsulationAction, "START WAIT:12500 F1" + save + " F4 WAIT:200 F1" + save);
    ASSERT_EQ(storeUsed(store_meter), 2);
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(loadResult(store_meter, n));
        const BridgeResultRecord& r = meterWorkRecord();
        EXPECT_EQ(int{r.type}, type_dmm_insulation);
        EXPECT_FLOAT_EQ(float{r.values[0]}, 9.934e6f);
        // A pair without a value is stored as a large negative number, which cannot be mistaken
        // for a resistance.
        EXPECT_LT(float{r.values[2]}, -1e12f);  // A-E cut short
        // The time is stored as four hexadecimal digits, the lowest first: 30000 is 0x7530, kept
        // as 0, 3, 5, 7.
        const int time = r.measuringTime[0] | r.measuringTime[1] << 4 | r.measuringTime[2] << 8 | r.measuringTime[3] << 12;
        // Both records must have the short time. Taking the live setting at the moment of saving
        // would put 60000 into the second one.
        EXPECT_EQ(time, 30000) << n;
    }
    EXPECT_EQ(DmmInsulationTime, 60000);
}

TEST_F(DmmScreens, InsulationLimitsOnTheRecalledScreen) {
    const std::string ohm = "\u03a9";
    DmmInsulationTime = 60000;
    run(dmmInsulationAction, "START WAIT:31000 F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500");
    ASSERT_EQ(storeUsed(store_meter), 1);
    // With the cap at 1 the upper limit is 1.1 Gohm, with 0 it is 1000 Gohm. A value exactly on a
    // limit is printed as a figure; only beyond it does the sign appear.
    const struct {
        std::uint8_t cap;
        float value;
        const char* shown;
    } cases[] = {{1, 2e9f, " > 1.1G"},       {1, 1.1e9f, "1.100G"},     {1, 99999.0f, " <100.0k"},
                 {1, 100000.0f, "100.0k"}, {0, 2e9f, "2.000G"},       {0, 2e12f, " > 1000.0G"}};
    for (const auto& c : cases) {
        // Loaded afresh for each case because the next line alters the working copy; the stored
        // record stays as it was saved.
        ASSERT_TRUE(loadResult(store_meter, 0));
        meterWorkRecord().values[0] = c.value;
        InsulationCap = c.cap;
        run_with_keys([] { recallMeterScreen(*dmmScreenOfType(type_dmm_insulation)); }, "WAIT:300");
        // The run ended inside the recall, so its context must be put back here before the next
        // case begins another.
        restoreInterruptedRecall();
        EXPECT_TRUE(shows(c.shown + ohm)) << c.value;
        EXPECT_TRUE(shows("( MEASURING TIME 120sec )")) << c.value;
        EXPECT_FALSE(shows("SAVE")) << c.value;
    }
    // Back to the start-up's value, as the last two cases leave the cap at 0.
    InsulationCap = 1;
}

// What the display shows, row by row, as one text.
std::string shown_page() {
    // The coordinates are part of the text, so two pages are equal only when the same words stand
    // in the same places.
    std::string page;
    for (const ShownRun& r : shown_runs())
        page += std::to_string(r.x) + "," + std::to_string(r.y) + ":" + r.text + "\n";
    return page;
}

// The insulation screen's help page depends on the language byte: 2 has a page of its own.
TEST_F(DmmScreens, InsulationHelpPageByLanguage) {
    for (const std::uint8_t lang : {0, 1, 2}) {
        const std::int32_t topic = lang == 2 ? 2110 : 2111;
        // Opening the topic directly gives the reference picture; the insulation screen's HELP
        // must then produce the same page from the prompt and after a measurement.
        run_with_keys([&] {
            language = lang;
            showHelp(topic);
        }, "WAIT:300");
        const std::string expected = shown_page();
        for (const char* keys : {"HELP WAIT:300", "START WAIT:2000 START WAIT:1500 HELP WAIT:300"}) {
            run_with_keys([&] {
                language = lang;
                dmmInsulationAction();
            }, keys, 5000);
            EXPECT_EQ(shown_page(), expected) << int{lang} << " " << keys;
        }
    }
    // The language is a global that later tests rely on being 0.
    language = 0;
}

// A recalled loop resistance record brings back its cable calculation; ESC, or a start-up after
// a switch-off during the recall, puts back what was there before.
TEST_F(DmmScreens, LoopRecallRestoresTheCableCalculation) {
    dmmCableCalc.temperature = 20.0f;
    run(dmmLoopResistanceAction,
        "START WAIT:2000 F3 WAIT:300 0 1 0 0 0 ENTER WAIT:300 F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500");
    ASSERT_EQ(storeUsed(store_meter), 1);
    const DmmCableCalc saved = dmmCableCalc;
    ASSERT_EQ(saved.mode, calc_length);
    // Replaces the saved calculation with the first settings, so the record and the live state
    // differ: 1000 m in the record, 1231.5 m live.
    resetDmmSettings();
    const DmmCableCalc before = dmmCableCalc;
    // Without a difference the comparisons below would pass even if the recall restored nothing.
    ASSERT_NE(before.length, saved.length);
    // Floats are compared exactly on purpose: the calculation must come back as it was, not be
    // worked out again with a rounding of its own.
    const auto same = [](const DmmCableCalc& a, const DmmCableCalc& b) {
        return a.mode == b.mode && a.temperature == b.temperature && a.length == b.length &&
               a.diameter == b.diameter && a.r == b.r && a.inverse == b.inverse;
    };
    // Both ways out of a recall are tried, leaving by ESC and being switched off, and both must
    // end with the calculation from before.
    for (const bool esc : {true, false}) {
        ASSERT_TRUE(loadResult(store_meter, 0));
        run_with_keys([&] {
            recallMeterScreen(*dmmScreenOfType(type_dmm_loop));
        }, esc ? "WAIT:300 ESC" : "WAIT:300");
        EXPECT_TRUE(shows("CALCULATION OF CABLE PARAMETERS:")) << esc;
        // The colon ends the coordinates in the page text, so this finds a text that begins with
        // 1000, the length entered before saving.
        EXPECT_NE(shown_page().find(":1000"), std::string::npos) << shown_page();
        if (!esc) {
            EXPECT_TRUE(same(dmmCableCalc, saved));  // switched off during the recall
            restoreInterruptedRecall();
        }
        EXPECT_TRUE(same(dmmCableCalc, before)) << esc;
    }
}

}  // namespace
