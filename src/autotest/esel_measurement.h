// The ESEL measurement: loss over the band with a slave at the far end, noise at the
// receiving end, the fit and the result.
#pragma once

#include <cstdint>

// The screen of the item ESEL-MEASUREMENT; returns 0 when left with ESC.
std::uint8_t eselMeasurementAction();

// The current program set up for the measurement (group 13, tones 1..255, the impedance
// and the transmit level).
void setUpEselProgram();
// One run into the current program: loss at the 23 grid tones, then noise at tones 1..255,
// then the fit. False when an answer was missing or short, or ESC stopped it.
bool runEselMeasurement();
