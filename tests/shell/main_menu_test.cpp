// The main menu and its sub-menus as the user sees them, driven through the keys.
#include <cstring>
#include <string>

#include "autotest/family_menus.h"
#include "core/hardware_config.h"
#include "core/service_flags.h"
#include "core/settings.h"
#include "frontpanel/panel.h"
#include "platform/text.h"
#include "shell/menus.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

struct MenuRows {
    int config;
    int dmm, bridge, cable_library, stored_results;  // rows, -1 = absent
};

class MainMenuRows : public ::testing::TestWithParam<MenuRows> {};

TEST_P(MainMenuRows, ConditionalItemsCloseUpPerConfiguration) {
    const MenuRows& c = GetParam();
    run_script(power_on, {.config = c.config});
    const auto runs = shown_runs();
    const auto row = [&](const std::string& text) {
        const auto r = find_run(runs, text);
        return r ? r->y : -1;
    };
    EXPECT_EQ(row("MAIN MENU"), 16);
    EXPECT_EQ(row("SINGLE TESTS"), 46);
    EXPECT_EQ(row("TDR TESTS"), 58);
    EXPECT_EQ(row("BRIDGE TESTS"), c.bridge);
    EXPECT_EQ(row("DMM TESTS"), c.dmm);
    EXPECT_EQ(row("MASTER"), 90);
    EXPECT_EQ(row("SLAVE"), 102);
    EXPECT_EQ(row("PC CONTROL"), 134);
    EXPECT_EQ(row("CABLE LIBRARY"), c.cable_library);
    EXPECT_EQ(row("STORED RESULTS"), c.stored_results);
    EXPECT_EQ(find_run(runs, "SINGLE TESTS")->x, 160);
    // The labels end at column 150.
    const auto manual = find_run(runs, "MANUAL MODES:");
    ASSERT_TRUE(manual);
    EXPECT_EQ(manual->x + text_width("MANUAL MODES:"), 151);
    // The pointer starts on SINGLE TESTS.
    EXPECT_EQ(pointer_row(runs), 46);
    EXPECT_TRUE(find_run(runs, "TEL"));
    EXPECT_TRUE(find_run(runs, "CAL"));
    EXPECT_FALSE(find_run(runs, "HiRes"));
}

INSTANTIATE_TEST_SUITE_P(Configurations, MainMenuRows,
                         ::testing::Values(MenuRows{0, -1, -1, 146, 158}, MenuRows{1, 70, -1, -1, 146},
                                           MenuRows{2, -1, 70, 146, 158}),
                         [](const ::testing::TestParamInfo<MenuRows>& i) { return "config" + std::to_string(i.param.config); });

TEST(MainMenu, EscDoesNothingAtTheTopLevel) {
    run_script(power_on + "DOWN");
    const std::string before = text_transcript();
    run_script(power_on + "DOWN ESC ESC");
    EXPECT_EQ(text_transcript(), before);
    EXPECT_EQ(pointer_row(shown_runs()), 58);
}

TEST(MainMenu, PointerWrapsAndSkipsHiddenItems) {
    // Basic configuration: UP from SINGLE TESTS wraps to the last item; DOWN from TDR TESTS
    // skips the hidden bridge and multimeter items.
    run_script(power_on + "UP", {.config = 0});
    EXPECT_EQ(pointer_row(shown_runs()), 194);
    run_script(power_on + "DOWN DOWN", {.config = 0});
    EXPECT_EQ(pointer_row(shown_runs()), 90);
}

TEST(MainMenu, PowerKeyUnwindsFromTheDeepestMenu) {
    // MASTER, SHDSL SYSTEMS, then a system's screen; the power key switches off from there.
    run_script(power_on + "DOWN DOWN DOWN ENTER DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER ENTER POWER");
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);
    EXPECT_EQ(text_transcript(), "");
    // And it comes on again into the start-up.
    run_script(power_on + "DOWN DOWN DOWN ENTER DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER ENTER POWER POWER WAIT:500");
    EXPECT_EQ(panel_state().firmware, FirmwareState::Running);
}

