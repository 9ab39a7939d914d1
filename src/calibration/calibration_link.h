// The signal-processor steps every calibration screen takes: a level measured twice (a quick
// look, then averaged), the self-calibration correction and the calibration mode.
#pragma once

#include <cstdint>

inline constexpr std::int32_t dsp_cmd_self_correction = 0x0B26;  // txlevel: the correction
inline constexpr std::int32_t dsp_cmd_calibration_mode = 0x0B25;  // circuit: the mode flag
inline constexpr std::int32_t dsp_cmd_generator = 0x0B03;

// The measuring command with average 1, then with the given average; rxlevel[0] of the second.
std::int32_t calibrationMeasure(std::int32_t command, std::int32_t average);
// The correction the processor adds to its level readings after a self calibration.
void sendSelfCorrection(std::int32_t correction);

inline constexpr std::int32_t circuit_internal_loop = 12;
inline constexpr std::int32_t internal_loop_level = -599;  // -5.99 dBm
// The transmitter into the receiver inside the instrument at 100 kHz and internal_loop_level,
// with the given receiver gain word: the loop set up, then the level read (averaged over 9).
std::int32_t internalLoopLevel(std::int32_t gain);
