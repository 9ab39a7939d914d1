// MICRO INTERRUPTIONS on the screen: the setting lists, the reference and its range, a watch
// counting down, a four-minute watch of the simulated line in the counts, the list and the
// graph, the question before unsaved results go, SAVE and recall, and the power key from
// every page, list and question.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "core/results_store.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "singletest/micro_interruptions.h"
#include "singletest/micro_pages.h"
#include "singletest/single_record.h"
#include "singletest/single_test_settings.h"
#include "single_fixture.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Runs the micro interruption screen on scripted keys against the simulated processor, then checks
// what is left behind: texts, pixels, settings, the record and the command words. A test usually
// sets microSettings, passes a script to run_micro and reads the screen by position through
// text_at_, which gives an empty string where no text is found. microSettings and microRecord are
// globals that outlive a run, so a later run in a test starts from what the earlier one left. The
// last tests check the way out: the question before results are lost, the store, and the power
// key.
std::string text_at_(int x, int y) {
    const auto r = run_at(shown_runs(), x, y);
    return r ? r->text : std::string();
}

// The setup leaves microSettings alone, so the values a test assigns just before the call are
// those the screen opens with.
HeadlessResult run_micro(const std::string& keys, std::uint64_t end_ms = 3000) {
    return run_with_keys(
        [&] {
            hardwareConfig.BoardVariant = board_standard;
            singleTestSettings.frequency = 2500;
            runMicroInterruptions();
        },
        keys, end_ms);
}

// Four minutes are 240000 ms; the other 2000 ms let the watch finish before the next key. The
// trailing space allows further keys to be appended directly.
const std::string four_minutes = "START WAIT:242000 ";

TEST(MicroInterruptionSettings, ValuesOutsideTheirListsBecomeTheFirstEntry) {
    struct Case {
        MicroSettings given, expected;
    };
    // The threshold list depends on the test signal: 2000 is kept with signal 20 but becomes 300
    // with 820, while 1000 is kept with 820. Each field falls back by itself, so minutes 5 becomes
    // 4 and leaves signal and threshold as they were.
    const Case cases[] = {{{4320, 20, 2000}, {4320, 20, 2000}}, {{5, 20, 600}, {4, 20, 600}},
                          {{60, 821, 600}, {60, 20, 600}},      {{60, 820, 2000}, {60, 820, 300}},
                          {{60, 820, 1000}, {60, 820, 1000}},   {{60, 20, 301}, {60, 20, 300}}};
    for (const Case& c : cases) {
        microSettings = c.given;
        validateMicroSettings();
        EXPECT_EQ(microSettings.minutes, c.expected.minutes) << c.given.minutes;
        EXPECT_EQ(microSettings.testSignal, c.expected.testSignal) << c.given.testSignal;
        EXPECT_EQ(microSettings.threshold, c.expected.threshold) << c.given.threshold;
    }
    struct Reference {
        std::int32_t level;
        bool starts;
    };
    // Levels are in hundredths of a dB. Both ends, -3000 and 300, belong to the range, and one
    // step beyond either is refused.
    const Reference references[] = {{-3000, true}, {300, true}, {0, true}, {-3001, false}, {301, false}};
    for (const Reference& r : references) EXPECT_EQ(referenceInRange(r.level), r.starts) << r.level;
}

TEST(MicroInterruptionsScreen, TheTestSignalSetsTheImpedanceAndItsThresholds) {
    // 2000 is not in the list of signal 820, so choosing that signal must also bring the threshold
    // down to 300, shown as 3.
    microSettings = {4, 20, 2000};
    run_micro("F6 UP ENTER WAIT:300");
    EXPECT_EQ(microSettings.testSignal, 820);
    EXPECT_EQ(microSettings.threshold, 300);
    EXPECT_EQ(text_at_(170, 82), " 3");
    EXPECT_TRUE(shows("100"));
    run_micro("F4 DOWN ENTER WAIT:300");  // wraps to 72 hours
    EXPECT_EQ(microSettings.minutes, 4320);
    EXPECT_EQ(text_at_(170, 46), "72");
    // ESC drops the value UP had selected, so the 300 left by the first run stands.
    run_micro("F5 UP ESC WAIT:300");
    EXPECT_EQ(microSettings.threshold, 300);
}

