// The simulated reflectometer's trace: the transmitted pulse clipped at full scale, the
// undershoot of the line's near end, a reflection of a joint of lower impedance (a dip)
// near word 220, one of an open far end (a bump) near word 555, then the noise floor.
#include "hwlink/dsp_link.h"

namespace {

using Trace = std::array<std::int16_t, reflectometer_trace_words>;

// A parabola that reaches `peak` at `centre` and 0 at `half_width` either side.
constexpr int echo(int i, int centre, int half_width, int peak) {
    const int d = i - centre;
    if (d <= -half_width || d >= half_width) return 0;
    return peak - peak * d * d / (half_width * half_width);
}

// The trace between the pulse and the noise floor: recovery from the undershoot, then a
// slowly decaying positive tail.
constexpr int baseline(int i) {
    if (i <= 100) {
        // Eases from -2000 at word 60 to -360 at word 100.
        const int t = i - 60, n = 40;
        return -2000 + 1640 * (n * n - (n - t) * (n - t)) / (n * n);
    }
    if (i <= 150) return -360 + (i - 100) * 380 / 50;  // to +20 at word 150
    return 20 - (i - 150) * 20 / 500;                     // to 0 at word 650
}

constexpr Trace make_trace() {
    Trace t{};
    // The pulse's rising edge, through 1021 to the clipping value.
    constexpr std::int16_t rise[7] = {-5, 48, 210, 480, 760, 1021, 1530};
    for (int i = 0; i < 7; ++i) t[i] = rise[i];
    for (int i = 7; i <= 21; ++i) t[i] = 2000;
    constexpr std::int16_t fall[5] = {1610, 870, 40, -880, -1620};
    for (int i = 22; i <= 26; ++i) t[i] = fall[i - 22];
    for (int i = 27; i <= 60; ++i) t[i] = -2000;
    for (int i = 61; i < 650; ++i) {
        int v = baseline(i);
        v += echo(i, 220, 50, -304 - baseline(220));
        v += echo(i, 555, 50, 164 - baseline(555));
        t[i] = static_cast<std::int16_t>(v);
    }
    // The noise floor: a fixed ripple within -16..7.
    for (int i = 650; i < reflectometer_trace_words - 2; ++i) t[i] = static_cast<std::int16_t>(i * 37 % 24 - 16);
    t[reflectometer_trace_words - 2] = -11;
    t[reflectometer_trace_words - 1] = 0;
    return t;
}

}  // namespace

constinit const Trace reflectometer_trace = make_trace();
