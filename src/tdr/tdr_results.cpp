#include "tdr/tdr_results.h"

#include "data/text_ids.h"
#include "tdr/tdr_record.h"
#include "tdr/tdr_screen.h"

ResultEntry tdrDirectory[max_tdr_slots];
TdrWork tdrWork;
std::uint8_t tdrMemorySlot = 0;

namespace {

constexpr std::uint8_t first_type = tdr_kind_trace;  // TDR, TDRLT, TDRXTALK
constexpr std::uint8_t last_type = tdr_kind_xtalk;
constexpr std::uint32_t first_name = txt_rs_type_names_first + 19;

// The traces follow the automatic tests: from bank 5 when they have fifteen slots, else 4.
std::uint8_t first_bank() { return hardwareConfig.TdrResultSlots == 15 ? 5 : 4; }

// A recalled trace opens on the reflectometer screen and becomes the memory trace of the
// comparison modes.
void recall_trace(int slot) {
    tdrMemorySlot = static_cast<std::uint8_t>(slot);
    tdr_open(0);
}

}  // namespace

const StoreKind tdrStore{
    .directory = tdrDirectory,
    .entry_size = sizeof(ResultEntry),
    .max_slots = max_tdr_slots,
    .configured_slots = &HardwareConfig::TdrResultSlots,
    .first_bank = first_bank,
    .slots_per_bank = 15,
    .piece_count = 1,
    .pieces = {{0, tdr_result_size}},
    .work_entry = &tdrWork.entry,
    .work_pieces = {tdrWork.payload},
    .type_valid = [](std::uint8_t type) { return type >= first_type && type <= last_type; },
    .style = ListStyle::results,
    .fields = result_entry_fields,
    .title = [] { return txt_rs_tdr_results; },
    .type_name = [](std::uint8_t type) {
        return type >= first_type && type <= last_type ? first_name + (type - first_type) : 0u;
    },
    .save = nullptr,
    .recall = recall_trace,
};

void deleteTdrResult(int slot) { deleteResult(store_tdr, slot); }
