// The store of the bridge and multimeter results: 50 results of 275 bytes in bank 0, and its
// row of the store table.
#pragma once

#include <cstdint>

#include "core/results_store.h"

inline constexpr int meter_result_size = 275;
inline constexpr int meter_slots = 50;

extern ResultEntry meterDirectory[meter_slots];

using MeterWork = ResultWork<meter_result_size>;
static_assert(sizeof(MeterWork) == 45 + 275);
extern MeterWork meterWork;

extern const StoreKind meterStore;

// The title of the list, by option card.
std::uint32_t meterListTitle();

void deleteMeterResult(int slot);
