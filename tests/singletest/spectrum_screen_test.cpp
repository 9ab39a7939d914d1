// The spectrum screens: the range table and frame, zoom with the cursor kept on its
// frequency, the unit and ER 10 corrections with their empty points, PEAK and AVG over
// changing sweeps and the counter's wrap, the input modes, the reference trace, SAVE and
// recall in dBm/Hz, and the power key from every state.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "core/results_store.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "singletest/levels.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "singletest/single_test_settings.h"
#include "singletest/spectrum_screen.h"
#include "single_fixture.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Gives an empty string when no run stands at that place, so a test can check for cleared text by
// comparing with "".
std::string text_at_(int x, int y) {
    const auto r = run_at(shown_runs(), x, y);
    return r ? r->text : std::string();
}

// Runs the analyser with the scripted keys and leaves the globals, display planes and text runs
// for the caller to inspect. Unit and zoom are not set here, so a test that switches the unit to
// dBm/Hz puts it back to 0 itself.
HeadlessResult run_analyser(const std::string& keys, std::uint64_t end_ms = 3000, int range = 1,
                            std::int16_t input = input_terminated) {
    return run_with_keys(
        [&] {
            standard_unit();
            singleTestSettings.frequency = 2500;
            singleTestSettings.spectrumRange = static_cast<std::int16_t>(range);
            singleTestSettings.spectrumInput = input;
            runSpectrumScreen(mode_spectrum);
        },
        keys, end_ms);
}

// The frame is two columns wider than the points, one for each edge. Range 3 steps by 10 kHz up to
// the instrument's limit, so 2100 kHz gives 210 points and a 212-column frame; the other ranges
// listed have fixed counts.
TEST(SpectrumTables, PointsAndFrameFollowTheRangeAndTheInstrument) {
    standard_unit();
    hardwareConfig.UpperFrequencyLimit = 2100;
    struct Case {
        int range, points, frame;
        std::int32_t firstHz;
    };
    const Case cases[] = {{0, 199, 201, 200}, {1, 200, 202, 1000}, {2, 200, 202, 2500}, {3, 210, 212, 10000},
                          {4, 191, 193, 200}};
    for (const Case& c : cases) {
        EXPECT_EQ(spectrumPoints(c.range), c.points) << c.range;
        EXPECT_EQ(spectrumFrameWidth(c.range), c.frame) << c.range;
        // A point's frequency is (zoom start + point) times the step, with points counted from 1.
        // Range 4 steps by 20 Hz and starts at 9, so point 1 is (9 + 1) * 20 = 200 Hz.
        const int start = spectrumRanges[c.range].firstZoomStart;
        EXPECT_EQ(spectrumPointHz(c.range, 0, start, 1), c.firstHz) << c.range;
    }
    // The last point of range 4: (9 + 191) * 20 = 4000 Hz.
    EXPECT_EQ(spectrumPointHz(4, 0, 9, 191), 4000);
}

