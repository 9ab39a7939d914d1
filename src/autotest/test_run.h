// The SHORT and LONG runs of an automatic test: the fixed sequence of measurements at both
// ends, into the measured data of the current test program.
#pragma once

#include <cstdint>

enum RunDepth : std::uint8_t { depth_discrete = 1, depth_short = 2, depth_long = 3 };

struct RunOptions {
    RunDepth depth;
    bool two_pairs;          // the whole sequence again for pair 2
    bool master_at_central;  // multi-tone: which end buffer takes the master's result
    bool dc = false;         // multi-tone LONG: capacitance, insulation and loop resistance too
    // Called before (done false) and after (done true) each measurement; null: nobody.
    void (*mark)(int kind, int pair, int end, bool done) = nullptr;
};

// The span of the single-carrier measurements, in 0.1 kHz: the smallest of 20000, 10000,
// 5000, 2000, 1000, 500, 100 and 50 not below the system's f max; a system above them all
// takes the largest. f_max is in kHz, or in Hz when in_hz (voice-frequency systems).
int measuringSpan(int f_max, bool in_hz);

// Clears the measured arrays to not-measured, field by field (floats -20000.0, measuring
// mode 1), for the family of the current system.
void clearMeasuredArrays();
// One multimeter value (kind_capacitance, kind_insulation or kind_loop_resistance) of a pair
// into the current program's measured data, the pair's other multimeter values cleared; false
// when START or ESC ended it.
bool measureDcValue(int kind, int pair);
// Runs the sequence; false when START or ESC aborted it (the power key's ESC codes too).
bool runTestSequence(const RunOptions& options);
