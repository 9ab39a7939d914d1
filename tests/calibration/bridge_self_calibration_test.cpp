// BRIDGE SELF CALIBRATION: the front end's calibration steps, and their raw results while the
// raw display is on.
#include <string>

#include "calibration_scripts.h"
#include "core/menu.h"
#include "core/settings.h"
#include "hwlink/front_end.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Runs the self calibration by key scripts and checks the screen at the end together with
// front_end_test, the number of the front end's last test. The raw display is switched on in the
// test mode menu, so the raw scripts pass through that menu first, while the plain ones go
// straight to the self calibration.
constexpr ScreenRun bridge{.config = 2, .language = 0, .clock = 0, .run_ms = 4000};

std::string raw_display_on() {
    return test_menu() + " F1 ESC WAIT:300";  // F1 of the test mode menu, then the calibration menu
}

struct SelfCalCase {
    std::string keys;
    const char* shown;        // the screen at the end
    std::uint8_t lastTest;    // the front end's last test; 255: none ran
};

TEST(BridgeSelfCalibration, RunsEveryStepAndShowsRawResultsStepByStep) {
    const std::string plain = power_on + "F6 DOWN ENTER WAIT:300";
    const std::string raw = raw_display_on() + " DOWN ENTER WAIT:300";
    // With the raw display on, START begins the steps and ENTER goes on to the next: test 15, then
    // 12, then 14, and 23 after five ENTERs. A second START stays with test 15.
    const SelfCalCase cases[] = {
        {plain + " ESC", "xDSL SELF CALIBRATION", 255},
        {plain + " START", "xDSL SELF CALIBRATION", 23},
        {raw + " START WAIT:1000", "CAL. RANGE OFFSET:", 15},
        {raw + " START WAIT:1000 START WAIT:1000", "M5=0.000mV", 15},
        {raw + " START WAIT:1000 ENTER WAIT:1000", "CHOP=0.000\u00b5V", 12},
        {raw + " START WAIT:1000 ENTER WAIT:1000 ENTER WAIT:1000", "CAL. U1HG:", 14},
        {raw + " START WAIT:1000 ENTER WAIT:1000 ENTER WAIT:1000 ENTER WAIT:1000 ENTER WAIT:1000 ENTER WAIT:1000",
         "CAL. CAP:", 23},
        {raw + " START WAIT:1000 ESC", "xDSL SELF CALIBRATION", 15},
    };
    for (const SelfCalCase& c : cases) {
        instrumentColdStart();
        // Set by hand so that a script that starts no step can be told from one that does.
        front_end_test = 255;
        run_script(c.keys, bridge);
        EXPECT_TRUE(shows(c.shown)) << c.keys << "\n" << text_transcript();
        EXPECT_EQ(front_end_test, c.lastTest) << c.keys;
    }
    instrumentColdStart();
}

TEST(BridgeSelfCalibration, ThePowerKeyUnwinds) {
    // The power key is pressed on the opening screen, after START, and while a raw result is
    // shown.
    for (const std::string& path : {power_on + "F6 DOWN ENTER", power_on + "F6 DOWN ENTER START",
                                    raw_display_on() + " DOWN ENTER START WAIT:1000"}) {
        run_script(path + " WAIT:300 POWER", bridge);
        EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << path;
        EXPECT_EQ(menuDepth, 0) << path;
    }
}

}  // namespace
