// What the status screens tell of the calibrations: the dates and the xDSL status text, read
// from the signal processor's table and the multimeter card's memory.
#pragma once

#include <cstdint>

std::uint32_t xdslCalibrationDate();  // clock seconds of the table's date word
// The status text of the xDSL table ("Calibrated 5a01  Factory 1", "NOT calibrated", ...).
const char* xdslCalibrationStatusText();
const char* bridgeCalibrationDateText();
std::uint32_t multimeterCalibrationDate();  // clock seconds; 0: the card is not calibrated
