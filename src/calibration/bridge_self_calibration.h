// BRIDGE SELF CALIBRATION: the front end's offset, gain-stage, chopper and capacitance
// calibration steps, each with its raw results while the raw display is on.
#pragma once

#include <cstdint>

std::uint8_t bridgeSelfCalibration();
