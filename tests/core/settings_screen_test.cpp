// The SETTINGS menu and the STATUS & OPTIONS screens as the user sees them.
#include <string>

#include "calibration/calibration_table.h"
#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "core/settings.h"
#include "core/settings_menu.h"
#include "core/status_screen.h"
#include "frontpanel/clock_fields.h"
#include "frontpanel/panel.h"
#include "hwlink/dmm_card_memory.h"
#include "shell/cold_start.h"
#include "platform/catalogue.h"
#include "platform/keypad.h"
#include "singletest/single_test_settings.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The main menu's SETTINGS item is two above SINGLE TESTS.
const std::string settings_menu = power_on + "UP UP ENTER ";
// One UP from SINGLE TESTS, where the cursor stands after power-on, so reordering the main menu
// breaks this path and the one above.
const std::string status_screen = power_on + "UP ENTER ";

// Seconds are fixed at 0, so a run started from such a clock reaches the next minute after 60 s of
// run time; the menu's clock test relies on that.
std::uint32_t at(int year, int month, int day, int hour, int minute) {
    return fields_to_clock(ClockFields{year, month, day, hour, minute, 0});
}

std::string value_on_row(int y) {
    const auto r = run_at(shown_runs(), 160, y);
    return r ? r->text : "<none>";
}

struct SettingsCase {
    const char* name;
    std::uint32_t clock;
    std::string keys;  // after the SETTINGS menu is open
    // Pixel row of the value. Items are 12 apart from 46, so n DOWNs lead to row 46 + 12n: four
    // give 94. One UP from the first item wraps to the last, at 118. Keys and row must be changed
    // together.
    int row;
    std::string shown;
};

class SettingsValues : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsValues, ShownAtColumn160AfterTheAction) {
    const SettingsCase& c = GetParam();
    run_script(settings_menu + c.keys, {.clock = c.clock});
    EXPECT_EQ(value_on_row(c.row), c.shown);
}

// The same day in a leap year and in a common year. Both start at 10:30, so a field left alone
// shows through: ENTER on the hour and then 45 reads 10 : 45.
const std::uint32_t feb_2024 = at(2024, 2, 20, 10, 30);
const std::uint32_t feb_2023 = at(2023, 2, 20, 10, 30);

// A refused entry is asked again with the remaining keys: in 2023 day 29 is turned down and the
// following 2 8 gives day 28. In OperatorsName two quick presses of 2 make B, and the 1500 ms
// pause comes before 3 makes D.
INSTANTIATE_TEST_SUITE_P(
    Actions, SettingsValues,
    ::testing::Values(
        SettingsCase{"TimeTaken", feb_2024, "ENTER 1 1 4 5", 46, "11 : 45"},
        SettingsCase{"Hour25AskedAgain", feb_2024, "ENTER 2 5 0 9 3 0", 46, "09 : 30"},
        SettingsCase{"EnterKeepsTheHour", feb_2024, "ENTER ENTER 4 5", 46, "10 : 45"},
        SettingsCase{"EscInTheMinutesChangesNothing", feb_2024, "ENTER 1 1 ESC", 46, "10 : 30"},
        SettingsCase{"LeapDayOf2024Taken", feb_2024, "DOWN ENTER 2 0 2 4 0 2 2 9", 58, "29 - 02 - 2024"},
        SettingsCase{"LeapDayOf2023Refused", feb_2023, "DOWN ENTER 2 0 2 3 0 2 2 9 2 8", 58, "28 - 02 - 2023"},
        SettingsCase{"DateEscChangesNothing", feb_2024, "DOWN ENTER 2 0 2 5 ESC", 58, "20 - 02 - 2024"},
        SettingsCase{"OperatorsName", feb_2024, "DOWN DOWN ENTER 2 2 WAIT:1500 3 ENTER", 70, "BD"},
        SettingsCase{"OperatorsNameEscKeepsIt", feb_2024, "DOWN DOWN ENTER 2 ESC", 70, "<none>"},
        SettingsCase{"PowerOffTime", feb_2024, "DOWN DOWN DOWN DOWN ENTER UP UP ENTER", 94, "1 hour"},
        SettingsCase{"PowerOffTimeWrapsToOff", feb_2024, "DOWN DOWN DOWN DOWN ENTER DOWN ENTER", 94, "OFF"},
        SettingsCase{"KeySoundOn", feb_2024, "DOWN DOWN DOWN DOWN DOWN ENTER UP ENTER", 106, "ON"},
        SettingsCase{"KeySoundListWraps", feb_2024, "DOWN DOWN DOWN DOWN DOWN ENTER UP UP ENTER", 106, "OFF"},
        SettingsCase{"KeySoundEscKeeps", feb_2024, "DOWN DOWN DOWN DOWN DOWN ENTER UP ESC", 106, "OFF"},
        SettingsCase{"DisplayModeDb", feb_2024, "UP ENTER UP ENTER", 118, "dB (Voltage level)"},
        SettingsCase{"DisplayModeBackToDbm", feb_2024, "UP ENTER UP ENTER ENTER UP ENTER", 118, "dBm (Power level)"}),
    [](const ::testing::TestParamInfo<SettingsCase>& i) { return std::string(i.param.name); });

