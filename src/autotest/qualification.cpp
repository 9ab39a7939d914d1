/*
 * Judges a program's measured curves and DC values against its cable limits and leaves one flag
 * per pair and quantity. qualifyCurves first sets every flag to 1; the checks after it can only
 * clear a flag, which lets several checks and both ends share one. A curve check walks a range of
 * point indexes, turns each into a frequency in the unit of the limit rows and asks limitPasses,
 * which finds the limit with limitAt. The program's group decides which arrays are read and how an
 * index becomes a frequency.
 */
#include "autotest/qualification.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

bool no_limit(std::int16_t limit) { return limit == value_unset || limit == value_unmeasurable; }

// Of two limits that meet at one frequency the stricter; an empty one leaves the other.
std::int16_t stricter(int kind, std::int16_t a, std::int16_t b) {
    if (no_limit(a)) return b;
    if (no_limit(b)) return a;
    // For limits of 3000 and 2500 a maximum gives 2500 and a minimum 3000.
    return isMaximumLimit(kind) ? std::min(a, b) : std::max(a, b);
}

// Counts up to the first column without a positive frequency; limits stored after such a gap are
// not used.
int used_columns(const CableParameters& cable) {
    int n = 0;
    while (n < limit_columns && cable.rows[row_frequency][n] > 0) ++n;
    return n;
}


}  // namespace

// Any other kind is treated as a minimum, so a new maximum row has to be added here.
bool isMaximumLimit(int kind) { return kind == limit_loss_max || kind == limit_impedance_max; }

// Limits are steps, not interpolated, and the columns must rise in frequency. With columns at 100,
// 200 and 300, a frequency of 150 takes the limit of 200, exactly 200 takes the stricter of 200
// and 300, and 301 has none.
std::int16_t limitAt(const CableParameters& cable, int kind, double frequency) {
    if (kind <= row_frequency || kind >= limit_rows) return value_unset;
    const int columns = used_columns(cable);
    for (int k = 0; k < columns; ++k) {
        const double column = cable.rows[row_frequency][k];
        if (column < frequency) continue;
        const std::int16_t here = cable.rows[kind][k];
        // Between two columns the upper one decides alone; the last column has no neighbour to
        // compare with.
        if (column > frequency || k + 1 >= columns) return here;
        return stricter(kind, here, cable.rows[kind][k + 1]);
    }
    return value_unset;  // beyond the last column
}

bool limitPasses(const CableParameters& cable, int kind, double frequency, int value) {
    const std::int16_t limit = limitAt(cable, kind, frequency);
    if (no_limit(limit)) return true;
    // Must come before the comparison: the unset marker is a large negative number and would pass
    // any ordinary maximum.
    if (value == value_unset) return false;
    return isMaximumLimit(kind) ? value <= limit : value >= limit;
}

bool checkLimit(int kind, double frequency, int value) {
    return limitPasses(currentProgram.cable_block.cable, kind, frequency, value);
}

PointRange singleCarrierPoints(int f_min, int f_max, double step) {
    // A step of zero, as from a range of 0, gives an empty range, over which the checks do not
    // loop at all.
    if (!(step > 0)) return {0, -1};
    // The range reaches past both band edges. With step 32, f_min 100 and f_max 800 it is points 2
    // to 25, which are 96 and 832 kHz. f_min 0 would give -1 and is raised to point 0.
    const int first = static_cast<int>(f_min / step) - 1;
    const int last = static_cast<int>(std::ceil(f_max / step));
    return {std::max(first, 0), std::min(last, sc_points - 1)};
}

double singleCarrierPointFrequency(int point, double step) { return (point + 1) * step; }

double singleCarrierStep(const TestProgram& program) {
    const double range_khz = program.measured.frequencyRange;
    // Voice programs count in hertz: a range of 4 kHz gives a step of 80, where 1600 kHz in
    // another group gives 32. f_min, f_max and the limit frequencies must be in the same unit.
    return program.header.group == group_voice ? range_khz * 1000.0 / 50.0 : range_khz / 50.0;
}

