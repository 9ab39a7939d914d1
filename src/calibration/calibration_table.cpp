/*
 * Moves the xDSL correction table between the signal processor and memory, fills in the words
 * between measured points and judges whether a table fits the instrument. Loading and writing
 * handle the whole table; the other functions work on the copy passed to them. Measured words must
 * be in place before the gap filling and the default curves, since both compute from them. The
 * state functions compare the table's marks with hardwareConfig, and the point lists take their
 * upper end from the same configuration.
 */
#include "calibration/calibration_table.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "calibration/calibration_link.h"
#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "frontpanel/front_panel.h"
#include "hwlink/dsp_link.h"
#include "platform/catalogue.h"

// All zero, this copy reads as uncalibrated but not as bad, because 0 is none of the three
// validity marks.
CalibrationTable calibrationWork{};

namespace {

// 0x0B1E and its result: the table's address in the data memory.
std::uint32_t open_table() {
    // The address is asked for anew at each load and write, and dsp_res.addr is read only after
    // dsp_result reports a result.
    dsp_send_command(dsp_cmd_calibration_open);
    while (!dsp_result()) key_wait_ready();
    return static_cast<std::uint32_t>(dsp_res.addr);
}

}  // namespace

void loadCalibrationTable(CalibrationTable& table) {
    const std::uint32_t addr = open_table();
    for (int i = 0; i < calibration_words; ++i) table.w[i] = dsp_read(addr + static_cast<std::uint32_t>(i));
}

void writeCalibrationTable(const CalibrationTable& table) {
    const std::uint32_t addr = open_table();
    for (int i = 0; i < calibration_words; ++i) dsp_write(addr + static_cast<std::uint32_t>(i), table.w[i]);
    // The store command comes after the last word, so that the processor stores a complete table;
    // the function returns once the command register reads 0 again.
    dsp_send_command(dsp_cmd_calibration_store);
    while (dsp_read(dsp_reg_command) != 0) key_wait_ready();
}

// A limit other than 2200 or 2100 gets 0x55AA. calibrationState expects exactly this word, so a
// table made for 2100 (0x55AB) is refused on an instrument set to 2200 (0x55AC).
std::int32_t validityWordFor(std::int32_t upperLimit) {
    if (upperLimit == 2200) return 0x55AC;
    if (upperLimit == 2100) return 0x55AB;
    return 0x55AA;
}

// Each impedance code owns 32 words, so dbBelowTop must stay within 0..31. Code 2 at 6 dB is word
// 3131 + 64 + 6 = 3201; code 5 is the last block before cw_tx_gain_valid at 3323. Nothing is
// checked here.
std::int32_t& txGainWord(CalibrationTable& table, int impedanceCode, int dbBelowTop) {
    return table.w[cw_tx_gain + 32 * impedanceCode + dbBelowTop];
}

std::int32_t txGainWord(const CalibrationTable& table, int impedanceCode, int dbBelowTop) {
    return table.w[cw_tx_gain + 32 * impedanceCode + dbBelowTop];
}

// The multiples of s on both sides of a gap must already hold values. With s = 2, block[4] = -10
// and block[6] = -15, index 5 becomes -12.5, cut to -12. Multiples of s are skipped, so measured
// words are never overwritten.
void fillGaps(std::int32_t* block, int a, int b, int s) {
    for (int i = a; i <= b; ++i) {
        if (i % s == 0) continue;
        const int i0 = s * (i / s);
        const double step = static_cast<double>(block[i0 + s] - block[i0]) * (i % s) / s;
        block[i] = static_cast<std::int32_t>(block[i0] + step);
    }
}

namespace {

struct Fill {
    int a, b, s;
};
// Ranges follow the measured steps of the point lists and share their end points: 10 closes the
// first range and opens the second, and as a multiple of both steps it is left alone. Changing a
// list's step without its fill would interpolate from words that were not measured.
constexpr Fill tx_600_fills[] = {{4, 10, 2}, {10, 20, 10}, {20, 100, 20}, {100, 200, 50}};
constexpr Fill rx_600_fills[] = {{20, 30, 2}, {30, 40, 10}, {40, 100, 20}, {100, 200, 50}};
constexpr Fill band_135_fills[] = {{3, 10, 2}, {10, 20, 10}, {20, 100, 20}, {100, 200, 50}};

template <std::size_t N>
void fill_all(std::int32_t* block, const Fill (&fills)[N]) {
    for (const Fill& f : fills) fillGaps(block, f.a, f.b, f.s);
}

// The high band from the 135-ohm band's words at each 10 kHz, then its own points.
void fill_high(std::int32_t* high, const std::int32_t* band135) {
    // The 135-ohm band must be filled first: high[3] comes from band135[30], itself interpolated
    // between 20 and 40. The copied high[20], 200 kHz, is then the left end for filling 21..29 up
    // to the measured 30.
    for (int n = 1; n <= 20; ++n) high[n] = band135[10 * n];
    fillGaps(high, 20, 140, 10);
    fillGaps(high, 140, 220, 5);
    high[0] = band135[5];
}

}  // namespace

