// Line capacity: bit loading, the per-code rules, single-carrier rates and the rate verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

#include "autotest/capacity.h"
#include "autotest/default_programs.h"
#include "autotest/dpbo_template.h"

namespace {

// One multi-tone line: flat loss and noise over every tone, a system over a tone range.
struct MultiToneLine {
    SystemParameters system{};
    MeasuredData measured{};
    std::uint8_t line_code = 0;
    // 0 leaves the floor to the system code; a negative value replaces it downstream, so -120
    // gives codes 155 and 146 the same floor.
    float background = 0.0f;
    LineCapacityResult out{};

    // Levels are in hundredths of a dB and tx_level stays 0, which is 0 dBm per tone. Tones count
    // from 1 but the result arrays from 0, so tone 10 is found at index 9. Both directions get the
    // same range; a test that needs them to differ changes one afterwards.
    MultiToneLine(int code, int first_tone, int last_tone) {
        system.kind = kind_multi_tone;
        system.system_code = static_cast<std::uint8_t>(code);
        for (int d = 0; d < 2; ++d) {
            system.multi.min_tone[d] = static_cast<std::int16_t>(first_tone);
            system.multi.max_tone[d] = static_cast<std::int16_t>(last_tone);
            system.multi.max_bits[d] = 15;
            system.multi.margin[d] = 0;
            system.multi.coding_gain[d] = 980;  // a gap of 0 dB
        }
        fill(0, -15000);
    }
    // Overwrites every tone in both directions, so a test that spoils single tones has to do it
    // after this call.
    void fill(std::int16_t loss, std::int16_t noise) {
        std::fill(std::begin(measured.multi.toneLoss), std::end(measured.multi.toneLoss), loss);
        std::fill(std::begin(measured.multi.noiseDown), std::end(measured.multi.noiseDown), noise);
        std::fill(std::begin(measured.multi.noiseUp), std::end(measured.multi.noiseUp), noise);
    }
    // Built anew for each call, so changes to line_code and background between two loadings take
    // effect. It points into this object and must not outlive it.
    CapacityInput input() const { return {&system, line_code, group_adsl, &measured, background, false}; }
    // Direction 0 is downstream and 1 upstream, and both loadings share out. tx_psd has no
    // direction index, so read it before loading the other way.
    void down() { downstreamLoading(input(), out); }
    void up() { upstreamLoading(input(), out); }
};

TEST(MultiToneLoading, BitsRoundHalvesUpAndASingleBitIsDropped) {
    // With a 0 dB gap and no floor to speak of, bits = log2(1 + 10^(snr/10)).
    struct Case {
        std::int16_t noise;  // signal is 0 dBm per tone
        int bits;
    } cases[] = {
        {-214, 0},   // 1.40 bits
        {-260, 0},   // 1.49 bits
        {-263, 2},   // 1.50 bits
        {-660, 2},   // 2.48 bits
        {-680, 3},   // 2.53 bits
        {-15000, 15},  // capped at the max bit load
    };
    for (const Case& c : cases) {
        MultiToneLine line(155, 10, 10);
        // Puts the floor at -300 dBm, far under even the quietest case of -150 dBm, so that the
        // noise of the case alone sets the SNR.
        line.background = -300.0f;
        line.fill(0, c.noise);
        line.down();
        // At -260 the SNR is 2.60 dB and log2(1 + 1.820) = 1.496 rounds to 1, which is dropped to
        // 0. At -263 log2(1 + 1.832) = 1.502 rounds to 2. A tone therefore carries 0 or at least 2
        // bits.
        EXPECT_EQ(line.out.bits[0][9], c.bits) << "noise " << c.noise;
        // The SNR is kept even for a tone that ends up without bits.
        EXPECT_EQ(line.out.snr[0][9], -c.noise);
    }
}

TEST(MultiToneLoading, AllTonesAtMaxLoadGiveTheFullRate) {
    MultiToneLine line(155, 6, 511);
    // -40 dBm against the -88 dB floor of code 155 leaves 48 dB, about 15.9 bits, so the cap of 15
    // holds on each of the 506 tones.
    line.system.multi.tx_level[0] = -4000;
    line.down();
    EXPECT_EQ(line.out.bit_sum[0], 15 * 506);
    EXPECT_EQ(line.out.rate[0], 30368);
    EXPECT_EQ(line.out.bits[0][4], 0) << "below the min tone";
}

TEST(MultiToneLoading, RateRoundsToMultiplesOf32AndSaturates) {
    struct Case {
        int sum, rate;
    } cases[] = {{0, 0}, {3, 0}, {4, 32}, {11, 32}, {12, 64}, {7590, 30368}, {9000, 32767}};
    // The rate is 4 kbit/s per bit, rounded to the nearest 32 with halves going up: 4 bits are 16
    // and give 32, 11 bits are 44 and give 32, 12 bits are 48 and give 64. 9000 bits would be
    // 36000, too much for 16 bits, and stop at 32767, which is not a multiple of 32.
    for (const Case& c : cases) EXPECT_EQ(multiToneRate(c.sum), c.rate) << c.sum;
}

TEST(MultiToneLoading, NoiseFloorFollowsCodeAndBackgroundSetting) {
    // Signal -58 dBm per tone over a line far below any floor: the floor decides the bits.
    struct Case {
        int code;
        float background;
        int dir;
        int bits;
    } cases[] = {
        {155, 0.0f, direction_down, 10},   // -88 dB: 30 dB SNR
        {146, 0.0f, direction_down, 15},   // -104 dB: 46 dB SNR
        {155, -120.0f, direction_down, 21},
        {146, -120.0f, direction_down, 21},
        {155, 0.0f, direction_up, 4},      // -71 dB: 13 dB SNR
        {146, 0.0f, direction_up, 5},      // -74 dB: 16 dB SNR
    };
    for (const Case& c : cases) {
        MultiToneLine line(c.code, 10, 10);
        // The constructor's cap of 15 would hide the 21 bits expected at a -120 floor: 62 dB are
        // 20.6 bits.
        line.system.multi.max_bits[0] = line.system.multi.max_bits[1] = 30;
        line.system.multi.tx_level[0] = line.system.multi.tx_level[1] = -5800;
        line.background = c.background;
        if (c.dir == direction_down) line.down(); else line.up();
        EXPECT_EQ(line.out.bits[c.dir][9], c.bits) << c.code << " " << c.background << " " << c.dir;
    }
}

TEST(MultiToneLoading, AHigherMarginNeverRaisesATonesBits) {
    // The fixed seed repeats the same random line on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> loss(500, 6000), noise(-14000, -6000);
    MultiToneLine low(153, 33, 511), high(153, 33, 511);
    for (int i = 0; i < tone_values; ++i) {
        low.measured.multi.toneLoss[i] = static_cast<std::int16_t>(loss(rng));
        low.measured.multi.noiseDown[i] = static_cast<std::int16_t>(noise(rng));
    }
    low.system.multi.tx_level[0] = -4000;
    low.system.multi.coding_gain[0] = 300;
    // Copied only after low is complete, so that the margin set in the loop is the one difference
    // between the two lines.
    high.measured = low.measured;
    high.system = low.system;
    for (int margin = 0; margin < 1000; margin += 100) {
        low.system.multi.margin[0] = static_cast<std::int16_t>(margin);
        high.system.multi.margin[0] = static_cast<std::int16_t>(margin + 100);
        low.down();
        high.down();
        // Indices 32 to 510 are tones 33 to 511, the whole range of the system. The comparison is
        // made tone by tone because an equal or lower sum could hide a single tone that gained
        // bits.
        for (int i = 32; i < 511; ++i) ASSERT_LE(high.out.bits[0][i], low.out.bits[0][i]) << margin << " " << i;
        EXPECT_LE(high.out.rate[0], low.out.rate[0]);
    }
}

TEST(MultiToneLoading, UnmeasuredTonesCarryNothing) {
    MultiToneLine line(155, 6, 40);
    line.system.multi.tx_level[0] = line.system.multi.tx_level[1] = -4000;
    // Loss serves both directions, so tone 10 drops out of both. Noise counts only for its own
    // direction: tone 20 is lost downstream and tone 30 upstream. Each direction thus keeps 33 of
    // its 35 tones.
    line.measured.multi.toneLoss[9] = value_unset;
    line.measured.multi.noiseDown[19] = value_unset;
    line.measured.multi.noiseUp[29] = value_unset;
    line.down();
    line.up();
    EXPECT_EQ(line.out.bits[0][9], 0);
    EXPECT_EQ(line.out.bits[0][19], 0);
    EXPECT_EQ(line.out.bits[1][9], 0);
    EXPECT_EQ(line.out.bits[1][29], 0);
    // An unmeasured tone is marked as unset in the SNR, which keeps it apart from a measured SNR
    // of 0 dB.
    EXPECT_EQ(line.out.snr[0][9], value_unset);
    EXPECT_EQ(line.out.bits[0][10], 15);
    EXPECT_EQ(line.out.bit_sum[0], 15 * (35 - 2));
    // Without this check a line with no upstream bits at all would satisfy the sum below as 0 = 0.
    // On a flat line tone 11 stands for all the measured ones.
    ASSERT_GT(line.out.bits[1][10], 0);
    EXPECT_EQ(line.out.bit_sum[1], line.out.bits[1][10] * (35 - 2));
}

TEST(MultiToneLoading, ToneRangesStayWithinTheArrays) {
    // A min tone of 0 and a max tone past the arrays: under the sanitizers nothing is read
    // outside them.
    MultiToneLine line(155, 0, 600);
    line.system.multi.tx_level[0] = -4000;
    line.down();
    // Min tone 0 counts as 1 and max tone 600 ends at 512, which leaves 512 tones at 15 bits each.
    EXPECT_EQ(line.out.bit_sum[0], 15 * 512);
    EXPECT_EQ(line.out.rate[0], multiToneRate(15 * 512));
}

// Codes 150 and 151 change shape with the min tone: from 6 they take steps and a ramp of 6.25 per
// index, so index 81 is 50 x 6.25 - 385 = -72.5; from 33 they start at tx_level. The cases of 153,
// 146 and 148 fit one falling course: 25/3 per index after 255, which makes 1000 at index 375,
// then 1 per index, which makes 1125 at 500.
TEST(MultiToneLoading, DownstreamTransmitPsdFollowsTheSystemCode) {
    struct Case {
        int code, min_tone, index;
        double psd;
    } cases[] = {
        {155, 33, 300, -3650},
        {150, 6, 21, -765},  {151, 6, 22, -765},  {150, 6, 23, -1565},  {151, 6, 30, -1565},
        {150, 6, 31, -385},  {150, 6, 81, 6.25 * 50 - 385}, {151, 6, 82, -65}, {151, 6, 400, -65},
        {150, 6, 20, -3650},
        {150, 33, 32, -3650 + 0}, {151, 33, 62, -3650 + 300}, {150, 33, 375, -3650},
        {151, 33, 376, -65},
        {153, 33, 255, -3650}, {153, 33, 256, -3650 - 25.0 / 3}, {146, 33, 375, -3650 - 1000},
        {148, 33, 376, -3650 - 1001}, {148, 33, 500, -3650 - 1125}, {154, 33, 400, -3650},
    };
    for (const Case& c : cases) {
        MultiToneLine line(c.code, c.min_tone, 511);
        line.system.multi.tx_level[0] = -3650;
        line.down();
        EXPECT_NEAR(line.out.tx_psd[c.index], c.psd, 1e-3) << c.code << " m " << c.min_tone << " i " << c.index;
    }
}

TEST(MultiToneLoading, UpstreamTransmitLevelFollowsTheSystemCode) {
    struct Case {
        int code, max_tone;
        double psd;
    } cases[] = {
        {155, 32, -380}, {141, 64, -165}, {151, 32, -5}, {150, 32, 345},
        {148, 32, -165}, {149, 36, -215}, {148, 40, -265}, {149, 44, -306}, {148, 48, -346},
        {149, 52, -366}, {148, 56, -405}, {149, 60, -435}, {148, 64, -465}, {149, 62, -380},
    };
    for (const Case& c : cases) {
        MultiToneLine line(c.code, 7, c.max_tone);
        // No code with a level of its own expects -380, so that result shows that the level of the
        // record was used. Code 149 with max tone 62, between the steps 60 and 64, falls back to
        // it.
        line.system.multi.tx_level[1] = -380;
        line.up();
        EXPECT_EQ(line.out.tx_psd[10], c.psd) << c.code << " " << c.max_tone;
    }
}

TEST(MultiToneLoading, EselSystemUsesTheDpboTemplateAndDropsWeakTones) {
    MultiToneLine line(141, 65, 511);
    line.system.esel = 40;
    line.fill(3000, -15000);
    line.down();
    const DpboTemplate t = prepareDpboTemplate(40, 65);
    // Index i is tone i + 1. The template is in dB and tx_psd in hundredths, hence the factor of
    // 100.
    for (int i : {64, 100, 255, 300, 450})
        EXPECT_NEAR(line.out.tx_psd[i], dpboTemplateLevel(t, i + 1) * 100.0, 1e-2) << i;
    // Received below -78.60 dBm per tone: no bits, however quiet the line.
    line.fill(7000, -15000);
    // Loads again so that bits and tx_psd belong to the higher loss. With 70 dB of loss the limit
    // is met by tones sent below -8.60; the loop asserts nothing about stronger ones.
    line.down();
    for (int i = 64; i < 511; ++i)
        if (line.out.tx_psd[i] - 7000 < -7860) {
            ASSERT_EQ(line.out.bits[0][i], 0) << i;
        }
}

TEST(DpboTemplate, NeverAboveTheExchangePsdAndEselZeroIsTheExchangePsd) {
    const DpboTemplate zero = prepareDpboTemplate(0, 65);
    EXPECT_EQ(zero.k, 0.0);
    // Break tone 554 lies beyond tone 511, the last one compared here.
    EXPECT_EQ(zero.break_tone, 554);
    for (int esel : {0, 10, 40, 80, 120}) {
        const DpboTemplate t = prepareDpboTemplate(esel, 33);
        for (int n = 33; n <= 511; ++n) {
            ASSERT_LE(dpboTemplateLevel(t, n), exchangePsd(n)) << esel << " " << n;
            if (esel == 0) {
                // The bound above would also accept a lower template; with esel 0 the two must
                // agree to within rounding.
                ASSERT_DOUBLE_EQ(dpboTemplateLevel(t, n), exchangePsd(n)) << n;
            }
        }
    }
    // The tones are picked on both sides of each bend: flat up to 256, then 0.0832112 dB less per
    // tone up to 377, then a new segment from -13.6527 that loses 0.00964348 per tone, 134 steps
    // of it by tone 511.
    EXPECT_DOUBLE_EQ(exchangePsd(256), -3.6527);
    EXPECT_DOUBLE_EQ(exchangePsd(257), -3.6527 - 0.0832112);
    EXPECT_DOUBLE_EQ(exchangePsd(377), -3.6527 - 0.0832112 * 121);
    EXPECT_DOUBLE_EQ(exchangePsd(378), -13.6527 - 0.00964348);
    EXPECT_NEAR(exchangePsd(511), -13.6527 - 0.00964348 * 134, 1e-9);
}

TEST(OperatorProfiles, DownstreamRateByLineCode) {
    struct Case {
        int lc, sum;
        long long rate;
    } cases[] = {
        {247, 60, 0}, {248, 61, 0}, {249, 100, 160}, {247, 68, 32},
        {250, 7, 0}, {250, 8, 32}, {250, 100, 416},
        {251, 7, 0}, {0, 8, 32}, {0, 100, 384},
    };
    // 100 bits are 400 kbit/s, or 12.5 steps of 32. Code 0 cuts this to 384 and code 250 rounds it
    // to 416, while the 160 of code 249 equals (100 - 60) x 4.
    for (const Case& c : cases) EXPECT_EQ(operatorDownstreamRate(c.lc, c.sum), c.rate) << c.lc << " " << c.sum;
}

TEST(OperatorProfiles, UpstreamRateByLineCodeAndDownstreamRate) {
    struct Case {
        int lc, sum, down;
        long long rate;
    } cases[] = {
        {250, 29, 0, 0},   {250, 30, 0, 32},  {250, 49, 0, 64},  {250, 69, 0, 128},
        {250, 80, 0, 160}, {250, 81, 0, 192},
        {249, 32, 0, 0},   {249, 33, 0, 64},  {249, 72, 0, 160}, {249, 80, 0, 192}, {249, 81, 0, 224},
        {248, 29, 0, 0},   {248, 39, 0, 64},  {248, 59, 0, 128}, {248, 80, 0, 192}, {248, 90, 0, 224},
        // 247: 32 x trunc((s / b - a) x 4 / 32 + 0.5)
        {247, 81, 448, 32 * static_cast<long long>((81 / 1.35 - 20.0) / 8 + 0.5)},
        {247, 100, 4896, 32 * static_cast<long long>((100 / 1.22) / 8 + 0.5)},
        {247, 100, 1000, 32 * 13},
        {247, 10, 448, 0},  // too few bits: no rate rather than a negative one
        {0, 100, 0, 384},
    };
    // operatorUpstreamRate can return a negative rate, which is raised to 0 here. For code 247
    // with 10 bits at 448 downstream, (10 / 1.35 - 20) / 8 + 0.5 = -1.07 is cut to -1, that is -32
    // kbit/s.
    for (const Case& c : cases)
        EXPECT_EQ(std::max(0LL, operatorUpstreamRate(c.lc, c.sum, c.down)) , c.rate)
            << c.lc << " " << c.sum << " " << c.down;
}

TEST(OperatorProfiles, LineCodeSelectsRoundingAndLowTonesOf247) {
    // 2.9 bits per tone: rounded to 3 for 247..250, cut to 2 for others.
    struct Case {
        int lc, down_rate, dir, tone, bits;
    } cases[] = {
        {248, 2560, direction_down, 20, 3}, {0, 2560, direction_down, 20, 2},
        {248, 2560, direction_up, 20, 3},   {0, 2560, direction_up, 20, 2},
        {247, 2560, direction_up, 20, 3},   {247, 1280, direction_up, 20, 2},
        {247, 1280, direction_up, 40, 3},
    };
    for (const Case& c : cases) {
        MultiToneLine line(147, 6, 63);
        line.line_code = static_cast<std::uint8_t>(c.lc);
        // For code 247 the required downstream rate decides how low upstream tones are rounded: at
        // 1280 tone 20 is cut to 2 bits while tone 40 still rounds to 3; at 2560 tone 20 rounds as
        // well.
        line.system.multi.rate[0] = static_cast<std::int16_t>(c.down_rate);
        line.system.multi.tx_level[0] = line.system.multi.tx_level[1] = -3000;
        // log2(1 + 10^(x/1000)) = 2.9 at x = 1000 log10(2^2.9 - 1) = 808.6
        line.fill(0, -3000 - 809);
        if (c.dir == direction_down) line.down(); else line.up();
        EXPECT_EQ(line.out.bits[c.dir][c.tone - 1], c.bits) << c.lc << " " << c.down_rate << " " << c.dir;
    }
}

// One single-carrier line: flat loss and noise over the 55 points of both pairs and ends.
struct SingleCarrierLine {
    SystemParameters system{};
    MeasuredData measured{};
    std::uint8_t line_code = 0;
    std::uint8_t group = group_one_pair;
    LineCapacityResult out{};

