// The service level meter of the test mode menu: what it sends the receiver and shows.
#include <string>

#include "core/settings.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "shell/cold_start.h"
#include "singletest/service_receiving.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// RECEIVING is the first item of the test mode menu, behind the calibration menu's F6.
std::string meter() {
    // The code digits come from the table of defaults, so the script follows it. The first ENTER
    // confirms the code and the second opens the menu's first item. There is no trailing space, so
    // callers put one before their own keys.
    return power_on + "F6 F6" + digit_keys(default_service_codes[service_test_menu]) + " ENTER WAIT:300 ENTER WAIT:300";
}

struct StartCase {
    std::int32_t frequency, hzResolution, command;
};

TEST(ServiceReceiving, StartCommandByFrequencyBand) {
    // The bands meet at 1000 and 100, and each limit belongs to the lower band: 1001 gives 0x0B04,
    // 1000 gives 0x0B06 and 100 gives 0x0B08. With hzResolution set, 4000 gives 0x0B08 although it
    // lies in the top band.
    const StartCase cases[] = {
        {20000, 0, 0x0B04}, {1001, 0, 0x0B04}, {1000, 0, 0x0B06}, {101, 0, 0x0B06},
        {100, 0, 0x0B08},   {2, 0, 0x0B08},    {4000, 1, 0x0B08},
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(serviceReceiverStart(c.frequency, c.hzResolution), c.command) << c.frequency << " " << c.hzResolution;
}

struct KeysCase {
    const char* keys;
    std::int32_t command, circuit, impedance, gain;
    const char* frequency;  // as shown at (165, 155)
};

TEST(ServiceReceiving, KeysGoToTheReceiver) {
    // F3 switches the circuit between 10 and 11, so two presses restore it. An impedance picked
    // with F4 counts only after ENTER; ESC keeps index 2. After F1 the function keys choose the
    // gain.
    const KeysCase cases[] = {
        {"START", 0x0B06, 10, 2, 0, "  100"},
        {"F3 START", 0x0B06, 11, 2, 0, "  100"},
        {"F3 F3 START", 0x0B06, 10, 2, 0, "  100"},
        // Below 10 kHz only 600 ohm; back above it 600 ohm turns into 135 ohm.
        {"F5 5 ENTER START", 0x0B08, 10, 4, 0, "    5"},
        {"F5 5 ENTER F5 2 0 ENTER START", 0x0B06, 10, 2, 0, "   20"},
        {"F5 1 5 0 0 ENTER START", 0x0B04, 10, 2, 0, " 1500"},
        {"F4 UP ENTER START", 0x0B06, 10, 3, 0, "  100"},
        {"F4 UP ESC START", 0x0B06, 10, 2, 0, "  100"},
        {"START F1 F2", 0x0B06, 10, 2, 257, "  100"},
        {"START F1 F5", 0x0B06, 10, 2, 260, "  100"},
        {"START F1 F3 F1", 0x0B06, 10, 2, 0, "  100"},
    };
    for (const KeysCase& c : cases) {
        // Settings changed by one case would carry into the next, so each starts from the defaults
        // of 100 kHz, circuit 10 and impedance index 2.
        instrumentColdStart();
        run_script(meter() + " " + c.keys + " WAIT:300");
        EXPECT_EQ(dsp_cmd.cmd, c.command) << c.keys;
        EXPECT_EQ(dsp_cmd.circuit, c.circuit) << c.keys;
        EXPECT_EQ(dsp_cmd.impedance, c.impedance) << c.keys;
        EXPECT_EQ(dsp_cmd.gain, c.gain) << c.keys;
        EXPECT_EQ((lamp_port_image & lamp_meas) != 0, true) << c.keys;
        const auto f = run_at(shown_runs(), 165, 155);
        // A missing text ends the test before the dereference below.
        ASSERT_TRUE(f) << c.keys;
        EXPECT_EQ(f->text, c.frequency) << c.keys;
    }
}

TEST(ServiceReceiving, LevelAndGainViewAreShown) {
    run_script(meter() + " START WAIT:300 F1 F2");
    const auto runs = shown_runs();
    ASSERT_TRUE(run_at(runs, 108, 95));
    EXPECT_EQ(run_at(runs, 108, 95)->text, "   0.00");
    ASSERT_TRUE(run_at(runs, 60, 210));
    EXPECT_EQ(run_at(runs, 60, 210)->text, "-12");
    EXPECT_TRUE(shows("AUTO"));
    EXPECT_TRUE(shows("A3"));
    // Without START the gain view still opens and takes keys, so it does not depend on a running
    // receiver.
    run_script(meter() + " F1");
    EXPECT_EQ(run_at(shown_runs(), 60, 210)->text, "  0");
    run_script(meter() + " F1 F4");
    EXPECT_EQ(run_at(shown_runs(), 60, 210)->text, "21");
}

TEST(ServiceReceiving, EscStopsTheReceiverAndReturnsToTheMenu) {
    // Covers a running receiver, one whose gain view was used, and one never started; all must end
    // in the menu with lamp and supplies off.
    for (const char* keys : {"START ESC", "START F1 F3 ESC", "ESC"}) {
        instrumentColdStart();
        run_script(meter() + " " + keys);
        EXPECT_EQ(lamp_port_image & lamp_meas, 0) << keys;
        EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << keys;
        EXPECT_TRUE(shows("TEST MODE MENU")) << keys;
    }
}

}  // namespace
