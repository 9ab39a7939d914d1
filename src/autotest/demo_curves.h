// The built-in curves that answer every measurement of an automatic test in this build, in
// place of the measuring hardware at either end of the pair.
#pragma once

#include <cstdint>

// Test kinds of the automatic tests.
enum : int {
    kind_loss = 1,
    kind_noise = 2,
    kind_return_loss = 4,
    kind_impedance = 5,
    kind_balance = 6,
    kind_fext = 7,
    kind_next = 8,
    kind_tone_loss = 18,
    kind_noise_down = 19,
    kind_noise_up = 21,
    kind_dmt_return_loss = 23,
    kind_dmt_impedance = 24,
    kind_dmt_balance = 25,
    kind_capacitance = 27,
    kind_insulation = 28,
    kind_loop_resistance = 29,
};

inline constexpr int demo_curve_max = 511;

// Points a kind delivers: 55, 511, 128 or 88; 0 for kinds without a curve.
int demoCurvePoints(int kind);
// Fills out with the curve of a kind as delivered for a pair (0, 1) and an end (0 master,
// 1 slave); the second pair lies 10 lower. Returns the points written.
int demoCurve(int kind, int pair, int end, std::int16_t* out);
// The loop resistance of the simulated front end, ohm.
inline constexpr float demo_loop_resistance = 234.0f;
