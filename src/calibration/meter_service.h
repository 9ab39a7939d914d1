// The multimeter card's own screens: its self calibration, the hardware test that leaves the
// card to the technician, and the view of its 128-byte memory.
#pragma once

#include <cstdint>

std::uint8_t dmmSelfCalibrationScreen();
std::uint8_t dmmHardwareTestScreen();
std::uint8_t dmmEepromScreen();

// The character shown under a byte of the memory view: digits, letters, '.' and '/' as
// themselves, '*' for a zero byte, nothing (0) for the rest.
char dmmEepromGlyph(std::uint8_t byte);