// Each zoom step halves the spacing of the points. The new window is centred on the cursor's
// frequency where the range allows it; otherwise the start is held at the range's end and the
// cursor moves within the window instead.
TEST(SpectrumTables, ZoomKeepsTheCursorOnItsFrequencyWithinTheRange) {
    standard_unit();
    struct Case {
        int range, oldZoom, newZoom, zoomStart, cursor;
        int expectedStart, expectedCursor;
    };
    // First row: start 9 and cursor 10 at 20 Hz are 380 Hz, which is 76 steps of 5 Hz. Centring
    // would need a negative start, so the start is held at 39 and the cursor becomes 76 - 39 = 37.
    // Fourth row: 200 kHz is 800 steps of 250 Hz, the start stops at 800 - 200 = 600 and the
    // cursor stays on point 200.
    const Case cases[] = {
        {4, 0, 2, 9, 10, 39, 37},      // 200 Hz stays the first point
        {0, 0, 2, 1, 10, 7, 37},       // 200 Hz on range 0 too
        {1, 0, 1, 0, 100, 100, 100},   // 100 kHz in the middle
        {1, 0, 2, 0, 200, 600, 200},   // the top stays in the range
        {1, 2, 0, 300, 100, 0, 100},   // back to 1x: 100 kHz again
    };
    for (const Case& c : cases) {
        const ZoomPlace p = spectrumZoomPlace(c.range, c.oldZoom, c.newZoom, c.zoomStart, c.cursor);
        EXPECT_EQ(p.zoomStart, c.expectedStart) << c.range << " " << c.cursor;
        EXPECT_EQ(p.cursor, c.expectedCursor) << c.range << " " << c.cursor;
    }
    EXPECT_EQ(spectrumPointHz(4, 2, 39, 1), 200);
    // The same frequency before and after the zoom: (9 + 10) * 20 and (39 + 37) * 5 are both 380
    // Hz.
    EXPECT_EQ(spectrumPointHz(4, 0, 9, 10), spectrumPointHz(4, 2, 39, 37));
}

// Levels and corrections are in hundredths of a decibel. The correction is ten times the logarithm
// of the bandwidth in hertz: 1000 Hz gives 3000, or 30 dB.
TEST(SpectrumTables, PerHertzLowersByTheBandsCorrectionAndLeavesEmptyPoints) {
    struct Band {
        int range, zoom;
        std::int32_t correction;
    };
    // The bandwidth does not simply follow the point spacing: range 1 at 4x has points 250 Hz
    // apart, but its 2700 is the correction for 500 Hz.
    const Band bands[] = {{0, 0, 2000}, {0, 1, 1700}, {1, 0, 3000}, {1, 2, 2700}, {2, 0, 3400},
                          {2, 1, 3100}, {3, 0, 4000}, {3, 1, 3700}, {4, 0, 1300}, {4, 1, 1000}};
    for (const Band& b : bands)
        EXPECT_EQ(spectrumBandCorrection(spectrumBandwidthHz(b.range, b.zoom)), b.correction) << b.range << b.zoom;
    // A bandwidth without a correction of its own gives 0, which leaves the levels as they are.
    EXPECT_EQ(spectrumBandCorrection(333), 0);

    std::int16_t trace[spectrum_trace_entries];
    for (std::int16_t& v : trace) v = -5000;
    trace[3] = no_reading;
    trace[4] = -17000;  // lands on the empty mark
    // The sign chooses the direction: 1 lowers to dBm/Hz, -1 raises back to dBm. Empty points must
    // be skipped both ways, or they would turn into levels and be plotted.
    spectrumApplyCorrection(trace, 3000, 1);
    EXPECT_EQ(trace[1], -8000);
    EXPECT_EQ(trace[220], -8000);
    EXPECT_EQ(trace[3], no_reading);
    // -17000 - 3000 would equal the empty mark, so the result is moved up by 10 to stay a measured
    // point. Adding 3000 again gives -16990, so this point does not survive the round trip
    // exactly.
    EXPECT_EQ(trace[4], -19990);
    spectrumApplyCorrection(trace, 3000, -1);
    EXPECT_EQ(trace[1], -5000);
    EXPECT_EQ(trace[3], no_reading);
}

// ER 10 adds 1400, or 14 dB, to a measured point: -5000 becomes -3600. Points marked empty keep
// their mark.
TEST(SpectrumTables, Er10RaisesMeasuredPointsOnly) {
    std::int16_t trace[spectrum_trace_entries];
    for (std::int16_t& v : trace) v = no_reading;
    trace[1] = -5000;
    trace[2] = -8000;
    spectrumApplyEr10(trace);
    EXPECT_EQ(trace[1], -3600);
    EXPECT_EQ(trace[2], -6600);
    EXPECT_EQ(trace[3], no_reading);
    EXPECT_EQ(trace[220], no_reading);
}

