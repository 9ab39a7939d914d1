// The user-defined systems: 36 records in bank 0 of the result memory.
#pragma once

#include <cstdint>

#include "autotest/system_params.h"

inline constexpr int user_system_slots = 36;
inline constexpr std::uint32_t user_systems_offset = 32768;
inline constexpr std::uint8_t user_slot_none = 255;

// Whether a stored kind belongs to a group: ADSL-type systems are kept as kind 10, and a
// record stored as kind 1 counts as the same group.
bool userGroupMatches(std::uint8_t stored, std::uint8_t group);
// The systems of a group, the first free slot (-1 when all 36 are used) and the slots from
// it to the end.
int userSystemCount(std::uint8_t group);
int firstFreeUserSlot();
int freeUserSlots();
// Writes the record into the first free slot, an ADSL-type one as kind 10; false when the
// store is full, and nothing is written.
bool saveUserSystem(UserSystemRecord& record);
// The automatic test program runner, started with the loaded user system (program 100).
void startUserSystemProgram();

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
