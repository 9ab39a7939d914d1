// The battery level as the screens print it, and the battery check of the start screen.
#pragma once

#include <cstdint>

// Status bits of the battery controller.
enum : std::uint8_t {
    battery_undefined = 0x01,
    battery_connected = 0x02,
    battery_mains = 0x04,
    battery_bad_offset = 0x08,
    battery_bad_current = 0x10,
    battery_standard_charge = 0x20,
    battery_fast_charge = 0x40,
    battery_regenerate = 0x80,
};

inline constexpr std::uint8_t battery_level_unknown = 200;
extern std::uint8_t batteryLevel;  // percent, or battery_level_unknown

// 100 from 95 % on, else to the nearest ten.
int roundedBatteryLevel(int percent);
// Prints " >95%", "%4d%%" or " <10%" at the cursor (" ???" on a fault).
void showBatteryLevel();
// True when it only printed a line; false when it ran a full-screen dialog.
bool batteryStartCheck();
