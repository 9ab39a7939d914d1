/*
 * Extends a loss curve known at the grid tones with a cable model and reads the ESEL from that
 * model at tone 232. eselFit() samples the measured curve, which eselMeasuredCurve() can fill
 * beforehand, replaces outliers in copies of loss and noise, finds the break tone and scales both
 * models to the loss there. The group-12 functions start from the break tone and single losses
 * already in the record. Curves hold tone n at index n - 1 in 0.01 dB, while the models work in
 * dB.
 */
#include "autotest/esel_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int noise_gap = 1000;     // 0.01 dB: the break when noise comes within 10 dB
constexpr int loss_ceiling = 9000;  // 0.01 dB: no fit above 90 dB

int grid_tone(int k) { return esel_grid_first + esel_grid_step * k; }

std::int16_t to_curve(double v) {
    // The limits come before the cast, since converting a double outside the 16-bit range is
    // undefined; a NaN leaves fmin as 32767.
    return static_cast<std::int16_t>(std::fmax(std::fmin(v, 32767.0), -32768.0));
}

void grid_of(const std::int16_t* per_tone, std::int16_t (&grid)[esel_grid_points]) {
    for (int k = 0; k < esel_grid_points; ++k) grid[k] = per_tone[grid_tone(k) - 1];
}

}  // namespace

double modelAt(const CableModel& m, double tone) { return m.a + m.b * std::sqrt(tone) + m.c * tone; }

void replaceOutliers(std::int16_t (&v)[esel_grid_points]) {
    for (int k = 1; k < esel_grid_points - 1; ++k) {
        const int mean = (v[k - 1] + v[k + 1]) / 2;
        // Values 100, 500, 120 give a mean of 110 and 390 > 20, so 500 becomes 110. The replaced
        // value is then the left neighbour of the next point.
        if (std::abs(v[k] - mean) > std::abs(v[k - 1] - v[k + 1])) v[k] = static_cast<std::int16_t>(mean);
    }
}

int breakIndex(const std::int16_t (&loss)[esel_grid_points], const std::int16_t (&noise)[esel_grid_points]) {
    for (int k = 1; k <= 20; ++k)
        if (noise_gap - loss[k] - noise[k] < 0 || loss[k + 1] > loss_ceiling) return k;
    return 21;
}

ThreePointFit threePointFit(const int (&t)[3], const double (&l)[3], int ft, double l_ft) {
    ThreePointFit f{};
    const double r1 = std::sqrt(t[0]), r2 = std::sqrt(t[1]), r3 = std::sqrt(t[2]);
    // Subtracting the first point's equation removes A and leaves two equations for B and C; their
    // determinant is zero when two of the tones are equal.
    const double d = (r2 - r1) * (t[2] - t[0]) - (r3 - r1) * (t[1] - t[0]);
    if (d == 0.0) return f;
    f.model.b = ((t[2] - t[0]) * (l[1] - l[0]) - (t[1] - t[0]) * (l[2] - l[0])) / d;
    f.model.c = ((r2 - r1) * (l[2] - l[0]) - (r3 - r1) * (l[1] - l[0])) / d;
    f.model.a = l[0] - f.model.b * r1 - f.model.c * t[0];
    const double at_break = modelAt(f.model, ft);
    if (at_break == 0.0 || !std::isfinite(at_break)) return f;
    // The scale is 1, but for rounding, when ft is one of the three points; it matters when the
    // third point lies beyond the break.
    f.scale = l_ft / at_break;
    f.esel = modelAt(f.model, esel_tone_1mhz) * f.scale;
    f.valid = std::isfinite(f.esel);
    return f;
}

void eselMeasuredCurve(const std::int16_t (&grid)[esel_grid_points], EselResults& r) {
    for (std::int16_t& v : r.measured) v = value_unset;
    for (int k = 0; k < esel_grid_points; ++k) {
        r.measured[grid_tone(k) - 1] = grid[k];
        if (k + 1 == esel_grid_points) break;
        for (int j = 1; j < esel_grid_step; ++j)
            r.measured[grid_tone(k) + j - 1] = to_curve((grid[k + 1] - grid[k]) * j * 0.1 + grid[k]);
    }
}

