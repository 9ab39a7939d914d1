// The xDSL calibration table: the signal processor's 3325 words of corrections (0.01 dB) and
// validity marks, the instrument's working copy of them, and the pieces every calibration
// screen shares: loading and writing, the word positions, the frequency-response point lists,
// the gap filling, the default low-frequency curves and the status of the table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hwlink/dsp_calibration_memory.h"

inline constexpr int calibration_words = dsp_calibration_words;

struct CalibrationTable {
    std::int32_t w[calibration_words];
};

// Word positions.
enum : int {
    cw_tx_high = 0,     // transmitter frequency response, n x 10 kHz
    cw_tx_135 = 256,    // n x 1 kHz
    cw_tx_600 = 512,    // n x 100 Hz
    cw_rx_high = 1024,  // receiver frequency response, likewise
    cw_rx_135 = 1280,
    cw_rx_600 = 1536,
    cw_rx_gain = 2048,  // + k for gain step k = 1..8 (6 dB steps); word 2048 is 0
    cw_tx_absolute = 2060,
    cw_rx_absolute = 2061,
    cw_validity = 2062,      // by the upper frequency limit the calibration was made with
    cw_board = 2071,         // cal_mark when made on a board other than the older one
    cw_loop_reference = 2072,  // the internal loop's reading, for the self calibration
    cw_date = 2073,          // clock seconds
    cw_completeness = 2075,  // cal_mark full, cal_mark_partial after Reuse; negative: none
    cw_curve_a = 2076,       // + n, n = 1..50
    cw_curve_b = 2332,       // + n, n = 1..100
    cw_curve_constants = 2588,  // 2588..2590
    cw_curves_valid = 2604,
    cw_counter = 2605,
    cw_level = 2606,      // 0 Factory, 1 User
    cw_reference = 2607,  // 1: made as a reference instrument
    cw_level_valid = 2608,
    cw_old_tx_gain = 2614,  // the older table form's single transmitter gain correction
    cw_old_tx_gain_valid = 2617,
    cw_rx2_600 = 2618,  // the second receive path, 600-ohm band
    cw_rx2_135 = 2874,  // and 135-ohm band
    cw_rx2_valid = 3130,
    cw_tx_gain = 3131,  // + 32 x impedance code + dB below the top level
    cw_tx_gain_valid = 3323,
    cw_version = 3324,
};

inline constexpr std::int32_t cal_mark = 0x55AA;
inline constexpr std::int32_t cal_mark_partial = 0x55AB;
inline constexpr std::int32_t cal_table_version = 0x5A01;
inline constexpr int cal_level_factory = 0;
inline constexpr int cal_level_user = 1;

// The working copy the yearly calibration fills.
extern CalibrationTable calibrationWork;

// 0x0B1E, then the table word by word from the result's addr.
void loadCalibrationTable(CalibrationTable& table);
// 0x0B1E, the words, 0x0B1F, then until the processor has stored them.
void writeCalibrationTable(const CalibrationTable& table);

// The validity word of a calibration made with an upper frequency limit (kHz).
std::int32_t validityWordFor(std::int32_t upperLimit);
// The transmitter gain correction of an impedance code's block, dB below the top level.
std::int32_t& txGainWord(CalibrationTable& table, int impedanceCode, int dbBelowTop);
std::int32_t txGainWord(const CalibrationTable& table, int impedanceCode, int dbBelowTop);

// For every i in a..b not a multiple of s: the straight line between the neighbouring
// multiples, in floating point, truncated toward zero.
void fillGaps(std::int32_t* block, int a, int b, int s);
// Every gap of both frequency-response parts of an adjust run.
void fillTransmitterGaps(CalibrationTable& table);
void fillReceiverGaps(CalibrationTable& table);
// R(f, a, b) = 1000 log10((1 + (a/f)^2) / (1 + (b/f)^2)), f in Hz, single precision, truncated.
std::int32_t defaultCurveValue(int f, int a, int b);
// The default low-frequency curves, only when the receiver's 200 Hz word is -200 or lower.
void computeDefaultCurves(CalibrationTable& table);

// The table as the instrument's configuration sees it.
struct CalibrationState {
    bool uncalibrated;
    bool bad;
};
CalibrationState calibrationState(const CalibrationTable& table);
bool isCalibrated(const CalibrationTable& table);
// "Calibrated", "Partial cal", "NOT calibrated" or "BAD calibration" with the version, the
// reference mark, the level and the counter, in the current language.
void calibrationStatusText(const CalibrationTable& table, char* out, std::size_t size);
// The level's name: "Factory", "User" or its number.
void calibrationLevelName(std::int32_t level, char* out, std::size_t size);

// A band of the frequency-response lists.
struct CalibrationBand {
    int frequencyFactor;  // the command's frequency word (100 Hz) per index
    double khzPerIndex;
    int impedance;        // the command's impedance code
    int loadOhms;
    std::int32_t frequencyCommand;
    std::int32_t measuringCommand;
    int txWords, rxWords;  // the band's first word in the table
    int rx2Words;          // the second receive path's first word; -1: none
};
enum : int { band_600 = 0, band_135 = 1, band_high = 2, calibration_band_count = 3 };
extern const CalibrationBand calibrationBands[calibration_band_count];

// A run of points: indices first..last by step (last -1: up to the upper frequency limit),
// with the accepted difference (0.01 dB).
struct CalibrationSegment {
    int band;
    int first, last, step;
    std::int32_t lowest, highest;
};
struct CalibrationPointList {
    const CalibrationSegment* segments;
    int count;
};
extern const CalibrationPointList receiverPointList;
extern const CalibrationPointList transmitterPointList;
extern const CalibrationPointList checkPointList;
// The segment's first and last index with the configuration's upper limit.
int segmentFirst(const CalibrationSegment& s);
int segmentLast(const CalibrationSegment& s);
// Points of a list (with the configuration's upper limit).
int pointCount(const CalibrationPointList& list);
