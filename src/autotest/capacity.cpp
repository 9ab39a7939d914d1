/*
 * Works out what a measured line can carry from its loss and noise. For multi-tone systems each
 * tone's transmit level less its loss gives the signal, the signal over the noise gives bits, and
 * the sum of the bits gives the rate; one system code branches off to rules chosen by the line
 * code. Single-carrier and voice systems sum noise and signal over the bins of their band and take
 * one rate for each end of a pair. The compute functions feed the current program into
 * lineCapacity, and rateVerdict compares the results with the rates set in the system.
 */
#include "autotest/capacity.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "autotest/dpbo_template.h"
#include "platform/keypad.h"

// In whole dB, unlike the levels in 0.01 dB elsewhere here. Zero does not mean 0 dB but selects
// the built-in noise floor of the system.
float BackgroundNoiseLevel = 0.0f;
bool capacityMeasurementRunning = false;
LineCapacityResult lineCapacity;

namespace {

constexpr int last_tone_index = tone_values - 1;

// Truncates toward zero into 16 bits; what cannot be a number reads as not measured.
std::int16_t to_i16(double v) {
    if (!std::isfinite(v)) return value_unset;
    return static_cast<std::int16_t>(std::clamp(std::trunc(v), -32768.0, 32767.0));
}

// The arguments are in 0.01 dB, so the factor 0.001 turns them into a power ratio. Margin 600 and
// coding gain 300 give 1280, that is 12.8 dB or a ratio of about 19.
double gap_linear(int margin, int coding_gain) {
    return std::pow(10.0, (margin + 980 - coding_gain) * 0.001);
}

// log2(1 + SNR / gap) of an SNR in 0.01 dB.
double exact_bits(double snr, double gap) {
    return std::log10(1.0 + std::pow(10.0, 0.001 * snr) / gap) / std::log10(2.0);
}

// The two differ by up to one bit for each tone: 7.6 bits become 8 when rounded and 7 when
// truncated.
int rounded_bits(double snr, double gap) { return static_cast<int>(std::floor(exact_bits(snr, gap) + 0.5)); }
int truncated_bits(double snr, double gap) { return static_cast<int>(std::floor(exact_bits(snr, gap))); }

// No tone carries a single bit.
int bounded_bits(int b, int max_bits) {
    if (b > max_bits) b = max_bits;
    return b < 2 ? 0 : b;
}

// Adds the powers, not the decibels. Noise of -10000 with a floor of 10^-8.8 gives about -8773;
// far quieter noise settles at the floor of -8800, so a very quiet line cannot claim unlimited
// bits.
double effective_noise(double noise, double floor_linear) {
    return 1000.0 * std::log10(std::pow(10.0, 0.001 * noise) + floor_linear);
}

bool unmeasured(std::int16_t v) { return v == value_unset; }

struct ToneRange {
    int first, last;  // indices, tone = index + 1
};

// Tones count from 1 and indices from 0: tones 33 to 255 become 32 to 254. A minimum above the
// maximum gives a range the loops never enter.
ToneRange tone_range(int min_tone, int max_tone) {
    return {std::max(min_tone - 1, 0), std::min(max_tone - 1, last_tone_index)};
}

// tx_psd is not reset here: it is one array for both directions, and each loading overwrites just
// the tones of its own range.
void clear_direction(LineCapacityResult& out, int dir) {
    std::fill(std::begin(out.snr[dir]), std::end(out.snr[dir]), value_unset);
    std::fill(std::begin(out.bits[dir]), std::end(out.bits[dir]), std::int16_t{0});
    out.bit_sum[dir] = 0;
}

std::int16_t saturated_rate(long long rate) {
    return static_cast<std::int16_t>(std::clamp<long long>(rate, 0, 32767));
}

bool line_code_247_to_250(std::uint8_t lc) { return lc >= 247 && lc <= 250; }

// The downstream transmit PSD of a tone index before the loss, 0.01 dBm per tone.
double downstream_psd(const SystemParameters& s, const DpboTemplate& dpbo, int i) {
    const int code = s.system_code;
    const int m = s.multi.min_tone[0];
    const double level = s.multi.tx_level[0];
    if (code == code_esel_template) return dpboTemplateLevel(dpbo, i + 1) * 100.0;
    if (code == code_readsl2_narrow || code == code_readsl2_wide) {
        if (m == 6) {
            if (i >= 21 && i <= 22) return -765;
            if (i >= 23 && i <= 30) return -1565;
            // Rises from -385 at index 31 to -72.5 at index 81, just below the -65 that follows.
            if (i >= 31 && i <= 81) return 6.25 * (i - 31) - 385;
            if (i >= 82) return -65;
            return level;
        }
        if (i >= 31 && i <= 62) return level + 10.0 * (i - 32);
        if (i >= 376) return -65;
        return level;
    }
    if (code == code_operator_a || code == code_adsl2plus || code == code_adsl2plus_jm) {
        // The two slopes meet: index 375 lies 1000 below the level and index 376 lies 1001 below
        // it.
        if (i >= 256 && i <= 375) return level - (25.0 / 3.0) * (i - 255);
        if (i >= 376) return level - (i + 625);
    }
    return level;
}

double upstream_psd(const SystemParameters& s) {
    switch (s.system_code) {
    case code_esel_template: return -165;
    case code_readsl2_wide: return -5;
    case code_readsl2_narrow: return 345;
    case code_adsl2plus_jm:
    case code_adsl2_jm: {
        constexpr struct { int max_tone, level; } by_max_tone[] = {
            {32, -165}, {36, -215}, {40, -265}, {44, -306}, {48, -346},
            {52, -366}, {56, -405}, {60, -435}, {64, -465},
        };
        // Only an exact match counts. A maximum tone of 50 is not in the table and falls through
        // to the level set in the system.
        for (const auto& e : by_max_tone)
            if (s.multi.max_tone[1] == e.max_tone) return e.level;
        break;
    }
    default: break;
    }
    return s.multi.tx_level[1];
}

// SystemCode 147: the operator profiles, chosen by the line code.
void operator_downstream(const CapacityInput& in, LineCapacityResult& out) {
    const SystemParameters& s = *in.system;
    const MultiToneArrays& a = in.measured->multi;
    const bool fine = line_code_247_to_250(in.line_code);
    const double gap = gap_linear(s.multi.margin[0], s.multi.coding_gain[0]);
    const double floor_linear = std::pow(10.0, -9.1);
    const double level = s.multi.tx_level[0];
    const ToneRange r = tone_range(s.multi.min_tone[0], s.multi.max_tone[0]);
    int sum = 0;
    for (int i = r.first; i <= r.last; ++i) {
        key_poll();
        out.tx_psd[i] = static_cast<float>(level);
        if (unmeasured(a.toneLoss[i]) || unmeasured(a.noiseDown[i])) continue;
        const double signal = level - a.toneLoss[i];
        out.snr[0][i] = to_i16(signal - a.noiseDown[i]);
        const int b = fine ? rounded_bits(signal - effective_noise(a.noiseDown[i], floor_linear), gap)
                           : truncated_bits(signal - a.noiseDown[i], gap);
        out.bits[0][i] = static_cast<std::int16_t>(bounded_bits(b, s.multi.max_bits[0]));
        sum += out.bits[0][i];
    }
    out.bit_sum[0] = to_i16(sum);
    out.rate[0] = saturated_rate(operatorDownstreamRate(in.line_code, sum));
}

}  // namespace

