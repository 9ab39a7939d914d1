// The store of the single tests: 50 results of 1083 bytes in bank 6, and its row of the
// store table.
#pragma once

#include <cstdint>

#include "core/results_store.h"

inline constexpr int single_result_size = 1083;
inline constexpr int single_slots = 50;

extern ResultEntry singleDirectory[single_slots];

using SingleWork = ResultWork<single_result_size>;
static_assert(sizeof(SingleWork) == 45 + 1083);
extern SingleWork singleWork;

extern const StoreKind singleTestStore;

void deleteSingleResult(int slot);

// Opens the result in the work buffer on its measurement's screen in recall mode.
void showStoredSingleResult();
