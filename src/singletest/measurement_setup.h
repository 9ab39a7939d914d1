// The signal processor's side of every single test: the command block filled from the
// settings and the mode, the range and start commands by frequency band, the measuring
// supplies and the MEAS lamp.
#pragma once

#include <cstdint>

#include "singletest/single_modes.h"

// Range-selection commands, sent without a start.
enum : std::int32_t {
    range_above_100k = 0x220A,
    range_above_10k = 0x220B,
    range_up_to_10k = 0x220D,
    range_hz = 0x2212,
};

FrequencyBand frequencyBand(std::int32_t frequency, std::int32_t hzResolution);
std::int32_t rangeCommand(FrequencyBand band);

// The hardware's line switching: 13 for the generator and receiver, 1 for the other tests,
// 0 when a screen is left. This build's hardware has nothing to switch.
using LineSetupHook = void (*)(int setup);
extern LineSetupHook lineSetupHook;
// Switches the line through the hook; nothing while none is registered.
void lineSetup(int setup);

// The generator's level as sent: txLevel, with the correction added in dB mode.
std::int32_t generatorLevel(std::int32_t level);
// The ten-frequency generator's fixed level as sent (0.01 dBm): the correction added in dB
// mode, never above the unit's top level.
std::int32_t tenFrequencyLevel();
// Fills the command block for singleTestMode from the settings, sends it as parameters only
// (0B01) and, for the single-frequency generator-type modes, the range command.
void prepareMeasurement();
// The start command of the current mode at the current frequency.
std::int32_t startCommand();
// Prepares and starts the current mode.
void startMeasurement();
// Stops the signal processor (the MEAS lamp goes out).
void stopMeasurement();
// Supplies for the mode: the receiver alone for level and noise, both otherwise; off.
void measuringPowerOn();
void measuringPowerOff();
