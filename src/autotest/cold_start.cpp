/*
 * Puts the state that the automatic tests share back to fixed start values. The current program,
 * the directory and the plain flags are set here directly, while modules with state of their own
 * are reset through their own functions. The assignments here read no earlier state.
 */
#include "autotest/cold_start.h"

#include <cstring>

#include "autotest/auto_measure.h"
#include "autotest/auto_results.h"
#include "autotest/capacity.h"
#include "autotest/edit_system_hook.h"
#include "autotest/esel_items.h"
#include "autotest/exchange.h"
#include "autotest/quick_xtalk.h"
#include "autotest/family_menus.h"
#include "autotest/far_end.h"
#include "autotest/system_catalogue.h"
#include "autotest/free_sequence.h"
#include "autotest/slave_mode.h"
#include "autotest/system_params.h"
#include "autotest/test_program.h"

void autotest_cold_start() {
    std::memset(&currentProgram, 0, sizeof currentProgram);
    std::memset(autoDirectory, 0, sizeof autoDirectory);
    rateChoice = 1;
    maskChoice = 0;
    ecSelected = false;
    loadedProgramKind = 0;
    parameterEditingMode = false;
    standardsVariant = 0;
    wiresVariant = 1;
    BackgroundNoiseLevel = 0.0f;
    requestCounter = 0;
    farEndReset();
    eselSettingsColdStart();
    quickXtalkColdStart();
    measureLoopFault = false;
    capacityMeasurementRunning = false;
    // Zero counts as a computed level in scComputed(), unlike float_unset and sc_not_computed.
    std::memset(&lineCapacity, 0, sizeof lineCapacity);
    slaveColdStart();
    freeSequenceColdStart();
    instrumentDcOption = false;  // set from the hardware configuration at every power-on
}
