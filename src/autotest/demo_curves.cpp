/*
 * Computes artificial measurement curves from a kind, a pair and an end. demoCurve asks
 * demoCurvePoints for the length, takes each point from held_value in the sign used for storing,
 * and turns it into the delivered sign. The same arguments give the same curve each time, as no
 * state is kept.
 */
#include "autotest/demo_curves.h"

#include <cmath>

namespace {

// A curve from `from` to `to` over n points, with a gentle ripple of `ripple` either side.
std::int16_t along(int i, int n, double from, double to, double ripple) {
    // The test on n avoids a division by zero for a single point. The ripple is zero at i = 0, so
    // a curve starts exactly at `from`.
    const double x = n > 1 ? double(i) / (n - 1) : 0.0;
    return static_cast<std::int16_t>(std::lround(from + (to - from) * x + ripple * std::sin(i * 0.7)));
}

// The curves are held as stored: losses, return losses, balances and crosstalk negated.
bool held_negated(int kind) {
    return kind == kind_loss || kind == kind_return_loss || kind == kind_balance || kind == kind_fext ||
           kind == kind_next || kind == kind_tone_loss || kind == kind_dmt_return_loss || kind == kind_dmt_balance;
}

// An end other than 1 gets the master's values.
std::int16_t held_value(int kind, int end, int i, int n) {
    const bool slave = end == 1;
    switch (kind) {
    case kind_loss: return along(i, n, -1380, -3780, 0);
    case kind_noise: return slave ? along(i, n, -6300, -5850, 0) : along(i, n, -6000, -5280, 0);
    case kind_return_loss: return slave ? along(i, n, -2100, -1500, 40) : along(i, n, -2200, -1600, 40);
    case kind_impedance: return slave ? along(i, n, 1420, 1330, 10) : along(i, n, 1400, 1320, 10);
    case kind_balance: return slave ? along(i, n, -5600, -4300, 60) : along(i, n, -5800, -4400, 60);
    case kind_fext: return slave ? along(i, n, -7000, -4900, 80) : along(i, n, -7100, -5000, 80);
    case kind_next: return slave ? along(i, n, -6600, -4600, 80) : along(i, n, -6500, -4500, 80);
    case kind_tone_loss:
        return static_cast<std::int16_t>(std::lround(-(810 + (3280 - 810) * std::sqrt(double(i) / (n - 1)))));
    case kind_noise_down:
    case kind_noise_up: {
        const double quiet = -9850, loud = -6300;
        // Upstream divides by 510 too, so its 128 points follow the start of the downstream curve.
        // The clamp catches the ripple: i = 490 would give about -9866 and is held at -9850.
        const double v = loud - (loud - quiet) * std::sqrt(double(i) / 510.0) + 100 * std::sin(i / 9.0);
        return static_cast<std::int16_t>(std::lround(std::fmax(quiet, std::fmin(loud, v))));
    }
    case kind_dmt_return_loss: return slave ? along(i, n, -2000, -1300, 30) : along(i, n, -2100, -1400, 30);
    case kind_dmt_impedance: return slave ? along(i, n, 1050, 980, 8) : along(i, n, 1030, 960, 8);
    case kind_dmt_balance: return slave ? along(i, n, -6200, -4500, 50) : along(i, n, -6400, -4600, 50);
    default: return 0;
    }
}

}  // namespace

int demoCurvePoints(int kind) {
    switch (kind) {
    case kind_loss:
    case kind_noise:
    case kind_return_loss:
    case kind_impedance:
    case kind_balance:
    case kind_fext:
    case kind_next: return 55;
    case kind_tone_loss:
    case kind_noise_down: return 511;
    case kind_noise_up: return 128;
    case kind_dmt_return_loss:
    case kind_dmt_impedance:
    case kind_dmt_balance: return 88;
    default: return 0;
    }
}

// out needs room for demoCurvePoints(kind) values, at most demo_curve_max. A kind without a curve
// writes nothing and returns 0.
int demoCurve(int kind, int pair, int end, std::int16_t* out) {
    const int n = demoCurvePoints(kind);
    for (int i = 0; i < n; ++i) {
        int v = held_value(kind, end, i, n);
        if (held_negated(kind)) v = -v;
        // Applied after the sign change, so the delivered value drops for negated kinds too: the
        // first loss point is held as -1380, delivered as 1380, and as 1370 for pair 1.
        if (pair == 1) v -= 10;
        out[i] = static_cast<std::int16_t>(v);
    }
    return n;
}
