#include "dmmbridge/meter_results.h"

#include "core/menu_actions.h"
#include "data/text_ids.h"
#include "dmmbridge/bridge_screens.h"
#include "dmmbridge/dmm_screens.h"

ResultEntry meterDirectory[meter_slots];
MeterWork meterWork;

namespace {

constexpr std::uint8_t first_type = 40;  // 40..59 bridge, 60..77 multimeter
constexpr std::uint8_t last_type = 77;

// The MODE column, from txt_rs_type_names_first: the multimeter's measurements share the
// bridge's names where they measure the same, its calibrations share one name per kind.
constexpr std::uint8_t name_index[last_type - first_type + 1] = {
    22, 23, 24, 25, 26, 27,                                          // 40..45 VOLT .. TEMP
    28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,          // 46..59 MURRAY .. YCALCDC
    42, 23, 24, 43,                                                  // 60..63 VOLTAGE, INSRES, LOOPRES, CURRENT
    44, 44, 44, 44, 44, 44,                                          // 64..69 CAL.VOLT
    45, 46, 47,                                                      // 70..72 CAL.CUR, CAL.LRES, CAL.INSR
    26, 48, 49,                                                      // 73..75 CAP, CAL.100nF, CAL.500nF
    50, 51,                                                          // 76, 77 RES2W&G, CAPUNBAL
};

std::uint32_t type_name(std::uint8_t type) {
    if (type < first_type || type > last_type) return 0;
    return txt_rs_type_names_first + name_index[type - first_type];
}

// A recalled result opens the screen of its type; a type whose screen is not built yet shows
// the placeholder.
void recall_result(int) {
    const MeterScreen* screen = meterScreenOfType(meterWork.entry.type);
    if (screen == nullptr) screen = dmmScreenOfType(meterWork.entry.type);
    if (screen != nullptr) recallMeterScreen(*screen);
    else placeholderScreen(meterListTitle());
}

}  // namespace

std::uint32_t meterListTitle() {
    return hardwareConfig.OptionCard == option_multimeter ? txt_rs_dmm_results : txt_rs_bridge_results;
}

const StoreKind meterStore{
    .directory = meterDirectory,
    .entry_size = sizeof(ResultEntry),
    .max_slots = meter_slots,
    .configured_slots = nullptr,
    .first_bank = [] { return std::uint8_t{0}; },
    .slots_per_bank = meter_slots,
    .piece_count = 1,
    .pieces = {{0, meter_result_size}},
    .work_entry = &meterWork.entry,
    .work_pieces = {meterWork.payload},
    .type_valid = [](std::uint8_t type) { return type >= first_type && type <= last_type; },
    .style = ListStyle::results,
    .fields = result_entry_fields,
    .title = meterListTitle,
    .type_name = type_name,
    .save = nullptr,
    .recall = recall_result,
};

void deleteMeterResult(int slot) { deleteResult(store_meter, slot); }
