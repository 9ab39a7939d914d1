// The bridge card's calibration constants, kept with the bridge's data over power-off.
#pragma once

#include <cstdint>

#include "hwlink/bridge_card_calibration.h"

inline constexpr std::uint16_t bridge_data_valid = 0xB10C;

struct BridgeCalibrationData {
    double referenceResistance;  // R10: the bridge's internal 10 kilo-ohm standard
    double capacitanceFactor;
    double probeR0, probeR100;   // the temperature probe, ohm
    double acVoltageFactor;
    double dcVoltageFactor;
    double commonModeFactor;
    char date[12];
    double leadA, leadB, leadE;  // test-lead resistances, ohm
    std::uint16_t validity;      // bridge_data_valid once the area holds these values
    bool neverCalibrated;        // initialised and no constant stored since
};
extern BridgeCalibrationData bridgeCalibration;

void bridge_constants_cold_start();
// At every power-on: an area without its validity marker, or with a constant that is no
// positive number, gets the initial values and the marker, and counts as never calibrated.
void checkBridgeCalibrationData();

// The constant a bridge calibration kind (0..4) renews.
double bridgeConstant(int kind);
// STORE: the constant renewed, and the bridge no longer a never-calibrated one.
void setBridgeConstant(int kind, double value);

// What the bridge card computes its readings with: the stored constants against their initial
// values, and the test leads. The initial constants and no leads leave the readings as they are.
BridgeCardCalibration bridgeCardCalibration();