// The cast comes after the division by 32, so the rate drops to a whole multiple of 32. In the
// default case a sum of 1001 gives 4004 and then 4000.
long long operatorDownstreamRate(std::uint8_t line_code, int sum) {
    if (line_code >= 247 && line_code <= 249)
        return sum <= 60 ? 0 : 32 * static_cast<long long>((sum - 60) * tone_spacing_khz / 32);
    if (line_code == 250) return 32 * static_cast<long long>(sum * tone_spacing_khz / 32);
    return (4LL * sum) / 32 * 32;
}

namespace {

bool slow_downstream_247(int down_rate) { return down_rate == 2560 || down_rate == 3584 || down_rate == 4896; }

}  // namespace

// For line code 247 the result can be negative: a sum of 0 with downstream rate 448 gives -64. A
// caller has to limit it, as operator_upstream does through saturated_rate.
long long operatorUpstreamRate(std::uint8_t line_code, int s, int down_rate) {
    // Rates by bit sum: the first bound the sum stays below (or at, for the last but one).
    struct Step {
        int bound;
        bool inclusive;
        int rate;
    };
    constexpr Step lc250[] = {{30, false, 0},   {40, false, 32},  {50, false, 64}, {60, false, 96},
                              {70, false, 128}, {80, true, 160}};
    constexpr Step lc249[] = {{33, false, 0},   {43, false, 64},  {53, false, 96}, {63, false, 128},
                              {73, false, 160}, {80, true, 192}};
    constexpr Step lc248[] = {{30, false, 0},   {40, false, 64},  {50, false, 96}, {60, false, 128},
                              {70, false, 160}, {80, true, 192}};
    // The loop expects exactly six steps in a table. With line code 250 a sum of 80 still gives
    // 160 because the last bound is inclusive, and 81 gives the value passed as above, 192.
    auto by_table = [s](const Step* steps, int above) -> long long {
        for (int k = 0; k < 6; ++k)
            if (steps[k].inclusive ? s <= steps[k].bound : s < steps[k].bound) return steps[k].rate;
        return above;
    };
    switch (line_code) {
    case 250: return by_table(lc250, 192);
    case 249: return by_table(lc249, 224);
    case 248: return by_table(lc248, 224);
    case 247: {
        double a = 0.0, b = 1.0;
        switch (down_rate) {
        case 448: a = 20.0, b = 1.35; break;
        case 608: a = 18.6, b = 1.35; break;
        case 1280: a = 15.0, b = 1.35; break;
        case 2560: a = 8.0, b = 1.35; break;
        case 3584: a = 7.0, b = 1.35; break;
        case 4896: a = 0.0, b = 1.22; break;
        default: break;
        }
        // With downstream rate 448 a sum of 100 gives 100 / 1.35 - 20 = 54.07, which is 6.76 steps
        // of 32; adding 0.5 and truncating makes 7, so the rate is 224.
        return 32 * static_cast<long long>(std::trunc((s / b - a) * 4 / 32 + 0.5));
    }
    default: return (4LL * s) / 32 * 32;
    }
}

