// The battery manager, its processes and the real switch-off, and the battery's service
// screens, against the simulated power controller.
#include <cstdio>
#include <string>

#include "core/battery.h"
#include "core/battery_service.h"
#include "core/results_store.h"
#include "frontpanel/panel.h"
#include "hwlink/power_controller.h"
#include "platform/keypad.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Runs the battery code against batterySimulation and powerController: tests set the charge,
// capacity or status, play keys, then read the screen, the lamps and the controller's process.
// Small functions and single screens are called through on_panel or run_with_keys, while
// run_script goes through the start-up as a user would. The switch-off is judged by the stopped
// firmware and the dark display, and by the store after the next start. The last test records such
// a session as a movie and plays it back. This script leads from power-on through the main menu to
// the battery manager.
const std::string battery_manager = power_on + "UP UP UP ENTER ";

// The level line's text for a charge of the 100 of the simulated capacity.
std::string level_shown(std::uint32_t charge, std::uint32_t capacity = 100) {
    batterySimulation.charge = charge;
    batterySimulation.capacity = capacity;
    on_panel([] {
        text_at(100, 100);
        showBatteryLevel();
    });
    const auto r = run_at(shown_runs(), 100, 100);
    // If nothing was printed at that place the result is an empty text, which fails the comparison
    // instead of reading a missing run.
    return r ? r->text : "";
}

// The tens change 2 below the round number: 8 shows 10%, 87 still shows 80% and 88 shows 90%. Both
// ends have texts of their own, below 8 and from 95.
TEST(BatteryLevel, RoundsErringLowAndShowsUnknownForNoCapacity) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {7, " <10%"}, {8, "  10%"}, {87, "  80%"}, {88, "  90%"}, {94, "  90%"}, {95, " >95%"}};
    for (const auto& [charge, shown] : cases) EXPECT_EQ(level_shown(charge), shown) << charge;
    // With no capacity there is nothing to divide by, so the level is unknown rather than 0.
    EXPECT_EQ(level_shown(50, 0), " ???");
    EXPECT_EQ(batteryLevel, battery_level_unknown);  // the gauge shows nothing
}

// Comparing the text as printed avoids an exact comparison of floating-point results.
std::string formatted(const char* format, double v) {
    char s[32];
    std::snprintf(s, sizeof s, format, v);
    return s;
}

TEST(BatteryInfo, ConvertsTheRawReadings) {
    EXPECT_EQ(formatted("%6.2f", mainsVolts(224)), " 15.46");
    EXPECT_EQ(formatted("%6.2f", batteryVolts(178)), "  8.54");
    EXPECT_EQ(formatted("%6.2f", offsetVolts(167)), "  2.62");
    EXPECT_EQ(formatted("%5.0f", batteryMilliamps(167, 144)), "  361");
    EXPECT_EQ(formatted("%4.1f", batteryCelsius(198)), "34.7");
    // Readings near either end of the byte give the fixed value -100.0 instead of a temperature,
    // so this comparison can be exact.
    for (std::uint8_t raw : {0, 2, 240, 255}) EXPECT_EQ(batteryCelsius(raw), -100.0) << int(raw);
    EXPECT_EQ(batteryMilliamps(167, 1), 0);
}

TEST(BatteryInfo, ShowsTheReadingsUntilEscAndNoLevelWithoutCapacity) {
    // The wait lets the readings appear before ESC, and returned shows that the key ended the
    // screen.
    const HeadlessResult r = run_with_keys(batteryInfo, "WAIT:2000 ESC");
    EXPECT_TRUE(r.returned);
    auto runs = shown_runs();
    EXPECT_TRUE(find_run(runs, "MAINS OK."));
    EXPECT_TRUE(find_run(runs, "BATTERY CONNECTED"));
    EXPECT_TRUE(run_at(runs, 80, 146));
    // The same 15.46 V that mainsVolts gives for the raw reading 224.
    EXPECT_NE(run_at(runs, 80, 146)->text.find("15.46V"), std::string::npos);
    EXPECT_EQ(run_at(runs, 150, 194)->text, "C6");
    // This screen shows the plain percentage, not the level in steps of ten.
    EXPECT_NE(run_at(runs, 70, 23)->text.find("96%"), std::string::npos);

    batterySimulation.capacity = 0;
    run_with_keys(batteryInfo, "WAIT:2000 ESC");
    EXPECT_EQ(run_at(shown_runs(), 70, 23)->text, "???");
}

