// The main menu: manual modes, automatic modes and the other functions.
#include "autotest/slave_mode.h"
#include "cables/cable_library.h"
#include "calibration/calibration_menus.h"
#include "core/battery.h"
#include "core/help.h"
#include "core/menu_actions.h"
#include "core/service_flags.h"
#include "core/settings_menu.h"
#include "core/status_screen.h"
#include "core/test_menus.h"
#include "data/text_ids.h"
#include "dmmbridge/dmmbridge_menus.h"
#include "platform/keypad.h"
#include "shell/menus.h"
#include "singletest/single_tests_menu.h"
#include "tdr/tdr_menu.h"

namespace {

// Flips the flag at each press, so a second press restores the first state; menu_stay is returned
// either way.
std::uint8_t hiResAction() {
    RawDisplayService = !RawDisplayService;
    return menu_stay;
}

std::uint8_t calModeAction() {
    toggleCalibrationMode();
    return menu_stay;
}

}  // namespace

// Stands outside the unnamed namespace, unlike the two actions above, so menus in other sources
// can use it too.
std::uint8_t helpMenuAction() {
    showHelp(-1);
    return menu_stay;
}

// The labels at rows 46, 90 and 122 stand level with the first item of their groups, so moving a
// group means changing both its label and its first item; the next_row items give no row of their
// own. Soft keys carry their place as a number, which is why 5 and 6 can come before 1 to 3. The
// table is passed on as a bare pointer without a length, so menuEnd must stay last.
const MenuItem mainMenu[] = {
    menuItem({160, 46}, txt_single_tests, subMenuAction<singleTestsMenu>),
    menuItem({160, next_row}, txt_tdr_tests, subMenuAction<tdrMenu>, MenuKind::Conditional),
    menuItem({160, next_row}, txt_bridge_tests, subMenuAction<bridgeTestsMenu>, MenuKind::Conditional),
    menuItem({160, next_row}, txt_dmm_tests, subMenuAction<dmmTestsMenu>, MenuKind::Conditional),
    menuItem({160, 90}, txt_master, subMenuAction<masterModeMenu>),
    menuItem({160, 102}, txt_slave, slaveModeAction),
    menuItem({160, 122}, txt_help_menu, helpMenuAction),
    menuItem({160, next_row}, txt_pc_control, pcControlAction),
    menuItem({160, next_row}, txt_cable_library, cableLibraryAction, MenuKind::Conditional),
    menuItem({160, next_row}, txt_stored_results, storedResultsAction),
    menuItem({160, next_row}, txt_battery_manager, batteryManager),
    menuItem({160, next_row}, txt_settings, settingsAction),
    menuItem({160, next_row}, txt_status_options, statusScreen),
    softKeyItem(5, KEY_F5, txt_tel, telephoneAction),
    softKeyItem(6, KEY_F6, txt_cal, subMenuAction<calibrationMenu>),
    softKeyItem(1, KEY_F1, txt_hires, hiResAction, MenuKind::ServiceSoftKey),
    softKeyItem(2, KEY_F2, txt_calmode, calModeAction, MenuKind::ServiceSoftKey),
    softKeyItem(3, KEY_F3, txt_testmnu, testModeMenuAction, MenuKind::ServiceSoftKey),
    menuLabel({120, 16}, txt_main_menu),
    menuLabel({-150, 46}, txt_manual_modes),
    menuLabel({-150, 90}, txt_auto_modes),
    menuLabel({-150, 122}, txt_others),
    menuEnd,
};