void fillTransmitterGaps(CalibrationTable& t) {
    fill_all(t.w + cw_tx_600, tx_600_fills);
    fill_all(t.w + cw_tx_135, band_135_fills);
    fill_high(t.w + cw_tx_high, t.w + cw_tx_135);
}

// The second receive path has words for the 600-ohm and 135-ohm bands only, so just the first path
// gets a high band. As in the transmitter part, that comes last because it copies from the filled
// 135-ohm band.
void fillReceiverGaps(CalibrationTable& t) {
    fill_all(t.w + cw_rx_600, rx_600_fills);
    fill_all(t.w + cw_rx2_600, rx_600_fills);
    fill_all(t.w + cw_rx_135, band_135_fills);
    fill_all(t.w + cw_rx2_135, band_135_fills);
    fill_high(t.w + cw_rx_high, t.w + cw_rx_135);
}

// f must not be 0, which is why the callers' loops start at n = 1. For f = 100, a = 350, b = 427
// the ratio is 13.25 / 19.23 and the result -161, that is -1.61 dB.
std::int32_t defaultCurveValue(int f, int a, int b) {
    const float qa = static_cast<float>(a) / static_cast<float>(f);
    const float qb = static_cast<float>(b) / static_cast<float>(f);
    const float ratio = (1.0f + qa * qa) / (1.0f + qb * qb);
    return static_cast<std::int32_t>(1000.0f * std::log10(ratio));
}

void computeDefaultCurves(CalibrationTable& t) {
    // Above -200 the function leaves the curves and their validity mark as they were, so an
    // earlier mark survives.
    if (t.w[cw_rx_600 + 2] > -200) return;
    for (int n = 1; n <= 50; ++n) t.w[cw_curve_a + n] = defaultCurveValue(100 * n, 350, 427);
    for (int n = 1; n <= 100; ++n) t.w[cw_curve_b + n] = defaultCurveValue(100 * n, 350, 700);
    t.w[cw_curve_constants] = 370;
    t.w[cw_curve_constants + 1] = 1030;
    t.w[cw_curve_constants + 2] = 1030;
    t.w[cw_curves_valid] = cal_mark;
}

// The two flags are independent. With a limit of 2200, a validity word of 0 gives only
// uncalibrated, while 0x55AA gives both; a version that is too new gives bad alone.
CalibrationState calibrationState(const CalibrationTable& t) {
    CalibrationState s{false, false};
    const std::int32_t validity = t.w[cw_validity];
    if (validity != validityWordFor(hardwareConfig.UpperFrequencyLimit)) {
        s.uncalibrated = true;
        // A mark of another limit: made for another board.
        if (validity == 0x55AA || validity == 0x55AB || validity == 0x55AC) s.bad = true;
    }
    const std::int32_t version = t.w[cw_version];
    // Versions 0x5A00 and 0x5A01 pass, 0x5A02 to 0x5AFF are bad; a word with another high byte is
    // not judged as a version.
    if ((version >> 8) == 0x5A && version >= 0x5A02) s.bad = true;
    if (hardwareConfig.BoardVariant != board_older && t.w[cw_board] != cal_mark) s.uncalibrated = true;
    return s;
}

bool isCalibrated(const CalibrationTable& t) {
    const CalibrationState s = calibrationState(t);
    return !s.uncalibrated && !s.bad;
}

void calibrationLevelName(std::int32_t level, char* out, std::size_t size) {
    if (level == cal_level_factory || level == cal_level_user) {
        char text[64];
        // The catalogue text goes through a local buffer so that snprintf can cut it to the
        // caller's size.
        copy_text(level == cal_level_factory ? txt_cal_factory : txt_cal_user, text);
        std::snprintf(out, size, "%s", text);
    } else {
        std::snprintf(out, size, "%d", static_cast<int>(level));
    }
}

