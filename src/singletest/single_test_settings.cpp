/*
 * Holds the settings and the readings that the single-test screens share, gives both their blank
 * values and repairs the settings at start-up. A cold start overwrites everything, while the
 * validation replaces just the values that fail their check. The validation runs in a fixed order,
 * because the impedance choice depends on a frequency that has already been corrected. Both paths
 * also reset the sweep cursors.
 */
#include "singletest/single_test_settings.h"

#include "core/hardware_config.h"
#include "singletest/levels.h"
#include "singletest/sweep_screen.h"

namespace {

// A blank memory: terminated input, everything else 0 until the start-up checks.
constexpr SingleTestSettings blank_settings = [] {
    SingleTestSettings s{};
    s.termination = 1;
    return s;
}();

// Zero would be a real reading of 0 dB, so the blank array is filled with the no_reading mark
// instead.
constexpr std::array<std::int16_t, result_array_size> blank_readings = [] {
    std::array<std::int16_t, result_array_size> a{};
    a.fill(no_reading);
    return a;
}();

bool outside(int value, int low, int high) { return value < low || value > high; }

// The ten-frequency ranges the generator's list offers.
bool ten_frequency_listed(int range) { return !outside(range, 0, 10) && range != 9; }

// The flag selects the scale. In hertz the range is 200 to 4000, otherwise 1000 is set. In 0.1 kHz
// steps the lowest value is 2 (200 Hz) and the default 2500 (250 kHz). Above 10 kHz the value is
// cut to whole kilohertz: 1234 becomes 1230, which is 123 kHz.
void validate_frequency(SingleTestSettings& s) {
    if (s.hzResolution != 0) {
        if (outside(s.frequency, 200, 4000)) s.frequency = 1000;
        return;
    }
    s.hzResolution = 0;
    if (outside(s.frequency, 2, hardwareConfig.UpperFrequencyLimit * 10)) s.frequency = 2500;
    if (s.frequency > 100) s.frequency = static_cast<std::int16_t>(s.frequency / 10 * 10);
}

}  // namespace

SingleTestSettings singleTestSettings = blank_settings;
std::array<std::int16_t, result_array_size> resultArray = blank_readings;

bool impedanceIndexValid(int index) {
    if (outside(index, 0, hardwareConfig.LastImpedanceIndex)) return false;
    // Index 3 is the 150 ohm entry, refused on the older board even when it lies within the last
    // index.
    return !(index == 3 && hardwareConfig.BoardVariant == board_older);
}

void singleTestSettingsColdStart() {
    singleTestSettings = blank_settings;
    resultArray = blank_readings;
    resetSweepCursors();
}

void validateSingleTestSettings() {
    SingleTestSettings& s = singleTestSettings;
    resetSweepCursors();
    s.line = 0;
    validate_frequency(s);
    // High impedance survives only as an exact 0 on a newer board; other values become terminated.
    if (hardwareConfig.BoardVariant == board_older || s.termination != 0) s.termination = 1;
    if (!impedanceIndexValid(s.impedanceIndex)) s.impedanceIndex = 0;
    // Needs the corrected frequency and an index already in range, so it follows both checks.
    s.impedanceIndex = autoImpedance(s.impedanceIndex, frequencyIsLow(s.frequency, s.hzResolution));
    // The division drops the hundredths towards zero: -123 becomes -120.
    if (outside(s.txLevel, -600, 0)) s.txLevel = 0;
    else s.txLevel = static_cast<std::int16_t>(s.txLevel / 10 * 10);
    if (outside(s.impulseThreshold, -6000, 0)) s.impulseThreshold = -3000;
    if (outside(s.sweepRange, 0, 6)) {
        s.sweepRange = 6;
        s.sweepImpedanceIndex = 1;
    }
    // The sweep impedance indexes the impedance tables as well.
    if (!impedanceIndexValid(s.sweepImpedanceIndex)) s.sweepImpedanceIndex = 1;
    if (!ten_frequency_listed(s.tenFrequencyRange)) s.tenFrequencyRange = 7;
    if (outside(s.tenFrequencyRange, 0, 6)) s.tenFrequencyRange = 6;
    if (outside(s.levelUnit, 0, 1)) s.levelUnit = 0;
    if (outside(s.noiseFilter, 0, 8)) s.noiseFilter = 0;
    if (outside(s.noiseTimeIndex, 0, 3)) s.noiseTimeIndex = 0;
    if (outside(s.spectrumRange, 0, 4)) s.spectrumRange = 3;
    // The spectrum unit is 0 for dBm or 2 for dBm per hertz; 1 is not a valid value here. Zoom and
    // reference flag are left unchecked, as the spectrum screen resets them when it opens for a
    // live measurement.
    if (s.spectrumUnit != 0 && s.spectrumUnit != 2) s.spectrumUnit = 0;
}
