// The signal processor's calibration mode, switched by the main menu's service soft key.
#pragma once

void toggleCalibrationMode();
// The calibration mode off, as a new program run has it.
void calibration_cold_start();
