// The reflectometer screen. Entry 0 opens the stored trace of the work buffer; 1 L1, 2 L2,
// 3 L1 & L2, 4 crosstalk, 5 L1 & M, 6 L1 - M, 7 L1 LT, 8 L2 LT; 9 the single tests' line with
// the presets of a load-coil search. Returns 0; last_key holds the key that left.
#pragma once

#include <cstdint>

std::uint8_t tdr_open(int entry);

// The trace mode an entry code opens (entry 9: L1; the caller picks the line).
std::uint8_t tdrModeOfEntry(int entry);
