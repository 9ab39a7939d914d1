// The single-frequency screens on the measuring cycle: RECEIVING from the menu, the
// impedance that follows the frequency, the low-frequency impedance message, the readings'
// texts and the power key from every screen and editor.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "core/service_flags.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "singletest/measurement_cycle.h"
#include "singletest/measurement_setup.h"
#include "singletest/reading_display.h"
#include "singletest/single_test_settings.h"
#include "single_fixture.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Goes through the menus from power-on, so the screen is reached with blank settings just as a
// user would reach it. The final wait gives it time to be drawn.
const std::string receiving = power_on + "ENTER DOWN ENTER WAIT:300 ";

// The result is empty when no text begins at that position; the first test therefore asserts it
// before reading the text.
std::optional<ShownRun> shown_at(int x, int y) { return run_at(shown_runs(), x, y); }

TEST(ReceivingScreen, BlankSettingsShow100OhmAt250KilohertzAndReadZeroDbmAfterStart) {
    run_script(receiving);
    ASSERT_TRUE(shows("RECEIVING"));
    ASSERT_TRUE(shown_at(170, 141));
    EXPECT_EQ(shown_at(170, 141)->text, "100");
    ASSERT_TRUE(shown_at(165, 155));
    EXPECT_EQ(shown_at(165, 155)->text, "  250");  // five wide: the digits end where the entry field does
    EXPECT_TRUE(shows("PRESS START"));
    EXPECT_FALSE(shows("dBm"));

    // A new run from power-on rather than a continuation, so the keys up to the screen are needed
    // again.
    run_script(receiving + "START WAIT:300");
    EXPECT_TRUE(shows("0.0"));
    EXPECT_TRUE(shows("dBm"));
    EXPECT_TRUE(shows("SAVE"));
    EXPECT_FALSE(shows("PRESS START"));
    // 0 dBm lies at x = 267. The column beside it must be empty, since the reading is marked by a
    // single line and not by a filled bar.
    for (int y = 73; y < 83; ++y) EXPECT_TRUE(plane_pixel(0, 267, y)) << y;
    EXPECT_FALSE(plane_pixel(0, 266, 78));
}

// The defaults are 250 kHz (in 0.1 kHz), impedance index 0, which is 100 ohm, and a unit whose
// last impedance is 600 ohm. A test names only what it needs: {50, 2} is 5 kHz with 135 ohm
// chosen.
struct Start {
    std::int16_t frequency = 2500;
    std::int16_t impedance = 0;
    std::int8_t last_impedance = 4;
};

// Runs a screen from its row with the settings given (the run starts from the power-on
// state), keys from 100 ms on.
void run_screen(const SingleFrequencyScreen& screen, const Start& start, const std::string& keys,
                std::uint64_t end_ms = 2000) {
    // The settings are written in the call itself, after the return to the power-on state, which
    // would otherwise replace them.
    run_with_keys(
        [&] {
            singleTestSettings.frequency = start.frequency;
            singleTestSettings.hzResolution = 0;
            singleTestSettings.impedanceIndex = start.impedance;
            standard_unit(start.last_impedance);
            runMeasurementCycle(screen);
        },
        keys, end_ms);
}

TEST(ReceivingScreen, TheImpedanceFollowsTheFrequencyAcrossTenKilohertz) {
    // 135 ohm is not available at 5 kHz, so the screen changes the index to 4, 600 ohm, before any
    // key is pressed.
    run_screen(receivingScreen, {50, 2}, "");
    EXPECT_EQ(singleTestSettings.impedanceIndex, 4);
    EXPECT_EQ(shown_at(170, 141)->text, "600");

    // Typing 12 kHz crosses the limit upwards. The index returns to 2 and not to a default, so the
    // choice made before the forced 600 ohm has to be remembered.
    run_screen(receivingScreen, {50, 2}, "F5 1 2 ENTER");
    EXPECT_EQ(singleTestSettings.frequency, 120);
    EXPECT_EQ(singleTestSettings.impedanceIndex, 2);
    EXPECT_EQ(shown_at(170, 141)->text, "135");
}

