/*
 * Holds the service flags and passes one of them, the calibration mode, on to the signal
 * processor.
 */
#include "core/service_flags.h"

#include "hwlink/dsp_link.h"

bool ServiceFlag = false;
bool RawDisplayService = false;
bool CalibrationModeFlag = false;
bool ResultDumpFlag = false;
bool SlaveDebugFlag = false;
std::uint8_t EselModeByte = 0;

namespace {

constexpr std::int32_t dsp_calibration_mode = 0x0B25;

}  // namespace

void toggleCalibrationMode() {
    // The flag flips first, so the command carries the new state: 1 on entering the mode, 0 on
    // leaving it.
    CalibrationModeFlag = !CalibrationModeFlag;
    dsp_cmd.circuit = CalibrationModeFlag ? 1 : 0;
    dsp_cmd.cmd = dsp_calibration_mode;
    dsp_send(false);
}

void serviceFlagsColdStart() {
    ServiceFlag = false;
    RawDisplayService = false;
    CalibrationModeFlag = false;
    ResultDumpFlag = false;
    SlaveDebugFlag = false;
    EselModeByte = 0;
}