// Two equal copies decide and the odd one is overwritten: 100, 100, 5 returns 100 and repairs the
// third. The second round puts the odd copy first.
TEST(DischargeTime, MajorityOfThreeCopies) {
    dischargeTimeCopies[0] = 100, dischargeTimeCopies[1] = 100, dischargeTimeCopies[2] = 5;
    EXPECT_EQ(dischargeTime(), 100u);
    EXPECT_EQ(dischargeTimeCopies[2], 100u);
    dischargeTimeCopies[0] = 7, dischargeTimeCopies[1] = 9, dischargeTimeCopies[2] = 9;
    EXPECT_EQ(dischargeTime(), 9u);
    EXPECT_EQ(dischargeTimeCopies[0], 9u);
    // With three different copies there is no majority, so all are cleared and the screen leaves
    // the time out.
    dischargeTimeCopies[0] = 1, dischargeTimeCopies[1] = 2, dischargeTimeCopies[2] = 3;
    run_with_keys(batteryTest, "ESC");
    EXPECT_FALSE(shows("LAST DISCHARGING TIME:"));
    EXPECT_EQ(dischargeTimeCopies[0] + dischargeTimeCopies[1] + dischargeTimeCopies[2], 0u);
}

TEST(DischargeTime, CountsTheClockNotTheKeys) {
    // Ten seconds of discharge with keys pressed all along.
    std::string keys = "START";
    for (int i = 0; i < 30; ++i) keys += " 5";
    keys += " WAIT:1000 ESC";  // 1 + 30 * 0.3 + 1 s after START
    run_with_keys(batteryTest, keys, 3000);
    EXPECT_EQ(powerController.process, PowerProcess::Normal);
    const std::uint32_t t = dischargeTime();
    // The script lasts about 11 seconds, and one second either way is allowed. A count that moved
    // with each of the 30 keys would be far above 12.
    EXPECT_GE(t, 10u);
    EXPECT_LE(t, 12u);
    run_with_keys(batteryTest, "ESC");
    EXPECT_TRUE(shows("LAST DISCHARGING TIME:"));
}

// Each status bit's screen, at start-up and in the battery manager.
struct StatusCase {
    const char* name;
    std::uint8_t status;
    // The two texts are kept apart because one status can read differently in each place: 0x46
    // reports fast charging at the start but gives the normal choice in the manager.
    std::string at_start, in_manager;
};

class BatteryStatusScreens : public ::testing::TestWithParam<StatusCase> {};

TEST_P(BatteryStatusScreens, AtStartAndInTheManager) {
    const StatusCase& c = GetParam();
    // Set before the run, since the start-up check reads the status on its way to the first
    // screen.
    batterySimulation.status = c.status;
    run_script("POWER WAIT:2200");
    EXPECT_TRUE(shows(c.at_start)) << text_transcript();
    // The manager is called directly, so its screen is tested even for a status that would hold up
    // or end the start-up.
    run_with_keys([] { batteryManager(); }, "", 500);
    EXPECT_TRUE(shows(c.in_manager)) << text_transcript();
}

// Each status differs from the normal 0x06 in one bit, except 0x47 with two. 0x0E adds 0x08, 0x16
// adds 0x10, 0x07 adds 0x01, 0x46 adds 0x40 and 0x86 adds 0x80, while 0x04 lacks 0x02. The names
// become part of the test names, so they may hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Bits, BatteryStatusScreens,
    ::testing::Values(StatusCase{"Normal", 0x06, "BATTERY LEVEL:", "CHARGING MODE:"},
                      StatusCase{"BadOffset", 0x0E, "BATTERY OR CHARGER ERROR", "BATTERY OR CHARGER ERROR"},
                      StatusCase{"BadCurrent", 0x16, "BATTERY OR CHARGER ERROR", "BATTERY OR CHARGER ERROR"},
                      StatusCase{"NoBattery", 0x04, "BATTERY NOT PRESENT", "THERE IS NO BATTERY"},
                      StatusCase{"Undefined", 0x07, "A BATTERY INITIALIZATION", "A BATTERY INITIALIZATION"},
                      StatusCase{"UndefinedCharging", 0x47, "BATTERY INITIALIZATION IS IN PROGRESS", "A BATTERY INITIALIZATION"},
                      StatusCase{"FastCharge", 0x46, "BATTERY FAST CHARGING IS IN PROGRESS", "CHARGING MODE:"},
                      StatusCase{"Regenerate", 0x86, "A BATTERY REGENERATION PROCESS", "CHARGING MODE:"}),
    [](const ::testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.name); });

