// Qualification of measured curves against the limit rows of the cable parameters: the limit
// that applies at a frequency, the points of each array that are compared, and the pass flags
// of the short-form result.
#pragma once

#include <cstdint>

#include "autotest/system_params.h"

// A limit kind is its row of CableParameters::rows.
enum LimitKind : int {
    limit_loss_max = row_loss_max,
    limit_refl_min = row_refl_min,
    limit_impedance_min = row_impedance_min,
    limit_impedance_max = row_impedance_max,
    limit_lcl_min = row_lcl_min,
    limit_next_min = row_next_min,
    limit_fext_min = row_fext_min,
};

bool isMaximumLimit(int kind);

// The limit of a kind at a frequency (in the unit of the frequency row): value_unset when no
// limit applies there. The columns end at the first frequency not above 0 or after 12.
std::int16_t limitAt(const CableParameters& cable, int kind, double frequency);
// A limit of -20000 or -21000 passes; an unmeasured value fails wherever a limit applies.
bool limitPasses(const CableParameters& cable, int kind, double frequency, int value);
// The same against the current test program.
bool checkLimit(int kind, double frequency, int value);

// The points of an array that are compared, first to last inclusive; empty when last < first.
struct PointRange {
    int first, last;
};
// Single-carrier: point i lies at (i + 1) x step, step = range / 50 (in the unit of f min and
// f max: kHz, or Hz for voice-frequency systems).
PointRange singleCarrierPoints(int f_min, int f_max, double step);
double singleCarrierPointFrequency(int point, double step);
double singleCarrierStep(const TestProgram& program);
// Multi-tone per-tone arrays: from the lowest min tone to the highest max tone, as indices.
PointRange multiTonePoints(const SystemParameters& system);
// The tone of point i (0..43) of the 88-value arrays.
int multiTonePointTone(const SystemParameters& system, int point);

// Qualification flags of one pair, one per short-form row: 1 pass, 0 fail.
inline constexpr int qualification_flag_count = 10;
enum : int {
    flag_loss = 0,
    flag_sc_rate = 2,
    flag_sc_return_loss = 3,
    flag_sc_impedance = 4,
    flag_sc_balance = 5,
    flag_sc_fext = 6,
    flag_sc_next = 7,
    flag_mt_rate_down = 3,
    flag_mt_rate_up = 4,
    flag_mt_return_loss = 5,
    flag_mt_impedance = 6,
    flag_mt_balance = 7,
    flag_dc = 8,
};
using QualificationFlags = std::uint8_t[2][qualification_flag_count];

// The multimeter values of a pair (0 or 1) in the measured data, wherever the layout of the
// family (multi-tone or not) keeps them; float_unset where not measured.
struct PairDcValues {
    float capacitance;     // farad
    float loopResistance;  // ohm
    float insulation[3];   // ohm: a-b, a-earth, b-earth
};
PairDcValues pairDcValues(const MeasuredData& measured, bool multi_tone, int pair);

// The curve and DC checks of a finished SHORT or LONG run. short_form_rows says how many rows
// the short form shows: the checks after LOSS need 3 (single-carrier) or 6 (multi-tone).
void qualifyCurves(const TestProgram& program, int short_form_rows, bool dc_option, QualificationFlags& flags);
