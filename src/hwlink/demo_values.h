// The demonstration's own values for the measurements the simulated processor has no model
// of: the impedance sweep, the load-coil sweep and the group-delay receiver.
#pragma once

#include <cstdint>

enum class DemoCurve : std::uint8_t {
    impedance_sweep,   // point n (1..400): 0.1 ohm, falling from 450 ohm by 4.5 ohm a point
    load_coil,         // point n (0..50): 0.1 ohm, a minimum near 3.4 kHz and a maximum near 5.6 kHz
    group_delay_loss,  // point i (0..35): 0.01 dB, 10 dB rising by 1 dB a point
    group_delay,       // point i (0..35): microseconds, 1 ms rising by 0.1 ms a point
};

inline constexpr int load_coil_points = 51;
inline constexpr int group_delay_points = 36;

// The value of a point; 0 outside the curve.
std::int32_t dsp_demo_value(DemoCurve curve, int index);
