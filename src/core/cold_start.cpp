/*
 * Puts the core's global state back to its starting values. powerOnReset handles only the platform
 * part and the menu depth, while core_cold_start reassigns the stored settings, identity, results
 * and the working state of battery, gauge and busy sign. Neither calls the other.
 */
#include "core/cold_start.h"

#include <cstring>

#include "core/battery.h"
#include "core/battery_service.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "core/results_store.h"
#include "core/service_flags.h"
#include "core/settings.h"
#include "core/settings_menu.h"
#include "core/status_bar.h"
#include "platform/cold_start.h"

void powerOnReset() {
    platform_power_on();
    menuDepth = 0;
}

void core_cold_start() {
    settings = Settings{};
    instrumentIdentity = InstrumentIdentity{};
    hardwareConfig = HardwareConfig{};
    std::memset(softwareVersion, 0, sizeof softwareVersion);
    serviceFlagsColdStart();
    // The levels are blanked here, but menuDepth is left alone; powerOnReset is what zeroes it.
    for (MenuLevel& level : menuStack) level = MenuLevel{};
    availabilityRule = nullptr;
    std::memset(resultBanks, 0, sizeof resultBanks);
    batteryLevel = battery_level_unknown;
    settingsRefreshDue = 0;
    batteryDischargeRunning = false;
    for (std::uint32_t& c : dischargeTimeCopies) c = 0;
    gauge_next_tick = 0;
    busy_x = busy_shown_x = 0;
    busy_y = busy_shown_y = 0;
    busy_glyph = busy_first_glyph;
    busy_next_tick = 0;
}
