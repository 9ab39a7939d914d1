/*
 * Holds the bridge's calibration constants in one global area and derives the card's correction
 * factors from them. The power-on check replaces an unusable area with the initial values, which
 * also serve as the reference the factors are divided by. Reading and storing by kind both go
 * through constant_of, so they agree on which constant a kind means.
 */
#include "calibration/bridge_constants.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr BridgeCalibrationData initial{10000.0, 11.0, 1000.0, 1385.0, 5.686352, 13.33, 19.5, "07-JAN-2002", 0.0, 0.0, 0.0, bridge_data_valid, false};

// Other kinds give null, which bridgeConstant turns into 0.0 and setBridgeConstant ignores. The
// probe values have no kind.
double* constant_of(int kind) {
    switch (kind) {
    case 0: return &bridgeCalibration.referenceResistance;
    case 1: return &bridgeCalibration.capacitanceFactor;
    case 2: return &bridgeCalibration.acVoltageFactor;
    case 3: return &bridgeCalibration.dcVoltageFactor;
    case 4: return &bridgeCalibration.commonModeFactor;
    default: return nullptr;
    }
}

}  // namespace

BridgeCalibrationData bridgeCalibration = initial;

void bridge_constants_cold_start() { bridgeCalibration = initial; }

void checkBridgeCalibrationData() {
    const BridgeCalibrationData& c = bridgeCalibration;
    const double kept[] = {c.referenceResistance, c.capacitanceFactor, c.probeR0, c.probeR100,
                           c.acVoltageFactor, c.dcVoltageFactor, c.commonModeFactor};
    bool usable = c.validity == bridge_data_valid;
    // One bad constant resets the whole area, date and leads included. The leads are not tested
    // here; bridgeCardCalibration handles them.
    for (const double v : kept) usable = usable && std::isfinite(v) && v > 0.0;
    if (usable) return;
    bridgeCalibration = initial;
    // Must follow the copy, which would set the flag back to false.
    bridgeCalibration.neverCalibrated = true;
}

double bridgeConstant(int kind) {
    const double* c = constant_of(kind);
    return c ? *c : 0.0;
}

void setBridgeConstant(int kind, double value) {
    if (double* c = constant_of(kind)) {
        *c = value;
        bridgeCalibration.neverCalibrated = false;
    }
}

// Each factor is a ratio to the initial value: a stored reference of 10050 gives 1.005, an
// unchanged one 1.
BridgeCardCalibration bridgeCardCalibration() {
    const BridgeCalibrationData& c = bridgeCalibration;
    BridgeCardCalibration card;
    card.resistance = c.referenceResistance / initial.referenceResistance;
    card.capacitance = c.capacitanceFactor / initial.capacitanceFactor;
    card.acVoltage = c.acVoltageFactor / initial.acVoltageFactor;
    card.dcVoltage = c.dcVoltageFactor / initial.dcVoltageFactor;
    card.commonMode = c.commonModeFactor / initial.commonModeFactor;
    // A lead the area cannot hold (no number, below 0) is taken as none.
    const auto lead = [](double ohm) { return std::isfinite(ohm) && ohm > 0.0 ? ohm : 0.0; };
    card.leadA = lead(c.leadA);
    card.leadB = lead(c.leadB);
    card.leadE = lead(c.leadE);
    return card;
}
