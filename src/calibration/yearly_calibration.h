// xDSL YEARLY CALIBRATION of the YEARLY CALIBRATION menu: part by part against references,
// in check mode or, after an adjustment code, in adjust mode. Returns 0 to the menu.
#pragma once

#include <cstdint>

std::uint8_t xdslYearlyCalibration();
