// The stored-results screens: the shared list and save screen, the automatic-test list, the
// save dialogs and the STORED RESULTS menu.
#pragma once

#include <cstdint>

#include "core/menu.h"
#include "core/results_store.h"

using ResultDelete = void (*)(int slot);

// The list of a ResultEntry store. Returns the selected slot; last_key is ENTER when a
// result was chosen (list mode) or the object name confirmed (save mode), else ESC.
std::uint8_t resultList(ResultEntry* directory, int slot_count, ResultEntry* work_entry, ResultDelete remove,
                        std::uint32_t title, bool save_mode, int initial);
// The same for the automatic-test store.
std::uint8_t autoResultList(bool save_mode, int initial);

// The save dialog of the current test program. Returns 1 when the program was stored, 0
// when the dialog was left or the store was full; last_key is 0 afterwards.
std::uint8_t saveAutoResult();
// The save dialog of another store, after the caller filled the work buffer's type and
// payload; the dialog adds the operator's name, the time stamp and the object name.
// Returns 1 when stored.
std::uint8_t saveResult(int store);

// The title of the bridge/multimeter list, by option card.
std::uint32_t meterListTitle();

extern const MenuItem storedResultsMenu[];
std::uint8_t storedResultsAction();

// Screens a recalled result opens; until a measurement's screens exist, a null entry shows
// the placeholder screen. Each runs with the result in its store's work buffer.
extern void (*showStoredAutoResult)();
extern void (*showStoredCalibration)();
extern void (*showStoredSingleResult)();
extern void (*showStoredMeterResult)();
extern void (*showStoredTdrResult)();
// The TDR slot recalled last (the memory trace).
extern std::uint8_t tdrMemorySlot;
