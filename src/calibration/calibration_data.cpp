#include "calibration/calibration_data.h"

#include "calibration/bridge_constants.h"
#include "calibration/calibration_table.h"
#include "data/text_ids.h"
#include "dmmbridge/bridge_settings.h"
#include "platform/text.h"

namespace {

constexpr std::uint8_t warning_row = 160;

// On the self-test screen, below its progress marks; the marks go on where they stood.
void warn_not_calibrated() {
    const std::uint32_t x = text_x;
    const std::uint8_t y = text_y;
    print_text_centred_at(160, warning_row, txt_xdsl_not_calibrated_warning);
    text_x = x;
    text_y = y;
}

}  // namespace

void checkCalibrationData() {
    checkBridgeSettings();
    checkBridgeCalibrationData();
    static CalibrationTable table;
    loadCalibrationTable(table);
    if (!isCalibrated(table)) warn_not_calibrated();
}
