/*
 * Runs the cold starts of the layers in one fixed sequence, from platform and hwlink through core
 * and the test modules to the start-up code, and keeps no state of its own.
 */
#include "shell/cold_start.h"

#include "autotest/cold_start.h"
#include "cables/cold_start.h"
#include "calibration/calibration_mode.h"
#include "core/cold_start.h"
#include "dmmbridge/cold_start.h"
#include "hwlink/cold_start.h"
#include "platform/cold_start.h"
#include "shell/hooks.h"
#include "shell/startup.h"
#include "singletest/cold_start.h"
#include "tdr/cold_start.h"

void instrumentColdStart() {
    installInstrumentHooks();
    platform_cold_start();
    hwlink_cold_start();
    core_cold_start();
    singletest_cold_start();
    autotest_cold_start();
    cables_cold_start();
    tdr_cold_start();
    dmmbridge_cold_start();
    calibration_cold_start();
    startUpColdStart();
    // Comes last, so it works on state the calls above have already set.
    powerOnReset();
}
