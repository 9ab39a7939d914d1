// NOISE LEVEL and IMPULSE NOISE: the reading and its end, the filters with their impedance,
// the measuring times, the impulse threshold in millivolts, the count's field, the way to the
// noise spectrum and back, SAVE and recall, and the power key from every screen and editor.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "core/results_store.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "singletest/levels.h"
#include "singletest/noise_level.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "singletest/single_test_settings.h"
#include "single_fixture.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Checks the noise level and impulse noise screens by two routes. Scripts that begin with
// noise_menu enter from power-on through the menus, which the way to the spectrum and back needs,
// while run_noise calls a screen function directly. The results are then read from the shown texts
// and from shared globals such as singleTestSettings, dsp_cmd and resultArray. Settings carry over
// from one run to the next, and several tests build on that, so the order of runs inside a test
// matters.
const std::string noise_menu = power_on + "ENTER DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER WAIT:300 ";

// Keeps the optional, so a test can tell missing text from empty text; text_at_ folds both into an
// empty string.
std::optional<ShownRun> shown_at(int x, int y) { return run_at(shown_runs(), x, y); }
std::string text_at_(int x, int y) {
    const auto r = shown_at(x, y);
    return r ? r->text : std::string();
}

// The filter, impedance and time indexes are not set here, so a test can preset them, and what one
// run selects is where the next one starts.
HeadlessResult run_noise(bool impulse, const std::string& keys, std::uint64_t end_ms = 3000) {
    return run_with_keys(
        [&] {
            standard_unit();
            singleTestSettings.frequency = 2500;  // as the start-up check leaves it
            if (impulse) runImpulseNoiseScreen();
            else runNoiseLevelScreen();
        },
        keys, end_ms);
}

TEST(NoiseLevelScreen, StartReadsOneLevelAndEndsWithTheMeasuringTime) {
    run_script(noise_menu + "START WAIT:500");
    ASSERT_TRUE(shows("NOISE LEVEL"));
    const auto reading = shown_at(108, 95);
    // Stops the test here if nothing is shown, because the next line dereferences the optional.
    ASSERT_TRUE(reading);
    const double level = std::stod(reading->text);
    EXPECT_GE(level, -80.0);
    EXPECT_LE(level, -70.0);
    EXPECT_TRUE(shows("dBm"));
    EXPECT_TRUE(shows("PRESS START"));
    EXPECT_EQ(text_at_(188, 183), " 0");
    // Ended: the processor is stopped and nothing more is taken, so TIME LEFT stays at 0.
    EXPECT_EQ(lamp_port_image & lamp_meas, 0);
    // Ten times the wait must show the same 0; a measurement still running would change the lamp
    // or the time.
    run_script(noise_menu + "START WAIT:5000");
    EXPECT_EQ(text_at_(188, 183), " 0");
    EXPECT_EQ(text_at_(206, 183), "s");
}

TEST(NoiseLevelScreen, AFilterSetsItsImpedanceAndOnlyNoneFreesTheImpedanceKey) {
    singleTestSettings.impedanceIndex = 2;
    // Six steps up from NONE reach filter 6, which replaces impedance index 2 with its own index
    // 0, shown as 100. The Z key disappears while a filter dictates the impedance.
    run_noise(false, "F5 UP UP UP UP UP UP ENTER WAIT:200");
    EXPECT_EQ(singleTestSettings.noiseFilter, 6);
    EXPECT_EQ(text_at_(175, 155), "G ADSL");
    EXPECT_EQ(text_at_(170, 141), "100");
    EXPECT_FALSE(shows("Z"));
    // Filter 6 is still set from the run before, so four steps go 7, 8, 9 and round to 0. Each
    // filter passed sets its impedance at once, and the last of them, 9, leaves index 0 behind.
    run_noise(false, "F5 UP UP UP UP ENTER WAIT:200");  // through 120, 600 and 100 ohm to NONE
    EXPECT_EQ(singleTestSettings.noiseFilter, 0);
    EXPECT_EQ(singleTestSettings.impedanceIndex, 0);  // NONE keeps the impedance the filter set
    EXPECT_TRUE(shows("Z"));
    // ESC puts back the filter and the impedance it replaced; DOWN from NONE wraps to ADSL2+.
    run_noise(false, "F5 DOWN UP UP ESC WAIT:200");
    EXPECT_EQ(singleTestSettings.noiseFilter, 0);
    EXPECT_EQ(singleTestSettings.impedanceIndex, 0);
    singleTestSettings.impedanceIndex = 3;
    run_noise(false, "F5 DOWN ENTER WAIT:200");
    EXPECT_EQ(singleTestSettings.noiseFilter, 9);
    EXPECT_EQ(singleTestSettings.impedanceIndex, 0);
    // The script has no START, yet the command block already holds the new filter.
    EXPECT_EQ(dsp_cmd.filter, 9);
}

