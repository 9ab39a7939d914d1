// MICRO INTERRUPTIONS: the reference level of the far end's test signal, then a watch of
// 4 minutes to 72 hours for its breaks, with counts by duration, relative duration, errored
// seconds, a list and two graphs over time.
#pragma once

#include <cstdint>

#include "singletest/micro_record.h"

// The settings as chosen from their lists (kept while the program runs).
struct MicroSettings {
    std::uint16_t minutes;     // measuring time
    std::uint16_t testSignal;  // 0.1 kHz: 20 or 820
    std::uint16_t threshold;   // 0.01 dB below the reference
};
extern MicroSettings microSettings;

// The thresholds a test signal offers, ending with 0.
const std::uint16_t* microThresholds(std::uint16_t testSignal);
// The impedance index of a test signal: 600 ohm for 2 kHz, 100 ohm for 82 kHz.
int microImpedance(std::uint16_t testSignal);
// Values not in their lists become the lists' first entries.
void validateMicroSettings();
// -30.00 .. +3.00 dBm.
bool referenceInRange(std::int32_t reference);

// The measurement last watched or recalled.
extern MicroRecord microRecord;

void microInterruptionsColdStart();
// Runs the screen; in recall mode the loaded record is shown and nothing is measured.
std::uint8_t runMicroInterruptions(bool recall = false);
std::uint8_t microInterruptionsAction();
