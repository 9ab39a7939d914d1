// 10 FREQUENCY RECEIVING: entered from RECEIVING with F6, the falling levels of the simulated
// processor on the bars and in the list, F6 back, the power key from each state, and SAVE
// and recall with the voice-band ranges' frequency list.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "core/results_store.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "singletest/single_test_settings.h"
#include "singletest/ten_frequency_receiver.h"
#include "single_fixture.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The path from power-off through the menus to RECEIVING, then F6 to the ten-frequency screen.
// Each test adds its own keys to the end.
const std::string ten_receiving = power_on + "ENTER DOWN ENTER WAIT:300 F6 WAIT:300 ";

TEST(TenFrequencyReceiver, BlankSettingsShowTerminated600OhmAndListTheFallingLevels) {
    run_script(ten_receiving);
    EXPECT_TRUE(shows("10 FREQUENCY RECEIVING"));
    EXPECT_TRUE(shows("TERMINATED"));
    EXPECT_TRUE(shows("600"));
    EXPECT_TRUE(shows("PRESS START"));
    EXPECT_FALSE(shows("LIST"));

    run_script(ten_receiving + "START WAIT:600 F2 WAIT:200");
    const auto runs = shown_runs();
    const char* levels[10] = {"0.0", "-0.3", "-1.3", "-2.3", "-3.3", "-4.3", "-5.3", "-6.3", "-7.3", "-8.3"};
    const char* frequencies[10] = {"1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"};
    for (int n = 0; n < 10; ++n) {
        // The level is looked up in the row of its frequency, at x 110. That ties the two
        // together, where a plain search would accept the right levels in the wrong order.
        const auto f = find_run(runs, frequencies[n]);
        ASSERT_TRUE(f) << frequencies[n];
        const auto level = run_at(runs, 110, f->y);
        ASSERT_TRUE(level) << frequencies[n];
        EXPECT_EQ(level->text, levels[n]) << frequencies[n];
    }
    // ESC in the list closes only the list, and the ten-frequency screen stays open.
    run_script(ten_receiving + "START WAIT:600 F2 WAIT:200 ESC WAIT:200");
    EXPECT_TRUE(shows("10 FREQUENCY RECEIVING"));
}

TEST(TenFrequencyReceiver, F6GoesBackToOneFrequencyAndEscLeavesBoth) {
    run_script(ten_receiving + "F6 WAIT:300");
    // Only a whole run of text matches, so the longer title "10 FREQUENCY RECEIVING" cannot
    // satisfy this check.
    EXPECT_TRUE(shows("RECEIVING"));
    EXPECT_TRUE(shows("10 FR."));
    run_script(ten_receiving + "ESC WAIT:300");
    EXPECT_TRUE(shows("SINGLE TESTS"));
}

TEST(TenFrequencyReceiver, PowerKeyUnwindsFromEveryState) {
    const char* scripts[] = {"", "START WAIT:500", "START WAIT:500 F2", "F4", "F5", "RIGHT RIGHT", "HELP WAIT:300"};
    for (const char* keys : scripts) {
        // The whole instrument runs here, not just the screen, so leaving is judged by the title
        // being gone and the lamps not both being lit.
        const HeadlessResult r = run_script(ten_receiving + keys + " POWER WAIT:3000");
        EXPECT_FALSE(shows("10 FREQUENCY RECEIVING")) << keys;
        EXPECT_FALSE(r.lamps[0] && r.lamps[1]) << keys;
    }
}

TEST(TenFrequencyReceiver, SaveAndRecallKeepTheLevelsAndTheVoiceBandFrequencies) {
    // Range 8 stores its frequencies with the levels and sets listFlag; range 2 does without them.
    for (const std::int16_t range : {std::int16_t{2}, std::int16_t{8}}) {
        call_with_keys(
            [&] {
                screen_start();
                hardwareConfig.UpperFrequencyLimit = 2200;
                singleTestMode = mode_receive_ten;
                singleTestSettings.tenFrequencyRange = range;
                singleTestSettings.frequency = 2500;
                // Writes known levels straight into the results instead of measuring. They are in
                // hundredths: -100 is shown as -1.0 and -1000 as -10.0.
                for (int n = 1; n <= 10; ++n) resultArray[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(-100 * n);
                saveSingleTest();
            },
            "ENTER ENTER", 5000, 100);
        // Loads the saved record into the work record, which the checks below read.
        ASSERT_TRUE(loadResult(store_single, 0));
        EXPECT_EQ(storeType(store_single, 0), 11);
        const SingleTestRecord& saved = singleWorkRecord();
        EXPECT_EQ(saved.listFlag, range == 8 ? 1 : 0);
        if (range == 8) {
            // With a list, frequencies and levels alternate: data[0] and data[1] belong to the
            // first point, and data[18] is the tenth frequency, 2 x 9.
            EXPECT_EQ(saved.data[0], 300);
            EXPECT_EQ(saved.data[1], -100);
            EXPECT_EQ(saved.data[18], 3400);
        }
        recall_first_single("F2 WAIT:200", 2000);
        EXPECT_TRUE(shows("-1.0")) << range;
        EXPECT_TRUE(shows("-10.0")) << range;
        EXPECT_TRUE(shows(range == 8 ? "3.4" : "100.0")) << range;
        EXPECT_EQ(dsp_cmd.cmd, 0x7777) << range;
        // The next range's record must land at index 0 again.
        emptyStore(store_single);
    }
}

}  // namespace
