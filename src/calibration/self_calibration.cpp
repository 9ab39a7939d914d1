#include "calibration/self_calibration.h"

#include "calibration/calibration_link.h"
#include "calibration/calibration_table.h"
#include "core/hardware_config.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr std::int32_t loop_level = -599;  // -5.99 dBm
constexpr std::int32_t loop_frequency = 1000;  // 100 kHz
constexpr std::int32_t circuit_internal_loop = 12;
constexpr std::int32_t largest_correction = 50;

CalibrationTable table;

// The transmitter into the receiver inside the instrument, measured at 100 kHz.
std::int32_t measure_loop() {
    dsp_cmd.circuit = circuit_internal_loop;
    dsp_cmd.impedance = 2;
    dsp_cmd.termination = 1;
    calibrationCommand(dsp_cmd_setup);
    dsp_cmd.gain = 256;
    dsp_cmd.txlevel = loop_level;
    dsp_cmd.txfreq = loop_frequency;
    dsp_cmd.rxfreq = loop_frequency;
    dsp_cmd.resolution = 0;
    calibrationCommand(calibrationBands[band_high].frequencyCommand);
    const std::int32_t reading = calibrationMeasure(calibrationBands[band_high].measuringCommand, 9);
    dsp_cmd.gain = 0;
    power_set(0);
    return reading;
}

}  // namespace

std::int32_t selfCalibrationCorrection(const CalibrationTable& t, std::int32_t reading) {
    std::int32_t c = reading - t.w[cw_loop_reference] + t.w[cw_tx_high + 10] + t.w[cw_rx_high + 10];
    if (t.w[cw_tx_gain_valid] == cal_mark) c += txGainWord(t, 2, (hardwareConfig.MaxTransmitLevel - loop_level) / 100);
    else if (t.w[cw_old_tx_gain_valid] == cal_mark) c += t.w[cw_old_tx_gain];
    return c;
}

std::uint8_t xdslSelfCalibration() {
    const Screen screen{ScreenClear::WithTabs, txt_xdsl_self_cal, 30, nullptr, 0, nullptr, nullptr};
    screenFrame(screen);
    power_set(3);
    delay_or_key(200);
    loadCalibrationTable(table);
    sendSelfCorrection(0);
    const std::int32_t reading = measure_loop();
    // No calibration stored: nothing to compare with.
    if (table.w[cw_completeness] < 0) return 0;
    const std::int32_t correction = selfCalibrationCorrection(table, reading);
    // A table that is not valid for this instrument gives no correction either.
    const bool good = isCalibrated(table) && correction >= -largest_correction && correction <= largest_correction;
    if (good) {
        sendSelfCorrection(correction);
        print_text_centred_at(160, 100, txt_self_cal_successful);
    } else {
        print_text_centred_at(160, 100, txt_self_cal_failed);
        print_text_centred_at(160, 120, txt_yearly_cal_recommended);
    }
    screenKeyLoop(screen);
    return 0;
}