// Spans both directions, and tone n is point n - 1: 33 to 255 down with 7 to 31 up gives points 6
// to 254. The bounds keep tone 0 out and end at tone 511.
PointRange multiTonePoints(const SystemParameters& system) {
    const auto& m = system.multi;
    const int first = std::min<int>(m.min_tone[0], m.min_tone[1]);
    const int last = std::max<int>(m.max_tone[0], m.max_tone[1]);
    return {std::max(first, 1) - 1, std::min(last, 511) - 1};
}

int multiTonePointTone(const SystemParameters& system, int point) {
    const int max_down = system.multi.max_tone[0];
    const int top = max_down <= 128 ? 128 : max_down <= 255 ? 255 : 511;
    if (point <= 0) return 1;
    if (point >= dmt_points - 1) return top;
    // The division comes first and drops its remainder: for top 255 the spacing is 6, so point 10
    // is tone 60 and point 42 tone 252. The last point is therefore set to top separately.
    return top / 42 * point;
}

namespace {

// The first failing point clears the flag.
template <typename FrequencyOf, typename ValueOf>
void check_points(const CableParameters& cable, int kind, PointRange r, FrequencyOf frequency, ValueOf value,
                  std::uint8_t& flag) {
    // A pass leaves the flag alone, so a failure found by an earlier check with the same flag is
    // kept. An empty range changes nothing.
    for (int i = r.first; i <= r.last; ++i)
        if (!limitPasses(cable, kind, frequency(i), value(i))) {
            flag = 0;
            return;
        }
}

// The first column speaks for its whole row: where it is empty, the callers skip the row's check.
bool first_column_set(const CableParameters& cable, int row) { return !no_limit(cable.rows[row][0]); }

void qualify_single_carrier(const TestProgram& p, int rows, int pair, std::uint8_t* flags) {
    const CableParameters& cable = p.cable_block.cable;
    const SingleCarrierArrays& a = p.measured.single;
    const double step = singleCarrierStep(p);
    const bool voice = p.header.group == group_voice;
    PointRange r = singleCarrierPoints(p.system_block.system.single.f_min, p.system_block.system.single.f_max, step);
    // Leaves out the lowest voice point: with a range of 4 kHz the check begins at 160 Hz, not 80.
    if (voice) r.first = std::max(r.first, 1);
    auto at = [step](int i) { return singleCarrierPointFrequency(i, step); };
    check_points(cable, limit_loss_max, r, at, [&](int i) { return int(a.loss[pair][i]); }, flags[flag_loss]);
    // Below three rows only the loss is judged, and the other curve flags stay at 1.
    if (rows < 3) return;
    for (int end = 0; end < 2; ++end) {
        check_points(cable, limit_refl_min, r, at, [&](int i) { return int(a.returnLoss[pair][end][i]); },
                     flags[flag_sc_return_loss]);
        if (first_column_set(cable, row_impedance_min)) {
            // Tenths of an ohm become whole ohms, cutting the rest: 1359 is compared as 135. The
            // unset marker is passed on undivided, or limitPasses would no longer recognise it.
            auto ohm = [&](int i) { return a.impedance[pair][end][i] == value_unset ? int(value_unset)
                                                                                   : a.impedance[pair][end][i] / 10; };
            check_points(cable, limit_impedance_min, r, at, ohm, flags[flag_sc_impedance]);
            check_points(cable, limit_impedance_max, r, at, ohm, flags[flag_sc_impedance]);
        }
        check_points(cable, limit_lcl_min, r, at, [&](int i) { return int(a.balance[pair][end][i]); },
                     flags[flag_sc_balance]);
        // These arrays are indexed by end and not by pair, so each pair that is judged gets the
        // same result.
        if (p.header.group == group_two_pair) {
            check_points(cable, limit_fext_min, r, at, [&](int i) { return int(a.fext[end][i]); }, flags[flag_sc_fext]);
            check_points(cable, limit_next_min, r, at, [&](int i) { return int(a.next[end][i]); }, flags[flag_sc_next]);
        }
    }
}

void qualify_multi_tone(const TestProgram& p, int rows, std::uint8_t* flags) {
    const CableParameters& cable = p.cable_block.cable;
    const SystemParameters& s = p.system_block.system;
    const MultiToneArrays& a = p.measured.multi;
    // The limit frequencies of multi-tone programs are tone numbers, so index i is looked up as
    // tone i + 1.
    check_points(cable, limit_loss_max, multiTonePoints(s), [](int i) { return double(i + 1); },
                 [&](int i) { return int(a.toneLoss[i]); }, flags[flag_loss]);
    if (rows < 6) return;
    // All 44 points are judged, whichever tones the system uses; only the loss above is confined
    // to its band.
    const PointRange points{0, dmt_points - 1};
    auto tone = [&](int i) { return double(multiTonePointTone(s, i)); };
    for (int end = 0; end < 2; ++end) {
        if (first_column_set(cable, row_refl_min))
            check_points(cable, limit_refl_min, points, tone, [&](int i) { return int(a.dmtReturnLoss[end][i]); },
                         flags[flag_mt_return_loss]);
        if (first_column_set(cable, row_impedance_min)) {
            auto ohm = [&](int i) { return a.dmtImpedance[end][i] == value_unset ? int(value_unset)
                                                                                 : a.dmtImpedance[end][i] / 10; };
            check_points(cable, limit_impedance_min, points, tone, ohm, flags[flag_mt_impedance]);
            check_points(cable, limit_impedance_max, points, tone, ohm, flags[flag_mt_impedance]);
        }
        if (first_column_set(cable, row_lcl_min))
            check_points(cable, limit_lcl_min, points, tone, [&](int i) { return int(a.dmtBalance[end][i]); },
                         flags[flag_mt_balance]);
    }
}

// Insulation at least its limit, loop resistance below its limit; an unmeasured value fails.
void qualify_dc(const CableParameters& cable, const float* insulation, float loop, std::uint8_t& flag) {
    // An unset limit turns its check off. A value equal to the insulation limit passes, while a
    // loop resistance equal to its limit fails. Both clear the same flag.
    if (cable.insul_limit != float_unset)
        for (int k = 0; k < 3; ++k)
            if (insulation[k] == float_unset || insulation[k] < cable.insul_limit) flag = 0;
    if (cable.loop_r_limit != float_unset && (loop == float_unset || !(loop < cable.loop_r_limit))) flag = 0;
}

}  // namespace

