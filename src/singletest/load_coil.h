// Load coil detection: the decision over a complete impedance sweep, and the way to the
// reflectometer the shell registers (the reflectometer lives above the single tests).
#pragma once

#include <cstdint>

// What the last complete sweep showed.
enum class CoilResult : std::uint8_t { none, no_coil, coil };

// Over points 5..49 of the sweep (0.1 ohm, up to entry 51): a coil when the impedance rises
// by more than 10 ohm on two consecutive steps; values above 1600 ohm count as 1600.
CoilResult detectLoadCoil(const std::int16_t* points);

// Opens the reflectometer with an entry code; null until the shell registers it.
using ReflectometerEntry = std::uint8_t (*)(int entry);
extern ReflectometerEntry reflectometerEntry;

// Whether a found coil may be located with the reflectometer from a live screen.
bool loadCoilTdrOffered(CoilResult result, bool recall);

// The result on rows 188 and 200 (both cleared first; nothing for none).
void showLoadCoilResult(CoilResult result, bool recall);

// The menu's LOAD COIL DETECTION.
std::uint8_t loadCoilAction();
