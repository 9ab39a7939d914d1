// The battery manager: the controller's readings, the level as the screens print it, the
// battery check of the start screen and the battery screens of the slave unit.
#pragma once

#include <cstdint>

#include "hwlink/status.h"

// The level stored when it cannot be known: no battery, a faulty one, or no capacity to
// measure against. The gauge then shows nothing.
inline constexpr std::uint8_t battery_level_unknown = 200;

extern std::uint8_t batteryLevel;  // percent, or battery_level_unknown, as the level line left it

// The one level rule of the gauge and the battery screens: percent of the capacity (0..100)
// from the controller's readings as they stand, or battery_level_unknown.
std::uint8_t batteryLevelOf(const BatteryReadings& readings);

// 100 from 95 % on, else (percent + 2) / 10 * 10: 87 % shows as 80 %, erring low.
int roundedBatteryLevel(int percent);
// Prints " >95%", "%4d%%" or " <10%" at the cursor (" ???" on a fault).
void showBatteryLevel();
// The same text for a level in percent.
void printBatteryLevel(int percent);
// True when it only printed a line; false when it ran a full-screen dialog.
bool batteryStartCheck();

// Readings of the controller, each read afresh.
std::uint8_t batteryStatus();
std::uint32_t batteryCharge();
std::uint32_t batteryCapacity();
// Takes the controller's first readings at power-on: status, capacity, charge and version.
void batterySimulationStart();

// The slave-only unit's battery display at start-up, and the charge started by ESC in its loop.
void slaveBatteryDisplay();
void slaveChargeShortcut();
// The full-screen battery dialogs the start check may open.
void batteryFastChargingScreen();
void batteryInitializationDialog();
void batteryRegenerationDialog();
// Discharges the battery, then fast charges it; nothing for an undefined battery.
void batteryRegeneration();
// Waits for mains; returns with last_key ESC when the user gave up.
void checkMains();

// Switches the instrument off through the power controller. Returns with the power key in
// last_key: the caller returns at once and sends the controller nothing more.
void switchOff();
// True after switchOff (or the power key) until the screens have unwound.
bool switchedOff();

// A regeneration's discharge is under way.
extern bool batteryDischargeRunning;

// The main menu's BATTERY MANAGER.
std::uint8_t batteryManager();