// Mode 0 shows the latest sweep, 1 the maximum and 2 the mean. For the third point the mean is
// (-7000 - 7000 - 7300) / 3 = -7100.
TEST(SpectrumTables, PeakHoldsTheMaximumAndAverageTheMeanOfTheCountedSweeps) {
    const std::int16_t sweeps[3][3] = {{-5000, -6000, -7000}, {-4000, -6500, -7000}, {-6000, -5500, -7300}};
    struct Case {
        int mode;
        std::int16_t shown[3];
    };
    const Case cases[] = {{0, {-6000, -5500, -7300}}, {1, {-4000, -5500, -7000}}, {2, {-5000, -6000, -7100}}};
    for (const Case& c : cases) {
        // A fresh accumulator for each mode, so that no maximum or sum carries over from the case
        // before.
        SpectrumAccumulator acc;
        spectrumClearAccumulator(acc);
        std::int16_t trace[spectrum_trace_entries];
        for (const auto& sweep : sweeps) {
            // The accumulator writes its result over the trace, so every sweep has to be filled in
            // again. Traces start at index 1, the sweep table at 0.
            for (int k = 0; k < 3; ++k) trace[k + 1] = sweep[k];
            spectrumAccumulate(acc, c.mode, trace, 3);
        }
        for (int k = 0; k < 3; ++k) EXPECT_EQ(trace[k + 1], c.shown[k]) << c.mode << " " << k;
    }
    // The count restarts from the sweep that would overflow it: the mean of that sweep alone.
    SpectrumAccumulator acc;
    spectrumClearAccumulator(acc);
    std::int16_t trace[spectrum_trace_entries];
    trace[1] = -9000;
    spectrumAccumulate(acc, 2, trace, 1);
    acc.counter = spectrum_counter_limit;
    // A sum that would show if it survived the restart: with a count of 1 the mean would be -3001
    // instead of -3000.
    acc.sum[1] = -1;
    trace[1] = -3000;
    spectrumAccumulate(acc, 2, trace, 1);
    EXPECT_EQ(acc.counter, 1);
    EXPECT_EQ(trace[1], -3000);
}

// Ranges 0 and 4 replace ER 10 by the high-impedance input, with impedance index 4 and no
// termination. On range 1 ER 10 stays and sets index 0 with termination, while A20 keeps the
// chosen impedance. The terminated input cannot keep index 4 and falls back to 2.
TEST(SpectrumTables, Er10IsNotOfferedOnTheLowRanges) {
    struct Case {
        int range;
        std::int16_t input, impedance;
        std::int16_t expectedInput, expectedImpedance, termination;
    };
    const Case cases[] = {{0, input_er10, 4, input_high_impedance, 4, 0},
                          {4, input_er10, 2, input_high_impedance, 4, 0},
                          {1, input_er10, 2, input_er10, 0, 1},
                          {1, input_a20, 2, input_a20, 2, 0},
                          {3, input_terminated, 4, input_terminated, 2, 1}};
    standard_unit();
    for (const Case& c : cases) {
        singleTestSettings.spectrumInput = c.input;
        singleTestSettings.impedanceIndex = c.impedance;
        spectrumApplyInput(c.range);
        EXPECT_EQ(singleTestSettings.spectrumInput, c.expectedInput) << c.range;
        EXPECT_EQ(singleTestSettings.impedanceIndex, c.expectedImpedance) << c.range;
        EXPECT_EQ(singleTestSettings.termination, c.termination) << c.range;
    }
    // The older board has no high-impedance input here, so the setting falls back to terminated.
    // The variant stays changed after this test; the later tests call standard_unit() first, which
    // sets it again.
    hardwareConfig.BoardVariant = board_older;
    singleTestSettings.spectrumInput = input_high_impedance;
    spectrumApplyInput(1);
    EXPECT_EQ(singleTestSettings.spectrumInput, input_terminated);
}