namespace {

void operator_upstream(const CapacityInput& in, LineCapacityResult& out) {
    const SystemParameters& s = *in.system;
    const MultiToneArrays& a = in.measured->multi;
    const bool fine = line_code_247_to_250(in.line_code);
    // This is the downstream rate set in the system, not the one computed from the line, so the
    // upstream result does not depend on a downstream loading having run.
    const int down_rate = s.multi.rate[0];
    const double gap = gap_linear(s.multi.margin[1], s.multi.coding_gain[1]);
    const double floor_linear =
        std::pow(10.0, in.line_code == 247 && slow_downstream_247(down_rate) ? -7.6 : -7.3);
    const bool low_tones_limited = in.line_code == 247 && !slow_downstream_247(down_rate);
    const int level = s.multi.tx_level[1];
    const ToneRange r = tone_range(s.multi.min_tone[1], s.multi.max_tone[1]);
    int sum = 0;
    for (int i = r.first; i <= r.last; ++i) {
        key_poll();
        out.tx_psd[i] = static_cast<float>(level);
        if (unmeasured(a.toneLoss[i]) || unmeasured(a.noiseUp[i])) continue;
        const int signal = level - a.toneLoss[i];
        out.snr[1][i] = to_i16(signal - a.noiseUp[i]);
        // The raised noise is cut to whole hundredths of a dB here, which the downstream
        // calculation does not do; a count close to a rounding limit can depend on it.
        int b = fine ? rounded_bits(signal - std::trunc(effective_noise(a.noiseUp[i], floor_linear)), gap)
                     : truncated_bits(signal - a.noiseUp[i], gap);
        if (b > s.multi.max_bits[1]) b = s.multi.max_bits[1];
        // Tone numbers up to 39 carry at most two bits. The limit has to stay at 2 or more, since
        // bounded_bits would turn a single bit into none.
        if (low_tones_limited && i + 1 <= 39 && b > 2) b = 2;
        out.bits[1][i] = static_cast<std::int16_t>(bounded_bits(b, s.multi.max_bits[1]));
        sum += out.bits[1][i];
    }
    out.bit_sum[1] = to_i16(sum);
    // A sum too small for the profile has no rate, not a negative one.
    out.rate[1] = saturated_rate(operatorUpstreamRate(in.line_code, sum, down_rate));
}

}  // namespace

