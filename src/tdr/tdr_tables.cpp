/*
 * Turns range and pulse indices into metres, texts and allowed pairs, and range with velocity into
 * time and distance. Index order is not width order for pulses, so the rules and the stepping work
 * on a rank by width, while callers pass and receive indices.
 */
#include "tdr/tdr_tables.h"

#include <cmath>
#include <cstdio>

#include "data/text_ids.h"

// The range texts and the pulse rules use the same index, so a new range needs a row in all three
// tables.
const std::int32_t tdr_range_metres[tdr_range_count] = {100, 250, 500, 1000, 2500, 5000, 10000, 20000};
const std::uint32_t tdr_range_text[tdr_range_count] = {txt_tdr_range_100m, txt_tdr_range_250m, txt_tdr_range_500m,
                                                       txt_tdr_range_1km,  txt_tdr_range_2_5km, txt_tdr_range_5km,
                                                       txt_tdr_range_10km, txt_tdr_range_20km};
const std::uint32_t tdr_pulse_text[tdr_pulse_count] = {txt_tdr_pulse_25ns,  txt_tdr_pulse_50ns, txt_tdr_pulse_100ns,
                                                       txt_tdr_pulse_250ns, txt_tdr_pulse_500ns, txt_tdr_pulse_1us,
                                                       txt_tdr_pulse_2_5us, txt_tdr_pulse_5us,  txt_tdr_pulse_10ns};

namespace {

// Pulses in order of width: 10 ns is the shortest although its index is the last.
constexpr int width_rank(int pulse) { return pulse == tdr_pulse_10ns ? 0 : pulse + 1; }
// The inverse of width_rank: rank 0 gives the 10 ns index, rank 3 gives index 2, which is 100 ns.
constexpr std::uint8_t pulse_of_rank(int rank) { return rank == 0 ? tdr_pulse_10ns : static_cast<std::uint8_t>(rank - 1); }

// Per range the widths it allows (by rank) and the pulse that replaces any other.
struct PulseRule {
    // These two are ranks, but the replacement is a pulse index. For 500 m, ranks 2 to 4 are 50 to
    // 250 ns and index 1 is 50 ns, the shortest allowed, as in every row.
    std::uint8_t shortest, longest;
    std::uint8_t replacement;
};
constexpr PulseRule pulse_rules[tdr_range_count] = {
    {0, 2, tdr_pulse_10ns},  // 100 m: 10, 25, 50 ns
    {1, 3, 0},               // 250 m: 25 .. 100 ns
    {2, 4, 1},               // 500 m: 50 .. 250 ns
    {3, 5, 2},               // 1 km: 100 .. 500 ns
    {4, 6, 3},               // 2.5 km: 250 ns .. 1 us
    {5, 7, 4},               // 5 km: 500 ns .. 2.5 us
    {6, 8, 5},               // 10 km: 1 us and longer
    {6, 8, 5},               // 20 km
};

bool range_valid(int range) { return range >= 0 && range < tdr_range_count; }
bool pulse_valid(int pulse) { return pulse >= 0 && pulse < tdr_pulse_count; }

}  // namespace

bool tdrPulseAllowed(int range, int pulse) {
    if (!range_valid(range) || !pulse_valid(pulse)) return false;
    const int rank = width_rank(pulse);
    return rank >= pulse_rules[range].shortest && rank <= pulse_rules[range].longest;
}

std::uint8_t tdrPulseFor(int range, int pulse) {
    // Without a valid range there is no rule to apply, so a valid pulse is kept and any other
    // becomes index 0.
    if (!range_valid(range)) return pulse_valid(pulse) ? static_cast<std::uint8_t>(pulse) : 0;
    return tdrPulseAllowed(range, pulse) ? static_cast<std::uint8_t>(pulse) : pulse_rules[range].replacement;
}

std::uint8_t tdrPulseStep(int range, int pulse, int direction) {
    const std::uint8_t current = static_cast<std::uint8_t>(pulse);
    const int rank = width_rank(pulse) + (direction > 0 ? 1 : -1);
    // Checked before converting back: rank 9 would become index 8, the 10 ns pulse, and rank -1
    // would wrap to 254.
    if (rank < 0 || rank > width_rank(tdr_pulse_count - 2)) return current;
    const std::uint8_t next = pulse_of_rank(rank);
    // At the edge of the range's widths the pulse stays: 500 ns at 1 km does not step up to 1 us.
    return tdrPulseAllowed(range, next) ? next : current;
}

std::int32_t tdrRoundTripNs(int range, double pvf) {
    if (!range_valid(range) || !tdrPvfValid(pvf)) return 0;
    // 6.6667 ns is the time light takes for one metre there and back, 2 / 0.3; dividing by the PVF
    // slows it to the cable's speed. The check above keeps a zero PVF out of the division.
    return static_cast<std::int32_t>(tdr_range_metres[range] / pvf * 6.6667);
}

double tdrPointMetres(int range, int point) {
    // 1001 points make 1000 steps, so the last point lies at the full range; point 500 at 2.5 km
    // is 1250 m.
    return range_valid(range) ? static_cast<double>(point) * tdr_range_metres[range] / (tdr_points - 1) : 0.0;
}

void tdrFormatDistance(char* out, std::size_t size, int range, double metres) {
    // Ranges up to 500 m show tenths, longer ones whole metres, both at least five characters
    // wide.
    std::snprintf(out, size, range < 3 ? "%5.1f" : "%5.0f", metres);
}

// NaN and infinity fail as well, which matters for a PVF read from a stored record.
bool tdrPvfValid(double pvf) { return std::isfinite(pvf) && pvf >= tdr_pvf_min && pvf <= tdr_pvf_max; }

// Limits by value before narrowing, so a large 32-bit reading or difference does not wrap to the
// other sign.
std::int16_t tdrClampSample(std::int32_t value) {
    if (value > tdr_sample_limit) return tdr_sample_limit;
    if (value < -tdr_sample_limit) return -tdr_sample_limit;
    return static_cast<std::int16_t>(value);
}
