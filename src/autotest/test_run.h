// The SHORT and LONG runs of an automatic test: the fixed sequence of measurements at both
// ends, into the measured data of the current test program.
#pragma once

#include <cstdint>

enum RunDepth : std::uint8_t { depth_discrete = 1, depth_short = 2, depth_long = 3 };

struct RunOptions {
    RunDepth depth;
    bool two_pairs;          // the whole sequence again for pair 2
    bool master_at_central;  // multi-tone: which end buffer takes the master's result
};

// Clears the measured arrays to not-measured, field by field (floats -20000.0, measuring
// mode 1), for the family of the current system.
void clearMeasuredArrays();
// Runs the sequence; false when START or ESC aborted it (the power key's ESC codes too).
bool runTestSequence(const RunOptions& options);
