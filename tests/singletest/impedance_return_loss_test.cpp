// RETURN LOSS and IMPEDANCE: the impedance reading, scale and marker by frequency, what the
// screens send, the return-loss ranges, the impedance sweep's demonstration line and the
// power key from each screen.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "singletest/measurement_cycle.h"
#include "singletest/reading_display.h"
#include "singletest/single_modes.h"
#include "singletest/single_test_settings.h"
#include "singletest/sweep_screen.h"
#include "single_fixture.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The frequency counts in 0.1 kHz when hz is 0 and in hertz when hz is 1: 2500 means 250 kHz in
// the first case and 2.5 kHz in the second. The settings are written inside the call, after
// screen_start and standard_unit, so the measuring cycle begins with exactly these values.
HeadlessResult single(const SingleFrequencyScreen& screen, std::int16_t frequency, std::int16_t hz,
                      const std::string& keys, std::uint64_t end_after_ms = 1500) {
    return call_with_keys(
        [&] {
            screen_start();
            standard_unit();
            singleTestSettings.frequency = frequency;
            singleTestSettings.hzResolution = hz;
            runMeasurementCycle(screen);
        },
        keys, end_after_ms, 100);
}

// Runs a sweep screen from the range given.
void sweep(std::uint8_t mode, std::int16_t range, const std::string& keys, std::uint64_t end_after_ms) {
    call_with_keys(
        [&] {
            screen_start();
            standard_unit();
            // The range is only a starting value: the sweep screen may replace it, as the
            // return-loss sweep does with a stored 9.
            singleTestSettings.sweepRange = range;
            runSweepScreen(mode);
        },
        keys, end_after_ms, 100);
}

TEST(ImpedanceScreen, ReadingsFromTheProcessorTakeTheScaleOfTheirFrequency) {
    struct Case {
        std::int16_t frequency, hz;
        std::int32_t level;  // the processor's answer, 0.1 ohm
        const char* shown;
        int marker_x;
    };
    // 2000 ohm at 5 kHz and at 2.5 kHz in hertz resolution overrun the 1600-ohm scale; 500 ohm
    // at 50 kHz overruns the 400-ohm one; 800 ohm sits mid-scale at 8 ohm a pixel.
    const Case cases[] = {{50, 0, 20000, ">1600", 57},
                          {2500, 1, 20000, ">1600", 57},
                          {500, 0, 5000, ">400", 57},
                          {50, 0, 8000, "800", 157}};
    for (const Case& c : cases) {
        // The fixed answer stays in force until it is released, so the release must follow the
        // run; otherwise later tests would read this level instead of the demonstration value.
        dsp_sim_fix_level(c.level);
        single(impedanceScreen, c.frequency, c.hz, "START WAIT:300");
        dsp_sim_release_level();
        EXPECT_TRUE(shows(c.shown)) << c.frequency << " " << c.level;
        // Each column of the bar is looked at, so a second marker or one a pixel off fails as
        // well. For 8000 the marker lies at 257 - 800 / 8 = 157.
        for (int x = 57; x <= 257; ++x)
            EXPECT_EQ(plane_pixel(0, x, 78), x == c.marker_x) << c.frequency << " " << c.level << " x " << x;
    }
}

TEST(ImpedanceReading, OverrangeShowsTheScaleTopAndPutsTheMarkerAtTheLeftEnd) {
    struct Case {
        std::int32_t reading;  // 0.1 ohm
        bool low;
        const char* text;
        int markerX;
    };
    // Zero is at the right end, x = 257, and the scale top at the left end, x = 57, 200 pixels
    // away. That makes 8 ohm a pixel on the low scale and 2 on the other: 200 ohm gives 257 - 100
    // = 157. A reading exactly at the top is still shown as a number, without the ">" sign. A
    // negative reading keeps its text, but its marker goes to the left end too.
    const Case cases[] = {
        {20000, true, ">1600", 57}, {5000, false, ">400", 57}, {0, true, "0", 257},     {0, false, "0", 257},
        {8000, true, "800", 157},   {2000, false, "200", 157}, {16000, true, "1600", 57}, {4000, false, "400", 57},
        {-100, true, "-10", 57},
    };
    for (const Case& c : cases) {
        char text[reading_text_size];
        formatImpedanceReading(c.reading, c.low, text);
        EXPECT_STREQ(text, c.text) << c.reading;
        EXPECT_EQ(impedanceMarkerX(c.reading, c.low), c.markerX) << c.reading << " " << c.low;
    }
}

TEST(ImpedanceScreen, TheScaleFollowsTheFrequencyAndTheDemonstrationReadsZero) {
    struct Case {
        std::int16_t frequency, hz;
        const char* top;
    };
    // 5 kHz and 2.5 kHz in hertz resolution are low: the 1600-ohm scale; 50 kHz is not.
    const Case cases[] = {{50, 0, "1600"}, {2500, 1, "1600"}, {500, 0, "400"}};
    for (const Case& c : cases) {
        // No level is fixed here, so the reading is the simulation's own demonstration value.
        single(impedanceScreen, c.frequency, c.hz, "START WAIT:300");
        EXPECT_TRUE(shows("IMPEDANCE"));
        EXPECT_TRUE(shows(c.top)) << c.frequency;
        EXPECT_TRUE(shows("0")) << c.frequency;
        EXPECT_TRUE(shows("Ohm")) << c.frequency;
        EXPECT_FALSE(shows("Z")) << c.frequency;
        EXPECT_FALSE(shows("Z:")) << c.frequency;
        // A reading of zero puts the marker at the right end of the bar; it is ten rows high, 73
        // to 82.
        for (int y = 73; y < 83; ++y) EXPECT_TRUE(plane_pixel(0, 257, y)) << y;
        EXPECT_EQ(dsp_cmd.circuit, 10);
        EXPECT_EQ(dsp_cmd.impedance, 4);
        EXPECT_EQ(dsp_cmd.txlevel, -600);
        EXPECT_EQ(dsp_cmd.termination, 1);
    }
}

