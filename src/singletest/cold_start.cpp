/*
 * Zeroes the results' directory and work buffer whole, then has settings and micro interruptions
 * reset their own state.
 */
#include "singletest/cold_start.h"

#include <cstring>

#include "singletest/micro_interruptions.h"
#include "singletest/single_results.h"
#include "singletest/single_test_settings.h"

void singletest_cold_start() {
    std::memset(singleDirectory, 0, sizeof singleDirectory);
    std::memset(&singleWork, 0, sizeof singleWork);
    singleTestSettingsColdStart();
    microInterruptionsColdStart();
}
