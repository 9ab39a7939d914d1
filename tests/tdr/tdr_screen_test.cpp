// The reflectometer screen: the menu's items and the entry codes, the trace and the marks
// drawn, the cursor and the window, the settings with their rules, the velocity screen and
// the calculation by known distance, the power key from every state.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "cables/cable_data.h"
#include "core/hardware_config.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/keypad.h"
#include "singletest/single_test_settings.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"
#include "tdr/tdr_draw.h"
#include "tdr/tdr_measure.h"
#include "tdr/tdr_screen.h"
#include "tdr/tdr_state.h"

namespace {

// The screen's settings before it opens: 1 km, 500 ns, gain 4, zoom 4, and a current cable
// without a velocity unless one is given.
void settings(double pvf = 0.65, float cable_pvf = 0.0f) {
    tdrSettings = TdrSettings{3, 4, 4, 4, pvf, trace_l1, 0};
    bridgeData.velocityMode = velocity_pvf;
    bridgeData.currentCable.hasVelocity = cable_pvf > 0 ? 1 : 0;
    bridgeData.currentCable.pvf = cable_pvf;
}

// Opens an entry after the setup; with no ESC in the keys the screen is still open at the end.
HeadlessResult open(int entry, const std::string& keys, const std::function<void()>& setup = [] { settings(); }) {
    return call_with_keys(
        [&] {
            screen_start();
            hardwareConfig.BoardVariant = board_standard;
            setup();
            tdr_open(entry);
        },
        keys, 1500, 100);
}

TEST(TdrScreen, EachMenuItemOpensItsTraceModeOnItsLine) {
    struct Case {
        int downs;
        const char* title;
        std::uint8_t mode;
        std::int32_t circuit;
    };
    const Case cases[] = {
        {0, "L1", trace_l1, 13},           {1, "L2", trace_l2, 14},          {2, "L1 LT", trace_l1_envelope, 13},
        {3, "L2 LT", trace_l2_envelope, 14}, {4, "L1 & L2", trace_both, 13}, {5, "XTALK", trace_xtalk, 15},
        {6, "L1 & M", trace_memory, 13},   {7, "L1 - M", trace_difference, 13},
    };
    for (const Case& c : cases) {
        run_script(power_on + "DOWN ENTER " + repeat_keys("DOWN", c.downs) + "ENTER WAIT:500");
        const auto title = run_at(shown_runs(), 50, 7);
        ASSERT_TRUE(title.has_value()) << c.title;
        EXPECT_EQ(title->text.substr(0, std::string(c.title).size()), c.title);
        EXPECT_EQ(tdrSettings.traceMode, c.mode) << c.title;
        EXPECT_EQ(dsp_cmd.cmd, dsp_cmd_reflectometer) << c.title;
        // L1 & L2 alternates the lines; the other modes keep theirs.
        if (c.mode != trace_both) {
            EXPECT_EQ(dsp_cmd.circuit, c.circuit) << c.title;
        }
        EXPECT_TRUE(shows("GAIN")) << c.title;
    }
}

TEST(TdrScreen, BothLinesAlternateAndTheEnvelopesHoldEveryTrace) {
    call_with_keys([] {
        settings();
        tdrSettings.traceMode = trace_both;
        tdrView = TdrView{};
        tdrResetTraces();
        tdrStartMeasurement();
        EXPECT_EQ(dsp_cmd.circuit, 13);
        ASSERT_TRUE(dsp_result());
        EXPECT_FALSE(tdrTakeResult());  // the other line still to come
        tdrStartMeasurement();
        EXPECT_EQ(dsp_cmd.circuit, 14);
        ASSERT_TRUE(dsp_result());
        EXPECT_TRUE(tdrTakeResult());
        EXPECT_EQ(tdrView.second[555], tdrClampSample(reflectometer_trace[555]));
        tdrStartMeasurement();
        EXPECT_EQ(dsp_cmd.circuit, 13);
        // The envelopes start empty and hold the minimum and maximum of every trace since.
        tdrSettings.traceMode = trace_l1_envelope;
        tdrResetTraces();
        tdrView.envelopeMax[700] = 1999;
        tdrStartMeasurement();
        ASSERT_TRUE(dsp_result());
        EXPECT_TRUE(tdrTakeResult());
        EXPECT_EQ(tdrView.envelopeMin[555], tdrClampSample(reflectometer_trace[555]));
        EXPECT_EQ(tdrView.envelopeMax[555], tdrClampSample(reflectometer_trace[555]));
        EXPECT_EQ(tdrView.envelopeMax[700], 1999);
    });
}

TEST(TdrScreen, TheCommandBlockComesFromTheSettings) {
    open(1, "WAIT:200", [] { settings(0.667); });
    EXPECT_EQ(dsp_cmd.time, 9995);
    EXPECT_EQ(dsp_cmd.pulse, 4);
    EXPECT_EQ(dsp_cmd.gain, 4);
    EXPECT_EQ(dsp_cmd.average, 4);
    EXPECT_EQ(dsp_cmd.termination, 1);
    EXPECT_EQ(dsp_cmd.impedance, 1);
    EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), supply_transmitter | supply_receiver);
    // The current cable's velocity is the PVF when it has one in 0.3..0.999.
    open(1, "WAIT:200", [] { settings(0.5, 0.7f); });
    EXPECT_NEAR(tdrSettings.pvf, 0.7, 1e-6);
    open(1, "WAIT:200", [] { settings(0.5, 1.2f); });
    EXPECT_DOUBLE_EQ(tdrSettings.pvf, 0.5);
}

