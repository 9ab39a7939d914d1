#include "core/cold_start.h"

#include <cstring>

#include "autotest/system_catalogue.h"
#include "autotest/system_params.h"
#include "core/battery.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "core/menus/menus.h"
#include "core/result_list.h"
#include "core/results_store.h"
#include "core/service_flags.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/startup_seams.h"
#include "hwlink/cold_start.h"
#include "platform/cold_start.h"

namespace {

void clear_result_memory() {
    std::memset(resultBanks, 0, sizeof resultBanks);
    std::memset(autoDirectory, 0, sizeof autoDirectory);
    std::memset(singleDirectory, 0, sizeof singleDirectory);
    std::memset(tdrDirectory, 0, sizeof tdrDirectory);
    std::memset(meterDirectory, 0, sizeof meterDirectory);
    std::memset(&singleWork, 0, sizeof singleWork);
    std::memset(&tdrWork, 0, sizeof tdrWork);
    std::memset(&meterWork, 0, sizeof meterWork);
}

void core_cold_start() {
    settings = Settings{};
    instrumentIdentity = InstrumentIdentity{};
    hardwareConfig = HardwareConfig{};
    std::memset(softwareVersion, 0, sizeof softwareVersion);
    ServiceFlag = false;
    RawDisplayService = false;
    for (MenuLevel& level : menuStack) level = MenuLevel{};
    availabilityRule = nullptr;
    standardsVariant = 0;
    wiresVariant = 1;
    clear_result_memory();
    showStoredAutoResult = showStoredCalibration = showStoredSingleResult = nullptr;
    showStoredMeterResult = showStoredTdrResult = nullptr;
    tdrMemorySlot = 0;
    batteryLevel = battery_level_unknown;
    startUpColdStart();
    hardwareLinksColdStart();
}

void autotest_cold_start() {
    std::memset(&currentProgram, 0, sizeof currentProgram);
    rateChoice = 1;
    maskChoice = 0;
    ecSelected = false;
    loadedProgramKind = 0;
}

}  // namespace

void powerOnReset() {
    platform_power_on();
    menuDepth = 0;
}

void instrumentColdStart() {
    platform_cold_start();
    hwlink_cold_start();
    core_cold_start();
    autotest_cold_start();
    powerOnReset();
}
