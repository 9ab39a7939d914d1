// The state of one xDSL yearly calibration run: which parts are done, check or adjust mode,
// the level and what the hidden numbers unlocked; the processor's table as the run found it
// (the "Old:" values and Reuse); the parts and the order in which they depend on each other.
#pragma once

#include <cstdint>

#include "calibration/calibration_table.h"

enum CalibrationPart : int {
    part_tx_absolute,
    part_rx_absolute,
    part_rx_gain,
    part_tx_gain,
    part_tx_response,
    part_rx_response,
    calibration_part_count,
};

struct YearlyRun {
    bool done[calibration_part_count];
    bool adjust;   // else check mode: the table is never written
    int level;     // cal_level_factory or cal_level_user
    bool automaticItems, reference, reuse;
};
extern YearlyRun yearlyRun;
// How many parts of the run are done.
int partsDone();
// The processor's table as the run found it.
extern CalibrationTable yearlyStored;

// The menu item's text of a part; its title adds " CALIBRATION".
std::uint32_t partName(int part);
// Whether a part may start: else the refusal (the missing part, or the done part that depends
// on it) is shown until a key, and false.
bool partMayStart(int part);

// The parts' screens; each returns with its done flag set when accepted.
void txAbsoluteLevelPart();
void rxAbsoluteLevelPart();
void rxGainPart(bool automatic);
void txGainPart();
void txResponsePart();
void rxResponsePart();
// The automatic transmitter items: no reference instrument answers in this build.
void txAutomaticPart(bool asReference);

// SAVE AND EXIT; true when the menu is to be left.
bool saveAndExit();
