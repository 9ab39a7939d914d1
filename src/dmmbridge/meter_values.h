// The small drawing steps the bridge screens share: a value cleared and printed at its
// field, the length entry, and the faulty-wire display of the fault-location methods.
#pragma once

#include <cstdint>

#include "dmmbridge/value_print.h"

void clearValue(int x, std::uint8_t y);
void valueAt(double value, int x, std::uint8_t y, int width, int decimals, Unit unit);
// CableLength in km through valueEntry at (x, y); outside 0.001..99.999 or ESC keeps it.
void lengthEntry(int x, std::uint8_t y);
// "=a" (ratio up to 1) or "=b" at (x, y), the small square by that wire of the pair's
// picture and the line's label beside it.
void drawFaultyWire(double ratio, int x, std::uint8_t y, std::uint32_t line);
// Lx/L as shown: the ratio for wire a, 2 - ratio for wire b.
double shownRatio(double ratio);
