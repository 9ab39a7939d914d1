// The yearly calibration menus of the bridge and the multimeter, and CALIBRATION CODE, the
// re-adjustment code that decides whether their procedures may store new constants.
#pragma once

#include <cstdint>

#include "core/menu.h"

extern const MenuItem bridgeYearlyCalibrationMenu[];
extern const MenuItem dmmYearlyCalibrationMenu[];

std::uint8_t bridgeYearlyCalibration();
std::uint8_t dmmYearlyCalibration();
// The five-digit code: typed, then told as correct or not for 5 s. ESC counts as wrong.
std::uint8_t calibrationCodeScreen();