TEST(BatteryManager, PointerMovesBetweenTheTwoChoicesAndEscReturns) {
    // The pointer starts on the upper choice at y 160, so one UP wraps to the lower one at 172 and
    // a second brings it back.
    run_script(battery_manager + "UP");
    EXPECT_TRUE(run_at(shown_runs(), 92, 172));
    run_script(battery_manager + "UP UP");
    EXPECT_TRUE(run_at(shown_runs(), 92, 160));
    // The place it left may hold no run at all or a single blank drawn over the pointer.
    EXPECT_FALSE(run_at(shown_runs(), 92, 172) && run_at(shown_runs(), 92, 172)->text != " ");
    run_script(battery_manager + "ESC");
    EXPECT_TRUE(shows("MAIN MENU"));
}

TEST(SwitchOff, FastChargingSwitchesOffForRealAndTheNextStartIsNormal) {
    const HeadlessResult r = run_script(battery_manager + "ENTER WAIT:9000");
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);
    EXPECT_EQ(text_transcript(), "");  // the display is dark
    EXPECT_FALSE(r.lamps[0]);
    EXPECT_FALSE(r.lamps[1]);
    EXPECT_EQ(powerController.process, PowerProcess::FastCharge);  // the controller charges on
    // A command sent after the switch-off must change nothing, because the controller no longer
    // takes orders from the panel.
    power_command(power_normal);
    EXPECT_EQ(powerController.process, PowerProcess::FastCharge);  // and listens to nothing
    EXPECT_EQ(storeUsed(store_auto), 10);

    run_script(power_on);
    EXPECT_TRUE(shows("MAIN MENU"));
    // The first start stored ten programs and the second adds ten more, which shows that the store
    // outlived the switch-off and that the start ran to its end.
    EXPECT_EQ(storeUsed(store_auto), 20);
}

TEST(SwitchOff, InTheStartCheckEndsTheStartUpBeforeTheDefaultPrograms) {
    batterySimulation.status = 0x47;  // undefined, fast charge under way
    run_script("POWER WAIT:12000");
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);
    // The switch-off came before the default programs were stored. The normal start below then
    // brings the count to 10, not 20.
    EXPECT_EQ(storeUsed(store_auto), 0);
    batterySimulation.status = 0x06;
    run_script(power_on);
    EXPECT_TRUE(shows("MAIN MENU"));
    EXPECT_EQ(storeUsed(store_auto), 10);
}

TEST(SwitchOff, EscAbortsFastChargingBackToNormal) {
    // F3 comes three seconds into the charging, before the switch-off that the longer wait of the
    // earlier test reaches.
    run_script(battery_manager + "ENTER WAIT:3000 F3");
    EXPECT_TRUE(shows("CHARGING MODE:"));
    EXPECT_EQ(powerController.process, PowerProcess::Normal);
}

TEST(Regeneration, DischargesUntilTheControllerReportsTheEndThenChargesAndSwitchesOff) {
    run_script(battery_manager + "DOWN ENTER WAIT:3000");
    EXPECT_TRUE(shows("BATTERY WILL BE DISCHARGED"));
    EXPECT_EQ(powerController.process, PowerProcess::Discharge);
    EXPECT_TRUE(batteryDischargeRunning);

    // Set by hand in place of the controller's report, so the next run finds the discharge
    // finished and goes on to the charging.
    powerController.dischargeFinished = true;
    run_script(battery_manager + "DOWN ENTER WAIT:3000");
    EXPECT_TRUE(shows("BATTERY WILL BE FAST CHARGED"));
    // Same keys, longer wait: three seconds are enough for the charging message, twelve also cover
    // the switch-off.
    run_script(battery_manager + "DOWN ENTER WAIT:12000");
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);
    EXPECT_EQ(powerController.process, PowerProcess::FastCharge);
    EXPECT_FALSE(batteryDischargeRunning);
}

