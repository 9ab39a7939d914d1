// The spectrum analyser's sweep as the signal processor delivers it: once a spectrum command
// reports a result, one complete sweep of points in 0.01 dBm in the measuring band.
#pragma once

#include <cstdint>

inline constexpr std::int16_t simulated_spectrum_level = -5000;

// Fills points[0..count-1] with the sweep just measured (the first point is the lowest
// frequency). The simulated processor sees a flat -50.00 dBm on every point.
void dsp_spectrum_sweep(std::int16_t* points, int count);
