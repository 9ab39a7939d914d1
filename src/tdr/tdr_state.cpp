/*
 * Holds the settings and the view that the screen, measurement and record code share, with the
 * checks on them. One bad value replaces the whole set by the defaults, so the validation has to
 * run before a setting is used as an index.
 */
#include "tdr/tdr_state.h"

TdrSettings tdrSettings;
TdrView tdrView;

bool tdrModeValid(int mode) {
    return mode == trace_l1 || mode == trace_l2 || mode == trace_xtalk || mode == trace_both ||
           mode == trace_memory || mode == trace_difference || mode == trace_l1_envelope || mode == trace_l2_envelope;
}

void tdrDefaults() {
    // 1 km, 100 ns, gain 4 and zoom 4, where the window spans 250 x 4 = 1000 points, the whole
    // trace.
    tdrSettings = TdrSettings{3, 2, 4, 4, 0.667, trace_l1, 0};
}

bool tdrShowsSecond(std::uint8_t mode) { return mode == trace_both || mode == trace_memory; }
bool tdrEnvelope(std::uint8_t mode) { return mode == trace_l1_envelope || mode == trace_l2_envelope; }

void tdrValidateSettings() {
    const TdrSettings& s = tdrSettings;
    // Settings still zero from program start fail here, as zoom 0 is not allowed, and so become
    // the defaults.
    const bool zoom_valid = s.zoom == 1 || s.zoom == 2 || s.zoom == 4;
    if (s.range >= tdr_range_count || s.pulse >= tdr_pulse_count || s.gain >= tdr_gain_count || !zoom_valid ||
        !tdrPvfValid(s.pvf) || !tdrModeValid(s.traceMode) || s.offset < -tdr_offset_limit || s.offset > tdr_offset_limit)
        tdrDefaults();
}
