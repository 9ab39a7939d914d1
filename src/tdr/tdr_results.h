// The store of the reflectometer: traces in slots of 4042 bytes, 15 a bank, and its row of the store
// table.
#pragma once

#include <cstdint>

#include "core/results_store.h"

inline constexpr int tdr_result_size = 4042;
inline constexpr int max_tdr_slots = 30;

extern ResultEntry tdrDirectory[max_tdr_slots];

using TdrWork = ResultWork<tdr_result_size>;
static_assert(sizeof(TdrWork) == 45 + 4042);
extern TdrWork tdrWork;

// The TDR slot recalled last (the memory trace).
extern std::uint8_t tdrMemorySlot;

extern const StoreKind tdrStore;

void deleteTdrResult(int slot);
