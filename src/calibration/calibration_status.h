// What the status screens tell of the calibrations: the dates and the xDSL status text.
#pragma once

#include <cstdint>

// The demonstration's calibration data as these answers read it; tests set it.
struct CalibrationStatusData {
    std::uint32_t xdslDate;        // clock seconds; 0: never calibrated
    bool xdslCalibrated;
    std::uint32_t multimeterDate;  // clock seconds; 0: never calibrated
};
extern CalibrationStatusData calibrationStatusData;

std::uint32_t xdslCalibrationDate();
// The text id of "Calibrated" or "NOT calibrated".
std::uint32_t xdslCalibrationStatusText();
const char* bridgeCalibrationDateText();
std::uint32_t multimeterCalibrationDate();