PairDcValues pairDcValues(const MeasuredData& measured, bool multi, int pair) {
    // The floats lie at odd offsets of the packed record: copied out byte-wise.
    const auto* arrays = reinterpret_cast<const std::uint8_t*>(&measured) + offsetof(MeasuredData, multi);
    const std::size_t capacitance_at = multi ? offsetof(MultiToneArrays, capacitance) : offsetof(SingleCarrierArrays, capacitance);
    const std::size_t insulation_at = multi ? offsetof(MultiToneArrays, insulation) : offsetof(SingleCarrierArrays, insulation);
    const std::size_t loop_at = multi ? offsetof(MultiToneArrays, loopResistance) : offsetof(SingleCarrierArrays, loopResistance);
    PairDcValues v;
    // Each pair has 4 bytes here and 12 for its three insulation values: for pair 1 of a
    // multi-tone record those start at 14 + 4144 + 12 = 4170.
    std::memcpy(&v.capacitance, arrays + capacitance_at + 4 * pair, sizeof v.capacitance);
    std::memcpy(&v.loopResistance, arrays + loop_at + 4 * pair, sizeof v.loopResistance);
    std::memcpy(v.insulation, arrays + insulation_at + 12 * pair, sizeof v.insulation);
    return v;
}

void qualifyCurves(const TestProgram& program, int short_form_rows, bool dc_option, QualificationFlags& flags) {
    // Covers the second pair and whatever is not judged below, so a 1 means that no failure was
    // found, not that a check took place.
    for (auto& pair : flags) std::fill(std::begin(pair), std::end(pair), std::uint8_t{1});
    const bool multi = isMultiToneGroup(program.header.group);
    // Multi-tone data has no pair dimension for its curves, so it is judged as one pair whatever
    // pair_mode says.
    const int pairs = !multi && program.header.pair_mode == 2 ? 2 : 1;
    for (int pair = 0; pair < pairs; ++pair) {
        if (multi)
            qualify_multi_tone(program, short_form_rows, flags[pair]);
        else
            qualify_single_carrier(program, short_form_rows, pair, flags[pair]);
        if (dc_option) {
            const PairDcValues dc = pairDcValues(program.measured, multi, pair);
            qualify_dc(program.cable_block.cable, dc.insulation, dc.loopResistance, flags[pair][flag_dc]);
        }
    }
}
