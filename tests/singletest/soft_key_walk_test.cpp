// Every soft key of the single-test screens, walked from the SINGLE TESTS menu as a user does
// it: each opens its editor, list, selector or help and comes back to the same screen, also
// with the service flag's line key, and the power key then unwinds. The suite runs it under
// the sanitizers too.
#include <gtest/gtest.h>

#include <string>

#include "core/service_flags.h"
#include "hwlink/status.h"
#include "core/menu.h"
#include "shell/startup.h"
#include "singletest/single_tests_menu.h"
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

// Runs the SINGLE TESTS menu from the state a power-on left, with the service flag as given.
HeadlessResult run_menu(bool service, const std::string& keys) {
    return call_with_keys(
        [&] {
            screen_start();
            ServiceFlag = service;
            RawDisplayService = service;
            runMenu(singleTestsMenu);
        },
        keys, 1000, 100);
}

TEST(SoftKeyWalk, EveryKeyOfEveryNewScreenComesBackAndThePowerKeyUnwinds) {
    struct Case {
        const char* item;  // in the SINGLE TESTS menu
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
    HeadlessOptions boot;
    boot.end_ms = 30000;
    headless_call([] { startUp(); }, boot);  // the unit's configuration and settings
    for (const bool service : {false, true}) {
        for (const Case& c : cases) {
            const bool generator = std::string(c.title) == "TRANSMITTING";
            const std::string& first = generator ? generator_keys : single_keys;
            const std::string& second = generator ? ten_generator_keys : sweep_keys;
            const std::string screen = std::string(c.item) + " WAIT:300 ";
            run_menu(service, screen + first);
            EXPECT_TRUE(shows(c.title)) << c.title << " service " << service;
            // Key 1 switched to the second pair ("INPUT L2:", "L2 -> L1") only with the service flag.
            bool second_pair = false;
            for (const ShownRun& r : shown_runs())
                second_pair = second_pair || (r.text.find("L2") != std::string::npos && r.text.rfind("L1", 0) != 0);
            EXPECT_EQ(second_pair, service) << c.title;
            run_menu(service, screen + first + "F6 WAIT:300 " + second);
            EXPECT_TRUE(shows(c.otherTitle)) << c.title << " service " << service;
            const HeadlessResult r = run_menu(service, screen + first + "F6 WAIT:300 " + second + "F6 WAIT:300 " +
                                                           first + "POWER WAIT:2000");
            EXPECT_TRUE(r.returned) << c.title << " service " << service;
            EXPECT_EQ(lamp_port_image & lamp_meas, 0) << c.title << " service " << service;
        }
    }
    ServiceFlag = false;
    RawDisplayService = false;
}

}  // namespace