TEST(ReturnLossScreen, MeasuresAgainstTheReferenceAndReadsZeroDb) {
    single(returnLossScreen, 2500, 0, "START WAIT:300");
    EXPECT_TRUE(shows("RETURN LOSS (REFL)"));
    EXPECT_TRUE(shows("0.0"));
    EXPECT_TRUE(shows("dB"));
    // Return loss is measured against a reference impedance, so Z is on this screen, while the
    // impedance screen must not show it.
    EXPECT_TRUE(shows("Z"));
    EXPECT_EQ(dsp_cmd.circuit, 8);
    EXPECT_EQ(dsp_cmd.txlevel, -600);
    EXPECT_EQ(dsp_cmd.termination, 1);
    EXPECT_EQ(dsp_cmd.cmd, 0x0B05);  // 250 kHz
}

TEST(ReturnLossSweep, TheRangeListSkipsNineAndAStoredNineBecomesSeven) {
    // The step depends on the mode: from 6 upwards the return-loss sweep goes to 7, but the loss
    // sweep goes to 9.
    EXPECT_EQ(nextSweepRange(6, true, mode_return_loss_sweep), 7);
    EXPECT_EQ(nextSweepRange(7, false, mode_return_loss_sweep), 6);
    EXPECT_EQ(nextSweepRange(6, true, mode_loss_sweep), 9);
    // A 9 can still be in the settings, since the loss sweep offers it. The screen must write 7
    // back to the settings, not merely draw another range.
    sweep(mode_return_loss_sweep, 9, "WAIT:200", 800);
    EXPECT_EQ(singleTestSettings.sweepRange, 7);
    EXPECT_TRUE(shows("REFL:"));
}

// The side panel's impedance value.
std::string impedance_panel() {
    // When nothing is drawn at that position the result is an empty string, so a comparison fails
    // with a readable message instead of dereferencing an empty optional.
    const auto value = run_at(shown_runs(), 256, 84);
    return value ? value->text : "";
}

TEST(ImpedanceSweep, TheDemonstrationLineFallsFrom450OhmByFourAndAHalfAPoint) {
    const auto run = [](const std::string& keys) { sweep(mode_impedance_sweep, 0, keys, 1000); };
    // The first START begins the sweep and the second stops it, after which the arrow keys move
    // the cursor over the points.
    run("START WAIT:3000 START LEFT WAIT:200");
    EXPECT_TRUE(shows("Ohm"));
    EXPECT_FALSE(shows("Z"));
    EXPECT_TRUE(shows("1600"));
    // Entry n holds point n in 0.1 ohm and falls by 45 a point: entry 11 is 4500 - 45 x 10 = 4050,
    // and entry 50 is 2295, or 229.5 ohm.
    EXPECT_EQ(resultArray[1], 4500);
    EXPECT_EQ(resultArray[11], 4050);
    EXPECT_EQ(resultArray[50], 4500 - 45 * 49);
    // Point 1 (0.2 kHz) at y = 160 - 0.075 x 450.
    EXPECT_TRUE(plane_pixel(2, 30, 126));
    std::string to_point_1 = "START WAIT:3000 START ";
    // Where the stopped sweep leaves the cursor is not fixed, so there are more LEFT presses than
    // the 50 points; the cursor stays on point 1 once it is there.
    for (int i = 0; i < 60; ++i) to_point_1 += "LEFT ";
    run(to_point_1 + "WAIT:200");
    EXPECT_EQ(impedance_panel(), "450");
    EXPECT_TRUE(shows("0.2"));
    std::string to_point_11 = to_point_1;
    // Ten steps of 0.2 kHz from 0.2 kHz reach 2.2 kHz, and ten steps of 4.5 ohm bring 450 down to
    // 405.
    for (int i = 0; i < 10; ++i) to_point_11 += "RIGHT ";
    run(to_point_11 + "WAIT:200");
    EXPECT_EQ(impedance_panel(), "405");
    EXPECT_TRUE(shows("2.2"));
}

TEST(ImpedanceAndReturnLoss, ThePowerKeyUnwindsFromEveryScreen) {
    const char* scripts[] = {"", "START", "F5", "F4", "F6", "F6 START", "F6 F5", "F6 F4", "F6 START WAIT:2000 F2"};
    for (const SingleFrequencyScreen* screen : {&returnLossScreen, &impedanceScreen}) {
        for (const char* keys : scripts) {
            // Both screens get the same scripts, each with POWER as its last key. The call must
            // return on its own, however deep the script went, with the measuring lamp and both
            // supplies off.
            const HeadlessResult r = single(*screen, 2500, 0, std::string(keys) + " POWER", 8000);
            EXPECT_TRUE(r.returned) << keys;
            EXPECT_EQ(lamp_port_image & lamp_meas, 0) << keys;
            EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << keys;
        }
    }
}

}  // namespace
