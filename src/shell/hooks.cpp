#include "shell/hooks.h"

#include "autotest/auto_results.h"
#include "calibration/calibration_status.h"
#include "calibration/stored_calibration.h"
#include "core/results_store.h"
#include "core/status_bar.h"
#include "core/status_screen.h"
#include "dmmbridge/meter_results.h"
#include "singletest/single_results.h"
#include "tdr/tdr_results.h"

void installInstrumentHooks() {
    statusBarStart();
    registerStore(store_auto, autoTestStore);
    registerStore(store_single, singleTestStore);
    registerStore(store_tdr, tdrStore);
    registerStore(store_meter, meterStore);
    storedCalibrationScreen = showStoredCalibration;
    calibrationInfo = CalibrationInfo{xdslCalibrationDate, xdslCalibrationStatusText, bridgeCalibrationDateText,
                                      multimeterCalibrationDate};
}
