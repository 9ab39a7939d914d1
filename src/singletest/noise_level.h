// NOISE LEVEL and IMPULSE NOISE: the weighted wideband noise over a measuring time and the
// impulse counter, both receive-only screens that measure until the measuring time is up.
#pragma once

#include <cstdint>

// The weighting filters (noiseFilter 0..9): long name and the impedance a filter sets.
inline constexpr int noise_filter_count = 10;
inline constexpr int filter_keeps_impedance = -1;
struct NoiseFilter {
    std::uint32_t name;
    int impedanceIndex;  // filter_keeps_impedance: the impedance stays free
};
extern const NoiseFilter noiseFilters[noise_filter_count];

// Applies filter `index` to the settings: the filter and the impedance it sets.
void selectNoiseFilter(int index);

// The measuring time (noiseTimeIndex 0..10) in seconds.
std::int32_t noiseTimeSeconds(int index);
// A time as shown: a two-digit number and whether the unit is minutes (from 60 s on, the
// minutes rounded up) or seconds.
struct ShownTime {
    int number;
    bool minutes;
};
ShownTime shownNoiseTime(std::int32_t seconds);
// The time left of a measurement, never outside 0..the measuring time.
std::int32_t noiseTimeLeft(std::int32_t measuringTime, std::int32_t elapsed);
// The impulse count as shown: a negative word is 0, the field holds at most 99999.
std::int32_t shownImpulseCount(std::int32_t word);
// A typed threshold in millivolts as stored: 0.01 dBm at the impedance, -6000..0.
std::int16_t impulseThresholdOf(double millivolts, int impedanceIndex);

// The screens; in recall mode the loaded readings are shown and nothing is sent.
std::uint8_t runNoiseLevelScreen(bool recall = false);
std::uint8_t runImpulseNoiseScreen(bool recall = false);

// The menu's actions.
std::uint8_t noiseLevelAction();
std::uint8_t impulseNoiseAction();