// The keys switch the key sound on, then go one item down and choose dB, so both choices are made
// in one run and must both be held at its end.
TEST(SettingsMenu, ItemsEndAtColumn148AndTheSettingsHoldTheChoices) {
    run_script(settings_menu + "DOWN DOWN DOWN DOWN DOWN ENTER UP ENTER DOWN ENTER UP ENTER");
    const auto runs = shown_runs();
    const auto item = find_run(runs, "POWER OFF TIME:");
    ASSERT_TRUE(item);
    // The start plus the width is the first column after the text, so 149 means that the last
    // column is 148.
    EXPECT_EQ(item->x + text_width("POWER OFF TIME:"), 149);
    EXPECT_EQ(item->y, 94);
    EXPECT_EQ(run_at(runs, 90, 20)->text, "SETTINGS");
    EXPECT_EQ(settings.key_sound, 1);
    EXPECT_EQ(*levelUnitSetting, 1);
    EXPECT_EQ(singleTestSettings.levelUnit, 1);  // where the single tests read it
}

// Three DOWNs reach the language on row 82. The stored setting and the language in use are
// separate variables and both must change; the missing English title shows that the old text was
// cleared.
TEST(SettingsMenu, RussianRedrawsTheMenuInTheSecondLanguage) {
    run_script(settings_menu + "DOWN DOWN DOWN ENTER UP ENTER");
    EXPECT_EQ(settings.language, 1);
    EXPECT_EQ(language, 1);
    const auto runs = shown_runs();
    EXPECT_TRUE(find_run(runs, "НАСТРОЙКИ"));
    EXPECT_TRUE(find_run(runs, "ЯЗЫК:"));
    EXPECT_EQ(value_on_row(82), "РУССКИЙ");
    EXPECT_FALSE(find_run(runs, "SETTINGS"));
}

TEST(SettingsMenu, EveryKeyTheMenuHandlesShowsTheClockAgain) {
    // Within the second only the date and time are drawn; later every value.
    for (const char* keys : {"WAIT:61000 DOWN", "WAIT:60500 DOWN UP"}) {
        // From 10:30:00 either wait carries the clock into 10:31. Row 82 stands for the values
        // other than date and time, which must still be on the screen.
        run_script(settings_menu + keys, {.clock = at(2024, 2, 20, 10, 30)});
        EXPECT_EQ(value_on_row(46), "10 : 31") << keys;
        EXPECT_EQ(value_on_row(82), "ENGLISH") << keys;
    }
}

// The calibration dates as the status screens show them, per option card.
struct StatusCase {
    const char* name;
    // Selects the option card: 0 is none, 1 the DMM and 2 the bridge, as the option texts of the
    // cases show.
    int config;
    std::uint32_t xdsl, meter;
    bool calibrated;
    std::string adjustment, option, level_cal, card_line;
};

class StatusScreens : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusScreens, LastAdjustmentAndSoftwareInfo) {
    const StatusCase& c = GetParam();
    // The processor's table as the factory left it, dated and perhaps erased; the card dated.
    dsp_calibration_factory_table();
    // The date goes in after the factory table is loaded, which would otherwise overwrite it. The
    // table holds signed words, hence the cast of the unsigned clock value.
    dsp_calibration_table[cw_date] = static_cast<std::int32_t>(c.xdsl);
    if (!c.calibrated) dsp_calibration_table[cw_validity] = 0;
    dmm_card_write(dmmNominalMemory("DMC-DEMO", c.meter));
    run_script(status_screen, {.config = c.config});
    auto runs = shown_runs();
    EXPECT_EQ(run_at(runs, 190, 26)->text, c.adjustment);
    const auto option = run_at(runs, 190, 62);
    // A missing run compares as empty text, so one check serves configurations with and without an
    // option card.
    EXPECT_EQ(option ? option->text : "", c.option);
    EXPECT_EQ(run_at(runs, 190, 38)->text, softwareVersion);

