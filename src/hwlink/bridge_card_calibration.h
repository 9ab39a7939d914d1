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

// The simulated card's reading of a calibration reference for one of its constants (0 the
// resistance standard, 1 the capacitance, 2 the AC, 3 the DC and 4 the common-mode voltage
// factor; 0 for any other) when it computes with `constant`: the card's true value makes a
// constant that reads the reference exactly, with noise (0.1 %, the capacitance 10 %) around
// it (the resistance 0.005 %, so that its average lands within the 1 ohm its flag asks for),
// so that a constant stored from ten readings brings the next ones onto the reference.
double bridge_calibration_reading(int constantIndex, double reference, double constant);
// The noise of those readings as at the start of a program run.
void bridge_card_cold_start();
