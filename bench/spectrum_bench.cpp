// The spectrum analyser's redraw per sweep on the headless panel: the sweep taken over, the
// accumulator, the trace cleared and drawn in its plane, the cursor and the fields. Prints
// the wall time per sweep for each range and display mode.
#include <cstdio>

#include "bench_timing.h"
#include "core/hardware_config.h"
#include "frontpanel/headless/headless.h"
#include "shell/cold_start.h"
#include "singletest/single_test_settings.h"
#include "singletest/spectrum_screen.h"

int main() {
    instrumentColdStart();
    HeadlessOptions options;
    options.end_ms = 3'600'000;
    headless_call([] {
        hardwareConfig.UpperFrequencyLimit = 2200;
        for (int range = 0; range < spectrum_range_count; ++range) {
            for (int mode = 0; mode < 3; ++mode) {
                singleTestSettings.spectrumRange = static_cast<std::int16_t>(range);
                singleTestSettings.spectrumMode = static_cast<std::int16_t>(mode);
                const double us = microseconds_each(2000, [] { spectrumRedrawForBench(); });
                std::printf("range %d (%3d points), mode %d: %.1f us per sweep\n", range, spectrumPoints(range), mode, us);
            }
        }
    }, options);
    return 0;
}