// Bad is tested before uncalibrated because a table can be both, and the stronger text must win.
void calibrationStatusText(const CalibrationTable& t, char* out, std::size_t size) {
    const CalibrationState s = calibrationState(t);
    const std::int32_t version = t.w[cw_version];
    const bool versioned = (version >> 8) == 0x5A;
    char head[64];
    char tail[160] = "";
    if (s.bad) {
        copy_text(txt_cal_bad, head);
        if (versioned) std::snprintf(tail, sizeof tail, " %x", static_cast<unsigned>(version));
    } else if (s.uncalibrated) {
        copy_text(txt_not_calibrated, head);
    } else {
        copy_text(t.w[cw_completeness] == cal_mark_partial ? txt_cal_partial : txt_calibrated, head);
        // n is the length of the version part, 5 for " 5a01" and 0 without a version, so the level
        // text is appended right behind it. An empty ref leaves two blanks, as in " 5a01  Factory
        // 1".
        int n = versioned ? std::snprintf(tail, sizeof tail, " %x", static_cast<unsigned>(version)) : 0;
        if (t.w[cw_level_valid] == cal_mark) {
            char ref[64] = "";
            if (t.w[cw_reference] == 1) copy_text(txt_cal_ref, ref);
            char level[64];
            calibrationLevelName(t.w[cw_level], level, sizeof level);
            std::snprintf(tail + n, sizeof tail - static_cast<std::size_t>(n), " %s %s %d", ref, level,
                          static_cast<int>(t.w[cw_counter]));
        }
    }
    std::snprintf(out, size, "%s%s", head, tail);
}

// Rows are indexed by band_600, band_135 and band_high and must keep that order. Index 30 of the
// high band means 300 kHz and a frequency word of 30 x 100 = 3000.
const CalibrationBand calibrationBands[calibration_band_count] = {
    {1, 0.1, 4, 600, 0x220D, 0x0B09, cw_tx_600, cw_rx_600, cw_rx2_600},
    {10, 1.0, 2, 135, 0x220B, 0x0B07, cw_tx_135, cw_rx_135, cw_rx2_135},
    {100, 10.0, 2, 135, 0x220A, 0x0B05, cw_tx_high, cw_rx_high, -1},
};

namespace {

constexpr int to_limit = -1;

// The lowest indices accept a wider negative difference than the rest: down to -10 dB for 200 Hz
// to 2 kHz in the 600-ohm band, -2 dB for 1 and 2 kHz in the 135-ohm band.
constexpr CalibrationSegment receiver_segments[] = {
    {band_600, 2, 20, 1, -1000, 100},   {band_600, 22, 30, 2, -100, 100},  {band_600, 40, 80, 20, -100, 100},
    {band_600, 100, 200, 50, -100, 100}, {band_135, 1, 2, 1, -200, 100},   {band_135, 4, 10, 2, -100, 100},
    {band_135, 20, 80, 20, -100, 100},  {band_135, 100, 200, 50, -100, 100}, {band_high, 30, 140, 10, -100, 100},
    {band_high, 145, to_limit, 5, -100, 100},
};
constexpr CalibrationSegment transmitter_segments[] = {
    {band_600, 2, 3, 1, -100, 100},     {band_600, 4, 10, 2, -100, 100},   {band_600, 20, 80, 20, -100, 100},
    {band_600, 100, 200, 50, -100, 100}, {band_135, 1, 2, 1, -100, 100},   {band_135, 4, 10, 2, -100, 100},
    {band_135, 20, 80, 20, -100, 100},  {band_135, 100, 200, 50, -100, 100}, {band_high, 30, 140, 10, -100, 100},
    {band_high, 145, to_limit, 5, -100, 100},
};
// Four single points: 1 kHz, 750 kHz, 1500 kHz and the upper limit. The step is still 1, since
// pointCount divides by it.
constexpr CalibrationSegment check_segments[] = {
    {band_135, 1, 1, 1, -100, 100},
    {band_high, 75, 75, 1, -100, 100},
    {band_high, 150, 150, 1, -100, 100},
    {band_high, to_limit, to_limit, 1, -100, 100},
};

}  // namespace

const CalibrationPointList receiverPointList{receiver_segments, static_cast<int>(std::size(receiver_segments))};
const CalibrationPointList transmitterPointList{transmitter_segments, static_cast<int>(std::size(transmitter_segments))};
const CalibrationPointList checkPointList{check_segments, static_cast<int>(std::size(check_segments))};

namespace {

// An index of a segment, to_limit standing for the configuration's upper limit.
int segment_index(int index) {
    // The limit is in kHz and a high band index counts 10 kHz, so 2200 becomes 220.
    return index == to_limit ? static_cast<int>(hardwareConfig.UpperFrequencyLimit / 10) : index;
}

}  // namespace

int segmentFirst(const CalibrationSegment& s) { return segment_index(s.first); }
int segmentLast(const CalibrationSegment& s) { return segment_index(s.last); }

int pointCount(const CalibrationPointList& list) {
    int n = 0;
    for (int k = 0; k < list.count; ++k) {
        const CalibrationSegment& s = list.segments[k];
        const int first = segmentFirst(s);
        const int last = segmentLast(s);
        // Both ends count: 30..140 by 10 gives 110 / 10 + 1 = 12 points. A segment whose limit
        // lies below its first index adds none.
        if (last >= first) n += (last - first) / s.step + 1;
    }
    return n;
}
