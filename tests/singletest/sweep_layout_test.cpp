// The sweep screens as a reader sees them: the side panel beside each frame, the x-axis texts
// with their unit, and nothing that overlaps or crosses the frame, in both languages.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "layout_check.h"
#include "frontpanel/panel.h"
#include "singletest/single_modes.h"
#include "singletest/single_test_settings.h"
#include "singletest/sweep_screen.h"
#include "singletest/ten_frequency_receiver.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

const std::string measured = "START WAIT:3000 START ";

void run_sweep(std::uint8_t mode, int range, const std::string& keys, int lang = 0) {
    call_with_keys(
        [&] {
            screen_start(lang);
            hardwareConfig.BoardVariant = board_standard;
            hardwareConfig.UpperFrequencyLimit = 2200;
            hardwareConfig.LastImpedanceIndex = 4;
            singleTestSettings.sweepRange = static_cast<std::int16_t>(range);
            if (mode == mode_receive_ten) runTenFrequencyReceiver();
            else runSweepScreen(mode);
        },
        keys, 2000, 100);
    language = 0;
}

TEST(SweepLayout, TheSidePanelStandsBesideEachFrame) {
    struct Place {
        const char* text;
        int x, y;
    };
    // Beside range 9's 193-px frame the labels stand left-aligned a row above their values.
    const Place narrow[] = {{"CURSOR:", 235, 46}, {"0.20", 256, 58},  {"LOSS:", 235, 72}, {"0.0", 250, 84},
                            {"LINE:", 235, 98},   {"Z:", 235, 114},   {"600", 252, 126},  {"4.00", 199, 168},
                            {"kHz", 225, 168}, {"80", 12, 33},  {"dB", 13, 23}};
    run_sweep(mode_loss_sweep, narrow_range, measured);
    for (const Place& p : narrow) {
        const auto r = run_at(shown_runs(), p.x, p.y);
        ASSERT_TRUE(r.has_value()) << p.text << " at " << p.x << "," << p.y;
        EXPECT_EQ(r->text, p.text);
    }
    // Elsewhere they end at x 250 on their values' rows, and the axis unit stands at 185
    // after the right-hand number, which ends on its tick.
    run_sweep(mode_loss_sweep, 6, measured);
    const auto runs = shown_runs();
    ASSERT_TRUE(run_at(runs, 185, 168).has_value());
    EXPECT_EQ(run_at(runs, 185, 168)->text, "kHz");
    const auto right = find_run(runs, "2000");
    ASSERT_TRUE(right.has_value());
    EXPECT_EQ(right->y, 168);
    EXPECT_LT(right->x + text_width("2000") - 1, 185);
    const auto cursor = find_run(runs, "CURSOR:");
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->y, 72);
    EXPECT_EQ(cursor->x + text_width("CURSOR:") - 1, 250);
    // The range selector shows each candidate with its own frame and panel.
    run_sweep(mode_loss_sweep, 6, measured + "F5 UP WAIT:200");
    ASSERT_TRUE(run_at(shown_runs(), 235, 46).has_value());
    EXPECT_EQ(run_at(shown_runs(), 235, 46)->text, "CURSOR:");
    EXPECT_TRUE(plane_pixel(0, 28 + 193 - 1, 100));
    run_sweep(mode_loss_sweep, narrow_range, measured + "F5 UP WAIT:200");
    EXPECT_FALSE(run_at(shown_runs(), 235, 46).has_value());
    EXPECT_FALSE(plane_pixel(0, 28 + 193 - 1, 100));  // range 9's right edge is gone
    // The balance graph is shorter: its numbers and unit stand on row 159.
    run_sweep(mode_balance_sweep, 6, measured);
    ASSERT_TRUE(run_at(shown_runs(), 185, 159).has_value());
    EXPECT_EQ(run_at(shown_runs(), 185, 159)->text, "kHz");
    EXPECT_TRUE(run_at(shown_runs(), 28, 159).has_value());
}

TEST(SweepLayout, NoTextOverlapsOrCrossesTheGraphInEitherLanguage) {
    struct Case {
        const char* name;
        std::uint8_t mode;
        int range;
        std::string keys;
    };
    const Case cases[] = {
        {"loss range 6", mode_loss_sweep, 6, measured},
        {"loss range 0", mode_loss_sweep, 0, measured},
        {"loss range 7", mode_loss_sweep, 7, measured},
        {"loss range 9", mode_loss_sweep, narrow_range, measured},
        {"loss range 9 zoomed", mode_loss_sweep, narrow_range, measured + "F3 WAIT:200"},
        {"loss range 9 selector", mode_loss_sweep, narrow_range, "F5 WAIT:200"},
        {"loss range 6 selector", mode_loss_sweep, 6, "F5 WAIT:200"},
        {"loss range 6 selector on 9", mode_loss_sweep, 6, measured + "F5 UP WAIT:200"},
        {"loss range 9 selector on 7", mode_loss_sweep, narrow_range, measured + "F5 UP WAIT:200"},
        {"loss range 9 selector back on 6", mode_loss_sweep, narrow_range, measured + "F5 UP DOWN DOWN WAIT:200"},
        {"crosstalk range 9", mode_next_sweep, narrow_range, measured},
        {"balance range 5", mode_balance_sweep, 5, measured},
        {"balance selector", mode_balance_sweep, 5, "F5 WAIT:200"},
        {"ten frequencies", mode_receive_ten, 0, "START WAIT:1000"},
        {"ten frequencies stopped", mode_receive_ten, 0, "START WAIT:1000 START RIGHT RIGHT"},
    };
    for (int lang : {0, 1}) {
        for (const Case& c : cases) {
            run_sweep(c.mode, c.range, c.keys, lang);
            const auto found = check_layout(panel_state().display, transcript_runs(), overwritten_runs());
            for (const LayoutFinding& f : found)
                ADD_FAILURE() << c.name << " lang " << lang << ": " << layout_fault_name(f.fault) << " '" << f.text
                              << "' / '" << f.other << "' at " << f.x << "," << f.y;
        }
    }
}

}  // namespace