TEST(ReceivingScreen, ImpedanceKeyBelowTenKilohertzWithOnly600OhmShowsTheMessageFourSeconds) {
    // An end time of 0 stops the run as soon as the script is done, so the two waits, 2 s and 4.5
    // s, look at the screen on either side of the message's four seconds.
    run_screen(receivingScreen, {50, 4}, "F4 WAIT:2000", 0);
    EXPECT_TRUE(shows("OTHER IMPEDANCES ONLY OVER 10kHz"));
    run_screen(receivingScreen, {50, 4}, "F4 WAIT:4500", 0);
    EXPECT_FALSE(shows("OTHER IMPEDANCES ONLY OVER 10kHz"));
    EXPECT_EQ(singleTestSettings.impedanceIndex, 4);
}

TEST(ReceivingScreen, ReadingsBeyondTheScaleFromTheProcessorShowTheirLimitsAndPinTheMarker) {
    struct Case {
        std::int32_t level;
        const char* text;
        int marker_x;
    };
    // +7 dBm is past the overload level of 6 dBm; -95 dBm is below the lowest shown, -92.
    const Case cases[] = {{700, ">6", 284}, {-9500, "<-92", 37}, {-4550, "-45.5", 154}};
    // The marker is at 267 + level / 40, cut towards zero: -4550 gives 267 - 113 = 154. Levels
    // below the scale stay on its left end, 37.
    for (const Case& c : cases) {
        run_with_keys(
            [&] {
                standard_unit(4);
                dsp_sim_fix_level(c.level);
                runMeasurementCycle(receivingScreen);
            },
            "START WAIT:300", 300);
        dsp_sim_release_level();
        EXPECT_TRUE(shows(c.text)) << c.level;
        // Only the text and the marker are limited; the stored result keeps the level as it was
        // received.
        EXPECT_EQ(resultArray[0], c.level);
        for (int x = 37; x <= 283; ++x)
            EXPECT_EQ(plane_pixel(0, x, 78), x == c.marker_x) << c.level << " x " << x;
    }
}

TEST(ReceivingScreen, HelpExplainsTheInputAsItIsSet) {
    struct Case {
        const char* keys;
        bool highImpedancePage;  // its title: "RECEIVING: HIGH IMPEDANCE", a word a run
    };
    // F3 switches between the terminated and the high-impedance input, so pressing it twice must
    // lead back to the first help page.
    const Case cases[] = {{"HELP WAIT:300", false}, {"F3 HELP WAIT:300", true}, {"F3 F3 HELP WAIT:300", false}};
    for (const Case& c : cases) {
        // The termination is not among the settings run_screen writes, so each case sets its own
        // starting point for the F3 presses.
        singleTestSettings.termination = 1;
        run_screen(receivingScreen, {}, c.keys);
        const auto runs = shown_runs();
        // A run is compared as a whole, so the title with the colon does not also count as
        // "RECEIVING"; exactly one of the two must be found.
        EXPECT_EQ(find_run(runs, "RECEIVING:").has_value(), c.highImpedancePage) << c.keys;
        EXPECT_EQ(find_run(runs, "RECEIVING").has_value(), !c.highImpedancePage) << c.keys;
    }
}