TEST(NoiseLevelScreen, EveryFilterSetsTheImpedanceOfItsTable) {
    // Entry 0 is 3 only because the loop presets index 3 and NONE leaves it untouched; the other
    // entries are the impedances the filters impose.
    const int expected[noise_filter_count] = {3, 4, 2, 2, 2, 2, 0, 1, 4, 0};
    for (int f = 0; f < noise_filter_count; ++f) {
        singleTestSettings.impedanceIndex = 3;
        selectNoiseFilter(f);
        EXPECT_EQ(singleTestSettings.noiseFilter, f);
        EXPECT_EQ(singleTestSettings.impedanceIndex, expected[f]) << f;
    }
}

TEST(NoiseLevelScreen, MeasuringTimesAreShownInSecondsOrRoundedUpMinutes) {
    struct Case {
        std::int32_t seconds;
        int number;
        bool minutes;
    };
    // Up to 59 the number is in seconds; from 60 on it is in minutes, rounded up, so 90 seconds
    // show as 2 minutes.
    const Case cases[] = {{1, 1, false}, {30, 30, false}, {59, 59, false}, {60, 1, true},
                          {90, 2, true}, {1800, 30, true}};
    for (const Case& c : cases) {
        const ShownTime t = shownNoiseTime(c.seconds);
        EXPECT_EQ(t.number, c.number) << c.seconds;
        EXPECT_EQ(t.minutes, c.minutes) << c.seconds;
    }
    singleTestSettings.noiseTimeIndex = 9;
    // From index 9 the first UP reaches 10 and the second has no effect, because the list ends
    // there. The filter list, in contrast, wraps.
    run_noise(false, "F2 UP UP ENTER WAIT:200");  // no wrap past the last time
    EXPECT_EQ(singleTestSettings.noiseTimeIndex, 10);
    EXPECT_EQ(text_at_(188, 169), "30");
    EXPECT_EQ(text_at_(206, 169), "min");
    // Six steps down from the index 10 left by the run before give 4, which is 30 seconds.
    run_noise(false, "F2 DOWN DOWN DOWN DOWN DOWN DOWN ENTER WAIT:200");
    EXPECT_EQ(singleTestSettings.noiseTimeIndex, 4);
    EXPECT_EQ(text_at_(188, 169), "30");
    EXPECT_EQ(text_at_(206, 169), "s");
    run_noise(false, "F2 UP ESC WAIT:200");
    EXPECT_EQ(singleTestSettings.noiseTimeIndex, 4);
}

TEST(NoiseLevelScreen, TheMeasurementSendsTheTimeAndItsIndex) {
    // Index 2 stands for 10 seconds. The processor gets both forms, the seconds in the command and
    // the index in a word of its own.
    singleTestSettings.noiseTimeIndex = 2;
    singleTestSettings.noiseFilter = 3;
    run_noise(false, "START WAIT:300");
    EXPECT_EQ(dsp_cmd.time, 10);
    EXPECT_EQ(dsp_noise_time_index, 2);
    EXPECT_EQ(dsp_cmd.filter, 3);
    EXPECT_EQ(dsp_cmd.circuit, 0);
}

TEST(NoiseLevelScreen, TimeLeftStaysWithinTheMeasuringTime) {
    struct Case {
        std::int32_t time, elapsed, left;
    };
    // The result is held between 0 and the measuring time: 31 of 30 seconds elapsed gives 0, not
    // -1, and a negative elapsed word of -8100 gives the full 30.
    const Case cases[] = {{30, 10, 20}, {30, 30, 0}, {30, 31, 0}, {30, -8100, 30}, {1800, 0, 1800}};
    for (const Case& c : cases) EXPECT_EQ(noiseTimeLeft(c.time, c.elapsed), c.left) << c.elapsed;
}