// Rounds to the nearest multiple of 32, a tie going up: a sum of 99 gives 396 and then 384, while
// 100 gives 400 and then 416.
std::int16_t multiToneRate(int bit_sum) { return saturated_rate((4LL * bit_sum + 16) / 32 * 32); }

// Clears its direction first, so tones outside the range or without a measurement read as unset
// SNR and 0 bits. The operator's own branch is taken after that and relies on it.
void downstreamLoading(const CapacityInput& in, LineCapacityResult& out) {
    clear_direction(out, direction_down);
    const SystemParameters& s = *in.system;
    if (s.system_code == code_operator_b) return operator_downstream(in, out);
    const MultiToneArrays& a = in.measured->multi;
    const double gap = gap_linear(s.multi.margin[0], s.multi.coding_gain[0]);
    const double floor_linear = in.background_noise != 0.0f ? std::pow(10.0, 0.1 * in.background_noise)
                                : s.system_code == code_operator_a ? std::pow(10.0, -10.4)
                                                                   : std::pow(10.0, -8.8);
    DpboTemplate dpbo{};
    // Prepared once before the loop, as the template depends on the system alone and not on the
    // tone.
    if (s.system_code == code_esel_template) dpbo = prepareDpboTemplate(s.esel, s.multi.min_tone[0]);
    const ToneRange r = tone_range(s.multi.min_tone[0], s.multi.max_tone[0]);
    int sum = 0;
    for (int i = r.first; i <= r.last; ++i) {
        key_poll();
        const double psd = downstream_psd(s, dpbo, i);
        out.tx_psd[i] = static_cast<float>(psd);
        // An unmeasured tone carries nothing.
        if (unmeasured(a.toneLoss[i]) || unmeasured(a.noiseDown[i])) continue;
        const double signal = psd - a.toneLoss[i];
        out.snr[0][i] = to_i16(signal - a.noiseDown[i]);
        int b = bounded_bits(rounded_bits(signal - effective_noise(a.noiseDown[i], floor_linear), gap),
                             s.multi.max_bits[0]);
        // A received signal below -78.6 dBm carries nothing with this template, however quiet the
        // line; the SNR of the tone is still kept.
        if (s.system_code == code_esel_template && signal < -7860) b = 0;
        out.bits[0][i] = static_cast<std::int16_t>(b);
        sum += b;
    }
    out.bit_sum[0] = to_i16(sum);
    out.rate[0] = multiToneRate(sum);
}

void upstreamLoading(const CapacityInput& in, LineCapacityResult& out) {
    clear_direction(out, direction_up);
    const SystemParameters& s = *in.system;
    if (s.system_code == code_operator_b) return operator_upstream(in, out);
    const MultiToneArrays& a = in.measured->multi;
    const double gap = gap_linear(s.multi.margin[1], s.multi.coding_gain[1]);
    const double floor_linear = in.background_noise != 0.0f ? std::pow(10.0, 0.1 * in.background_noise)
                                : s.system_code == code_operator_a ? std::pow(10.0, -7.4)
                                                                   : std::pow(10.0, -7.1);
    // The level becomes an integer before the loop, so signal and noise are both whole hundredths
    // of a dB when the bits are taken.
    const int psd = static_cast<int>(upstream_psd(s));
    const ToneRange r = tone_range(s.multi.min_tone[1], s.multi.max_tone[1]);
    int sum = 0;
    for (int i = r.first; i <= r.last; ++i) {
        key_poll();
        out.tx_psd[i] = static_cast<float>(psd);
        if (unmeasured(a.toneLoss[i]) || unmeasured(a.noiseUp[i])) continue;
        const int signal = psd - a.toneLoss[i];
        out.snr[1][i] = to_i16(signal - a.noiseUp[i]);
        const double noise = std::trunc(effective_noise(a.noiseUp[i], floor_linear));
        const int b = bounded_bits(rounded_bits(signal - noise, gap), s.multi.max_bits[1]);
        out.bits[1][i] = static_cast<std::int16_t>(b);
        sum += b;
    }
    out.bit_sum[1] = to_i16(sum);
    out.rate[1] = multiToneRate(sum);
}

