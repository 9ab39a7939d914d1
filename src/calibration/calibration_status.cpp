#include "calibration/calibration_status.h"

#include "calibration/calibration_table.h"
#include "core/hardware_config.h"
#include "hwlink/dmm_card_memory.h"

namespace {

CalibrationTable table;
char status_text[64];

}  // namespace

std::uint32_t xdslCalibrationDate() {
    loadCalibrationTable(table);
    return static_cast<std::uint32_t>(table.w[cw_date]);
}

const char* xdslCalibrationStatusText() {
    loadCalibrationTable(table);
    calibrationStatusText(table, status_text, sizeof status_text);
    return status_text;
}

// The bridge keeps no date with its constants: the build's date stands for it.
const char* bridgeCalibrationDateText() { return software_build_date; }

std::uint32_t multimeterCalibrationDate() {
    DmmCardMemory m;
    if (!dmm_card_read(m) || !dmmCalibrated(m)) return 0;
    return dmmDate(m);
}
