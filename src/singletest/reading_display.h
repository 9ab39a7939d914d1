// The display pieces every single-frequency screen shares: the reading as text, the reading
// in the large font, and the bar meter's marker over its scale.
#pragma once

#include <cstdint>

inline constexpr int reading_text_size = 16;

// A level in 0.01 dBm: a less-than sign and -92 below -92 dBm, a greater-than sign and the
// overload level in whole dB from there up, else one decimal; two decimals, unlimited, with
// the raw display of the service menu.
void formatLevelReading(std::int32_t reading, char (&text)[reading_text_size]);
// A loss (a negative reading) as a positive number of dB with one decimal; beyond the lower
// display limit (in 0.01 dB, negative) a greater-than sign and the limit in whole dB.
void formatLossReading(std::int32_t reading, std::int32_t lowerLimit, char (&text)[reading_text_size]);

// An impedance reading in 0.1 ohm as whole ohm; beyond the scale's top (1600 ohm at low
// frequencies, else 400) a greater-than sign and the top.
void formatImpedanceReading(std::int32_t reading, bool low, char (&text)[reading_text_size]);
// The impedance marker: 8 ohm a pixel at low frequencies, else 2, leftwards from x = 257;
// beyond the scale it stops at the left end (an overrange reading counts as 1600).
int impedanceMarkerX(std::int32_t reading, bool low);

// The reading text in the large font over the bar meter, its unit after a gap in the normal
// font; the field is cleared first.
void showLargeReading(const char* text, std::uint32_t unit);

// A bar meter: its scale, where 0 dB stands, and its left end.
struct BarMeter {
    int scale;   // the level_scale variant
    int left;    // the base line's start
    int zeroX;   // 0 dB
    std::int32_t lowerLimit;  // 0.01 dB: readings below put the marker at the left end
    int markerX;  // the marker drawn now; 0: none
};

// The scale on the base line at row 71.
void drawBarScale(BarMeter& meter);
// The marker at the reading (2.5 pixels per dB), the old one erased first.
void moveBarMarker(BarMeter& meter, std::int32_t reading);
// The marker at column x, the old one erased first.
void placeBarMarker(BarMeter& meter, int x);
int barMarkerX(const BarMeter& meter, std::int32_t reading);
