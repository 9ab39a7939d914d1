#include "calibration/calibration_mode.h"

#include <cstdint>

#include "calibration/calibration_status.h"
#include "hwlink/dsp_link.h"

namespace {

constexpr std::int32_t dsp_calibration_mode = 0x0B25;

bool calibration_mode = false;

}  // namespace

void calibration_cold_start() {
    calibration_mode = false;
    calibrationStatusData = CalibrationStatusData{};
}

void toggleCalibrationMode() {
    calibration_mode = !calibration_mode;
    dsp_cmd.circuit = calibration_mode ? 1 : 0;
    dsp_cmd.cmd = dsp_calibration_mode;
    dsp_send(false);
}