TEST(ImpulseNoiseScreen, TheThresholdIsTypedInMillivoltsAndStoredAtTheImpedance) {
    struct Case {
        double millivolts;
        int impedance;
        std::int16_t stored;
    };
    // The stored value is in hundredths of a dBm, so it depends on the impedance. At index 4, 600
    // ohm, 775 mV is 0 dBm and 10 mV is about -37.78. At index 0, 100 ohm, 0.5 mV gives -56.02.
    // Results are held between -6000 and 0: 5000 mV stops at 0, 0.2 mV at -6000, and 0 mV, which
    // has no logarithm, gives -6000 too.
    const Case cases[] = {{10.0, 4, -3778}, {775.0, 4, 0}, {5000.0, 4, 0}, {0.0, 4, -6000}, {0.2, 0, -6000}, {0.5, 0, -5602}};
    for (const Case& c : cases) EXPECT_EQ(impulseThresholdOf(c.millivolts, c.impedance), c.stored) << c.millivolts;

    singleTestSettings.impedanceIndex = 4;
    run_noise(true, "F5 1 0 ENTER WAIT:200");
    EXPECT_EQ(singleTestSettings.impulseThreshold, -3778);
    const auto shown = shown_at(165, 155);
    ASSERT_TRUE(shown);
    // The screen converts the stored level back to millivolts, so the typed 10 must survive the
    // way there and back to one decimal.
    EXPECT_NE(shown->text.find(" 10.0"), std::string::npos) << shown->text;
    EXPECT_TRUE(shows("mV"));
    run_noise(true, "F5 5 ESC WAIT:200");
    EXPECT_EQ(singleTestSettings.impulseThreshold, -3778);
}

TEST(ImpulseNoiseScreen, TheCountFitsItsFiveWideField) {
    struct Case {
        std::int32_t word, shown;
    };
    // Negative words show as 0 and anything above five digits as 99999, so the text cannot outgrow
    // its field.
    const Case cases[] = {{-7500, 0}, {0, 0}, {123, 123}, {99999, 99999}, {100000, 99999}, {2147483647, 99999}};
    for (const Case& c : cases) EXPECT_EQ(shownImpulseCount(c.word), c.shown) << c.word;

    singleTestSettings.impulseThreshold = -2000;
    run_noise(true, "START WAIT:500");
    EXPECT_EQ(text_at_(175, 60), "0");  // the simulated count word is negative
    EXPECT_EQ(dsp_cmd.threshold, -2000);
    EXPECT_TRUE(shows("PRESS START"));
    EXPECT_TRUE(shows("SAVE"));
}

TEST(NoiseLevelScreen, TheSpectrumKeyGoesToTheNoiseSpectrumAndBack) {
    run_script(noise_menu + "F6 WAIT:300 START WAIT:1500");
    EXPECT_TRUE(shows("NOISE SPECTRUM"));
    EXPECT_EQ(text_at_(247, 146), "-50.0");
    EXPECT_EQ(text_at_(247, 190), "-50.0");
    const int overlay = layer_plane(layer_overlay);
    // At this column only row 102 is lit and its neighbours are dark, so the trace is one pixel
    // high there.
    EXPECT_TRUE(plane_pixel(overlay, 25 + 10, 102));
    EXPECT_FALSE(plane_pixel(overlay, 25 + 10, 101));
    EXPECT_FALSE(plane_pixel(overlay, 25 + 10, 103));

    run_script(noise_menu + "F6 WAIT:300 F6 WAIT:300");
    EXPECT_TRUE(shows("NOISE LEVEL"));
    EXPECT_TRUE(shows("WEIGHTING FILTER:"));
    EXPECT_FALSE(plane_pixel(overlay, 25 + 10, 102));  // the trace went with its screen

    // ESC in the spectrum goes straight to the SINGLE TESTS menu, whereas F6 above returned to the
    // noise level screen.
    run_script(noise_menu + "F6 WAIT:300 ESC WAIT:300");
    EXPECT_TRUE(shows("SINGLE TESTS"));
}