void eselFit(EselResults& r) {
    std::int16_t loss[esel_grid_points], noise[esel_grid_points];
    grid_of(r.measured, loss);
    grid_of(r.noise, noise);
    replaceOutliers(loss);
    replaceOutliers(noise);
    const int k = breakIndex(loss, noise);
    const int ft = grid_tone(k);
    r.break_tone = static_cast<std::int16_t>(ft);

    const double l_ft = loss[k] * 0.01;
    // The start model is about 0.998 at tone 232, so the scale is nearly the ESEL itself: 31.86 dB
    // at tone 102 gives a scale of 50.0 and an ESEL of 49.9.
    const double s = l_ft / modelAt(esel_start_model, ft);
    r.esel_start = static_cast<float>(modelAt(esel_start_model, esel_tone_1mhz) * s);
    r.start_a = static_cast<float>(esel_start_model.a * s);
    r.start_b = static_cast<float>(esel_start_model.b * s);
    r.start_c = static_cast<float>(esel_start_model.c * s);
    for (int n = 1; n <= esel_tones; ++n) r.calculated[n - 1] = to_curve(100.0 * s * modelAt(esel_start_model, n));

    const int t2 = std::max((ft / 20 - 1) * 10 + esel_grid_first, 32);
    // The lower bounds 32 and 42 keep the second and third tones apart when the break comes early,
    // as equal tones would leave the fit without a solution.
    const int tones[3] = {esel_grid_first, t2, std::max(ft, 42)};
    double l[3];
    for (int i = 0; i < 3; ++i) {
        r.fit_tone[i] = static_cast<std::int16_t>(tones[i]);
        l[i] = loss[(tones[i] - esel_grid_first) / esel_grid_step] * 0.01;
        r.fit_loss[i] = static_cast<float>(l[i]);
    }
    const ThreePointFit f = threePointFit(tones, l, ft, l_ft);
    r.fit_a = static_cast<float>(f.model.a);
    r.fit_b = static_cast<float>(f.model.b);
    r.fit_c = static_cast<float>(f.model.c);
    r.esel_fit = f.valid ? static_cast<float>(f.esel) : float_unset;
    for (std::int16_t& v : r.fitted) v = value_unset;
    for (int n = 1; n <= esel_tones; ++n)
        r.fitted[n - 1] = n < ft || !f.valid ? r.measured[n - 1] : to_curve(100.0 * f.scale * modelAt(f.model, n));
}

double eselGroup12(const EselResults& r) {
    const int ft = r.break_tone;
    const double mean = (r.single_loss[0] + r.single_loss[1] + r.single_loss[2]) / 3.0 * 0.01;
    const double at_break = modelAt(esel_group12_model, ft);
    if (at_break == 0.0) return 0.0;
    return mean * modelAt(esel_group12_model, esel_tone_1mhz) / at_break;
}

void eselGroup12Curve(EselResults& r) {
    const int ft = r.break_tone;
    const double at_break = modelAt(esel_group12_model, ft);
    // A negative break tone would start the writes before the array.
    if (ft < 1 || at_break == 0.0) return;
    const double mean = (r.single_loss[0] + r.single_loss[1] + r.single_loss[2]) / 3.0;
    for (int n = ft + 1; n <= esel_tones; ++n)
        r.measured[n - 1] = to_curve(mean * modelAt(esel_group12_model, n) / at_break);
}

EselResults eselResultsOf(const TestProgram& program) {
    EselResults r;
    // The record is a copy of the bytes in measured.multi, so changes to it reach the program only
    // through putEselResults().
    std::memcpy(&r, &program.measured.multi, sizeof r);
    return r;
}

void putEselResults(TestProgram& program, const EselResults& r) {
    std::memcpy(&program.measured.multi, &r, sizeof r);
}