    // range is in kHz and the points lie a fiftieth of it apart: 2000 gives 40 kHz steps, 10 gives
    // 200 Hz. f_min and f_max are in kHz here, but in Hz once group is group_voice.
    SingleCarrierLine(int f_min, int f_max, int range) {
        system.single.f_min = static_cast<std::int16_t>(f_min);
        system.single.f_max = static_cast<std::int16_t>(f_max);
        system.single.level = 1350;
        system.single.coding_gain = 980;
        measured.frequencyRange = static_cast<std::int16_t>(range);
        fill(500, -14000);
    }
    // Loss is held per pair and noise per pair and end, so both ends of a pair share one loss
    // curve.
    void fill(std::int16_t loss, std::int16_t noise) {
        for (auto& pair : measured.single.loss) std::fill(std::begin(pair), std::end(pair), loss);
        for (auto& pair : measured.single.noise)
            for (auto& end : pair) std::fill(std::begin(end), std::end(end), noise);
    }
    // Noise and signal levels stay in out after the call; several tests ignore the returned rate
    // and read those instead.
    float rate(int pair = 0, int end = 0) {
        const CapacityInput in{&system, line_code, group, &measured, 0.0f, false};
        singleCarrierRate(in, pair, end, out);
        return out.sc_rate[pair][end];
    }
};

TEST(SingleCarrier, BinsOfTheBand) {
    struct Case {
        long f_min, f_max, step;
        int first, count;
    } cases[] = {
        {0, 2000000, 40000, 0, 50},       // f min below one step: the first bin
        {10000, 71000, 40000, 0, 2},
        {100, 10000, 100, 1, 51},         // 100 Hz on a 100 Hz step starts at 200 Hz
        {200, 10000, 200, 0, 50},
        {120000, 400000, 40000, 2, 8},    // 120..400 kHz: 120 kHz rounds to itself
        {130000, 390000, 40000, 2, 8},    // edges move outwards to the step
        {0, 2200000, 40000, 0, 51},       // upper edge capped at 2080 kHz, 51 bins at most
        {5000, 10000, 100, 49, 6},        // the band's far end stays within the 55 points
        {20000, 30000, 100, 0, 0},        // nothing of the band within the arrays
        {0, 1000, 0, 0, 0},               // no step: no bins
    };
    for (const Case& c : cases) {
        // Bin i stands for (i + 1) x step. For 130..390 kHz the edges move to 120 and 400 kHz,
        // bins 2 to 9, so 8 bins. From 5000 Hz on a 100 Hz step the first bin is 49, and only 49
        // to 54 are left of the 55 points.
        const SingleCarrierBins b = singleCarrierBins(c.f_min, c.f_max, c.step);
        EXPECT_EQ(b.first, c.first) << c.f_min << ".." << c.f_max << " / " << c.step;
        EXPECT_EQ(b.count, c.count) << c.f_min << ".." << c.f_max << " / " << c.step;
    }
}

TEST(SingleCarrier, RateRulesByLineCode) {
    // A quiet line: bits per hertz reach the cap, so the rate is band x cap by the rounding
    // rule of the line code.
    struct Case {
        int lc, f_min, f_max, max_bits;
        float rate;
    } cases[] = {
        {255, 10, 71, 2, 72.0f},   // 122 kbit/s = 1.9 x 64: 64 + 8
        {255, 10, 41, 2, 0.0f},    // 62 kbit/s: below 64 gives 0, not 8
        {254, 10, 330, 2, 640.0f + 8.0f},
        {0, 10, 110, 0, 600.0f},   // max bits 0: cut to 6.0
        {0, 10, 111, 3, 304.0f},   // 303 kbit/s to the nearest multiple of 8
        {0, 10, 112, 3, 304.0f},   // 306 kbit/s
        {0, 10, 113, 3, 312.0f},   // 309 kbit/s
    };
    // The band is f_max - f_min itself, not the widened bins: 10..71 is 61 kHz, times 2 bits gives
    // 122. Code 255 keeps whole multiples of 64 and adds 8, but leaves 0 as 0.
    for (const Case& c : cases) {
        SingleCarrierLine line(c.f_min, c.f_max, 2000);
        line.line_code = static_cast<std::uint8_t>(c.lc);
        line.system.single.max_bits_per_hz = static_cast<std::uint8_t>(c.max_bits);
        line.fill(0, -16000);
        EXPECT_EQ(line.rate(), c.rate) << c.lc << " " << c.f_min << ".." << c.f_max;
    }
}

TEST(SingleCarrier, NoiseAndSignalLevels) {
    // 2 bins of -50 dBm noise: N = 10 log10(2 x 10^-5) = -46.99 dBm. Signal: loss 5 dB, level
    // 13.5 dBm: 10 log10(2 x 10^-0.89) + 13.5 - (10 log10 2 - 3.9) = 8.5 dBm.
    SingleCarrierLine line(10, 71, 2000);
    line.fill(500, -5000);
    // The second pair and end are used here, so a mix-up of the indices would show.
    line.rate(1, 1);
    EXPECT_NEAR(line.out.noise_level[1][1], 10 * std::log10(2e-5), 1e-4);
    EXPECT_NEAR(line.out.signal_level[1][1], 8.5, 1e-4);
    // Line codes 253 and 254 add their constant and scale by 6.
    line.line_code = 254;
    line.rate();
    EXPECT_NEAR(line.out.noise_level[0][0], 6 * std::log10(2e-5 + std::pow(10.0, -5.4)) - 16.9, 1e-4);
    line.line_code = 253;
    line.rate();
    EXPECT_NEAR(line.out.noise_level[0][0], 6 * std::log10(2e-5 + std::pow(10.0, -5.35)) - 18.0, 1e-4);
    // The additional noise of the record counts, except for voice-frequency systems.
    line.line_code = 0;
    // -50 dBm is another 10^-5 beside the two bins, hence 3 x 10^-5. The setting stays for the
    // voice case below, which expects 17 x 10^-5 and not 18.
    line.system.single.additional_noise = -5000;
    line.rate();
    EXPECT_NEAR(line.out.noise_level[0][0], 10 * std::log10(3e-5), 1e-4);
    line.group = group_voice;
    line.measured.frequencyRange = 10;
    line.system.single.f_min = 300;
    line.system.single.f_max = 3400;
    line.rate();
    EXPECT_NEAR(line.out.noise_level[0][0], 10 * std::log10(17e-5), 1e-4);  // 17 bins of 200 Hz
}

TEST(SingleCarrier, LineCode255WeightsAndNarrowBands) {
    // 2 bins at the band's start: both in bins 0..3, so weight 0.1 each.
    SingleCarrierLine line(10, 71, 2000);
    line.line_code = 255;
    line.fill(0, -5000);
    line.rate();
    EXPECT_NEAR(line.out.noise_level[0][0], 10 * std::log10(2e-6 + std::pow(10.0, -4.95)), 1e-4);
    // A wide band: bins 0..3 at 0.1, 4..13 rising from 0, the middle at 1, the tail falling.
    SingleCarrierLine wide(0, 2000, 2000);
    wide.line_code = 255;
    wide.fill(0, -5000);
    wide.rate();
    // The ten rising weights 0.0 to 0.9 add up to 4.5 and the ten falling ones 1.0 to 0.1 to 5.5.
    // With the flat parts the 50 bins weigh 33.7 in all.
    double w = 4 * 0.1 + (0.0 + 0.9) * 10 / 2;  // bins 0..13
    w += 1.0 * (37 - 14);                       // bins 14..36
    w += (1.0 + 0.1) * 10 / 2;                  // bins 37..46
    w += 0.1 * 3;                               // bins 47..49
    EXPECT_NEAR(wide.out.noise_level[0][0], 10 * std::log10(w * 1e-5 + std::pow(10.0, -4.95)), 1e-4);
}

TEST(SingleCarrier, UnmeasuredBinsLeaveNoRateAndTheVerdictFails) {
    SingleCarrierLine line(10, 1000, 2000);
    line.system.single.bit_rate = 100;
    // in holds pointers, so later changes to the measured data reach rateVerdict without building
    // it again.
    const CapacityInput in{&line.system, 0, group_one_pair, &line.measured, 0.0f, false};
    EXPECT_TRUE(rateVerdict(in, 0, line.out).rate_pass);
    // One missing point at one end fails the whole pair, although the other end still exceeds the
    // required 100.
    line.measured.single.noise[0][1][7] = value_unset;
    EXPECT_FALSE(rateVerdict(in, 0, line.out).rate_pass);
    EXPECT_EQ(line.out.sc_rate[0][1], float_unset);
    EXPECT_EQ(line.out.noise_level[0][1], float_unset);
    EXPECT_GT(line.out.sc_rate[0][0], 100.0f);
    line.fill(500, -14000);
    line.measured.single.loss[1][3] = value_unset;
    EXPECT_TRUE(rateVerdict(in, 0, line.out).rate_pass);
    EXPECT_FALSE(rateVerdict(in, 1, line.out).rate_pass);
    // The noise level needs no loss and is still worked out; the signal level does need it and
    // stays unset.
    EXPECT_NE(line.out.noise_level[1][0], float_unset);
    EXPECT_EQ(line.out.signal_level[1][0], float_unset);
}

TEST(SingleCarrier, WhileMeasuringOnlyTheNoise) {
    SingleCarrierLine line(10, 1000, 2000);
    // The final true stands for a running measurement. Signal level and rate must stay unset even
    // though this line has complete loss data.
    const CapacityInput in{&line.system, 0, group_one_pair, &line.measured, 0.0f, true};
    singleCarrierRate(in, 0, 0, line.out);
    EXPECT_NE(line.out.noise_level[0][0], float_unset);
    EXPECT_EQ(line.out.signal_level[0][0], float_unset);
    EXPECT_EQ(line.out.sc_rate[0][0], float_unset);
}

TEST(RateVerdict, MultiToneDirectionsAgainstRequiredRates) {
    struct Case {
        int down_required, up_required;
        bool down_pass, up_pass;
    } cases[] = {{30368, 0, true, true}, {30369, 0, false, true}, {0, 32767, true, false}};
    for (const Case& c : cases) {
        MultiToneLine line(155, 6, 511);
        line.system.multi.tx_level[0] = line.system.multi.tx_level[1] = -4000;
        // Leaves 26 upstream tones, at most 390 bits or 1568 kbit/s, so the required 32767 is out
        // of reach. Downstream reaches exactly 30368: an equal rate passes and one more fails.
        line.system.multi.max_tone[1] = 31;
        line.system.multi.rate[0] = static_cast<std::int16_t>(c.down_required);
        line.system.multi.rate[1] = static_cast<std::int16_t>(c.up_required);
        const RateVerdict v = rateVerdict(line.input(), 0, line.out);
        EXPECT_EQ(v.down_pass, c.down_pass) << c.down_required;
        EXPECT_EQ(v.up_pass, c.up_pass) << c.up_required;
    }
}

TEST(RateVerdict, DemonstrationProgramsMatchTheIndependentCalculation) {
    // The rates default_rates_reference.py computes for the ten recorded programs.
    constexpr std::int16_t expected[default_program_count][2] = {
        {10720, 1088}, {13376, 1312}, {28544, 1312}, {3072, 448}, {3072, 448},
        {12000, 1088}, {13376, 1536}, {25760, 2080}, {3072, 768}, {3072, 224},
    };
    for (int i = 0; i < default_program_count; ++i) {
        // Sets up the shared state that the two loadings read, so it comes first. Their rates are
        // compared before rateVerdict is handed the same lineCapacity.
        buildDefaultProgram(i);
        computeDownstreamLoading(0);
        computeUpstreamLoading(0);
        EXPECT_EQ(lineCapacity.rate[0], expected[i][0]) << defaultProgramNames[i];
        EXPECT_EQ(lineCapacity.rate[1], expected[i][1]) << defaultProgramNames[i];
        const RateVerdict v = rateVerdict(currentCapacityInput(), 0, lineCapacity);
        EXPECT_TRUE(v.down_pass && v.up_pass) << defaultProgramNames[i];
    }
}

}  // namespace
