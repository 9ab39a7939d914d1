// The bridge and multimeter settings the start-up sets, and the multimeter's own persistent
// values: the insulation measuring time and the loop resistance's cable calculation.
#pragma once

#include <cstdint>

extern std::uint8_t FilterPresent;  // the FLT77 filter accessory can be used
extern std::uint8_t FilterOn;       // it is switched in

inline constexpr std::uint16_t dmm_time_short = 30000;  // "60sec"
inline constexpr std::uint16_t dmm_time_long = 60000;   // "120sec"
extern std::uint16_t DmmInsulationTime;

// The loop resistance's calculation: what was entered last (mode) and the cable it gives.
enum : std::uint8_t {
    calc_none = 0,
    calc_temperature = 4,
    calc_length = 5,
    calc_diameter = 6,
    calc_resistance = 7,
    calc_inverse = 8,
    calc_impossible = 9,
};
struct DmmCableCalc {
    std::uint8_t mode;
    float temperature;  // degrees
    float length;       // m
    float diameter;     // mm
    float r;            // ohm/m at 20 degrees
    float inverse;      // m/ohm
};
extern DmmCableCalc dmmCableCalc;

// The multimeter's values as a new program run has them.
void resetDmmSettings();
// At every power-on: the insulation cap from the raw display service, the filter present and
// switched off.
void checkBridgeSettings();
