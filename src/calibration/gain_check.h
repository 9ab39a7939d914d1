// The service test menu's calibration screens: GAIN CHECK reads the internal loop at every
// receiver gain step; "ATB40 set" looks for the attenuation box. Neither writes the table.
#pragma once

#include <cstdint>

std::uint8_t gainCheckScreen();
std::uint8_t atb40SetScreen();
