// The sweep screen: points per range and upper limit, the frame, the list pages, range 7's
// first point, a stopped sweep that goes on where it stopped, and the power key.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "core/results_store.h"
#include "core/service_flags.h"
#include "hwlink/dsp_link.h"
#include "singletest/single_record.h"
#include "hwlink/status.h"
#include "platform/keypad.h"
#include "singletest/single_modes.h"
#include "singletest/single_test_settings.h"
#include "singletest/sweep_screen.h"
#include "single_fixture.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Range 6 is the one whose expected last point moves with the unit's upper limit. Its step is 40,
// so the last point is the limit divided by 40, rounded down: 2000 gives 50, 2100 gives 52 and
// 2200 gives 55. Range 7 begins at point 2.
TEST(SweepRanges, PointsPerRangeAndUpperLimit) {
    struct Case {
        int range;
        std::int32_t upper;
        int first, last;
    };
    const Case cases[] = {{0, 2200, 1, 50}, {5, 2200, 1, 50}, {6, 2000, 1, 50},
                          {6, 2100, 1, 52}, {6, 2200, 1, 55}, {7, 2200, 2, 50}};
    for (const Case& c : cases) {
        // The limit lives in a global that sweepLastPoint takes no argument for, so it has to be
        // set before the call.
        hardwareConfig.UpperFrequencyLimit = c.upper;
        EXPECT_EQ(sweepRanges[c.range].first, c.first) << c.range;
        EXPECT_EQ(sweepLastPoint(c.range), c.last) << c.range << " " << c.upper;
    }
}

// Runs the loss sweep of a range on a unit with this upper limit.
HeadlessResult sweep(int range, std::int32_t upper, const std::string& keys, std::uint64_t end_ms = 2000) {
    // The keys start at 100 ms, and end_ms counts from the end of the script, not from the start
    // of the run. The result's `returned` tells whether the screen ended by itself or the time ran
    // out.
    return call_with_keys(
        [&] {
            // The reset comes first and the settings after it, so the screen opens with exactly
            // the values written here.
            screen_start();
            hardwareConfig.BoardVariant = board_standard;
            hardwareConfig.UpperFrequencyLimit = upper;
            hardwareConfig.LastImpedanceIndex = 4;
            singleTestSettings.sweepRange = static_cast<std::int16_t>(range);
            runSweepScreen(mode_loss_sweep);
        },
        keys, end_ms, 100);
}

// Turns the list n pages on: one F6 per page, with 100 ms for the page to be drawn.
std::string repeat_pages(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "F6 WAIT:100 ";
    return s;
}

// Counts the readings of a range of up to 55 points. Points are numbered from 1, and a point not
// yet measured holds no_reading, so the loop to 60 covers the longest of these ranges with room to
// spare.
int measured_points() {
    int n = 0;
    for (int i = 1; i <= 60; ++i) n += resultArray[static_cast<std::size_t>(i)] != no_reading ? 1 : 0;
    return n;
}

TEST(SweepScreen, TheFrameOfRange6GrowsWithTheUpperLimit) {
    struct Case {
        std::int32_t upper;
        int right;
    };
    // The frame begins at x 28, and its right edge is 28 + width - 1: 180, 186 and 195 for the
    // three limits. Testing the pixel on the edge and the one just outside it catches a frame that
    // is too narrow as well as one that is too wide.
    for (const Case c : {Case{2000, 28 + 153 - 1}, Case{2100, 28 + 159 - 1}, Case{2200, 28 + 168 - 1}}) {
        sweep(6, c.upper, "");
        EXPECT_TRUE(plane_pixel(0, c.right, 100)) << c.upper;
        EXPECT_FALSE(plane_pixel(0, c.right + 1, 100)) << c.upper;
    }
}

