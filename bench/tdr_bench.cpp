// The reflectometer's measure-and-redraw cycle on the headless panel: the commands, the
// 1001-point read, the trace drawn over the window, the marks and the read-outs, at zoom 1
// and 4 and in the envelope mode. Prints the wall time per cycle.
#include <cstdio>

#include "bench_timing.h"
#include "frontpanel/headless/headless.h"
#include "hwlink/dsp_link.h"
#include "platform/display.h"
#include "platform/text.h"
#include "shell/cold_start.h"
#include "tdr/tdr_draw.h"
#include "tdr/tdr_measure.h"
#include "tdr/tdr_state.h"

namespace {

void cycle() {
    tdrStartMeasurement();
    if (dsp_result() && tdrTakeResult()) tdrDrawTraces();
    tdrDrawMarks();
    tdrDrawReadouts();
}

double measure(std::uint8_t zoom, std::uint8_t mode) {
    tdrDefaults();
    tdrSettings.zoom = zoom;
    tdrSettings.traceMode = mode;
    tdrView = TdrView{};
    tdrView.cursor = 500;
    tdrKeepCursorVisible();
    tdrResetTraces();
    tdrDrawScreen();
    return microseconds_each(2000, cycle);
}

}  // namespace

int main() {
    instrumentColdStart();
    HeadlessOptions options;
    options.end_ms = 3'600'000;
    headless_call([] {
        select_font(1);
        std::printf("measure and redraw, zoom 4 (1001 points): %.1f us\n", measure(4, trace_l1));
        std::printf("measure and redraw, zoom 1 (251 points):  %.1f us\n", measure(1, trace_l1));
        std::printf("measure and redraw, envelope, zoom 4:     %.1f us\n", measure(4, trace_l1_envelope));
    }, options);
    return 0;
}
