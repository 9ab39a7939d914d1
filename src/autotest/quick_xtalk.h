// The quick crosstalk test: NEXT at both ends and FEXT received at both ends between the
// two pairs at one frequency, measured with a slave at the far end.
#pragma once

#include <cstdint>

#include "autotest/system_params.h"

// The screen's settings; frequency and hertz flag as the single tests keep them.
struct QuickXtalkSettings {
    std::int16_t frequency;  // 0.1 kHz, or Hz with hz_resolution
    std::int16_t hz_resolution;
    std::int16_t impedance;  // impedance index
};
extern QuickXtalkSettings quickXtalkSettings;
void quickXtalkColdStart();

enum XtalkMode : std::uint8_t { xtalk_none = 0, xtalk_next = 1, xtalk_fext = 2, xtalk_both = 3 };
enum XtalkKind : std::uint8_t { xtalk_kind_next, xtalk_kind_fext };
enum XtalkEnd : std::uint8_t { xtalk_at_master, xtalk_at_slave };

inline constexpr std::int32_t xtalk_failed = -32768;

// One reading: the request for the kind and end at the frequency (in the units of the
// settings) and impedance index, sent to the far end; the attenuation in 0.01 dB, or
// xtalk_failed when the answer brought no reading.
std::int32_t quickXtalkReading(XtalkKind kind, XtalkEnd end, const QuickXtalkSettings& at, std::int32_t common_level);

// The item QUICK XTALK; returns 0 when left with ESC.
std::uint8_t quickXtalkAction();

// A stored quick crosstalk program (group 14) as recalled: its four results, "OBJECT:" and
// "DATE:". Returns 0 when left with ESC.
int showQuickXtalkResult(const TestProgram& stored);
