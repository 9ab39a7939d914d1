// The reflectometer's measurement on the signal processor: the command block from the
// settings, the start, and a result taken into the traces by trace mode.
#pragma once

#include <cstdint>

// The line circuit of the trace mode: 13 L1, 14 L2, 15 crosstalk; L1 & L2 by phase.
std::int32_t tdrCircuit(std::uint8_t mode, bool secondPhase);
// Sends the parameters (0x0B01, 0x1202) and starts a trace (0x1201) with the MEAS lamp.
void tdrStartMeasurement();
// Takes the result's 1001 points into the traces; true when a trace for the screen is complete.
bool tdrTakeResult();
// The traces emptied for a new run.
void tdrResetTraces();
