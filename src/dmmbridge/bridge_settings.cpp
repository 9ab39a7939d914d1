/*
 * Keeps the filter flags and the multimeter's values. The power-on check leaves the insulation
 * time and the cable calculation alone; here only resetDmmSettings changes them.
 */
#include "dmmbridge/bridge_settings.h"

#include <cmath>

#include "cables/cable_data.h"
#include "core/service_flags.h"
#include "dmmbridge/meter_screen.h"
#include "dmmbridge/value_print.h"

std::uint8_t FilterPresent = 1;
std::uint8_t FilterOn = 0;
std::uint16_t DmmInsulationTime = dmm_time_short;
DmmCableCalc dmmCableCalc{};

namespace {
constexpr double demonstration_loop = 117.345;  // ohm, the card's loop resistance
}

void resetDmmSettings() {
    DmmInsulationTime = dmm_time_short;
    DmmCableCalc& c = dmmCableCalc;
    c.mode = calc_none;
    c.temperature = 8.0f;
    c.inverse = 10.0f;
    // Order matters: 10 m/ohm gives 0.1 ohm/m, and the diameter and length below are both worked
    // out from this r.
    c.r = 1.0f / c.inverse;
    c.diameter = static_cast<float>(diameter_of(c.r));
    c.length = static_cast<float>(r20_of(demonstration_loop, c.temperature) / c.r);
}

void checkBridgeSettings() {
    InsulationCap = RawDisplayService ? 0 : 1;
    FilterPresent = 1;
    FilterOn = 0;
    restoreInterruptedRecall();
}