TEST(TdrScreen, TheTraceIsDrawnJoinedInTheInverseLayerAndTheMarksInTheOverlay) {
    open(1, "WAIT:300 START");
    for (int k = 0; k < tdr_graph_columns; ++k) {
        const int row = tdrTraceRow(reflectometer_trace[static_cast<std::size_t>(4 * k)]);
        ASSERT_TRUE(plane_pixel(1, 35 + k, row)) << k;
        if (k == 0) continue;
        // The run joining a column to the one before covers every row between them.
        const int before = tdrTraceRow(reflectometer_trace[static_cast<std::size_t>(4 * (k - 1))]);
        for (int y = std::min(row, before); y <= std::max(row, before); ++y) ASSERT_TRUE(plane_pixel(1, 35 + k, y)) << k;
    }
    EXPECT_FALSE(plane_pixel(1, 35 + 140, 40));
    // The cursor solid, the marker dotted, both at point 0 until the cursor moves.
    open(1, "WAIT:300 START RIGHT RIGHT");
    for (int y = tdr_mark_top; y < tdr_mark_top + tdr_mark_rows - 1; ++y) {
        EXPECT_TRUE(plane_pixel(2, 35 + 2, y)) << y;
        EXPECT_EQ(plane_pixel(2, 35, y), (y - tdr_mark_top) % 2 == 0) << y;
    }
    EXPECT_TRUE(shows("SAVE"));
}

TEST(TdrScreen, TheCursorReadsItsDistanceAndTheMarkerTakesIt) {
    open(1, "WAIT:200 " + repeat_keys("RIGHT", 125) + "ENTER " + repeat_keys("LEFT", 25));
    EXPECT_EQ(tdrView.cursor, 400);
    EXPECT_EQ(tdrView.marker, 500);
    const auto runs = shown_runs();
    ASSERT_TRUE(run_at(runs, 209, 172).has_value());
    EXPECT_EQ(run_at(runs, 209, 172)->text, "  400");
    EXPECT_EQ(run_at(runs, 209, 184)->text, "  500");
    EXPECT_EQ(run_at(runs, 209, 196)->text, " -100");
}

TEST(TdrScreen, ZoomOneShowsAQuarterAndTheWindowFollowsTheCursor) {
    open(1, "WAIT:200 F4 UP UP ENTER");
    EXPECT_EQ(tdrSettings.zoom, 1);
    EXPECT_EQ(run_at(shown_runs(), 240, 157)->text, "  250");
    EXPECT_EQ(run_at(shown_runs(), 183, 212)->text, "4");
    open(1, "WAIT:200 F4 UP UP ENTER HOLD:RIGHT:5000");
    EXPECT_GT(tdrView.cursor, 250);
    EXPECT_EQ(tdrView.windowStart, tdrView.cursor - 250);
    EXPECT_NE(run_at(shown_runs(), 30, 157)->text, "    0");
    // Zooming out again keeps the cursor inside the wider window.
    open(1, "WAIT:200 F4 UP UP ENTER HOLD:RIGHT:5000 F4 DOWN DOWN ENTER");
    EXPECT_EQ(tdrSettings.zoom, 4);
    EXPECT_EQ(tdrView.windowStart, 0);
    EXPECT_EQ(tdrColumnOf(tdrView.cursor), 35 + tdrView.cursor / 4);
}