TEST(SpectrumAnalyser, ASweepShowsOnTheFrameAndPerHertzLowersItByThirtyDecibels) {
    run_analyser("START WAIT:1500");
    EXPECT_TRUE(shows("SPECTRUM ANALYZER"));
    // The level at the cursor, which starts on point 1.
    EXPECT_EQ(text_at_(247, 146), "-50.0");
    EXPECT_EQ(dsp_cmd.average, 5);
    EXPECT_EQ(dsp_cmd.filter, 1);
    const int overlay = layer_plane(layer_overlay);
    // Point k is drawn in column 25 + k, so this is point 50. Row 102 stands for -50 dB and row
    // 147 for -80 dB, 1.5 rows to the decibel.
    EXPECT_TRUE(plane_pixel(overlay, 25 + 50, 102));
    // The cursor is in a plane of its own.
    EXPECT_TRUE(plane_pixel(layer_plane(layer_inverse), 26, 100));
    EXPECT_FALSE(plane_pixel(overlay, 26, 100));

    run_analyser("START WAIT:300 F3 WAIT:1500");
    EXPECT_EQ(singleTestSettings.spectrumUnit, 2);
    EXPECT_EQ(text_at_(247, 146), "-80.0");
    // The array holds the corrected levels while dBm/Hz is shown: -5000 - 3000 on range 1 at 1x.
    EXPECT_EQ(resultArray[1], -8000);
    EXPECT_TRUE(plane_pixel(overlay, 25 + 50, 147));
    singleTestSettings.spectrumUnit = 0;
}

// Range 1 has 200 points, so entries 201 to 220 are empty. They must keep the mark, and not become
// the mark plus 14 dB.
TEST(SpectrumAnalyser, Er10LeavesTheEmptyPointsUnplotted) {
    run_analyser("START WAIT:1500", 3000, 1, input_er10);
    EXPECT_EQ(resultArray[1], -3600);
    EXPECT_EQ(resultArray[200], -3600);
    EXPECT_EQ(resultArray[201], no_reading);
    EXPECT_EQ(resultArray[220], no_reading);
    EXPECT_EQ(text_at_(247, 146), "-36.0");
}

// Two steps up lead to 4x. The cursor is on point 1, 200 Hz, so the window is held at the bottom
// of the range: (39 + 1) * 5 = 200 Hz.
TEST(SpectrumAnalyser, ZoomFromTheKeysKeepsTheCursorFrequency) {
    run_analyser("START WAIT:300 F6 UP UP ENTER WAIT:1500", 4000, 4);
    EXPECT_EQ(singleTestSettings.spectrumZoom, 2);
    EXPECT_EQ(singleTestSettings.zoomStart, 39);
    EXPECT_EQ(text_at_(286, 212), "4x");
    EXPECT_EQ(dsp_cmd.filter, 0);
    EXPECT_EQ(dsp_cmd.average, 3);
}

// Saves the screen's trace through the save dialog into slot 0.
void save_spectrum(std::int16_t unit) {
    // Only unit 2 presses F3; any other value saves in dBm. F1 saves here because a sweep has been
    // measured; on a screen not yet started it picks a reference. The two ENTERs take the slot and
    // the name.
    run_with_keys(
        [&] {
            standard_unit();
            singleTestSettings.frequency = 2500;
            singleTestSettings.spectrumRange = 1;
            singleTestSettings.spectrumUnit = 0;  // F3 turns it to dBm/Hz while running
            runSpectrumScreen(mode_spectrum);
        },
        std::string(unit == 2 ? "START WAIT:300 F3 " : "START ") + "WAIT:1500 F1 WAIT:300 ENTER ENTER WAIT:1500", 2000);
}