    // Called directly instead of through the menus. With true it stays up until a key, so ENTER
    // after 100 ms ends it well inside the 10 s limit.
    call_with_keys([] {
        screen_start();
        showSoftwareInfo(true);
    }, "WAIT:100 ENTER", 10'000);
    runs = shown_runs();
    EXPECT_EQ(run_at(runs, 80, 117)->text, c.level_cal);
    const auto card = run_at(runs, 10, 126);
    EXPECT_EQ(card ? card->text : "", c.card_line);
    instrumentColdStart();
}

const std::uint32_t cal_2012 = at(2012, 3, 4, 8, 0);
const std::uint32_t cal_2013 = at(2013, 5, 6, 8, 0);

// The two meter cases swap the dates, yet both expect 06-05-2013 as the last adjustment: the later
// date wins whichever side it comes from, even when the table is marked not calibrated. The level
// calibration line keeps to the xDSL date, 04-03-2012 in the first of them.
INSTANTIATE_TEST_SUITE_P(
    Cards, StatusScreens,
    ::testing::Values(
        StatusCase{"BridgeUncalibrated", 2, 0, 0, false, "Sep 21 2010", "with BRIDGE option", "01-01-2000 NOT calibrated", "Bridge cal:"},
        StatusCase{"BridgeCalibrated", 2, cal_2012, 0, true, "04-03-2012", "with BRIDGE option", "04-03-2012 Calibrated 5a01  Factory 1", "Bridge cal:"},
        StatusCase{"MeterLaterThanXdsl", 1, cal_2012, cal_2013, true, "06-05-2013", "with DMM option", "04-03-2012 Calibrated 5a01  Factory 1", "DMM cal:"},
        StatusCase{"XdslLaterThanMeter", 1, cal_2013, cal_2012, false, "06-05-2013", "with DMM option", "06-05-2013 NOT calibrated", "DMM cal:"},
        StatusCase{"BasicUncalibrated", 0, 0, 0, false, "01-01-2000", "", "01-01-2000 NOT calibrated", ""},
        StatusCase{"BasicCalibrated", 0, cal_2013, 0, true, "06-05-2013", "", "06-05-2013 Calibrated 5a01  Factory 1", ""}),
    [](const ::testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.name); });

TEST(StatusScreen, SlaveAsksTheRemoteUnitAndEscDrawsTheStatusAgain) {
    run_script(status_screen + "F1");
    auto runs = shown_runs();
    // The far end of the pair answers: a ready remote unit.
    ASSERT_TRUE(find_run(runs, "READY"));
    // Checks right alignment: the word must end just before column 176, whatever its width.
    EXPECT_EQ(find_run(runs, "READY")->x + text_width("READY"), 176);
    run_script(status_screen + "F1 ESC");
    EXPECT_TRUE(shows("LAST ADJUSTMENT:"));
    run_script(status_screen + "F1 ESC ESC");
    EXPECT_TRUE(shows("MAIN MENU"));
}

TEST(SoftwareInfo, EndsAfter2000MsOrAtAKey) {
    struct Case {
        std::string keys;
        bool wait;
        bool returned;
    };
    // The 2100 ms limit lies just above the 2000 ms wait. Without a key the timed form returns in
    // time, while the form that waits for a key is still running when the limit cuts it off.
    for (const Case& c : {Case{"", false, true}, Case{"WAIT:500 5", true, true}, Case{"", true, false}}) {
        bool drawn = false;
        const HeadlessResult r = call_with_keys([&] {
            screen_start();
            showSoftwareInfo(c.wait);
            // Reached once the screen has returned, so it stays false when the limit ends the run
            // first.
            drawn = true;
        }, c.keys, 2100);
        EXPECT_EQ(r.returned, c.returned) << c.keys;
        EXPECT_EQ(drawn, c.returned);
    }
    // The 2000 ms wait, ended early by a key that it takes.
    std::uint32_t ended = 0;
    call_with_keys([&] {
        screen_start();
        showSoftwareInfo(false);
        ended = ticks();
        // The key must be used up here, or the next screen would act on it.
        EXPECT_EQ(last_key, 0);
    }, "WAIT:500 5", 5000);
    // A tick is 50 ms. The key at 500 ms is about 10 ticks in, the full wait would take 40, and
    // the bound of 1500 ms is 30, which tells the two apart.
    EXPECT_LT(ended * 50, 1500u);
}

TEST(SoftwareInfo, DrawsTheIdentityInTheSmallFont) {
    call_with_keys([] {
        screen_start();
        showSoftwareInfo(true);
    }, "WAIT:100 ENTER", 10'000);
    const auto runs = shown_runs();
    const auto title = run_at(runs, 140, 0);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "SOFTWARE INFO");
    EXPECT_EQ(title->font, 0);
    EXPECT_TRUE(run_at(runs, 150, 36));  // the power controller's five version numbers
    EXPECT_TRUE(find_run(runs, "Sep 21 2010  07:04:57"));
}

}  // namespace