TEST(TdrScreen, ARangeChangeAppliesThePulseRuleAndIsSent) {
    // 1 km with 500 ns down to 500 m: 500 ns becomes 50 ns.
    open(1, "WAIT:200 F5 DOWN");
    EXPECT_EQ(tdrSettings.range, 2);
    EXPECT_EQ(tdrSettings.pulse, 1);
    EXPECT_EQ(dsp_cmd.pulse, 1);
    EXPECT_TRUE(shows("50ns"));
    EXPECT_TRUE(shows("500m"));
    EXPECT_TRUE(shows("CHANGE BY ↑↓ KEY"));
    // ENTER ends the selection and clears its prompt; UP then shifts the second trace.
    open(1, "WAIT:200 F2 UP UP ENTER UP");
    EXPECT_EQ(tdrSettings.gain, 6);
    EXPECT_EQ(dsp_cmd.gain, 6);
    EXPECT_FALSE(shows("CHANGE BY ↑↓ KEY"));
    EXPECT_EQ(tdrSettings.offset, 10);
    EXPECT_TRUE(shows("36"));
}

TEST(TdrScreen, TheLoadCoilEntryUsesTheSingleTestsLineAndItsPresets) {
    const int lines[] = {0, 1};
    for (const int line : lines) {
        open(9, "WAIT:200", [line] {
            settings(0.667);
            tdrSettings.range = 0;
            tdrSettings.zoom = 1;
            singleTestSettings.line = static_cast<std::int16_t>(line);
        });
        EXPECT_TRUE(shows(line == 0 ? "L1" : "L2"));
        EXPECT_EQ(dsp_cmd.circuit, line == 0 ? 13 : 14);
        for (const char* text : {"24", "dB", "500ns", "5km", "0.667"}) EXPECT_TRUE(shows(text)) << text;
        EXPECT_EQ(tdrSettings.zoom, 4);
    }
    singleTestSettings.line = 0;
}

TEST(TdrVelocity, StepsAndTypedValuesAreKeptByEnterAndDroppedByEsc) {
    struct Case {
        const char* keys;
        std::uint8_t mode;
        double pvf;
    };
    const Case cases[] = {
        {"F6 UP ENTER", velocity_pvf, 0.651},
        {"F6 UP ESC", velocity_pvf, 0.65},
        {"F6 DOWN DOWN ENTER", velocity_pvf, 0.648},
        {"F6 7 ENTER ENTER", velocity_pvf, 0.65},          // 7 is no PVF
        {"F6 MINUS 7 ENTER ENTER", velocity_pvf, 0.7},
        {"F6 F3 2 1 0 ENTER ENTER", velocity_v, 0.7},     // 210 m/us
        {"F6 F4 9 0 ENTER ENTER", velocity_v2, 0.6},      // 90 m/us half
        {"F6 F3 3 5 0 ENTER ENTER", velocity_v, 0.65},    // above 299
    };
    for (const Case& c : cases) {
        open(1, std::string("WAIT:200 ") + c.keys);
        EXPECT_NEAR(tdrSettings.pvf, c.pvf, 1e-9) << c.keys;
        EXPECT_EQ(bridgeData.velocityMode, c.mode) << c.keys;
        EXPECT_TRUE(shows("GAIN")) << c.keys;  // back on the reflectometer
    }
    open(1, "WAIT:200 F6 F3");
    EXPECT_TRUE(shows("  (90 to 299)"));
    EXPECT_TRUE(shows("RECALL"));
    bridgeData.velocityMode = velocity_pvf;
}

