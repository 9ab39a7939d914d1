// BRIDGE CAL OF TEST LEADS: the resistances of the three test leads, measured with their far
// ends joined, kept with the bridge's constants.
#pragma once

#include <cstdint>

std::uint8_t testLeadsCalibration();
