#include "calibration/calibration_status.h"

#include "core/hardware_config.h"
#include "data/text_ids.h"

// The demonstration's calibration table carries no date and no validity words yet.
CalibrationStatusData calibrationStatusData{};

std::uint32_t xdslCalibrationDate() { return calibrationStatusData.xdslDate; }

std::uint32_t xdslCalibrationStatusText() {
    return calibrationStatusData.xdslCalibrated ? txt_calibrated : txt_not_calibrated;
}

// The bridge keeps no date with its constants: the build's date stands for it.
const char* bridgeCalibrationDateText() { return software_build_date; }

std::uint32_t multimeterCalibrationDate() { return calibrationStatusData.multimeterDate; }