TEST(MicroInterruptionsScreen, StartMeasuresTheReferenceAndCountsDown) {
    microSettings = {4, 20, 300};
    run_micro("START WAIT:5000", 1);
    EXPECT_EQ(text_at_(170, 70), "0.0");
    EXPECT_TRUE(shows("dBm"));
    EXPECT_EQ(text_at_(170, 116), "   0");
    EXPECT_EQ(text_at_(170, 58).substr(0, 6), "0:03:5");
    EXPECT_FALSE(shows("PRESS START"));
    EXPECT_EQ(microRecord.reference, 0);
    EXPECT_EQ(microRecord.measuringMinutes, 4);
    // Elapsed time counts steps of 0.1 ms: a wait of 5000 ms gives at least 50000, and the upper
    // bound allows less than one second more. Four minutes less five to six seconds is why the
    // time left begins with 0:03:5.
    EXPECT_GE(microRecord.elapsed, 50000u);
    EXPECT_LT(microRecord.elapsed, 60000u);
    // The threshold is sent as a negative level: with the reference at 0, a setting of 300 becomes
    // -300.
    EXPECT_EQ(dsp_cmd.threshold, -300);
    EXPECT_EQ(dsp_cmd.rxfreq, 20);
    EXPECT_EQ(dsp_cmd.impedance, 4);
    // 72 hours of 0.1 ms fill the time word's 32 bits.
    microSettings = {4320, 820, 300};
    run_micro("START WAIT:300", 1);
    // 4320 minutes x 60 s x 10000 steps is 2592000000, above the signed 32-bit maximum of
    // 2147483647, so the word has to be compared as unsigned.
    EXPECT_EQ(static_cast<std::uint32_t>(dsp_cmd.time), 2592000000u);
    EXPECT_EQ(text_at_(170, 58), "72:00:00");
}

TEST(MicroInterruptionsScreen, AReferenceOutsideItsRangeIsRefusedForTwoSeconds) {
    struct Case {
        std::int32_t level;  // the 82 kHz test signal as the processor reports it
        const char* shown;
        bool starts;
    };
    // The display has one decimal, so -3000 and -3001 both read -30.0. The decision follows the
    // unrounded level, which is why equal texts have different outcomes here.
    const Case cases[] = {{-3000, "-30.0", true}, {300, "3.0", true}, {-3001, "-30.0", false}, {301, "3.0", false}};
    const std::string refused = "REFERENCE LEVEL OUT OF RANGE (+3...-30 dBm)";
    for (const Case& c : cases) {
        microSettings = {4, 820, 300};
        // The level is fixed for this one run and released afterwards, so later runs get the
        // simulated line again.
        auto measure = [&](const std::string& keys) {
            dsp_sim_fix_level(c.level);
            run_micro(keys, 1);
            dsp_sim_release_level();
        };
        // After 1.5 s the refusal is still on the screen. The level is recorded and shown even
        // when it is refused.
        measure("START WAIT:1500");
        EXPECT_EQ(text_at_(170, 70), c.shown) << c.level;
        EXPECT_EQ(shows(refused), !c.starts) << c.level;
        EXPECT_EQ(microRecord.reference, c.level);
        // Two seconds on, a refused reference leaves the screen waiting for START again.
        measure("START WAIT:3500");
        EXPECT_EQ(shows("PRESS START"), !c.starts) << c.level;
        EXPECT_FALSE(shows(refused)) << c.level;
        // A refused start leaves the full time standing at 0:04:0x, while an accepted one has
        // already counted down below four minutes.
        EXPECT_EQ(text_at_(170, 58).substr(0, 6) != "0:04:0", c.starts) << c.level;
    }
}

