// TRANSMITTING: the generator on one frequency (mode 19) or ten at once (mode 20).
#pragma once

#include <cstdint>

// The SINGLE TESTS item: returns 0 when left with ESC.
std::uint8_t transmittingAction();
// The level the ten-frequency screen shows (0.01 dB or dBm, in the unit shown).
std::int32_t tenFrequencyShownLevel();