// Two list layouts are covered. 55 points take a page of 50 and a page of 5, while 52 points fit
// on a single page of three columns with 18 rows each, which has room for 54.
TEST(SweepScreen, ListPagesOf50AndOneOf18RowsFor52Points) {
    // The first START begins the sweep, the second stops it and F2 opens the list. Point 50 is 50
    // x 40 = 2000, so 2040 has to wait for the next page.
    sweep(6, 2200, "START WAIT:3000 START F2 WAIT:200");
    EXPECT_EQ(measured_points(), 55);
    EXPECT_TRUE(shows("40"));
    EXPECT_TRUE(shows("2000"));
    EXPECT_FALSE(shows("2040"));
    EXPECT_TRUE(shows("PAGE\u2193"));
    EXPECT_FALSE(shows("PAGE\u2191"));
    // Every call of sweep opens the screen anew, so the script measures again before it can turn
    // the page.
    sweep(6, 2200, "START WAIT:3000 START F2 WAIT:200 F6 WAIT:200");
    EXPECT_TRUE(shows("2040"));
    EXPECT_TRUE(shows("2200"));
    EXPECT_FALSE(shows("2000"));
    EXPECT_TRUE(shows("PAGE\u2191"));
    EXPECT_FALSE(shows("PAGE\u2193"));

    sweep(6, 2100, "START WAIT:3000 START F2 WAIT:200");
    auto runs = shown_runs();
    // 2080 is point 52. Two full columns hold 36 points, which leaves it in row 16 of the third;
    // 720 is 18 x 40, the last row of the first column.
    ASSERT_TRUE(find_run(runs, "2080"));
    EXPECT_EQ(find_run(runs, "2080")->x, 210);  // the third column's 16th row
    ASSERT_TRUE(find_run(runs, "720"));
    EXPECT_EQ(find_run(runs, "720")->x, 10);    // the first column holds 18 rows
    EXPECT_FALSE(shows("PAGE\u2193"));
}

// The step is 0.1, so point 2 is 0.2 and point 50 is 5.0. The text check compares whole runs, so
// "0.1" would only be found as an entry of its own.
TEST(SweepScreen, Range7StartsAtPoint2AndItsListSkipsPoint1) {
    sweep(7, 2200, "START WAIT:3000 START F2 WAIT:200");
    EXPECT_EQ(resultArray[1], no_reading);
    EXPECT_NE(resultArray[2], no_reading);
    EXPECT_TRUE(shows("0.2"));
    EXPECT_FALSE(shows("0.1"));
    EXPECT_TRUE(shows("5.0"));
}

TEST(SweepScreen, StartAfterAStopGoesOnFromTheNextPoint) {
    sweep(4, 2200, "START WAIT:400 START", 200);
    const int first_run = measured_points();
    // The bounds make the comparison below meaningful: the first run must have measured something,
    // and must have stopped early enough to leave points for the second stretch.
    ASSERT_GT(first_run, 5);
    ASSERT_LT(first_run, 40);
    // The same 400 ms stretch, a stop of 200 ms, then another 200 ms of measuring. Starting over
    // would only measure early points a second time and leave the count where it was.
    sweep(4, 2200, "START WAIT:400 START WAIT:200 START WAIT:200 START", 200);
    const int both = measured_points();
    EXPECT_GT(both, first_run + 3);  // a restart from the first point would stay at first_run
}

// Each mode goes through the whole round: measure, save from the screen, recall the record and
// look at what is shown. The type numbers tie each sweep mode to the type its record is stored
// under.
TEST(SweepScreen, SaveAndRecallShowTheTraceAndListAndSendNothing) {
    struct Case {
        std::uint8_t mode;
        std::uint8_t type;
        const char* title;
    };
    const Case cases[] = {{mode_loss_sweep, 13, "INSERTION LOSS"},
                          {mode_next_sweep, 23, "NEAR-END XTALK"},
                          {mode_balance_sweep, 15, "LONGITUDINAL BALANCE (LCL)"},
                          {mode_return_loss_sweep, 17, "RETURN LOSS (REFL)"},
                          {mode_impedance_sweep, 19, "IMPEDANCE"}};
    for (const Case& c : cases) {
        call_with_keys(
            [&] {
                screen_start();
                hardwareConfig.UpperFrequencyLimit = 2200;
                singleTestSettings.sweepRange = 2;
                singleTestSettings.frequency = 2500;
                runSweepScreen(c.mode);
            },
            "START WAIT:3000 START F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500 ESC", 3000, 100);
        // Index 0 is the record just saved, because each pass empties the store at its end.
        ASSERT_EQ(storeType(store_single, 0), c.type) << c.title;
        recall_first_single("WAIT:200", 1000, [] { hardwareConfig.UpperFrequencyLimit = 2200; });
        EXPECT_TRUE(shows(c.title)) << c.title;
        EXPECT_TRUE(shows("LIST")) << c.title;
        EXPECT_FALSE(shows("PRESS START")) << c.title;
        // The recall has to bring back all 50 points of range 2, not just the title and the keys.
        EXPECT_EQ(measured_points(), 50) << c.title;
        EXPECT_EQ(dsp_cmd.cmd, 0x7777) << c.title;
        emptyStore(store_single);
    }
}

