// The cable block of the resistance screens: the current cable's name, diameter, r and 1/r
// at the cable temperature, the temperature line, and the distances a conductor's
// resistance gives along the cable, section by section for a multi-section cable.
#pragma once

#include <cstddef>
#include <cstdint>

// A screen that finds no cable chosen takes the first cable with a resistance, from the
// current group on (group 7 wrapping to 0).
void ensureCableDefined();

// The temperature line's value ("=", sign, "%3.1f", degrees C) at (x, y).
void printTemperature(double temperature, int x, std::uint8_t y);
// "CABLE" and the name at (label_x, first_row); the diameter, r and 1/r rows under it with
// their values at value_x (a multi-section cable shows "MULTI-SECTION" alone).
void drawCableBlock(int label_x, int right_x, int value_x, std::uint8_t first_row);

// The distance in metres that one conductor's resistance reaches along the current cable at
// the cable temperature, and for a multi-section cable the section (from 1) where it ends;
// beyond is true past the last section.
struct CableDistance {
    double metres;
    int section;  // 0 for a single cable
    bool beyond;
};
CableDistance cableDistance(double resistance);
// The distance as the screens print it: printValue's metres, and the section after it.
void formatDistance(char* out, std::size_t size, const CableDistance& d);
// The distance of a conductor's resistance printed in its field at (x, y), cleared first.
void printDistance(double resistance, int x, std::uint8_t y);
