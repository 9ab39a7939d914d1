// The bridge card's calibration constants, kept with the bridge's data over power-off, and
// the simulated card's readings of a calibration reference.
#pragma once

struct BridgeCalibrationData {
    double referenceResistance;  // R10: the bridge's internal 10 kilo-ohm standard
    double capacitanceFactor;
    double probeR0, probeR100;   // the temperature probe, ohm
    double acVoltageFactor;
    double dcVoltageFactor;
    double commonModeFactor;
    char date[12];
    double leadA, leadB, leadE;  // test-lead resistances, ohm
};
extern BridgeCalibrationData bridgeCalibration;

void bridge_constants_cold_start();

// The constant a bridge calibration kind (0..4) renews.
double bridgeConstant(int kind);
void setBridgeConstant(int kind, double value);

// The simulated bridge reads a reference through its constant: the card's true value makes a
// constant that reads the reference exactly, with noise (0.1 %, the capacitance 10 %) around
// it (the resistance 0.005 %, so that its average lands within the 1 ohm its flag asks for),
// so that a constant stored from ten readings brings the next ones onto the reference.
double bridgeCalibrationReading(int kind, double reference);
