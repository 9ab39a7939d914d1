// What the reflectometer keeps: the settings (while the program runs), the run state, the
// traces, the cursor, the marker and the window on the trace.
#pragma once

#include <array>
#include <cstdint>

#include "tdr/tdr_tables.h"

// The trace modes.
enum : std::uint8_t {
    trace_l1 = 0,
    trace_l2 = 1,
    trace_xtalk = 3,
    trace_both = 4,        // L1 & L2
    trace_memory = 5,      // L1 & M
    trace_difference = 6,  // L1 - M
    trace_l1_envelope = 8,
    trace_l2_envelope = 9,
};

enum class TdrRun : std::uint8_t { Running = 0, Stopped = 1, Recall = 2 };

// What UP and DOWN change.
enum class TdrSelection : std::uint8_t { None, Gain, Pulse, Zoom, Range };

using TdrTrace = std::array<std::int16_t, tdr_points>;

struct TdrSettings {
    std::uint8_t range;
    std::uint8_t pulse;
    std::uint8_t gain;
    std::uint8_t zoom;  // points a column: 1, 2 or 4
    double pvf;
    std::uint8_t traceMode;
    std::int16_t offset;  // the second trace's shift, -400..400
};
extern TdrSettings tdrSettings;

struct TdrView {
    TdrRun run;
    TdrSelection selection;
    bool hasTrace;
    bool secondPhase;  // L1 & L2: the next result is the second line's
    std::int16_t cursor, marker, windowStart;
    TdrTrace live;      // what the screen shows: the trace, or trace - reference in L1 - M
    TdrTrace measured;  // the trace as measured (the L1 trace of L1 & L2)
    TdrTrace second;    // the other line (L1 & L2) or the stored reference (L1 & M, L1 - M)
    TdrTrace envelopeMin, envelopeMax;
    char memoryName[17];  // the stored trace's object name shown in the title
};
extern TdrView tdrView;

bool tdrModeValid(int mode);
// The settings as the first power-on has them.
void tdrDefaults();
// Settings outside their tables (a program run that never had them) become the defaults.
void tdrValidateSettings();
// The stored trace's modes show the second trace; the envelope modes show minimum and maximum.
bool tdrShowsSecond(std::uint8_t mode);
bool tdrEnvelope(std::uint8_t mode);
