// Measured values as the multimeter and bridge screens print them: "=" and the number with an
// engineering prefix and the unit, in the language's letters; insulation values in their own
// short form with the limits of the display.
#pragma once

#include <cstddef>
#include <cstdint>

enum class Unit : std::uint8_t { None, Ohm, Farad, Volt, Ampere, Metre, Percent, Kilometre };

// The bridge settings the printing follows: values of 2 x 10^10 ohm and more show as ">20" G
// ohm while the cap is on (it is off while the raw display service is).
extern std::uint8_t InsulationCap;

// The text printValue writes, and its width and decimals when the unit is None.
void formatValue(char* out, std::size_t size, double value, int width, int decimals, Unit unit);
void printValue(double value, int x, std::uint8_t y, int width, int decimals, Unit unit);

void formatInsulation(char* out, std::size_t size, double value);
void printInsulation(double value, int x, std::uint8_t y);
