// A catalogue text used as a printf format ("Gain %2g dB"), printed at a place.
#pragma once

#include <cstdint>

void printTextFormat(int x, std::uint8_t y, std::uint32_t id, ...);
// The same, centred on column x.
void printTextFormatCentred(int x, std::uint8_t y, std::uint32_t id, ...);
