// The settings of the single tests. Those checked at start-up live in non-volatile memory
// and survive power-offs; the rest keep their values while the program runs.
#pragma once

#include <array>
#include <cstdint>

struct SingleTestSettings {
    std::int16_t line;                 // 0 L1, 1 L2
    std::int16_t termination;          // 1 terminated, 0 high impedance
    std::int16_t impedanceIndex;       // single-frequency screens
    std::int16_t sweepImpedanceIndex;  // sweep and ten-frequency screens
    std::int16_t frequency;            // 0.1 kHz, or Hz while hzResolution is set
    std::int16_t hzResolution;         // 1: at or below 4000 Hz, kept in hertz
    std::int16_t txLevel;              // 0.01 dB, a multiple of 10
    std::int16_t levelUnit;            // 0 dBm, 1 dB relative to 0.775 V
    std::int16_t sweepRange;
    std::int16_t tenFrequencyRange;
    std::int16_t noiseFilter;
    std::int16_t noiseTimeIndex;
    std::int16_t impulseThreshold;
    std::int16_t spectrumRange;
    std::int16_t spectrumZoom;
    std::int16_t zoomStart;
    std::int16_t spectrumUnit;
    std::int16_t spectrumInput;
    std::int16_t spectrumMode;
    std::int16_t referenceShown;
};

extern SingleTestSettings singleTestSettings;

// 480 readings in 0.01 dB; no_reading marks an entry without a value.
inline constexpr int result_array_size = 480;
inline constexpr std::int16_t no_reading = -20000;
extern std::array<std::int16_t, result_array_size> resultArray;

// The settings as a blank non-volatile memory holds them.
void singleTestSettingsColdStart();
// Start-up: replaces invalid single-test settings by their defaults, without a message.
void validateSingleTestSettings();
// An impedance index the instrument offers: 0..LastImpedanceIndex, without 150 ohm on the
// older board.
bool impedanceIndexValid(int index);
