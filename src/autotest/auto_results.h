// The store of the automatic tests: a directory of test-program headers with the measured
// data in the banks, the current test program as its work buffer, its list and its save
// dialog. Its row of the store table is autoTestStore.
#pragma once

#include <cstdint>

#include "autotest/system_params.h"
#include "core/results_store.h"

inline constexpr int max_auto_slots = 50;
extern TestProgramHeader autoDirectory[max_auto_slots];

extern const StoreKind autoTestStore;

void storeAutoResult(int slot);
void loadAutoResult(int slot);
void deleteAutoResult(int slot);

// The list of the stored programs; in save mode the current program is the new entry.
std::uint8_t autoResultList(bool save_mode, int initial);
// This instrument's software version and serial number into a program's measured data, as
// the master of its measurements.
void stampMasterIdentity(MeasuredData& measured);
// The save dialog of the current test program. Returns 1 when the program was stored, 0
// when the dialog was left or the store was full; last_key is 0 afterwards.
std::uint8_t saveAutoResult();

// The screen a recalled calibration protocol (group 9) opens, handed in by the calibration;
// null shows the placeholder.
extern void (*storedCalibrationScreen)();