TEST(MainMenu, AdslStandardSwitchPersistsAndShdslShowsTheOther) {
    standardsVariant = 0;
    wiresVariant = 1;
    const std::string master = power_on + "DOWN DOWN DOWN ENTER ";  // bridge configuration
    run_script(master + "DOWN ENTER");
    EXPECT_TRUE(shows("ADSL ITU-T G.992.1 (ANNEX A,B)"));
    EXPECT_TRUE(shows("ETSI"));
    run_script(master + "DOWN ENTER F5");
    EXPECT_TRUE(shows("ADSL ETSI TS 101 388 V1.3.1"));
    EXPECT_TRUE(shows("ITU-T"));
    // Left and entered again, on the next power-on as well: still the ETSI table.
    run_script(master + "DOWN ENTER ESC ENTER");
    EXPECT_TRUE(shows("ADSL ETSI TS 101 388 V1.3.1"));
    // SHDSL: ADSL shows ETSI, so SHDSL shows ITU-T, two-wire.
    run_script(master + "DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER");
    EXPECT_TRUE(shows("SHDSL SYSTEMS (ITU-T G.991.2) (2 Wire)"));
    run_script(master + "DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER F4");
    EXPECT_TRUE(shows("SHDSL SYSTEMS (ITU-T G.991.2) (4 Wire)"));
    run_script(master + "DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER F3");
    EXPECT_TRUE(shows("SHDSL SYSTEMS (ETSI TS 101 524) (4 Wire)"));
    EXPECT_TRUE(shows("GAUGE"));
    // ADSL now shows ITU-T again.
    run_script(master + "DOWN ENTER");
    EXPECT_TRUE(shows("ADSL ITU-T G.992.1 (ANNEX A,B)"));
    standardsVariant = 0;
    wiresVariant = 1;
}

TEST(MainMenu, MasterMenuHidesAdsl2PlusBelow2000kHz) {
    run_script(power_on + "DOWN DOWN DOWN ENTER");
    auto runs = shown_runs();
    EXPECT_EQ(find_run(runs, "ADSL2+")->y, 80);
    EXPECT_EQ(find_run(runs, "READSL2")->y, 92);
    EXPECT_FALSE(find_run(runs, "SLAVE RBU2XT"));  // the operator edition's notice only
}

TEST(MainMenu, OperatorEditionShowsTheSlaveNoticeInTheMasterMenu) {
    char edition[sizeof hardwareConfig.EditionName];
    std::memcpy(edition, hardwareConfig.EditionName, sizeof edition);
    std::strcpy(hardwareConfig.EditionName, "KORAXT");
    call_with_keys([] { runMenu(masterModeMenu); }, "", 500);
    std::memcpy(hardwareConfig.EditionName, edition, sizeof edition);
    const auto notice = find_run(shown_runs(), "SLAVE RBU2XT");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->x, 144);
    EXPECT_EQ(notice->y, 212);
}

TEST(MainMenu, ServiceSoftKeysNeedTheServiceFlag) {
    // F1..F3 neither show nor answer: the screen stays as it was.
    run_script(power_on);
    const std::string menu = text_transcript();
    run_script(power_on + "F1 F2 F3");
    EXPECT_EQ(text_transcript(), menu);
    // The service code behind the calibration menu's unlabelled F6 sets the flag.
    const std::string code = digit_keys(default_service_code);
    run_script(power_on + "F6 F6" + code + " ESC");
    EXPECT_TRUE(ServiceFlag);
    auto runs = shown_runs();
    EXPECT_TRUE(find_run(runs, "HiRes"));
    EXPECT_TRUE(find_run(runs, "CalMode"));
    EXPECT_TRUE(find_run(runs, "TestMnu"));
    // TestMnu answers now; the next power-on clears the flag again.
    run_script(power_on + "F6 F6" + code + " ESC F3");
    EXPECT_TRUE(shows("TEST MODE MENU"));
    run_script(power_on);
    EXPECT_FALSE(ServiceFlag);
    EXPECT_FALSE(shows("HiRes"));
}

