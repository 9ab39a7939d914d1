// The calibration menu, the yearly calibration behind its code, and the service code entry.
#pragma once

#include <cstdint>

#include "core/menu.h"

extern const MenuItem calibrationMenu[];
extern const MenuItem yearlyCalibrationMenu[];

std::uint8_t yearlyCalibrationAction();
std::uint8_t serviceCodeAction();
