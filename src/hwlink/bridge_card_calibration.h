// The bridge card computes its readings with the instrument's calibration: each constant as a
// ratio to the value the card was built for, and the test leads' resistances, which it takes
// off every resistance it measures through them. The built-in values of the simulated card are
// its readings with the constants it was delivered with and no leads.
#pragma once

#include <cstdint>

struct BridgeCardCalibration {
    double resistance = 1.0;   // the internal 10 kilo-ohm standard
    double capacitance = 1.0;
    double acVoltage = 1.0;
    double dcVoltage = 1.0;
    double commonMode = 1.0;   // the common-mode DC voltage
    double leadA = 0.0, leadB = 0.0, leadE = 0.0;  // ohm
};

// Where the card reads the calibration before it computes a test's values; null: as
// delivered. The instrument software registers it.
extern BridgeCardCalibration (*bridge_card_calibration)();

// The values a test wrote (bit i of written: values[i]) computed with a calibration: the
// resistances, capacitances and voltages scaled by their constants, the leads taken off the
// resistances (never below 0 but for a difference, which keeps its sign) and the ratios
// computed from the corrected resistances. Values the tests do not define stay as they are.
void applyBridgeCalibration(std::uint8_t test, float* values, std::uint16_t written, const BridgeCardCalibration& c);
