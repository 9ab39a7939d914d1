// 10 FREQUENCY RECEIVING (mode 22): ten levels from one measurement as bars, a cursor over
// them and a list page.
#pragma once

#include <cstdint>

// Returns 1 when left with F6 (back to one frequency), 0 with ESC or the power key. In
// recall mode the readings already loaded are shown and nothing is sent.
std::uint8_t runTenFrequencyReceiver(bool recall = false);
// Frequency of bar n (1..10) of a range, in hertz.
std::int32_t tenFrequencyHz(int range, int n);
// The cursor back on bar 1 (see resetSweepCursors).
void resetTenFrequencyCursor();
