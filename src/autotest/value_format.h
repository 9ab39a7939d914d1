// How the result pages print a measured value: the sign rule of its kind, the resolution and
// the unit.
#pragma once

#include <cstddef>
#include <cstdint>

// Kinds whose values are dB shown from 0 upward (losses, ratios, balances).
bool resultDbKind(int kind);
bool resultImpedanceKind(int kind);
// The number as the pages print it, without the unit; empty for an unset value. Kind 0 is a
// count (bits per tone), printed as a whole number.
void formatResultNumber(int kind, int value, char* out, std::size_t size);
// The unit text of a kind.
std::uint32_t resultUnitText(int kind);
// Prints the number at the text cursor, then the unit when asked; an unset value prints nothing.
void printResultValue(int kind, int value, bool with_unit);
