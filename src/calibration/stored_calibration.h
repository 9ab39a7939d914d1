// A calibration protocol recalled from the automatic tests' store.
#pragma once

// Shows the recalled protocol (the current test program, group 9).
void showStoredCalibration();
