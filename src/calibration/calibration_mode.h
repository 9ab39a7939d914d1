// The signal processor's calibration mode, switched by the main menu's service soft key.
#pragma once

void toggleCalibrationMode();
