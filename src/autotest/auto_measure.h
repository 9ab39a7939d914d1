// The measurement layer of the automatic tests: one test kind at one end of one pair, sent
// as a request over the line and read back from the answer.
#pragma once

#include <cstdint>

inline constexpr int measure_buffer_values = 520;

// Set when a measurement reported a fault of the line loop; cleared by the caller.
extern bool measureLoopFault;

// Fills buffer (520 values) and returns the values measured: 0 when nothing came back.
int measureKind(int kind, int pair, int end, std::int16_t* buffer);
