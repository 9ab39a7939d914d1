/*
 * Computes a transmit level per tone from the exchange spectrum and the loss of the exchange-side
 * cable. prepareDpboTemplate() must run first: it fixes the level lift and the break tone, which
 * dpboTemplateLevel() then uses for each tone. An ESEL of 0 gives no loss and no lift, so the
 * template equals the exchange spectrum.
 */
#include "autotest/dpbo_template.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double minimum_usable = -78.65;
constexpr double template_floor = -58.65;
constexpr double ramp_top = -43.65;
constexpr double ramp_width = 40.0;
constexpr int last_search_tone = 556;
constexpr int break_when_none = 554;

// Loss relative to the loss at 1 MHz of the exchange-side cable.
double exchange_side_model(int tone) {
    return 0.0546875 + 0.06001114 * std::sqrt(static_cast<double>(tone)) + 0.00013469 * tone;
}

double received_exchange_level(const DpboTemplate& t, int tone) {
    return exchangePsd(tone) - t.esel * exchange_side_model(tone);
}

}  // namespace

double exchangePsd(int tone) {
    if (tone <= 256) return -3.6527;
    if (tone <= 377) return -3.6527 - 0.0832112 * (tone - 256);
    return -13.6527 - 0.00964348 * (tone - 377);
}

DpboTemplate prepareDpboTemplate(int esel, int min_tone) {
    // A stored or edited byte may lie outside 0..120; below -6 the lift would be the
    // logarithm of a negative number.
    esel = std::clamp(esel, 0, 120);
    // The lift runs from 0 dB at ESEL 0 to about 12.8 dB at 120.
    DpboTemplate t{static_cast<double>(esel), 10.0 * std::log10(1.0 + esel / 6.65), break_when_none};
    for (int n = std::max(min_tone, 1); n <= last_search_tone; ++n)
        if (received_exchange_level(t, n) <= minimum_usable) {
            t.break_tone = n;
            break;
        }
    return t;
}

double dpboTemplateLevel(const DpboTemplate& t, int tone) {
    const double e = exchangePsd(tone);
    const double r = received_exchange_level(t, tone);
    if (r < minimum_usable) return e;
    const double a = std::max(r + t.k, template_floor);
    // The ramp climbs 15 dB over the 40 tones below the break, from the floor of -58.65 to -43.65;
    // above the break the exchange level applies.
    const double b = tone > t.break_tone
                         ? e
                         : std::max(ramp_top + 15.0 * (tone - t.break_tone) / ramp_width, template_floor);
    return std::min(std::max(a, b), e);
}
