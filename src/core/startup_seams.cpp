/*
 * Gives these calls of the start-up empty bodies, so each returns without effect.
 */
#include "core/startup_seams.h"

void validateSingleTestSettings() {}
void checkCalibrationData() {}
void runSlavePass() {}
void slaveBatteryDisplay() {}
void slaveChargeShortcut() {}

void batteryFastChargingScreen() {}
void batteryInitializationDialog() {}
void batteryRegenerationDialog() {}
