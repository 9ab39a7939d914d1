/*
 * Builds ten demonstration programs from a small table of recordings and stores them in free
 * automatic-test slots. For each one the standard system is loaded into currentProgram, the tone
 * curves are computed from a few end values, untouched measurements are marked as unset, and the
 * header is filled in and given its checksum. currentProgram serves as the work area, so its
 * former content is lost and the last program built stays in it.
 */
#include "autotest/default_programs.h"

#include <cmath>
#include <cstring>

#include "autotest/auto_results.h"
#include "autotest/system_catalogue.h"
#include "core/hardware_config.h"
#include "core/results_store.h"
#include "platform/clock.h"
#include "platform/text_field.h"

const char* const defaultProgramNames[default_program_count] = {
    "ADSL 2MBPS", "ADSL2 8MBPS", "ADSL2+ 24MBPS", "G.LITE  1.5MBPS", "READSL2  1.5MBPS",
    "ADSL Atest", "ADSL2 Itest", "ADSL2+ Mtest", "G.LITE  Atest", "READSL2 Ltest",
};

namespace {

// What was recorded for each program: the system, the choices it was loaded with, the line's
// loss at tone 1 and at tone 511 and its noise floor (0.01 dB, 0.01 dBm), and when.
struct Recording {
    std::uint8_t system;
    std::uint8_t rate_choice;
    std::uint8_t mask_choice;
    bool ec;
    std::int16_t loss_first, loss_last;
    // noise_loud is the level at tone 1 and noise_quiet the level at tone 511, both before the
    // ripple is added.
    std::int16_t noise_quiet, noise_loud;
    ClockFields when;
};

// Entry i belongs to defaultProgramNames[i], so the two tables must be reordered together.
constexpr Recording recordings[default_program_count] = {
    {std_adsl_pots_fdd2, 1, 0, false, 810, 3280, -9850, -6300, {2010, 9, 14, 9, 12, 0}},
    {std_adsl2_a, 3, 0, false, 620, 2540, -9700, -6450, {2010, 9, 14, 10, 40, 0}},
    {std_adsl2p_a, 3, 0, false, 350, 1870, -9800, -6700, {2010, 9, 14, 11, 5, 0}},
    {std_glite_fdd15, 1, 0, false, 1150, 4210, -9600, -6300, {2010, 9, 15, 8, 55, 0}},
    {std_readsl2_wide_fdd15, 1, 0, false, 1620, 5480, -9500, -6350, {2010, 9, 15, 9, 30, 0}},
    {std_adsl_pots_ec6, 1, 0, true, 930, 3690, -9850, -6400, {2010, 9, 16, 13, 20, 0}},
    {std_adsl2_i, 2, 0, false, 780, 3150, -9750, -6500, {2010, 9, 16, 14, 2, 0}},
    {std_adsl2p_m, 2, 4, false, 480, 2260, -9650, -6600, {2010, 9, 17, 10, 15, 0}},
    {std_glite2_fdd10, 1, 0, false, 1320, 4650, -9550, -6300, {2010, 9, 17, 11, 48, 0}},
    {std_readsl2_narrow_fdd08, 1, 0, false, 1860, 6010, -9450, -6320, {2010, 9, 20, 15, 33, 0}},
};

// The curves follow the square root of the tone position, as cable loss roughly does. With the
// first recording, tone 1 gets 810, tone 128 has x = 0.499 and gets 810 + 2470 * 0.499, cut to
// 2042, and tone 511 gets 3280. Upstream noise covers 128 tones, starts 1.5 dB lower and has no
// ripple.
void record_curves(const Recording& r, MeasuredData& m) {
    std::memset(&m, 0, sizeof m);
    copy_text_field(m.masterVersion, softwareVersion);
    m.masterId = 4711;
    copy_text_field(m.masterSerial, "KP10-0815");
    m.slaveId = 4712;
    copy_text_field(m.slaveSerial, "KP10-0816");
    MultiToneArrays& a = m.multi;
    for (int n = 1; n <= 511; ++n) {
        const double x = std::sqrt((n - 1) / 510.0);
        a.toneLoss[n - 1] = static_cast<std::int16_t>(r.loss_first + (r.loss_last - r.loss_first) * x);
        // Noise falls towards the high tones, with a ripple from a nearby disturber.
        const double ripple = 120.0 * std::sin(n / 9.0);
        a.noiseDown[n - 1] = static_cast<std::int16_t>(r.noise_loud - (r.noise_loud - r.noise_quiet) * x + ripple);
        if (n <= 128) a.noiseUp[n - 1] = static_cast<std::int16_t>(r.noise_loud - 150 - (r.noise_loud - r.noise_quiet) * x);
    }
    a.measuringMode = 1;
}

// The recorded values that were not measured read as not measured; the short-form result of
// the demonstration still wants its point arrays, so those get plausible values.
void replace_unset(TestProgram& p) {
    MultiToneArrays& a = p.measured.multi;
    auto* words = reinterpret_cast<std::uint8_t*>(&a);
    // Scans the 16-bit words in front of capacitance. Zero stands for "not measured" here, which
    // works because the recorded losses start at 350 or more and the noise stays below -6000.
    // memcpy keeps the access clear of alignment and aliasing rules.
    for (std::size_t off = 0; off < offsetof(MultiToneArrays, capacitance); off += 2) {
        std::int16_t v;
        std::memcpy(&v, words + off, 2);
        if (v == 0) {
            v = value_unset;
            std::memcpy(words + off, &v, 2);
        }
    }
    // Rows are return loss, impedance and balance; columns are the master and slave end.
    constexpr std::int16_t defaults[3][2] = {{4800, 4300}, {1000, 1010}, {7200, 6800}};
    for (int end = 0; end < 2; ++end)
        for (int i = 0; i < dmt_points; ++i) {
            if (a.dmtReturnLoss[end][i] == value_unset) a.dmtReturnLoss[end][i] = defaults[0][end];
            if (a.dmtImpedance[end][i] == value_unset) a.dmtImpedance[end][i] = defaults[1][end];
            if (a.dmtBalance[end][i] == value_unset) a.dmtBalance[end][i] = defaults[2][end];
        }
    CableParameters& c = p.cable_block.cable;
    // Columns without a frequency are left alone, so they get no balance limit.
    for (int k = 0; k < limit_columns; ++k)
        if (c.rows[row_frequency][k] > 0) c.rows[row_lcl_min][k] = 4000;
    // These are floats with their own unset marker and lie beyond the word scan above.
    for (int i = 0; i < 2; ++i) {
        a.capacitance[i] = float_unset;
        a.loopResistance[i] = float_unset;
        for (int j = 0; j < 3; ++j) a.insulation[i][j] = float_unset;
    }
}

}  // namespace