TEST(DischargeAndDisconnect, F3AbortsAndTheEndSwitchesOff) {
    // The 5 does not stop the discharge, F3 does.
    run_with_keys(dischargeAndDisconnect, "WAIT:500 5 F3", 500);
    EXPECT_TRUE(shows("PRESS ANY KEY"));
    EXPECT_EQ(powerController.process, PowerProcess::Normal);

    powerController.dischargeFinished = true;
    const HeadlessResult r = run_with_keys(dischargeAndDisconnect, "", 500);
    EXPECT_TRUE(r.returned);
    // The end of the discharge leaves KEY_POWER as the last key, the same sign by which the menus
    // unwind when the user switches off.
    EXPECT_EQ(last_key, KEY_POWER);
    EXPECT_TRUE(powerController.off);
}

TEST(SlaveBattery, LampsShowTheLevel) {
    struct Case {
        std::uint8_t status;
        std::uint32_t charge;
        bool remote_steady;
    };
    // A charge of 96 with a normal status keeps the lamp steady. A low charge of 30, or an
    // undefined battery at the same 96, makes it blink.
    for (const Case& c : {Case{0x06, 96, true}, Case{0x06, 30, false}, Case{0x07, 96, false}}) {
        batterySimulation.status = c.status;
        batterySimulation.charge = c.charge;
        const HeadlessResult r = on_panel(slaveBatteryDisplay);
        EXPECT_TRUE(r.lamps[1]) << int(c.status) << " " << c.charge;  // REMOTE on at the end
        // Blinking is recognised by the time it takes: without it the display routine is done in
        // under a second.
        EXPECT_EQ(r.end_ms < 1000, c.remote_steady) << r.end_ms;       // no blinks at 90 % and more
    }
}

}  // namespace

#include "frontpanel/movie_file.h"
#include "support/headless_program.h"

namespace {

using SwitchOffMovie = HeadlessProgram;

TEST_F(SwitchOffMovie, RecordsOnlyTheUsersKeysAndPlaysBackAlike) {
    HeadlessOptions o;
    o.instrument = instrumentMain;
    o.command_line.movie_file = path("off.dat");
    o.events.push_back({10, ScriptEvent::Kind::MenuCommand, cmd_movie_record, 1});
    // Recording starts at 10 ms and the keys at 510. The parser moves this time on past the
    // script, so the second menu command, which ends the recording, comes after the last key.
    std::uint64_t at = 510;
    std::string error;
    ASSERT_TRUE(parse_key_script(battery_manager + "ENTER WAIT:9000", at, o.events, error)) << error;
    o.events.push_back({at, ScriptEvent::Kind::MenuCommand, cmd_movie_record, 1});
    o.end_ms = at + 500;
    const HeadlessResult recorded = headless_run(o);
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);

    const std::string bytes = slurp(path("off.dat"));
    const auto records = parse_movie(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    int power_codes = 0;
    // Code 0 is the power key in the movie's records.
    for (const MovieRecord& r : records) power_codes += r.code == 0;
    EXPECT_EQ(power_codes, 1);  // the user's power key; the switch-off is not a key

    // Playback has to begin from the same fresh instrument as the recording, not from the stopped
    // one with its stored programs.
    instrumentColdStart();
    HeadlessOptions p;
    p.instrument = instrumentMain;
    p.command_line.movie_file = path("off.dat");
    p.play_movie = true;
    // Both runs end at the same moment, so what they showed can be compared as a whole.
    p.end_ms = o.end_ms;
    const HeadlessResult played = headless_run(p);
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);
    EXPECT_TRUE(played.shown == recorded.shown);
    EXPECT_EQ(powerController.process, PowerProcess::FastCharge);
}

}  // namespace
