/*
 * Connects the lower layers to functions and data higher up by filling their hook variables,
 * setters and store rows, so that their calls upward go through pointers. One function does all of
 * it, and apart from starting the status bar it only hands over what others will call or read
 * later. Small wrappers adapt work to the form a service hook takes, and a table of menus is
 * handed over together with its size.
 */
#include "shell/hooks.h"

#include "autotest/auto_results.h"
#include <iterator>

#include "autotest/default_programs.h"
#include "autotest/dmm_page_hook.h"
#include "autotest/edit_system_hook.h"
#include "autotest/remote_unit.h"
#include "autotest/family_menus.h"
#include "cables/system_editor.h"
#include "calibration/calibration_menus.h"
#include "core/settings_menu.h"
#include "core/test_menus.h"
#include "dmmbridge/dmm_result_page.h"
#include "dmmbridge/dmmbridge_menus.h"
#include "singletest/single_test_settings.h"
#include "singletest/service_receiving.h"
#include "singletest/single_tests_menu.h"
#include "tdr/tdr_menu.h"
#include "calibration/bridge_constants.h"
#include "calibration/calibration_data.h"
#include "calibration/calibration_status.h"
#include "calibration/gain_check.h"
#include "calibration/meter_calibration.h"
#include "calibration/meter_service.h"
#include "calibration/stored_calibration.h"
#include "core/results_store.h"
#include "core/service_entry.h"
#include "core/status_bar.h"
#include "core/status_screen.h"
#include "shell/menus.h"
#include "dmmbridge/meter_record.h"
#include "dmmbridge/meter_results.h"
#include "singletest/single_results.h"
#include "tdr/tdr_results.h"
#include "singletest/load_coil.h"
#include "tdr/tdr_screen.h"

namespace {

// The menus the text test pages through.
constexpr const MenuItem* menu_text_tables[] = {
    mainMenu,        singleTestsMenu,    tdrMenu,          bridgeTestsMenu,  faultLocationMenu, dmmTestsMenu,
    masterModeMenu,  localSystemsMenu,   adslOverIsdnRatesMenu, adslItuMenu, adslEtsiMenu,      gliteMenu,
    hdslMenu,        isdnMenu,           voiceFrequencyMenu, storedResultsMenu, calibrationMenu, yearlyCalibrationMenu,
    settingsMenu,    testModeMenu,       secondTestMenu,
};
// Adding or dropping a menu stops the build until this count is changed as well. The size handed
// over below is taken from the array itself.
static_assert(std::size(menu_text_tables) == 21);

// Returns 0 whatever the check finds; a caller learns nothing of the outcome from this value.
std::uint8_t reloadCalibration() {
    checkCalibrationData();
    return 0;
}

// A new instrument's single-test settings: zeros, validated at the next power-on.
void resetSingleTestSettings() { singleTestSettings = SingleTestSettings{}; }

std::uint8_t defaultPrograms() {
    writeDefaultTestPrograms();
    return 0;
}

}  // namespace

void installInstrumentHooks() {
    statusBarStart();
    registerStore(store_auto, autoTestStore);
    registerStore(store_single, singleTestStore);
    registerStore(store_tdr, tdrStore);
    registerStore(store_meter, meterStore);
    reflectometerEntry = tdr_open;
    storedCalibrationScreen = showStoredCalibration;
    recordCalibrationFields = meterRecordCalibrationFields;
    setEditSystemHook(editCurrentSystemOfGroup);
    setDmmPageHook(drawDmmResultPage);
    remoteStatusLink = remoteUnitStatus;
    bridge_card_calibration = bridgeCardCalibration;
    // The members are filled by position, so the order here must follow the declaration of
    // CalibrationInfo.
    calibrationInfo = CalibrationInfo{xdslCalibrationDate, xdslCalibrationStatusText, bridgeCalibrationDateText,
                                      multimeterCalibrationDate};
    // Also filled by position. reloadCalibration and defaultPrograms have the same signature, so
    // exchanging them could compile and leave each service entry running the other's work.
    serviceHooks = ServiceHooks{reloadCalibration, defaultPrograms, resetSingleTestSettings, listeningAction,
                                serviceReceiving, gainCheckScreen, atb40SetScreen, dmmHardwareTestScreen,
                                dmmEepromScreen};
    // A pointer to the live setting, not a copy. resetSingleTestSettings assigns over the same
    // object, so the pointer stays good and reads the zeroed unit after a reset.
    levelUnitSetting = &singleTestSettings.levelUnit;
    menuTextTables = MenuTextTables{menu_text_tables, static_cast<int>(std::size(menu_text_tables))};
}