namespace {

constexpr int highest_edge_hz = 2080000;
constexpr int most_bins = 51;

}  // namespace

// Bin k stands for the frequency (k + 1) * step. The band is widened to whole steps: 33000 to
// 420000 Hz with step 10000 runs from 30000 to 420000, so first is 2 and count 40 before the clamp
// to the array. A count of 0 means there is nothing to add up.
SingleCarrierBins singleCarrierBins(long f_min, long f_max, long step) {
    if (step <= 0) return {0, 0};
    long upper = f_max % step == 0 ? f_max : (f_max / step + 1) * step;
    upper = std::min<long>(upper, highest_edge_hz);
    long lower = f_min > step ? f_min / step * step : step;
    if (lower == 100) lower = 200;
    long first = lower / step - 1;
    long count = std::min<long>((upper - lower) / step + 1, most_bins);
    if (first < 0 || first >= sc_points) return {0, 0};
    count = std::clamp<long>(count, 0, sc_points - first);
    return {static_cast<int>(first), static_cast<int>(count)};
}

namespace {

// Line code 255 weights the band's edges; indices below bin 0 are skipped.
void edge_weights(const SingleCarrierBins& b, double (&w)[sc_points + 1]) {
    const int end = b.first + b.count;  // one past the last bin
    for (int k = 0; k <= sc_points; ++k) w[k] = k <= end - 1 ? 1.0 : 0.0;
    for (int k = 0; k <= 3; ++k) w[k] = 0.1;
    for (int k = 4; k <= 13; ++k) w[k] = 0.1 * (k - 4);
    for (int j = 0; j < 10; ++j) {
        const int k = end - 13 + j;
        if (k >= 0 && k <= sc_points) w[k] = 1.0 - 0.1 * j;
    }
    for (int k = end - 3; k <= end; ++k)
        if (k >= 0 && k <= sc_points) w[k] = 0.1;
}

}  // namespace

