// The store of the single tests: 50 results of 1083 bytes in bank 6, and its row of the
// store table.
#pragma once

#include <cstdint>

#include "core/results_store.h"

inline constexpr int single_result_size = 1083;
inline constexpr int single_slots = 50;

extern ResultEntry singleDirectory[single_slots];

// The work buffer: the entry immediately followed by its payload.
#pragma pack(push, 1)
struct SingleWork {
    ResultEntry entry;
    std::uint8_t payload[single_result_size];
};
#pragma pack(pop)
extern SingleWork singleWork;

extern const StoreKind singleTestStore;

void deleteSingleResult(int slot);