// The record keeps dBm levels together with the unit, and recall applies the correction again.
// Storing the corrected levels would lower them twice, to -11000.
TEST(SpectrumAnalyser, APerHertzSpectrumIsStoredInDbmAndComesBackTheSame) {
    save_spectrum(2);
    ASSERT_EQ(storeUsed(store_single), 1);
    EXPECT_EQ(storeType(store_single, 0), 24);
    ASSERT_TRUE(loadResult(store_single, 0));
    EXPECT_EQ(singleWorkRecord().data[1], -5000);
    EXPECT_EQ(singleWorkRecord().unit, 2);
    // Clears the trace and the unit left by the save, so that the -8000 and the dBm/Hz display
    // must come from the record.
    resultArray.fill(0);
    singleTestSettings.spectrumUnit = 0;
    recall_first_single("WAIT:300 START F3 F5 WAIT:300", 500, [] { standard_unit(); });
    EXPECT_TRUE(shows("SPECTRUM ANALYZER"));
    EXPECT_EQ(resultArray[1], -8000);
    EXPECT_EQ(text_at_(247, 146), "-80.0");
    EXPECT_EQ(dsp_cmd.cmd, 0x7777);
    singleTestSettings.spectrumUnit = 0;
}

// The noise spectrum has its own entry type, 26 against the analyser's 24, and recall has to open
// the matching screen.
TEST(NoiseSpectrum, ASavedNoiseSpectrumComesBackOnItsScreen) {
    run_with_keys(
        [&] {
            standard_unit();
            singleTestSettings.frequency = 2500;
            singleTestSettings.termination = 0;
            runSpectrumScreen(mode_noise_spectrum);
        },
        "START WAIT:1500 F1 WAIT:300 ENTER ENTER WAIT:1500", 2000);
    ASSERT_EQ(storeUsed(store_single), 1);
    EXPECT_EQ(storeType(store_single, 0), 26);
    resultArray.fill(0);
    recall_first_single("WAIT:300 START F6 WAIT:300", 500, [] { standard_unit(); });
    EXPECT_TRUE(shows("NOISE SPECTRUM"));
    EXPECT_TRUE(shows("HIGH IMP."));
    EXPECT_EQ(text_at_(247, 146), "-50.0");
    EXPECT_FALSE(shows("WIDEB."));
}

// The reference is dotted by plotting odd points only, which tells it from a measured trace; its
// level has its own row, ten below the live one. The ZOOM label goes while a reference is shown.
TEST(SpectrumAnalyser, RefTakesAStoredAnalyserTraceAsTheDottedReference) {
    save_spectrum(0);
    ASSERT_EQ(storeUsed(store_single), 1);
    run_analyser("F1 WAIT:300 ENTER WAIT:500");
    EXPECT_EQ(singleTestSettings.referenceShown, 1);
    const int overlay = layer_plane(layer_overlay);
    EXPECT_TRUE(plane_pixel(overlay, 25 + 51, 102));   // odd points only
    EXPECT_FALSE(plane_pixel(overlay, 25 + 50, 102));
    EXPECT_EQ(text_at_(247, 156), "-50.0");
    EXPECT_FALSE(shows("ZOOM"));
}

// The only stored entry is a single-frequency reading, which has no trace to compare with.
// Choosing it must leave the screen usable, with REF and ZOOM offered again.
TEST(SpectrumAnalyser, RefWithAnotherTypeRestartsWithoutAReference) {
    call_with_keys(
        [&] {
            screen_start();
            standard_unit();
            singleTestSettings.frequency = 2500;
            singleTestMode = mode_receive;
            resultArray[0] = -1000;
            saveSingleTest();
        },
        "ENTER ENTER", 5000, 100);
    ASSERT_EQ(storeUsed(store_single), 1);
    run_analyser("F1 WAIT:300 ENTER WAIT:500");
    EXPECT_EQ(singleTestSettings.referenceShown, 0);
    EXPECT_TRUE(shows("SPECTRUM ANALYZER"));
    EXPECT_TRUE(shows("REF"));
    EXPECT_TRUE(shows("ZOOM"));
}

