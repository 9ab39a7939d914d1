/*
 * Resets the calibration dates to 0 and the xDSL flag to false.
 */
#include "calibration/calibration_mode.h"

#include "calibration/calibration_status.h"

void calibration_cold_start() { calibrationStatusData = CalibrationStatusData{}; }
