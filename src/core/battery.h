// The battery level as the screens print it, and the battery check of the start screen.
#pragma once

#include <cstdint>

#include "hwlink/status.h"

extern std::uint8_t batteryLevel;  // percent, or battery_level_unknown

// 100 from 95 % on, else to the nearest ten.
int roundedBatteryLevel(int percent);
// Prints " >95%", "%4d%%" or " <10%" at the cursor (" ???" on a fault).
void showBatteryLevel();
// The same text for a level in percent.
void printBatteryLevel(int percent);
// True when it only printed a line; false when it ran a full-screen dialog.
bool batteryStartCheck();
