// Every soft key of the single-test screens, walked from the SINGLE TESTS menu as a user does
// it: each opens its editor, list, selector or help and comes back to the same screen, also
// with the service flag's line key, and the power key then unwinds. The suite runs it under
// the sanitizers too.
#include <gtest/gtest.h>

#include <string>

#include "core/service_flags.h"
#include "hwlink/status.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Measure, stop, then each key of a single-frequency screen and back.
const std::string single_keys =
    "START WAIT:500 START WAIT:300 F1 WAIT:300 ESC WAIT:300 F3 WAIT:300 F3 WAIT:300 F4 WAIT:300 UP ENTER WAIT:4500 "
    "F5 UP ESC WAIT:300 HELP WAIT:300 ESC WAIT:300 1 WAIT:300 F2 WAIT:300 ";
// The same on a sweep, the ten-frequency receiver or the generators, with the list and the
// cursor.
const std::string sweep_keys =
    "START WAIT:3000 START WAIT:300 F1 WAIT:300 ESC WAIT:300 F2 WAIT:300 ESC WAIT:300 F3 WAIT:300 F3 WAIT:300 "
    "F4 WAIT:300 UP ENTER WAIT:4500 F5 WAIT:300 UP ESC WAIT:300 HELP WAIT:300 ESC WAIT:300 1 WAIT:300 RIGHT LEFT "
    "WAIT:300 ";
const std::string generator_keys =
    "START WAIT:300 F1 UP ESC WAIT:300 F2 F3 F4 WAIT:300 UP ENTER WAIT:4500 F5 UP ESC WAIT:300 HELP WAIT:300 ESC "
    "WAIT:300 1 WAIT:300 START WAIT:300 ";
// The ten-frequency generator's level is fixed: F1, F2 and F3 do nothing there.
const std::string ten_generator_keys =
    "START WAIT:300 F1 F2 F3 F4 WAIT:300 UP ENTER WAIT:4500 F5 UP ESC WAIT:300 HELP WAIT:300 ESC WAIT:300 1 "
    "WAIT:300 START WAIT:300 ";

TEST(SoftKeyWalk, EveryKeyOfEveryNewScreenComesBackAndThePowerKeyUnwinds) {
    struct Case {
        const char* item;  // from the SINGLE TESTS menu
        const char* title;
        const char* otherTitle;  // the screen F6 opens
    };
    const Case cases[] = {
        {"ENTER", "TRANSMITTING", "10 FREQUENCY TRANSMITTING"},
        {"DOWN ENTER", "RECEIVING", "10 FREQUENCY RECEIVING"},
        {"DOWN DOWN ENTER", "INSERTION LOSS", "INSERTION LOSS"},
        {"DOWN DOWN DOWN ENTER", "NEAR-END XTALK", "NEAR-END XTALK"},
        {"DOWN DOWN DOWN DOWN ENTER", "LONGITUDINAL BALANCE (LCL)", "LONGITUDINAL BALANCE (LCL)"},
    };
    for (const bool service : {false, true}) {
        for (const Case& c : cases) {
            const bool generator = std::string(c.title) == "TRANSMITTING";
            const std::string& first = generator ? generator_keys : single_keys;
            const std::string& second = generator ? ten_generator_keys : sweep_keys;
            // The service flag stays across the power-on of the script.
            const std::string screen = power_on + "ENTER WAIT:300 " + c.item + " WAIT:300 ";
            ServiceFlag = service;
            run_script(screen + first);
            EXPECT_TRUE(shows(c.title)) << c.title << " service " << service;
            ServiceFlag = service;
            run_script(screen + first + "F6 WAIT:300 " + second);
            EXPECT_TRUE(shows(c.otherTitle)) << c.title << " service " << service;
            ServiceFlag = service;
            const HeadlessResult r =
                run_script(screen + first + "F6 WAIT:300 " + second + "F6 WAIT:300 " + first + "POWER WAIT:2000");
            EXPECT_FALSE(shows(c.title)) << c.title << " service " << service;
            EXPECT_FALSE(r.lamps[0] && r.lamps[1]) << c.title;
        }
    }
    ServiceFlag = false;
}

}  // namespace