// The counterpart of measured_points for range 9, whose point numbers run up to 400; the loop to
// 60 would miss most of them.
int measured_narrow_points() {
    int n = 0;
    for (int i = 1; i <= 400; ++i) n += resultArray[static_cast<std::size_t>(i)] != no_reading ? 1 : 0;
    return n;
}

TEST(SweepScreen, Range9Has381PointsOnEightPagesAndOnlyLossAndCrosstalkOfferIt) {
    hardwareConfig.UpperFrequencyLimit = 2200;
    // Points 20 to 400 at a step of 0.01 make 400 - 20 + 1 = 381.
    EXPECT_EQ(sweepLastPoint(narrow_range) - sweepRanges[narrow_range].first + 1, 381);
    // Going up, the loss and crosstalk modes visit 6, 9, 7 and then 0 again, and going down the
    // reverse. The balance mode passes from 6 straight to 7.
    EXPECT_EQ(nextSweepRange(6, true, mode_loss_sweep), 9);
    EXPECT_EQ(nextSweepRange(9, true, mode_next_sweep), 7);
    EXPECT_EQ(nextSweepRange(6, true, mode_balance_sweep), 7);
    EXPECT_EQ(nextSweepRange(7, true, mode_balance_sweep), 0);
    EXPECT_EQ(nextSweepRange(0, false, mode_loss_sweep), 7);
    EXPECT_EQ(nextSweepRange(7, false, mode_loss_sweep), 9);

    const std::string list = "START WAIT:12000 START F2 WAIT:200 ";
    sweep(narrow_range, 2200, list);
    EXPECT_EQ(measured_narrow_points(), 381);
    EXPECT_TRUE(shows("0.20"));
    EXPECT_FALSE(shows("0.19"));
    // The loop variable is the number of F6 presses, so 7 stands for the eighth page. Seven pages
    // of 50 rows take points 20 to 369 and leave 31 for the last one.
    for (int page = 1; page < 8; ++page) {
        sweep(narrow_range, 2200, list + repeat_pages(page));
        EXPECT_TRUE(shows("PAGE↑")) << page;
        EXPECT_EQ(shows("PAGE↓"), page < 7) << page;
    }
    sweep(narrow_range, 2200, list + repeat_pages(7));
    EXPECT_TRUE(shows("4.00"));
    EXPECT_TRUE(shows("3.70"));  // the last page holds points 370..400
    EXPECT_FALSE(shows("3.69"));
}

TEST(SweepScreen, Range9ZoomAtPoint400Shows210To400AndStartLeavesTheZoom) {
    const std::string measured = "START WAIT:12000 START HOLD:RIGHT:6000 ";
    sweep(narrow_range, 2200, measured + "F3 WAIT:200");
    // zoomStart is a point number. The held key brings the cursor to point 400, and the zoom shows
    // the 191 points that end there: 400 - 190 = 210, labelled 2.10.
    EXPECT_EQ(singleTestSettings.zoomStart, 210);
    auto runs = shown_runs();
    ASSERT_TRUE(run_at(runs, 28, 168));
    EXPECT_EQ(run_at(runs, 28, 168)->text, "2.10");
    EXPECT_EQ(run_at(runs, 199, 168)->text, "4.00");
    EXPECT_TRUE(shows("ZOOM"));

    // START in the zoom brings back the full axis from 0.20. The missing PRESS START shows that
    // the screen did not fall back to its unmeasured state.
    sweep(narrow_range, 2200, measured + "F3 WAIT:200 START WAIT:200");
    runs = shown_runs();
    EXPECT_EQ(run_at(runs, 28, 168)->text, "0.20");
    EXPECT_FALSE(shows("ZOOM"));
    EXPECT_FALSE(shows("PRESS START"));
}

TEST(SweepScreen, TheLowRangeImpedanceMessageKeepsTheSweepGoing) {
    // Range 0 on a unit with only 600 ohm below 10 kHz: the trace measured so far stays.
    sweep(0, 2200, "START WAIT:400 F4 WAIT:4200 START", 100);
    // Counted after the message has come and gone, so losing the trace when the message closes
    // would show up as too few points.
    const int with_message = measured_points();
    EXPECT_GT(with_message, 25);
    EXPECT_FALSE(shows("OTHER IMPEDANCES ONLY OVER 10kHz"));
}

