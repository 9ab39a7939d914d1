// The short form's qualification of a recorded program and the detail page of its 511-tone
// loss curve (drawing, limit mask, cursor), on the headless panel. Prints the wall time each.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "autotest/default_programs.h"
#include "autotest/result_pages.h"
#include "autotest/short_form.h"
#include "frontpanel/headless/headless.h"
#include "shell/cold_start.h"

int main() {
    instrumentColdStart();
    constexpr int pages = 200;
    HeadlessOptions options;
    std::string keys, error;
    for (int i = 0; i < pages; ++i) keys += "WAIT:10 ESC ";
    std::uint64_t at = 0;
    if (!parse_key_script(keys, at, options.events, error)) return 1;
    options.end_ms = at + 3'600'000;
    headless_call([] {
        buildDefaultProgram(2);  // ADSL2+: 511 tones
        QualificationFlags flags;
        const ShortFormLayout layout = shortFormLayout();
        const double qualify = microseconds_each(500, [&] { qualifyShortForm(layout, flags); });
        std::printf("short-form qualification (ADSL2+, LONG): %.1f us\n", qualify);
        const double page = microseconds_each(pages, [] { showResultRow(18, 0); });
        std::printf("loss page of 511 tones, drawn and left (with the key's virtual wait): %.1f us\n", page);
    }, options);
    return 0;
}
