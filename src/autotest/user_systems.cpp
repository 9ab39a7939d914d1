/*
 * Keeps the user-defined systems as fixed-size records with a checksum, where group 0 marks a free
 * slot. Searching, counting, saving and deleting all go through readUserSlot and writeUserSlot,
 * and deleting closes the gap so that used slots stay together from slot 0. loadUserSlot copies a
 * record into currentProgram and has to come before startUserSystemProgram.
 */
#include "autotest/user_systems.h"

#include <cstring>

#include "autotest/system_catalogue.h"
#include "autotest/test_program.h"
#include "core/results_store.h"

namespace {

std::uint32_t slot_offset(int slot) { return user_systems_offset + static_cast<std::uint32_t>(slot) * sizeof(UserSystemRecord); }

bool is_user_group(std::uint8_t g) {
    return g == group_adsl_old || g == group_adsl || g == group_one_pair || g == group_two_pair || g == group_voice;
}

}  // namespace

void readUserSlot(int slot, UserSystemRecord& record) {
    // Zeroed first, so a slot number out of range also reads as free.
    std::memset(&record, 0, sizeof record);
    if (slot < 0 || slot >= user_system_slots) return;
    bankRead(0, slot_offset(slot), &record, sizeof record);
    if (!recordSumsToZero(&record, sizeof record) || !is_user_group(record.group)) record.group = 0;
    // Both texts are ended by force, since a stored one may fill its field.
    record.system_name[system_name_size - 1] = 0;
    record.kind_text[sizeof record.kind_text - 1] = 0;
}

void writeUserSlot(int slot, UserSystemRecord& record) {
    if (slot < 0 || slot >= user_system_slots) return;
    record.checksum = recordChecksum(&record, sizeof record, offsetof(UserSystemRecord, checksum));
    bankWrite(0, slot_offset(slot), &record, sizeof record);
}

std::uint8_t findUserSlot(std::uint8_t group, int n) {
    UserSystemRecord r;
    for (int s = 0; s < user_system_slots; ++s) {
        readUserSlot(s, r);
        // n drops only on a match: with n = 1 the first match lowers it to 0 and the second is
        // returned.
        if (userGroupMatches(r.group, group) && n-- == 0) return static_cast<std::uint8_t>(s);
    }
    return user_slot_none;
}

bool userGroupMatches(std::uint8_t stored, std::uint8_t group) {
    if (stored == 0) return false;
    const auto same = [](std::uint8_t g) { return g == group_adsl_old ? static_cast<std::uint8_t>(group_adsl) : g; };
    return same(stored) == same(group);
}

int userSystemCount(std::uint8_t group) {
    int n = 0;
    UserSystemRecord r;
    for (int s = 0; s < user_system_slots; ++s) {
        readUserSlot(s, r);
        if (userGroupMatches(r.group, group)) ++n;
    }
    return n;
}

int firstFreeUserSlot() {
    UserSystemRecord r;
    for (int s = 0; s < user_system_slots; ++s) {
        readUserSlot(s, r);
        if (r.group == 0) return s;
    }
    return -1;
}

int freeUserSlots() {
    const int first = firstFreeUserSlot();
    // Counting to the end is right only while used slots have no gap: first free slot 30 gives 6.
    return first < 0 ? 0 : user_system_slots - first;
}

bool saveUserSystem(UserSystemRecord& record) {
    const int slot = firstFreeUserSlot();
    if (slot < 0) return false;
    if (record.group == group_adsl_old) record.group = group_adsl;
    record.system_name[system_name_size - 1] = 0;
    writeUserSlot(slot, record);
    return true;
}

void startUserSystemProgram() { runTestProgram(program_kind_user); }

void deleteUserSlot(int slot) {
    if (slot < 0 || slot >= user_system_slots) return;
    UserSystemRecord r;
    // Going upwards, each record is read before its own slot is overwritten.
    for (int s = slot; s + 1 < user_system_slots; ++s) {
        readUserSlot(s + 1, r);
        writeUserSlot(s, r);
    }
    // Without this the last system would remain twice after the shift.
    std::memset(&r, 0, sizeof r);
    writeUserSlot(user_system_slots - 1, r);
}

bool loadUserSlot(int slot) {
    UserSystemRecord r;
    readUserSlot(slot, r);
    if (r.group == 0) return false;
    // Only the system part is copied from the record, so the rest of the block is zeroed rather
    // than left from the previous program.
    std::memset(&currentProgram.system_block, 0, sizeof currentProgram.system_block);
    currentProgram.system_block.system = r.system;
    currentProgram.cable_block = r.cable_block;
    TestProgramHeader& h = currentProgram.header;
    h.group = r.group == group_adsl_old ? static_cast<std::uint8_t>(group_adsl) : r.group;
    std::memcpy(h.system_name, r.system_name, system_name_size);
    h.pair_mode = r.group == group_two_pair ? 2 : 0;
    loadedProgramKind = program_kind_user;
    return true;
}