TEST(SweepScreen, PowerKeyUnwindsFromEveryState) {
    const char* scripts[] = {"", "START WAIT:300", "START WAIT:3000 START F2", "START WAIT:3000 START F2 F6",
                             "START WAIT:3000 START F1 WAIT:300", "F4", "F5", "F5 UP", "RIGHT RIGHT",
                             "HELP WAIT:300"};
    // An ordinary range and the narrow one both go through every script, as their point counts and
    // lists differ.
    for (const int range : {0, narrow_range}) {
        for (const char* keys : scripts) {
            const HeadlessResult r = sweep(range, 2200, std::string(keys) + " POWER", 5000);
            // `returned` is false when the time runs out first, so this fails if any state
            // swallows the power key. The lamp check makes sure that a sweep cut short does not
            // leave the measuring lamp on.
            EXPECT_TRUE(r.returned) << range << " " << keys;
            EXPECT_EQ(lamp_port_image & lamp_meas, 0) << range << " " << keys;
        }
    }
    const HeadlessResult zoomed = sweep(narrow_range, 2200, "START WAIT:12000 START F3 POWER", 5000);
    EXPECT_TRUE(zoomed.returned);
}

}  // namespace

namespace {

TEST(SweepScreen, TheCursorStaysBetweenScreensAndStartsAtTheFirstPointAfterPowerOn) {
    struct Case {
        const char* name;
        std::string screen;  // from the main menu
        const char* moved;   // the cursor frequency after three steps right
        const char* first;
    };
    const Case cases[] = {
        {"loss sweep", "ENTER WAIT:300 DOWN DOWN ENTER WAIT:300 F6 WAIT:300 ", "0.8", "0.2"},
        {"ten frequencies", "ENTER WAIT:300 DOWN ENTER WAIT:300 F6 WAIT:300 ", "4.0", "1.0"},
    };
    for (const Case& c : cases) {
        // The two ESC lead back to the main menu, so that the same path in c.screen can be played
        // again from there.
        const std::string moved = power_on + c.screen + "RIGHT RIGHT RIGHT WAIT:300 ESC WAIT:300 ESC WAIT:300 ";
        run_script(moved + c.screen);
        ASSERT_TRUE(run_at(shown_runs(), 256, 72)) << c.name;
        EXPECT_EQ(run_at(shown_runs(), 256, 72)->text, c.moved) << c.name;
        // This POWER switches off and power_on switches on again, which must put the cursor back
        // at the first point. Without the power cycle, the run above expects the moved position.
        run_script(moved + "POWER WAIT:2000 " + power_on + c.screen);
        EXPECT_EQ(run_at(shown_runs(), 256, 72)->text, c.first) << c.name;
    }
}

}  // namespace

namespace {

TEST(SweepScreen, AGainIsStoredAsNoLossUnlessTheRawDisplayIsOn) {
    struct Case {
        int range;
        std::int32_t level;  // what the processor answers; range 9 adds 1200
        bool raw;
        std::int16_t stored;
    };
    // A positive stored value is a gain and becomes 0 unless the raw display is on. For range 9
    // the sum decides, not the answer: -1000 + 1200 = 200 is a gain, -1500 + 1200 = -300 a loss.
    const Case cases[] = {{0, 500, false, 0},      {0, 500, true, 500},      {0, -1234, false, -1234},
                          {narrow_range, -1000, false, 0}, {narrow_range, -1000, true, 200},
                          {narrow_range, -1500, false, -300}};
    for (const Case& c : cases) {
        call_with_keys(
            [&] {
                screen_start();
                hardwareConfig.UpperFrequencyLimit = 2200;
                RawDisplayService = c.raw;
                singleTestSettings.sweepRange = static_cast<std::int16_t>(c.range);
                dsp_sim_fix_level(c.level);
                runSweepScreen(mode_loss_sweep);
            },
            "START WAIT:3000 START", 1000, 100);
        // The fixed level and the raw flag outlive the run, so both are put back before the next
        // case and later tests.
        dsp_sim_release_level();
        RawDisplayService = false;
        // The index starts at the range's own first point, 20 for range 9, where element 1 would
        // hold no reading.
        const int first = sweepRanges[c.range].first;
        EXPECT_EQ(resultArray[static_cast<std::size_t>(first)], c.stored) << c.range << " " << c.level;
        EXPECT_EQ(resultArray[static_cast<std::size_t>(first + 1)], c.stored) << c.range << " " << c.level;
    }
}

}  // namespace