TEST(TdrVelocity, RecallTakesTheChosenCablesVelocity) {
    const auto chosen_cable = [] {
        settings(0.5);
        cable_select(6, 1);
        bridgeData.currentCable.hasVelocity = 0;  // the screen opens on its own PVF
    };
    open(1, "WAIT:200 F6 F2 WAIT:300 ENTER WAIT:300", chosen_cable);
    EXPECT_TRUE(shows("RECALL"));  // back on the velocity screen
    open(1, "WAIT:200 F6 F2 WAIT:300 ENTER WAIT:300 ENTER", chosen_cable);
    EXPECT_NEAR(tdrSettings.pvf, cableLibrary[6][1].pvf, 1e-6);
    // ESC in the library keeps the PVF.
    open(1, "WAIT:200 F6 F2 WAIT:300 ESC WAIT:300 ENTER", chosen_cable);
    EXPECT_DOUBLE_EQ(tdrSettings.pvf, 0.5);
}

TEST(TdrVelocity, SaveStoresTheShownPvfAsAUserCable) {
    open(1, "WAIT:200 F6 UP F1 WAIT:300 F1 WAIT:300", [] {
        settings(0.65);
        std::memset(&cableLibrary[user_group][0], 0, sizeof(CableRecord));
    });
    EXPECT_TRUE(shows("RECALL"));  // back on the velocity screen
    EXPECT_NE(cableLibrary[user_group][0].hasVelocity, 0);
    EXPECT_NEAR(cableLibrary[user_group][0].pvf, 0.651, 1e-6);
    EXPECT_DOUBLE_EQ(tdrSettings.pvf, 0.65);  // not taken before ENTER
}

TEST(TdrVelocity, KnownDistanceAtTheCursorSetsThePvfAndAnEmptyIntervalRefusesAll) {
    const std::string to_400 = "WAIT:200 " + repeat_keys("RIGHT", 100);
    open(1, to_400 + "F6 F5");
    EXPECT_TRUE(shows("CALCULATION BY KNOWN DISTANCE"));
    EXPECT_TRUE(shows("ACCEPTABLE:"));
    EXPECT_TRUE(shows("  184.6"));
    EXPECT_TRUE(shows("   614.8"));
    open(1, to_400 + "F6 F5 4 2 0 ENTER ENTER");
    EXPECT_NEAR(tdrSettings.pvf, 0.6825, 1e-9);
    // Outside the acceptable range the field is cleared and the screen stays.
    open(1, to_400 + "F6 F5 9 0 0 ENTER");
    EXPECT_TRUE(shows("ACCEPTABLE:"));
    EXPECT_DOUBLE_EQ(tdrSettings.pvf, 0.65);
    // The cursor on the marker: no range is offered and no distance taken.
    open(1, "WAIT:200 F6 F6 4 2 0 ENTER");
    EXPECT_TRUE(shows("CURSOR-MARKER:"));
    EXPECT_FALSE(shows("ACCEPTABLE:"));
    open(1, "WAIT:200 F6 F6 4 2 0 ENTER ESC ENTER");
    EXPECT_DOUBLE_EQ(tdrSettings.pvf, 0.65);
}

TEST(TdrScreen, HelpOpensThePageOfTheTraceMode) {
    // The pages' first title words: single pair, crosstalk location, pair comparison, before & after.
    const std::pair<int, const char*> cases[] = {{1, "SINGLE"}, {8, "SINGLE"}, {4, "XTALK"},
                                                 {3, "PAIR"},   {5, "BEFORE"}, {6, "BEFORE"}};
    for (const auto& [entry, word] : cases) {
        open(entry, "WAIT:200 HELP WAIT:300");
        const auto first = run_at(shown_runs(), 18, 4);
        ASSERT_TRUE(first.has_value()) << entry;
        EXPECT_EQ(first->text, word) << entry;
    }
}

TEST(TdrScreen, ThePowerKeyUnwindsFromEveryStateAndTheSuppliesGoOff) {
    const char* scripts[] = {"", "START", "START START", "F2", "F3 UP", "F4", "F5 DOWN", "F6", "F6 F3", "F6 F5",
                             "F6 F6", "F6 4", "F6 F5 4", "HELP WAIT:300", "START F1", "UP DOWN ENTER"};
    for (const char* keys : scripts) {
        const HeadlessResult r = open(1, std::string("WAIT:200 ") + keys + " POWER");
        EXPECT_TRUE(r.returned) << keys;
        EXPECT_EQ(lamp_port_image & lamp_meas, 0) << keys;
        EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << keys;
    }
}

}  // namespace