TEST(MainMenu, YearlyCalibrationAcceptsTheConfiguredCodeOnly) {
    // Bridge configuration: xDSL, the two bridge items, then YEARLY CALIBRATION.
    const std::string yearly = power_on + "F6 DOWN DOWN DOWN ENTER";
    run_script(yearly);
    auto runs = shown_runs();
    EXPECT_EQ(find_run(runs, "YEARLY CALIBRATION")->y, 20);
    EXPECT_EQ(find_run(runs, "ENTER CODE")->y, 80);

    run_script(yearly + digit_keys(settings.calibration_code));
    EXPECT_TRUE(shows("xDSL YEARLY CALIBRATION"));
    EXPECT_TRUE(shows("BRIDGE YEARLY CALIBRATION"));
    EXPECT_FALSE(shows("INVALID CODE"));

    run_script(yearly + digit_keys(settings.calibration_code == 1 ? 2 : 1), {.run_ms = 200});
    runs = shown_runs();
    ASSERT_TRUE(find_run(runs, "INVALID CODE"));
    EXPECT_EQ(find_run(runs, "INVALID CODE")->y, 150);
    // The digits were hidden, and after the message the calibration menu is back.
    EXPECT_FALSE(shows("000001"));
    run_script(yearly + digit_keys(1), {.run_ms = 1500});
    EXPECT_TRUE(shows("CALIBRATION"));
    EXPECT_FALSE(shows("INVALID CODE"));
}

// The largest code the six hidden digits can hold is a code like any other.
TEST(MainMenu, YearlyCalibrationTakesTheLargestSixDigitCode) {
    settings.calibration_code = 999999;
    run_script(power_on + "F6 DOWN DOWN DOWN ENTER" + digit_keys(999999));
    EXPECT_TRUE(shows("xDSL YEARLY CALIBRATION"));
    EXPECT_FALSE(shows("INVALID CODE"));
    EXPECT_EQ(settings.calibration_code, 999999u);
    settings.calibration_code = default_calibration_code;
}

TEST(MainMenu, CalibrationMenuRowsPerConfiguration) {
    // YEARLY CALIBRATION stands one empty line below the last available item.
    run_script(power_on + "F6", {.config = 0});
    EXPECT_EQ(find_run(shown_runs(), "YEARLY CALIBRATION")->y, 70);
    run_script(power_on + "F6", {.config = 1});
    EXPECT_EQ(find_run(shown_runs(), "YEARLY CALIBRATION")->y, 82);
    run_script(power_on + "F6", {.config = 2});
    EXPECT_EQ(find_run(shown_runs(), "YEARLY CALIBRATION")->y, 94);
}

TEST(MainMenu, BridgeItemsWarnAboutForeignVoltages) {
    const std::string bridge = power_on + "DOWN DOWN ENTER";
    run_script(bridge);  // VOLTAGE: no warning
    EXPECT_FALSE(shows("First check disturbing voltages."));
    run_script(bridge + " DOWN");  // INSULATION RESISTANCE
    auto runs = shown_runs();
    EXPECT_EQ(find_run(runs, "Warning: The measured value can be inaccurate")->y, 182);
    EXPECT_EQ(find_run(runs, "First check disturbing voltages.")->y, 206);
    run_script(bridge + " DOWN DOWN DOWN DOWN");  // SEARCH FOR SHORT OR STRAP clears it
    EXPECT_FALSE(shows("First check disturbing voltages."));
}

TEST(MainMenu, SlaveModeReturnsOnEsc) {
    // SLAVE, below MASTER in the main menu of configuration 2
    const std::string slave = power_on + "DOWN DOWN DOWN DOWN ENTER";
    run_script(slave);
    EXPECT_TRUE(shows("SLAVE MODE"));
    EXPECT_TRUE(shows("WAITING"));
    run_script(slave + " ESC");
    EXPECT_TRUE(shows("MAIN MENU"));
    auto runs = shown_runs();
    EXPECT_EQ(pointer_row(runs), find_run(runs, "SLAVE")->y);
}

TEST(MainMenu, RussianShowsTheCatalogueTexts) {
    run_script(power_on, {.language = 1});
    auto runs = shown_runs();
    EXPECT_TRUE(find_run(runs, "ГЛАВНОЕ МЕНЮ"));
    EXPECT_TRUE(find_run(runs, "НАСТРОЙКИ"));
    EXPECT_FALSE(find_run(runs, "MAIN MENU"));
}

}  // namespace