// The system is loaded with the recording's choices in the global menu variables, so the user's
// own choices are saved first and put back straight after the load. An index out of range leaves
// the current program untouched.
void buildDefaultProgram(int i) {
    if (i < 0 || i >= default_program_count) return;
    const Recording& r = recordings[i];
    const std::uint8_t keep_rate = rateChoice, keep_mask = maskChoice;
    const bool keep_ec = ecSelected;
    rateChoice = r.rate_choice;
    maskChoice = r.mask_choice;
    ecSelected = r.ec;
    std::memset(&currentProgram, 0, sizeof currentProgram);
    loadStandardSystem(r.system, false);
    rateChoice = keep_rate;
    maskChoice = keep_mask;
    ecSelected = keep_ec;

    record_curves(r, currentProgram.measured);
    replace_unset(currentProgram);
    TestProgramHeader& h = currentProgram.header;
    h.group = group_adsl;
    copy_text_field(h.depth_text, "LONG");
    copy_text_field(h.program_name, defaultProgramNames[i]);
    copy_text_field(h.operator_name, "DEMOMAN");
    h.time_stamp = fields_to_clock(r.when);
    h.reserved = 0;
    h.pair_mode = 0;
    // Comes last, because a header field changed afterwards would not be reflected in the
    // checksum.
    setHeaderChecksum(h);
}

// The search restarts at slot 0 for each program, so it moves on only once storeResult has given
// the slot's directory entry a non-zero group.
void writeDefaultTestPrograms() {
    const int slots = storeSlots(store_auto);
    for (int i = 0; i < default_program_count; ++i) {
        int free_slot = -1;
        for (int s = 0; s < slots && free_slot < 0; ++s)
            if (autoDirectory[s].group == 0) free_slot = s;
        if (free_slot < 0) return;
        buildDefaultProgram(i);
        storeResult(store_auto, free_slot);
    }
}
