// The battery's service screens: the raw readings, the timed discharge test, and the
// discharge that ends by disconnecting the battery.
#pragma once

#include <cstdint>

#include "hwlink/status.h"

// The readings converted as the service screen shows them.
double mainsVolts(std::uint8_t raw);
double batteryVolts(std::uint8_t raw);
double offsetVolts(std::uint8_t raw);
double batteryMilliamps(std::uint8_t offset_raw, std::uint8_t current_raw);
// The NTC thermistor's temperature in degrees Celsius; -100.0 outside raw 3..239.
double batteryCelsius(std::uint8_t raw);

// The last discharge time in seconds, kept three times over in non-volatile memory.
extern std::uint32_t dischargeTimeCopies[3];
// The majority of the copies, repairing the odd one; 0 (and all copies 0) when all differ.
std::uint32_t dischargeTime();

void batteryInfo();
void batteryTest();
void dischargeAndDisconnect();
