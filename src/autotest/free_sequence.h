// The free test sequence: a single-carrier program over a frequency range and impedance the
// user chooses, with no system of its own.
#pragma once

#include <cstdint>

inline constexpr int free_range_count = 7;

// The range chosen (0..6); it lasts until the program starts again.
extern int freeSequenceRange;
// True while the range's lowest choice forced 600 ohm (leaving it gives 120 ohm back).
extern bool freeImpedanceForced;

// The range's label text and upper edge (Hz for choice 0, else kHz).
std::uint32_t freeRangeText(int choice);
std::int16_t freeRangeMax(int choice);
// f max of the lowest range is held in hertz.
bool freeRangeInHz();
// Puts the range into the loaded system (f min 0, f max, and the impedance it forces).
void applyFreeRange(int choice);
// The range and impedance lists of the program screen; true when the choice changed.
bool chooseFreeRange(int x, std::uint8_t y);
bool chooseFreeImpedance(int x, std::uint8_t y);
// The impedance's label.
std::uint32_t freeImpedanceText();
// TEST-SEQUENCE of the master menu: the free sequence loaded, the program screen run.
std::uint8_t testSequenceAction();
void freeSequenceColdStart();
