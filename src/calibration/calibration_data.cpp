#include "calibration/calibration_data.h"

#include "dmmbridge/bridge_settings.h"

// The calibration records come with the calibration procedures; until then there is nothing
// to check.
void checkCalibrationData() { checkBridgeSettings(); }
