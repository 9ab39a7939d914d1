// GROUP DELAY DISTORTION: a two-instrument measurement over the voice band. One unit sends
// the test signal, the other shows loss and group delay at 36 frequencies, 0.2 to 3.7 kHz.
#pragma once

#include <cstdint>

inline constexpr int group_delay_count = 36;
inline constexpr int group_delay_first = 40;  // the delays' first entry in the result array

// The function choice, then the transmitter or the receiver; a stored result opens the
// receiver at once. Returns 0.
std::uint8_t runGroupDelay(bool recall = false);
std::uint8_t groupDelayAction();

// The loss graph's row of a loss (0.01 dB) and the delay graph's row of a delay (us).
int groupDelayLossY(std::int32_t loss);
int groupDelayDelayY(std::int32_t delay);
