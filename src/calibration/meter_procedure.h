// The one calibration procedure of the bridge constants and the multimeter ranges, driven by the table of kinds: the
// reference asked for and entered, ten readings, the evaluation with its DIFFERENCE, the
// status by the re-adjustment code, STORE of the new constant and SAVE of a record.
#pragma once

#include <cstdint>

// Runs the procedure of a kind until ESC or the power key; returns 0 for its menu.
std::uint8_t runCalibrationProcedure(int kind);

template <int Kind>
std::uint8_t calibrationProcedure() {
    return runCalibrationProcedure(Kind);
}
