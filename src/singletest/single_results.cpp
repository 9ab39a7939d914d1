/*
 * Describes the single-test store to the generic results store and reopens a stored result on the
 * screen it belongs to. The store's row carries the directory, the work buffer and small callbacks
 * for type check, title, name and recall. A recall works on the record already in the work buffer:
 * it is checked, its parameters and readings are copied into the shared settings and readings, and
 * the mode then picks the screen, which runs with its recall flag set. The buffer must therefore
 * be loaded before showStoredSingleResult runs.
 */
#include "singletest/single_results.h"

#include <cstddef>
#include <cstring>

#include "core/menu_actions.h"
#include "singletest/group_delay.h"
#include "singletest/measurement_cycle.h"
#include "singletest/micro_interruptions.h"
#include "singletest/noise_level.h"
#include "singletest/spectrum_screen.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "singletest/sweep_screen.h"
#include "singletest/ten_frequency_receiver.h"
#include "data/text_ids.h"

ResultEntry singleDirectory[single_slots];
SingleWork singleWork;

namespace {

// These bounds size name_index and guard the lookup in type_name, so widening the range needs a
// new table entry per type.
constexpr std::uint8_t first_type = 10;
constexpr std::uint8_t last_type = 29;

// The MODE column: the measurements in type order, the two spectrum kinds sharing a name.
constexpr std::uint8_t name_index[last_type - first_type + 1] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                                 10, 11, 12, 13, 14, 15, 14, 16, 17, 18};

std::uint32_t type_name(std::uint8_t type) {
    if (type < first_type || type > last_type) return 0;
    // The offset is taken from the first name's text id: type 24 is place 14 and gives 14, type 26
    // is place 16 and gives 14 again, and type 27 gives 16.
    return txt_rs_type_names_first + name_index[type - first_type];
}

// A recalled result replays on its measurement's screen; a record that does not hold together
// is not opened, and the types whose screens come later show the placeholder.
void recall_result(int) { showStoredSingleResult(); }

}  // namespace

// The save callback is null because a save starts at saveSingleTest, not at the store's row.
const StoreKind singleTestStore{
    .directory = singleDirectory,
    .entry_size = sizeof(ResultEntry),
    .max_slots = single_slots,
    .configured_slots = nullptr,
    .first_bank = [] { return std::uint8_t{6}; },
    .slots_per_bank = single_slots,
    .piece_count = 1,
    .pieces = {{0, single_result_size}},
    .work_entry = &singleWork.entry,
    .work_pieces = {singleWork.payload},
    .type_valid = [](std::uint8_t type) { return type >= first_type && type <= last_type; },
    .style = ListStyle::results,
    .fields = result_entry_fields,
    .title = [] { return txt_rs_single_tests_list; },
    .type_name = type_name,
    .save = nullptr,
    .recall = recall_result,
};

// The screen a stored result came from, on its loaded settings and readings.
void showStoredSingleResult() {
    const SingleTestRecord& r = singleWorkRecord();
    // The check comes before the load, since loadSingleRecord expects a valid record; a rejected
    // one leaves settings and readings as they were.
    if (!singleRecordValid(singleWork.entry.type, r)) return;
    loadSingleRecord(r);
    if (isSweepMode(r.mode)) {
        runSweepScreen(r.mode, true);
        return;
    }
    switch (r.mode) {
    case mode_group_delay: runGroupDelay(true); return;
    case mode_receive_ten: runTenFrequencyReceiver(true); return;
    case mode_noise: runNoiseLevelScreen(true); return;
    case mode_impulse_noise: runImpulseNoiseScreen(true); return;
    case mode_micro_interruptions:
        // This measurement stores its own structure instead of readings. The copy starts at byte
        // 75, an odd offset, so the bytes are moved with memcpy. Counting from the start of the
        // record lets the structure run on past the data into the unused tail.
        std::memcpy(&microRecord, reinterpret_cast<const std::uint8_t*>(&r) + offsetof(SingleTestRecord, data),
                    sizeof microRecord);
        runMicroInterruptions(true);
        return;
    case mode_spectrum: case mode_noise_spectrum: runSpectrumScreen(r.mode, true); return;
    default: break;
    }
    // The remaining modes are looked up as single-frequency screens; a mode without one ends on
    // the placeholder.
    const SingleFrequencyScreen* screen = singleFrequencyScreenOf(r.mode);
    if (screen != nullptr) runMeasurementCycle(*screen, true);
    else placeholderScreen(txt_rs_single_tests_list);
}

void deleteSingleResult(int slot) { deleteResult(store_single, slot); }
