// The measurement layer of the automatic tests: one test kind at one end of one pair, sent
// as a request over the line and read back from the answer.
#pragma once

#include <cstdint>

inline constexpr int measure_buffer_values = 520;

// Fills buffer (520 values) and returns the values measured: 0 when nothing came back.
int measureKind(int kind, int pair, int end, std::int16_t* buffer);
