#include "calibration/calibration_mode.h"

#include "calibration/calibration_table.h"

void calibration_cold_start() { calibrationWork = CalibrationTable{}; }
