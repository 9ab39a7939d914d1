// The user-defined systems: 36 records in bank 0 of the result memory.
#pragma once

#include <cstdint>

#include "autotest/system_params.h"

inline constexpr int user_system_slots = 36;
inline constexpr std::uint32_t user_systems_offset = 32768;
inline constexpr std::uint8_t user_slot_none = 255;

// The slot of the n-th (from 0) user system of a group, or user_slot_none.
std::uint8_t findUserSlot(std::uint8_t group, int n);
// Reads a slot; a record whose bytes do not add up to 0 reads as free (group 0).
void readUserSlot(int slot, UserSystemRecord& record);
// Sets the checksum, then writes the slot.
void writeUserSlot(int slot, UserSystemRecord& record);
// Moves the following slots down by one and frees the last.
void deleteUserSlot(int slot);
// The slot's system into the current program (ADSL slots as group 10). False for a free slot.
bool loadUserSlot(int slot);