// POWER is pressed when idle, while measuring and inside the lists, choosers and help. Each time
// the screen must return with the measuring lamp off and both supply bits cleared, whatever was
// open.
TEST(SpectrumAnalyser, PowerKeyUnwindsFromEveryState) {
    const char* scripts[] = {"",          "START WAIT:800",   "F1",         "F1 WAIT:300 DOWN", "F3",
                             "F4",        "F5",               "F5 UP",      "START F3 WAIT:500", "START F4",
                             "START F6",  "START F6 UP",      "START WAIT:800 F2", "START WAIT:800 F2 F6",
                             "HELP WAIT:300"};
    for (const char* keys : scripts) {
        const HeadlessResult r = run_analyser(std::string(keys) + " WAIT:100 POWER", 6000);
        EXPECT_TRUE(r.returned) << keys;
        EXPECT_EQ(lamp_port_image & lamp_meas, 0) << keys;
        EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << keys;
    }
}

TEST(SpectrumAnalyser, HelpExplainsTheInputAsItIsSet) {
    struct Case {
        std::int16_t input;
        bool highImpedancePage;  // its title: "SPECTRUM ANALYZER: HIGH IMPEDANCE", a word a run
    };
    const Case cases[] = {{input_terminated, false}, {input_high_impedance, true}, {input_er10, false}};  // the probe terminates the input
    for (const Case& c : cases) {
        run_analyser("HELP WAIT:300", 3000, 1, c.input);
        const auto runs = shown_runs();
        // Each word is a run of its own, so the colon alone tells the titles apart. The two checks
        // together demand exactly one of them.
        EXPECT_TRUE(find_run(runs, "ANALYZER:").has_value() == c.highImpedancePage) << c.input;
        EXPECT_TRUE(find_run(runs, "ANALYZER").has_value() == !c.highImpedancePage) << c.input;
    }
}

TEST(SpectrumAnalyser, TheRangeChooserShowsTheFrameOfTheRangeItOffers) {
    struct Case {
        int range;
        const char* keys;
        int right_edge;  // the frame's last column while choosing
        int unit_x;      // "kHz" clear of the last frequency
    };
    // The right edge is 25 + frame width - 1. At 2200 kHz range 3 has 220 points and a 222-column
    // frame. UP three times from range 1 reaches range 4 with 193 columns, and DOWN reaches range
    // 0 with 201.
    const Case cases[] = {{3, "F5 WAIT:200", 25 + 222 - 1, 250},        {3, "F5 DOWN WAIT:200", 25 + 202 - 1, 247},
                          {3, "F5 DOWN UP WAIT:200", 25 + 222 - 1, 250}, {1, "F5 UP UP UP WAIT:200", 25 + 193 - 1, 247},
                          {1, "F5 DOWN WAIT:200", 25 + 201 - 1, 247}};
    for (const Case& c : cases) {
        run_analyser(std::string("START WAIT:1500 ") + c.keys, 3000, c.range);
        // Exactly one column may be lit in this row, so an edge left over from a range shown
        // earlier fails as well as a missing one.
        for (int x = 25 + 190; x <= 25 + 230; ++x)
            EXPECT_EQ(plane_pixel(0, x, 100), x == c.right_edge) << c.keys << " x " << x;
        EXPECT_FALSE(plane_pixel(layer_plane(layer_overlay), 25 + 50, 102)) << c.keys;  // the old range's trace
        EXPECT_EQ(text_at_(c.unit_x, 212), "kHz") << c.keys;
        EXPECT_EQ(text_at_(247, 146), "") << c.keys;  // nor its levels
        EXPECT_EQ(text_at_(247, 190), "") << c.keys;
        // The strip between the unit and the zoom text at 286 must be blank, with nothing left of
        // the axis texts of a wider range.
        for (int x = c.unit_x + 20; x < 286; ++x) EXPECT_FALSE(plane_pixel(0, x, 216)) << c.keys << " x " << x;
    }
}

}  // namespace
