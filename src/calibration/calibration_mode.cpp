/*
 * Zeroes the working table, then runs the meter calibration's and bridge constants' own cold
 * starts.
 */
#include "calibration/calibration_mode.h"

#include "calibration/bridge_constants.h"
#include "calibration/calibration_table.h"
#include "calibration/meter_calibration.h"

void calibration_cold_start() {
    calibrationWork = CalibrationTable{};
    meter_calibration_cold_start();
    bridge_constants_cold_start();
}
