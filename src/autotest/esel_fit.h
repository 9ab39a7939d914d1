// The ESEL fit: from the loss and noise at the 23 grid tones, the usable band (the break
// tone) and two cable-model fits, and the ESEL they give as the loss at 1 MHz (tone 232).
#pragma once

#include <cstdint>

#include "autotest/esel_record.h"

inline constexpr int esel_tone_1mhz = 232;

struct CableModel {
    double a, b, c;
};
inline constexpr CableModel esel_start_model{0.25, 0.01713, 0.0021};
inline constexpr CableModel esel_group12_model{0.181, 0.0124, 0.0015};
double modelAt(const CableModel& model, double tone);

// Replaces each inner point (1..21) that lies further from its neighbours' mean than the
// neighbours lie from each other by that mean.
void replaceOutliers(std::int16_t (&grid)[esel_grid_points]);
// The grid index of the break: the first k of 1..20 where the noise reaches within 10 dB of
// the loss or the next loss is above 90 dB; 21 when none.
int breakIndex(const std::int16_t (&loss)[esel_grid_points], const std::int16_t (&noise)[esel_grid_points]);

struct ThreePointFit {
    bool valid;  // false: a zero denominator or a zero model at the break
    CableModel model;  // through the three points, dB
    double scale;      // to the loss at the break
    double esel;       // dB
};
// Fits A + B sqrt(t) + C t through three (tone, dB) points, scaled to l_ft at tone ft.
ThreePointFit threePointFit(const int (&tone)[3], const double (&loss)[3], int ft, double l_ft);

// The whole fit over a measurement: fills the fit fields and the two curves of the record
// from its measured curve and noise.
void eselFit(EselResults& r);

// The measured curve from the grid: the 23 values, linear in between, unmeasured outside.
void eselMeasuredCurve(const std::int16_t (&grid)[esel_grid_points], EselResults& r);

// A stored group-12 result: ESEL from the single-frequency losses about the break with the
// group-12 model, and the loss curve following that model beyond the break.
double eselGroup12(const EselResults& r);
void eselGroup12Curve(EselResults& r);
