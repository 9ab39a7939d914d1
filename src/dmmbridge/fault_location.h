// The two insulation-fault methods of the fault location: the loop with the far ends joined,
// and the two-step method that also corrects for the good wire's leakage.
#pragma once

#include <cstdint>

#include "dmmbridge/meter_screen.h"

std::uint8_t murrayAction();
std::uint8_t kupfmullerAction();

// The screen of a stored fault-location type, or null.
const MeterScreen* faultScreenOfType(std::uint8_t type);
