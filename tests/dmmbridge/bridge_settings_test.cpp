// The settings the start-up gives the bridge and multimeter screens, the multimeter's first
// cable calculation, and the multimeter page the automatic test results open.
#include <gtest/gtest.h>

#include <vector>

#include "autotest/dmm_page_hook.h"
#include "calibration/calibration_data.h"
#include "core/service_flags.h"
#include "dmmbridge/bridge_settings.h"
#include "dmmbridge/value_print.h"
#include "platform/display.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Checks the values the start-up and the reset give the bridge and multimeter settings, and the
// page that shows a pair's multimeter results. The tests write to globals directly and have no
// fixture, so the first one puts its changes back by hand. The page is reached through a hook and
// judged by the texts drawn.
TEST(BridgeSettings, StartUpSetsCapAndFilter) {
    for (const bool raw : {false, true}) {
        RawDisplayService = raw;
        // 7 is neither of the expected outcomes, and the filter values below are the opposite of
        // theirs, so a start-up that leaves them alone fails.
        InsulationCap = 7;
        FilterPresent = 0;
        FilterOn = 1;
        checkCalibrationData();
        EXPECT_EQ(InsulationCap, raw ? 0 : 1);
        EXPECT_EQ(FilterPresent, 1);
        EXPECT_EQ(FilterOn, 0);
    }
    RawDisplayService = false;
    InsulationCap = 1;
}

TEST(BridgeSettings, FirstCableCalculationOfTheMultimeter) {
    resetDmmSettings();
    EXPECT_EQ(dmmCableCalc.mode, calc_none);
    EXPECT_FLOAT_EQ(dmmCableCalc.temperature, 8.0f);
    // The inverse belongs to the same calculation as r: 1 / 0.1 ohm/m = 10 m/ohm.
    EXPECT_FLOAT_EQ(dmmCableCalc.inverse, 10.0f);
    EXPECT_FLOAT_EQ(dmmCableCalc.r, 0.1f);
    EXPECT_NEAR(dmmCableCalc.diameter, 0.47f, 0.005f);
    EXPECT_NEAR(dmmCableCalc.length, 1231.5f, 0.1f);
    EXPECT_EQ(DmmInsulationTime, dmm_time_short);
}

TEST(DmmResultPage, ValuesAndMarksOfThePair) {
    // Stops here when no page is registered, because the hook is called below.
    ASSERT_NE(dmmPageHook(), nullptr);
    // The third resistance carries the not-measured value although its mark is set, so the page
    // must leave out its star as well as its figure.
    const DmmPageValues values{1e-7f, {9.934e6f, 3.3444e8f, -20000.0f}, 117.345f, {false, true, true}, true};
    on_panel([&] {
        clear_screen();
        dmmPageHook()(values);
    });
    const std::vector<ShownRun> runs = shown_runs();
    EXPECT_TRUE(find_run(runs, "100.0nF"));
    EXPECT_TRUE(find_run(runs, "9.934M\u03a9"));
    EXPECT_TRUE(find_run(runs, "334.4M\u03a9"));
    EXPECT_TRUE(find_run(runs, "117.3\u03a9"));
    std::vector<int> marked;
    for (const ShownRun& r : runs)
        if (r.text == "*") marked.push_back(r.y);
    // The outer parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(marked, (std::vector<int>{106, 166}));  // A-E and the loop; B-E was not measured
}

}  // namespace
