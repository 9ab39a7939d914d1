// The check screens of the bridge's yearly calibration: a reference measured and shown
// without changing any constant, saved like any bridge result.
#pragma once

#include <cstdint>

std::uint8_t measureResistanceCheck();
std::uint8_t measureCapacitanceCheck();
std::uint8_t measureVoltageCheck();