void singleCarrierRate(const CapacityInput& in, int pair, int end, LineCapacityResult& out) {
    pair = std::clamp(pair, 0, 1);
    end = std::clamp(end, 0, 1);
    // All three results are unset before the first check, so each early return leaves the values
    // not reached marked as missing instead of showing those of an earlier run.
    out.noise_level[pair][end] = float_unset;
    out.signal_level[pair][end] = float_unset;
    out.sc_rate[pair][end] = float_unset;
    const SingleCarrierFields& s = in.system->single;
    const SingleCarrierArrays& a = in.measured->single;
    const bool voice = in.group == group_voice;
    const std::uint8_t lc = in.line_code;
    // The band limits of voice systems are in Hz and those of the others in kHz; from here on both
    // are in Hz.
    const long scale = voice ? 1 : 1000;
    const long f_min = s.f_min * scale, f_max = s.f_max * scale;
    const long step = static_cast<long>(in.measured->frequencyRange) * 1000 / 50;
    if (step <= 0) return;
    const SingleCarrierBins bins = singleCarrierBins(f_min, f_max, step);
    if (bins.count <= 0) return;
    // Filled for line code 255 only, and read only then.
    double weight[sc_points + 1];
    if (lc == 255) edge_weights(bins, weight);

    double noise_sum = 0.0;
    for (int k = bins.first; k < bins.first + bins.count; ++k) {
        key_poll();
        if (unmeasured(a.noise[pair][end][k])) return;  // an unmeasured bin leaves no rate
        noise_sum += std::pow(10.0, a.noise[pair][end][k] / 1000.0) * (lc == 255 ? weight[k] : 1.0);
    }
    if (lc == 255) noise_sum += std::pow(10.0, -4.95);
    if (lc == 254) noise_sum += std::pow(10.0, -5.4);
    if (lc == 253) noise_sum += std::pow(10.0, -5.35);
    if (!voice && s.additional_noise != 0 && s.additional_noise != value_unset)
        noise_sum += std::pow(10.0, s.additional_noise / 1000.0);
    if (noise_sum <= 0.0) return;
    double noise = 10.0 * std::log10(noise_sum);
    // These two codes replace the plain conversion with a flatter line: for code 254 a sum of
    // 10^-4 gives -24 - 16.9 = -40.9 instead of -40.
    if (lc == 254) noise = 6.0 * std::log10(noise_sum) - 16.9;
    if (lc == 253) noise = 6.0 * std::log10(noise_sum) - 18.0;
    out.noise_level[pair][end] = static_cast<float>(noise);
    // While a measurement runs the noise level is all that is wanted, so the loss need not have
    // been measured yet.
    if (in.measuring) return;

    double signal_sum = 0.0;
    for (int k = bins.first; k < bins.first + bins.count; ++k) {
        key_poll();
        if (unmeasured(a.loss[pair][k])) return;
        signal_sum += std::pow(10.0, (-a.loss[pair][k] / 100.0 - 3.9) / 10.0);
    }
    // Takes the bin count and the 3.9 dB out again, which leaves the mean over the band. A flat
    // loss of 20 dB with level 1350 gives -6.5 whatever the number of bins.
    const double correction = 10.0 * std::log10(static_cast<double>(bins.count)) - 3.9;
    const double signal = 10.0 * std::log10(signal_sum) + s.level * 0.01 - correction;
    out.signal_level[pair][end] = static_cast<float>(signal);

    const double gap_db = (s.margin + 980 - s.coding_gain) * 0.01;
    double bits_per_hz = std::log2(1.0 + std::pow(10.0, (signal - noise) / 10.0) / std::pow(10.0, gap_db / 10.0));
    // A limit of 0 in the system stands for 6 bits per Hz; voice has no limit.
    if (!voice) bits_per_hz = std::min(bits_per_hz, s.max_bits_per_hz != 0 ? double(s.max_bits_per_hz) : 6.0);
    const double band = static_cast<double>(f_max - f_min);
    double rate;
    if (voice) {
        rate = std::trunc(band / 10.0 * bits_per_hz);
    } else if (lc < 253) {
        // Rounds to the nearest multiple of 8, while the branch below rounds down to a multiple of
        // 64 and adds 8: 2100 kbit/s become 2104 here and 2056 there.
        rate = 8.0 * std::trunc(bits_per_hz * band / 1000.0 / 8.0 + 0.5);
    } else {
        rate = 64.0 * std::trunc(band / 1000.0 * bits_per_hz / 64.0);
        if (rate != 0.0) rate += 8.0;
    }
    if (std::isfinite(rate)) out.sc_rate[pair][end] = static_cast<float>(rate);
}

// The system and the measured data are passed as pointers into currentProgram, so later changes to
// the program show through; the noise level and the flag are copied at the call.
CapacityInput currentCapacityInput() {
    return {&currentProgram.system_block.system, currentProgram.cable_block.cable.line_code,
            currentProgram.header.group, &currentProgram.measured, BackgroundNoiseLevel,
            capacityMeasurementRunning};
}

void computeDownstreamLoading(int) { downstreamLoading(currentCapacityInput(), lineCapacity); }
void computeUpstreamLoading(int) { upstreamLoading(currentCapacityInput(), lineCapacity); }
void computeSingleCarrierRate(int pair, int end) {
    singleCarrierRate(currentCapacityInput(), pair, end, lineCapacity);
}

// Flags that do not apply to the group stay true. Single-carrier systems have to reach the set
// rate at both ends, and an end without a rate fails; that includes a call with measuring set,
// where singleCarrierRate stops after the noise.
RateVerdict rateVerdict(const CapacityInput& in, int pair, LineCapacityResult& out) {
    RateVerdict v{true, true, true};
    if (in.group == group_adsl || in.group == group_adsl_old) {
        downstreamLoading(in, out);
        upstreamLoading(in, out);
        v.down_pass = out.rate[0] >= in.system->multi.rate[0];
        v.up_pass = out.rate[1] >= in.system->multi.rate[1];
        return v;
    }
    // Clamped here as well, because the loop reads sc_rate with this index after singleCarrierRate
    // has clamped only its own copy.
    pair = std::clamp(pair, 0, 1);
    for (int end = 0; end < 2; ++end) {
        singleCarrierRate(in, pair, end, out);
        const float r = out.sc_rate[pair][end];
        if (r == float_unset || in.system->single.bit_rate > r) v.rate_pass = false;
    }
    return v;
}