TEST(ReadingTexts, LevelsAndLossesAtAndBeyondTheirLimits) {
    struct Case {
        std::int32_t reading;
        bool loss;
        std::int32_t limit;
        bool raw;
        const char* text;
        int marker_x;  // on the receiver's bar, or the loss bar
    };
    // At the overload level itself the text is already ">6", while 599 still rounds to 6.0. At the
    // lower end -9200 is shown as a number, and only readings below it get the "<". Losses are
    // stored as negative levels and shown without the sign: -1234 reads 12.3, with its marker at
    // 257 - 30 = 227. Raw display gives two decimals and no limit signs, but the marker still
    // stays on the bar.
    const Case cases[] = {
        {700, false, -9200, false, ">6", 284},
        {600, false, -9200, false, ">6", 282},
        {599, false, -9200, false, "6.0", 281},
        {-9500, false, -9200, false, "<-92", 37},
        {-9200, false, -9200, false, "-92.0", 37},
        {-9500, false, -9200, true, "-95.00", 37},
        {-1234, true, -8200, false, "12.3", 227},
        {-8300, true, -8200, false, ">82", 52},
        {-6300, true, -6200, false, ">62", 52},
        {-8300, true, -8200, true, "83.00", 52},
    };
    // The upper limit comes from the configuration and not from an argument: 600 is what makes the
    // texts say ">6".
    hardwareConfig.OverloadLevel = 600;
    for (const Case& c : cases) {
        RawDisplayService = c.raw;
        char text[reading_text_size];
        if (c.loss) formatLossReading(c.reading, c.limit, text);
        else formatLevelReading(c.reading, text);
        EXPECT_STREQ(text, c.text) << c.reading;
        // The loss bar's left end stands for the limit of the case, so a loss beyond it gives x =
        // 52 with either limit.
        const BarMeter bar = c.loss ? BarMeter{2, 52, 257, c.limit, 0} : receivingScreen.bar;
        EXPECT_EQ(barMarkerX(bar, c.reading), c.marker_x) << c.reading;
    }
    // The flag is global, so it is put back before other tests format readings.
    RawDisplayService = false;
}

TEST(GeneratorLevel, DbModeAdds100OhmCorrection) {
    run_with_keys(
        [] {
            singleTestSettings.levelUnit = 1;
            singleTestSettings.impedanceIndex = 0;
            singleTestSettings.txLevel = 0;
            singleTestMode = mode_transmit;
            prepareMeasurement();
        },
        "");
    // A level of 0 dB at 100 ohm needs 10 x log10(600 / 100) = 7.78 dB more than the 600-ohm
    // reference, which is 778 in 0.01 dB.
    EXPECT_EQ(dsp_cmd.txlevel, 778);
    EXPECT_EQ(dsp_cmd.circuit, 2);
    EXPECT_EQ(dsp_cmd.termination, 1);
    // Put back because the level unit is a shared setting that would shift the level sent in later
    // tests.
    singleTestSettings.levelUnit = 0;
}

TEST(SingleFrequencyScreens, PowerKeyUnwindsFromEveryScreenAndEditor) {
    const SingleFrequencyScreen* screens[] = {&receivingScreen, &insertionLossScreen, &nextScreen, &balanceScreen};
    // The scripts stop in different places: before and during a measurement, in the save dialogue,
    // in the frequency editor untouched, stepped or with a digit half typed, at the impedance key
    // and on the help page.
    const char* scripts[] = {"",   "START WAIT:200", "START WAIT:200 F1 WAIT:300", "F5",           "F5 UP",
                             "F5 4", "F4",          "START F4",                   "F3", "HELP WAIT:300"};
    for (const SingleFrequencyScreen* s : screens) {
        for (const char* keys : scripts) {
            // POWER has to bring the call back through all open levels, and the lamp and both
            // supplies must be off afterwards, whichever level was on top when the key came.
            const HeadlessResult r = call_with_keys(
                [&] {
                    screen_start();
                    standard_unit(4);
                    runMeasurementCycle(*s);
                },
                std::string(keys) + " POWER", 5000, 100);
            // The mode is converted to int so that a failure prints it as a number.
            EXPECT_TRUE(r.returned) << int{s->mode} << " " << keys;
            EXPECT_EQ(lamp_port_image & lamp_meas, 0) << int{s->mode} << " " << keys;
            EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << int{s->mode} << " " << keys;
        }
    }
}

}  // namespace
