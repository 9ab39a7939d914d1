/*
 * Zeroes the meter directory and work buffer as raw bytes, then resets the multimeter settings and
 * the recall context.
 */
#include "dmmbridge/cold_start.h"

#include <cstring>

#include "dmmbridge/bridge_settings.h"
#include "dmmbridge/meter_results.h"
#include "dmmbridge/meter_screen.h"

void dmmbridge_cold_start() {
    std::memset(meterDirectory, 0, sizeof meterDirectory);
    std::memset(&meterWork, 0, sizeof meterWork);
    resetDmmSettings();
    meterRecallContext = MeterRecallContext{};
}
