// An automatic test from the menu to the stored result and back, on the whole instrument.
#include <gtest/gtest.h>

#include <string>

#include "autotest/auto_results.h"
#include "autotest/default_programs.h"
#include "autotest/short_form.h"
#include "core/hardware_config.h"
#include "core/results_store.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// MASTER, STANDARD SYSTEMS, ADSL, its first item, START: a SHORT run ends in the short form.
const std::string measured = power_on + "DOWN DOWN DOWN ENTER WAIT:500 DOWN ENTER WAIT:500 ENTER WAIT:1000 START WAIT:6000 ";
const std::string saved = measured + "F1 WAIT:800 ENTER WAIT:3000 ";
// From the program screen to the main menu, then STORED RESULTS, AUTOMATIC TESTS.
const std::string to_stored = "ESC WAIT:300 ESC WAIT:300 ESC WAIT:300 DOWN DOWN DOWN DOWN DOWN ENTER WAIT:500 ENTER WAIT:800 ";
// The eleventh program: the one saved after the ten default programs.
const std::string recall_saved = to_stored + "DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER WAIT:1000 ";

struct Expect {
    const char* what;
    std::string keys;
    bool short_form, asking, save_key, object;
};

TEST(ShortFormPath, FromTheMenuToTheStoredResultAndBack) {
    const Expect cases[] = {
        {"after the run", measured, true, false, true, false},
        {"ESC asks", measured + "ESC WAIT:300", false, true, false, false},
        {"NO returns", measured + "ESC WAIT:300 F5 WAIT:300", true, false, true, false},
        {"SAVE shows the object line", saved, true, false, true, true},
        {"saved: ESC leaves without asking", saved + "ESC WAIT:500", false, false, false, false},
        {"recalled: the same result without SAVE", saved + "ESC WAIT:500 " + recall_saved, true, false, false, true},
        {"recalled: ESC leaves at once", saved + "ESC WAIT:500 " + recall_saved + "ESC WAIT:500", false, false, false,
         false},
        {"the power key from a list of a page switches off", measured + "ENTER WAIT:500 F2 WAIT:300 POWER WAIT:3000",
         false, false, false, false},
        {"the power key from the question switches off", measured + "ESC WAIT:300 POWER WAIT:3000", false, false, false,
         false},
        {"after a power cycle", saved + "ESC WAIT:500 POWER WAIT:1000 " + power_on + "DOWN DOWN DOWN " + recall_saved,
         true, false, false, true},
    };
    for (const Expect& c : cases) {
        instrumentColdStart();  // each case from a new instrument
        run_script(c.keys);
        const auto shown = shown_runs();
        EXPECT_EQ(find_run(shown, "SHORT FORM TEST RESULT").has_value(), c.short_form) << c.what;
        EXPECT_EQ(find_run(shown, "Unsaved results will be lost.").has_value(), c.asking) << c.what;
        EXPECT_EQ(find_run(shown, "SAVE").has_value(), c.save_key) << c.what;
        EXPECT_EQ(find_run(shown, "OBJECT:").has_value(), c.object) << c.what;
        if (std::string(c.what).find("switches off") != std::string::npos) {
            EXPECT_TRUE(shown.empty()) << c.what;
        }
        if (c.short_form) {
            EXPECT_TRUE(find_run(shown, "ADSL >ISDN EC")) << c.what;
            EXPECT_TRUE(find_run(shown, "STANDARD SHORT")) << c.what;
            EXPECT_TRUE(find_run(shown, "PASS")) << c.what;
            EXPECT_TRUE(find_run(shown, "S/N & BITRATE UP")) << c.what;
            EXPECT_FALSE(find_run(shown, "RETURN LOSS")) << c.what;
        }
    }
    // The list names the saved program by its depth.
    instrumentColdStart();
    run_script(saved + "ESC WAIT:500 " + to_stored + "F6 WAIT:500");
    EXPECT_TRUE(shows("STANDARD SHORT"));
}

// A full store keeps nothing: the results stay unsaved and ESC still asks.
TEST(ShortFormPath, AFullStoreLeavesTheResultsUnsaved) {
    hardwareConfig.AutoResultSlots = 28;
    for (int s = 0; s < storeSlots(store_auto); ++s) {
        buildDefaultProgram(s % default_program_count);
        storeAutoResult(s);
    }
    ASSERT_GT(storeSlots(store_auto), 0);
    ASSERT_EQ(storeFree(store_auto), 0);
    buildDefaultProgram(1);
    // "MEMORY FULL" for 2 s, then the form.
    const HeadlessResult r = run_with_keys([] { showShortForm(true); }, "F1 WAIT:2500 ESC WAIT:300", 0);
    EXPECT_FALSE(r.returned);
    EXPECT_TRUE(shows("Unsaved results will be lost."));
    for (int s = 0; s < storeSlots(store_auto); ++s) deleteAutoResult(s);
}

}  // namespace
