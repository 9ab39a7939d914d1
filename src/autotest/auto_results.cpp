/*
 * Describes the automatic tests to the common result store and wraps the store's calls for them.
 * The store's row ties a directory of headers and three payload pieces to currentProgram, which is
 * the buffer for saving as well as for recalling. Saving puts the names into the header, lets the
 * user confirm in the list, sets the checksum and stores behind the used slots. A recall picks its
 * screen from the group in the header.
 */
#include "autotest/auto_results.h"

#include <cstddef>

#include "autotest/short_form.h"
#include "core/identification.h"
#include "core/menu_actions.h"
#include "core/result_list.h"
#include "core/settings.h"
#include "data/text_ids.h"
#include "platform/keypad.h"
#include "platform/text_field.h"

TestProgramHeader autoDirectory[max_auto_slots];
void (*storedCalibrationScreen)() = nullptr;

namespace {

// A recalled program opens its result screens; a calibration protocol the calibration's.
// Without the calibration's screen the placeholder stands for it.
void recall_program(int) {
    if (currentProgram.header.group != group_calibration) showStoredAutoResult();
    else if (storedCalibrationScreen) storedCalibrationScreen();
    else placeholderScreen(txt_rs_automatic_tests);
}

// Payloads: 14 programs a bank from bank 2, the measured data first, then the system and
// the cable blocks at the bank's end.
constexpr std::uint32_t programs_per_bank = 14;
// Each block type has its own run of 14 in the bank. Enlarging one of the structs moves the runs
// behind it, and the static_assert below stops the build once 14 of each no longer fit.
constexpr std::uint32_t system_blocks_at = programs_per_bank * sizeof(MeasuredData);
constexpr std::uint32_t cable_blocks_at = system_blocks_at + programs_per_bank * sizeof(SystemBlock);
static_assert(cable_blocks_at + programs_per_bank * sizeof(CableBlock) <= bank_size);

}  // namespace

// The entries of pieces and work_pieces must keep the same order, since each size belongs to the
// buffer at its own position.
const StoreKind autoTestStore{
    .directory = autoDirectory,
    .entry_size = sizeof(TestProgramHeader),
    .max_slots = max_auto_slots,
    .configured_slots = &HardwareConfig::AutoResultSlots,
    .first_bank = [] { return std::uint8_t{2}; },
    .slots_per_bank = programs_per_bank,
    .piece_count = 3,
    .pieces = {{0, sizeof(MeasuredData)},
               {system_blocks_at, sizeof(SystemBlock)},
               {cable_blocks_at, sizeof(CableBlock)}},
    .work_entry = &currentProgram.header,
    .work_pieces = {&currentProgram.measured, &currentProgram.system_block, &currentProgram.cable_block},
    .type_valid = isStoredProgramGroup,
    .style = ListStyle::programs,
    .fields = {{offsetof(TestProgramHeader, program_name), program_name_size},
               {offsetof(TestProgramHeader, operator_name), operator_name_size},
               {offsetof(TestProgramHeader, system_name), system_name_size},
               {offsetof(TestProgramHeader, depth_text), depth_text_size},
               offsetof(TestProgramHeader, time_stamp),
               offsetof(TestProgramHeader, checksum)},
    .title = [] { return txt_rs_automatic_tests; },
    .type_name = nullptr,
    .save = saveAutoResult,
    .recall = recall_program,
};

// The result of storeResult is dropped here; saveAutoResult calls storeResult itself because it
// has to report whether the program was kept.
void storeAutoResult(int slot) { storeResult(store_auto, slot); }
void loadAutoResult(int slot) { loadResult(store_auto, slot); }
void deleteAutoResult(int slot) { deleteResult(store_auto, slot); }

std::uint8_t autoResultList(bool save_mode, int initial) { return storeList(store_auto, save_mode, initial); }

void stampMasterIdentity(MeasuredData& m) {
    copy_text_field(m.masterVersion, softwareVersion);
    copy_text_field(m.masterSerial, instrumentIdentity.serial_number);
}

std::uint8_t saveAutoResult() {
    TestProgramHeader& h = currentProgram.header;
    copy_text_field(h.operator_name, settings.operator_name);
    copy_text_field(h.program_name, settings.object_name);
    autoResultList(true, 0);
    if (last_key != KEY_ENTER) {
        last_key = 0;
        return 0;
    }
    showSavingResult();
    // Only a free slot takes the program; a full store keeps nothing, and the caller must
    // not believe the result was kept.
    const int free_slots = storeFree(store_auto);
    std::uint8_t stored = 0;
    if (free_slots > 0) {
        copy_text_field(h.operator_name, settings.operator_name);
        // The checksum is set after the last change to the header's texts and before the header is
        // stored.
        setHeaderChecksum(h);
        // With 50 slots and 12 free the program goes to slot 38, so the used slots have to lie
        // together from slot 0.
        stored = storeResult(store_auto, storeSlots(store_auto) - free_slots) ? 1 : 0;
    }
    last_key = 0;
    return stored;
}
