// Impedances and levels: the impedance index (0..3 = 100, 120, 135, 150 ohm, 4 = 600 ohm,
// 5 = the special impedance), the correction between dBm and dB relative to 0.775 V, and
// the conversions between millivolts and dBm. Every float to integer truncates toward zero.
#pragma once

#include <cstdint>

inline constexpr int impedance_600 = 4;
inline constexpr int impedance_special = 5;

// Ohms of an index (the special impedance from the configuration).
int impedanceOhms(int index);
// sqrt(600 / Z).
double impedanceFactor(int index);
// 2000 log10(ImpedanceFactor) in 0.01 dB: a dBm level minus it is the level in dB.
std::int32_t levelCorrection(int index);
// Millivolts of a level in 0.01 dBm at the index's impedance, and back.
double levelToMillivolts(std::int32_t level, int index);
std::int32_t millivoltsToLevel(double millivolts, int index);

// Below 10 kHz, or kept in hertz: the 600-ohm side.
bool frequencyIsLow(std::int32_t frequency, std::int32_t hzResolution);
// The index for a low or a high frequency: low turns 100..150 ohm into 600 ohm, high turns
// 600 ohm and the special impedance into 135 ohm.
std::int16_t autoImpedance(std::int32_t index, bool low);

// Prints the impedance where the text cursor stands: the catalogue text, or the special
// impedance in four digits.
void printImpedance(int index);