TEST(NoiseLevelScreen, SavedReadingsComeBackOnTheirScreens) {
    struct Case {
        bool impulse;
        std::uint8_t type;
        const char* title;
    };
    const Case cases[] = {{false, 20, "NOISE LEVEL"}, {true, 21, "IMPULSE NOISE"}};
    for (const Case& c : cases) {
        run_noise(c.impulse, "START WAIT:500 F1 WAIT:300 ENTER ENTER WAIT:1500");
        ASSERT_EQ(storeUsed(store_single), 1) << c.title;
        EXPECT_EQ(storeType(store_single, 0), c.type);
        // The reading is copied before the array is cleared, so the comparison after the recall
        // proves that it came from the store.
        const std::int16_t stored = resultArray[0];
        resultArray.fill(0);
        // START on the recalled screen must have no effect: the lamp stays out and the stored
        // reading is unchanged.
        recall_first_single("WAIT:300 START WAIT:300", 500, [] { standard_unit(); });
        EXPECT_TRUE(shows(c.title)) << c.title;
        EXPECT_FALSE(shows("PRESS START")) << c.title;
        EXPECT_EQ(resultArray[0], stored);
        EXPECT_EQ(lamp_port_image & lamp_meas, 0);
        // The next case expects exactly one record, in slot 0, so this one has to go first.
        emptyStore(store_single);
    }
}

TEST(NoiseLevelScreen, PowerKeyUnwindsFromEveryScreenAndEditor) {
    // After F6 the keys act on the noise spectrum, so those scripts have POWER unwind two screens,
    // with an editor on top in some of them.
    const char* noise_scripts[] = {"", "START WAIT:300", "F2", "F2 UP", "F5", "F5 UP", "F4", "F6 WAIT:300",
                                   "F6 START WAIT:800", "F6 F3", "F6 F4", "F6 F5", "F6 START F2 WAIT:300",
                                   "HELP WAIT:300"};
    const char* impulse_scripts[] = {"", "START WAIT:300", "F2", "F5", "F5 1", "F4", "HELP WAIT:300"};
    for (const char* keys : noise_scripts) {
        const HeadlessResult r = run_noise(false, std::string(keys) + " WAIT:100 POWER", 5000);
        EXPECT_TRUE(r.returned) << keys;
        EXPECT_EQ(lamp_port_image & lamp_meas, 0) << keys;
        EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << keys;
    }
    for (const char* keys : impulse_scripts) {
        const HeadlessResult r = run_noise(true, std::string(keys) + " WAIT:100 POWER", 5000);
        EXPECT_TRUE(r.returned) << keys;
        EXPECT_EQ(lamp_port_image & lamp_meas, 0) << keys;
    }
}

TEST(NoiseLevelScreen, HelpExplainsTheInputAsItIsSet) {
    struct Case {
        bool impulse;
        const char* keys;
        const char* title_word;  // a word of the page's own title
        bool highImpedancePage;  // the title then carries "NOISE:" or "SPECTRUM:"
    };
    const Case cases[] = {
        {false, "HELP WAIT:300", "WIDEBAND", false},
        {false, "F3 HELP WAIT:300", "NOISE:", true},
        {false, "F3 F3 HELP WAIT:300", "WIDEBAND", false},
        {true, "HELP WAIT:300", "IMPULSE", false},
        {true, "F3 HELP WAIT:300", "IMPULSE", true},
        {false, "F6 WAIT:300 HELP WAIT:300", "SPECTRUM", false},
        {false, "F3 F6 WAIT:300 HELP WAIT:300", "SPECTRUM:", true},
    };
    for (const Case& c : cases) {
        // F3 changes the termination in the settings, which outlive the run, so each case starts
        // again from 1. Two presses in one script lead back to the first page.
        singleTestSettings.termination = 1;
        run_noise(c.impulse, c.keys);
        const auto runs = shown_runs();
        EXPECT_TRUE(find_run(runs, c.title_word)) << c.keys;
        const bool high = find_run(runs, "NOISE:").has_value() || find_run(runs, "SPECTRUM:").has_value();
        EXPECT_EQ(high, c.highImpedancePage) << c.keys;
    }
}

}  // namespace
