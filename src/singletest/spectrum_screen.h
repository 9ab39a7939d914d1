// The spectrum screens: SPECTRUM ANALYZER (mode 34, five ranges, zoom, three display modes,
// two units, a stored reference trace) and the NOISE SPECTRUM of the noise screen (mode 33).
// The arithmetic is here for the screen and its tests; the drawing is the screen's own.
#pragma once

#include <cstdint>

// Ranges 0..4 of spectrumRange.
inline constexpr int spectrum_range_count = 5;
struct SpectrumRange {
    int points;               // 0: UpperFrequencyLimit / 10
    std::int32_t spacingHz;   // unzoomed
    std::int32_t startCommand;
    std::int32_t average;
    int firstZoomStart;       // zoomStart on entry: the first point at 200 Hz or above
    int middlePoint;          // the middle mark of the frequency axis
};
extern const SpectrumRange spectrumRanges[spectrum_range_count];

// Points of a range on this instrument, and the frame's width.
int spectrumPoints(int range);
int spectrumFrameWidth(int range);
// The zoom factor 1, 2 or 4 of spectrumZoom 0..2.
int spectrumZoomFactor(int zoom);
// The spacing of the points in hertz (zoom divides it), and the BANDW. value: the unzoomed
// spacing, half of it whenever zoom is on.
double spectrumSpacingHz(int range, int zoom);
std::int32_t spectrumBandwidthHz(int range, int zoom);
// The frequency of point k (1-based from zoomStart) in hertz.
double spectrumPointHz(int range, int zoom, int zoomStart, int k);

// The correction from dBm to dBm/Hz (0.01 dB) for a BANDW. value; 0 for any other band.
std::int32_t spectrumBandCorrection(std::int32_t bandwidthHz);
// Entries 0..220 of a trace: each level lowered by the correction (raised with sign -1);
// empty entries stay empty, a level landing on the empty mark is kept just above it.
inline constexpr int spectrum_trace_entries = 221;
void spectrumApplyCorrection(std::int16_t* trace, std::int32_t correction, int sign);
// The ER 10 input's +14 dB on every measured point; empty points stay empty.
inline constexpr std::int32_t er10_correction = 1400;
void spectrumApplyEr10(std::int16_t* trace);

// Zoom: the new zoomStart and cursor when the factor changes with the cursor kept on its
// frequency.
struct ZoomPlace {
    int zoomStart;
    int cursor;
};
ZoomPlace spectrumZoomPlace(int range, int oldZoom, int newZoom, int zoomStart, int cursor);

// PEAK and AVG: the accumulator of each point and the sweeps counted since the last restart.
inline constexpr std::uint16_t spectrum_counter_limit = 65535;
struct SpectrumAccumulator {
    std::int32_t sum[spectrum_trace_entries];
    std::uint16_t counter;
};
void spectrumClearAccumulator(SpectrumAccumulator& acc);
// Takes a sweep (points 1..count of the trace) into the accumulator by spectrumMode and
// leaves the shown values in the trace: NORM as measured, PEAK the maximum, AVG the mean of
// the counted sweeps (the count restarts from this sweep before it would overflow).
void spectrumAccumulate(SpectrumAccumulator& acc, int mode, std::int16_t* trace, int count);

// Input modes (spectrumInput 1..4).
enum : std::int16_t { input_high_impedance = 1, input_terminated = 2, input_er10 = 3, input_a20 = 4 };
// The input mode a range takes: ER 10 is not offered on the low ranges and becomes HIGH IMP.
// with 600 ohm there. Applies the termination and impedance the input sets.
void spectrumApplyInput(int range);

// Runs the screen of mode 33 or 34: 1 when left with F6 (back to the noise screen), 0 with
// ESC or the power key. In recall mode the loaded trace is shown and nothing is sent.
std::uint8_t runSpectrumScreen(std::uint8_t mode, bool recall = false);
std::uint8_t spectrumAnalyzerAction();
// The spectrum's redraw per sweep, for the benchmark: trace, cursor and fields.
void spectrumRedrawForBench();
