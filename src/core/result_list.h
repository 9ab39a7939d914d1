// The stored-results screens: the shared list and save screen of every store, the shared save
// dialog and the recall loop of STORED RESULTS. Each store's row (results_store.h) says how
// its list shows an entry and what recalling one opens.
#pragma once

#include <cstdint>

#include "core/menu.h"
#include "core/results_store.h"

using ResultDelete = void (*)(int slot);

// The list of a store: its row's title and style, the work buffer's entry as the new entry of
// save mode. Returns the selected slot; last_key is ENTER when a result was chosen (list
// mode) or the object name confirmed (save mode), else ESC.
std::uint8_t storeList(int store, bool save_mode, int initial);
// The same for the store whose directory this is (a ResultEntry store), with its slot count,
// the save dialog's new entry, the delete operation (null: the store's own) and the title.
std::uint8_t resultList(ResultEntry* directory, int slot_count, ResultEntry* work_entry, ResultDelete remove,
                        std::uint32_t title, bool save_mode, int initial);

// The save dialog of a store, after the caller filled the work buffer's type and payload: a
// store with its own dialog runs it; the shared one adds the operator's name, the time stamp
// and the object name. Returns 1 when stored; last_key is 0 afterwards.
std::uint8_t saveResult(int store);
// The question of a delete: the prompt in the prompt row, ENTER answers yes; last_key holds
// the answer (ENTER, ESC or the power key).
bool confirmPrompt(std::uint32_t prompt);
// "Saving result..." on a cleared screen, for 800 ms.
void showSavingResult();

// A store's part of STORED RESULTS: its list, and on ENTER the recalled result on the screen
// its row opens, until the list is left. Returns 0 for the menu.
std::uint8_t recallStoredResults(int store);
