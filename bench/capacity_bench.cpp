// The bit loading of the line capacity, with its keypad poll per tone, and the margin sweep
// screen, on the headless panel's virtual clock. Prints the wall time per calculation.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "autotest/capacity.h"
#include "autotest/default_programs.h"
#include "autotest/margin_sweep.h"
#include "frontpanel/headless/headless.h"
#include "shell/cold_start.h"

int main() {
    instrumentColdStart();
    HeadlessOptions options;
    // Each sweep waits for one key after its last row (11 rows of 600 ms).
    std::string keys, error;
    for (int i = 0; i < 60; ++i) keys += "WAIT:7000 ENTER ";
    std::uint64_t at = 0;
    if (!parse_key_script(keys, at, options.events, error)) return 1;
    options.end_ms = at + 3'600'000;
    headless_call([] {
        buildDefaultProgram(2);  // ADSL2+: 479 tones down, 27 up
        const double down = microseconds_each(2000, [] { computeDownstreamLoading(0); });
        const double up = microseconds_each(2000, [] { computeUpstreamLoading(0); });
        std::printf("downstream loading (479 tones): %.1f us\n", down);
        std::printf("upstream loading (27 tones):    %.1f us\n", up);
        buildDefaultProgram(0);
        const double sweep = microseconds_each(20, [] { marginSweep(direction_down); });
        std::printf("margin sweep, 11 rows (screen, virtual pauses): %.1f us\n", sweep);
    }, options);
    return 0;
}