TEST(MicroInterruptionsScreen, HelpExplainsTheWatchAndTheScreenComesBack) {
    microSettings = {4, 20, 300};
    run_micro("HELP WAIT:300");
    EXPECT_TRUE(shows("Watches"));
    run_micro("HELP WAIT:300 ESC WAIT:300");
    EXPECT_FALSE(shows("Watches"));
    EXPECT_TRUE(shows("PRESS START"));
}

TEST(MicroInterruptionsScreen, AFourMinuteWatchShowsTheLinesBreaks) {
    microSettings = {4, 20, 300};
    run_micro(four_minutes);
    EXPECT_TRUE(shows("PRESS START"));
    // The five count rows lie 12 pixels apart, from y 116 to y 164.
    const char* counts[5] = {"   2", "   1", "   1", "   1", "   1"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(text_at_(170, 116 + 12 * k), counts[k]) << k;
    EXPECT_EQ(text_at_(170, 58), "0:00:00");
    EXPECT_EQ(text_at_(170, 180), "2.63E-01");
    EXPECT_EQ(text_at_(170, 192), "27.9 %");
    EXPECT_TRUE(shows("SAVE"));
    // One slot covers one second, so a complete four-minute watch fills 240.
    EXPECT_EQ(filledSlots(microRecord), 240);

    // The list: slot 61 holds the 1 ms break; slots 120.. are lost throughout.
    run_micro(four_minutes + "F2 WAIT:300 F6 F6 F6 WAIT:300");
    EXPECT_TRUE(shows("COUNT AND TIME DISTRIBUTION OF INTERRUPTIONS"));
    EXPECT_EQ(text_at_(70, 24 + 10 * 1), "   1");  // slot 61 on the fourth page
    // A page advances 20 slots: three presses of F6 start it at slot 60, which puts slot 61 on the
    // second row, and six start it at slot 120. A lost slot shows a dash instead of a count.
    run_micro(four_minutes + "F2 WAIT:300 F6 F6 F6 F6 F6 F6 WAIT:300");
    EXPECT_EQ(text_at_(70, 24), "-");
    run_micro(four_minutes + "F2 WAIT:300 F3 F6 F6 F6 F6 F6 F6 F6 F6 F6 WAIT:300");
    EXPECT_TRUE(shows("RELATIVE DURATION"));

    // The graphs: the lost minute stands full height, the cursor reads its slot.
    run_micro(four_minutes + "F3 WAIT:300");
    // Each slot takes one pixel column from x 41 on. Slot 150 lies in the lost minute and reaches
    // the top row 31; slot 100 lies before it and leaves its column clear at row 100.
    EXPECT_TRUE(plane_pixel(0, 41 + 150, 31));
    EXPECT_FALSE(plane_pixel(0, 41 + 100, 100));
    run_micro(four_minutes + "F3 WAIT:300 RIGHT RIGHT WAIT:200");
    EXPECT_EQ(text_at_(170, 204), "0");
    run_micro(four_minutes + "F3 WAIT:300 F3 WAIT:300");
    EXPECT_TRUE(plane_pixel(0, 41 + 150, 31));  // relative duration 1 up to the top
}

TEST(MicroInterruptionsScreen, UnsavedResultsAlwaysAskFirst) {
    struct Case {
        const char* keys;
        const char* shown;
        bool returned;
    };
    // F5 answers no and keeps the screen open; F2 answers yes and lets ESC return to the caller.
    const Case cases[] = {
        {"ESC WAIT:300", "Unsaved results will be lost.", false},
        {"START WAIT:300", "Continue?", false},
        {"F4 WAIT:300", "Continue?", false},
        {"ESC WAIT:300 F5 WAIT:300", "PRESS START", false},
        {"ESC WAIT:300 F2 WAIT:300", "", true},
    };
    for (const Case& c : cases) {
        microSettings = {4, 20, 300};
        const HeadlessResult r = run_micro(four_minutes + c.keys);
        // The case that returns has no text to look for, so its empty string skips the screen
        // check.
        if (c.shown[0] != 0) {
            EXPECT_TRUE(shows(c.shown)) << c.keys;
        }
        EXPECT_EQ(r.returned, c.returned) << c.keys;
    }
    // A running watch asks before it stops; NO goes on, YES stops with what was counted.
    run_micro("START WAIT:3000 START WAIT:300");
    EXPECT_TRUE(shows("STOP MEASUREMENT ?"));
    run_micro("START WAIT:3000 START WAIT:300 F5 WAIT:2000");
    EXPECT_FALSE(shows("PRESS START"));
    run_micro("START WAIT:63000 START WAIT:300 F2 WAIT:500");
    EXPECT_TRUE(shows("PRESS START"));
    // 63 seconds take in the break of slot 61 but not the rest of the watch, so the first row
    // holds 1 where a full watch gives 2.
    EXPECT_EQ(microRecord.counts[0], 1u);
    // Saved results leave without a question.
    run_micro(four_minutes + "F1 WAIT:300 ENTER ENTER WAIT:1500 ESC WAIT:300");
    EXPECT_EQ(storeUsed(store_single), 1);
}

TEST(MicroInterruptionsScreen, ASavedWatchComesBackFromTheStore) {
    microSettings = {4, 20, 600};
    run_micro(four_minutes + "F1 WAIT:300 ENTER ENTER WAIT:1500");
    ASSERT_EQ(storeUsed(store_single), 1);
    EXPECT_EQ(storeType(store_single, 0), 28);
    // The record is wiped and the settings are changed, so the values checked below can only have
    // come from the store.
    microRecord = MicroRecord{};
    microSettings = {8, 820, 300};
    // START and F4 are pressed on the recalled screen to show that it neither measures again nor
    // opens an editor over the stored settings.
    recall_first_single("WAIT:300 START F4 WAIT:300", 500);
    EXPECT_TRUE(shows("MICRO INTERRUPTIONS"));
    EXPECT_EQ(microSettings.minutes, 4);
    EXPECT_EQ(microSettings.threshold, 600);
    EXPECT_EQ(text_at_(170, 116), "   2");
    EXPECT_EQ(text_at_(170, 164), "   1");
    // 240 seconds at 10000 steps each: the stored watch ran its full time.
    EXPECT_EQ(microRecord.elapsed, 2400000u);
    EXPECT_TRUE(shows("LIST"));
    EXPECT_FALSE(shows("PRESS START"));
}

TEST(MicroInterruptionsScreen, PowerKeyUnwindsFromEveryPageListAndQuestion) {
    // The empty script presses POWER on the screen as it opens; the others stop inside a running
    // watch, an editor, a question, a list, a graph, the save step or help.
    const std::string scripts[] = {"",
                                   "START WAIT:2000",
                                   "START WAIT:2000 START",
                                   "F4",
                                   "F5 UP",
                                   "F6",
                                   four_minutes + "ESC",
                                   four_minutes + "F2",
                                   four_minutes + "F2 F3 F6",
                                   four_minutes + "F3",
                                   four_minutes + "F3 F4",
                                   four_minutes + "F3 F3 LEFT",
                                   four_minutes + "F1",
                                   "HELP WAIT:300"};
    for (const std::string& keys : scripts) {
        // The screen function must return from whatever loop was waiting for a key, with the
        // measuring lamp out and both supplies off.
        const HeadlessResult r = run_micro(keys + " WAIT:100 POWER", 5000);
        EXPECT_TRUE(r.returned) << keys;
        EXPECT_EQ(lamp_port_image & lamp_meas, 0) << keys;
        EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << keys;
    }
}

}  // namespace
