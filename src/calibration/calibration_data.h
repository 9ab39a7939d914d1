// The stored calibration data of the xDSL hardware and of the option cards.
#pragma once

// Start-up: checks the bridge calibration data and takes the xDSL calibration values into use.
void checkCalibrationData();
