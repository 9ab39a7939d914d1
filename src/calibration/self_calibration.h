// xDSL SELF CALIBRATION: the transmitter looped into the receiver at 100 kHz, compared with
// the reading the yearly calibration left, gives the processor a level correction.
#pragma once

#include <cstdint>

// The correction from the loop's reading and the stored table (0.01 dB).
struct CalibrationTable;
std::int32_t selfCalibrationCorrection(const CalibrationTable& table, std::int32_t reading);
// The menu's screen: returns 0 after ESC.
std::uint8_t xdslSelfCalibration();
