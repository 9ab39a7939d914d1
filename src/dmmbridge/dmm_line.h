// One line of the multimeter screens: the quantity letter in the large font, the pair as a
// small subscript a little lower, " = " and the value, with an optional mark after it.
#pragma once

#include <cstdint>

inline constexpr int dmm_line_x = 40;

// The subscript is the pair's letters ("AB", "AE", "BE") or "L"; value_text is what formatValue gives (its leading "=" stands in the " = " label); the text
// cursor is left after the value.
void drawDmmLine(std::uint32_t letter, const char* subscript, std::uint8_t y, const char* value_text);
