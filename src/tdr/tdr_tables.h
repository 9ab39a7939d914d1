// The reflectometer's settings tables: ranges, pulse widths and the pulse each range allows,
// gains, zooms, the round-trip time a range takes and the distance read-outs.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int tdr_points = 1001;
inline constexpr int tdr_range_count = 8;
inline constexpr int tdr_pulse_count = 9;  // 0..7 from 25 ns up, 8 = 10 ns
inline constexpr int tdr_gain_count = 13;  // 6 dB a step
inline constexpr std::uint8_t tdr_pulse_10ns = 8;
inline constexpr double tdr_pvf_min = 0.3;
inline constexpr double tdr_pvf_max = 0.999;
inline constexpr int tdr_offset_limit = 400;
inline constexpr int tdr_sample_limit = 2000;  // every trace point lies in -2000..2000

// Range index 0..7 in metres and its text.
extern const std::int32_t tdr_range_metres[tdr_range_count];
extern const std::uint32_t tdr_range_text[tdr_range_count];
extern const std::uint32_t tdr_pulse_text[tdr_pulse_count];

// Whether the range lets the pulse be used, and the pulse it puts in place of one it does not.
bool tdrPulseAllowed(int range, int pulse);
std::uint8_t tdrPulseFor(int range, int pulse);
// UP (+1) or DOWN (-1) from the pulse: the next width, or the pulse itself when the range
// refuses the next one or there is none.
std::uint8_t tdrPulseStep(int range, int pulse, int direction);

// The round trip of the range in ns: range / PVF x 2 / (300 m/us).
std::int32_t tdrRoundTripNs(int range, double pvf);
// Where point i of a trace lies, in metres.
double tdrPointMetres(int range, int point);
// A distance as the read-outs show it: one decimal below the 1 km range, none from it up.
void tdrFormatDistance(char* out, std::size_t size, int range, double metres);

bool tdrPvfValid(double pvf);
std::int16_t tdrClampSample(std::int32_t value);
