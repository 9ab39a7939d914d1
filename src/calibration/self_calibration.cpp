/*
 * Reads the transmitter through the internal loop and turns the reading into a level correction
 * for the signal processor. The screen sends a correction of 0, takes the reading and hands it
 * with the freshly loaded table to selfCalibrationCorrection; a result within 0.50 dB either way
 * is sent, otherwise the 0 stays in force. The table is kept at file scope and loaded again at
 * each run.
 */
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

constexpr std::int32_t largest_correction = 50;

CalibrationTable table;

// The internal loop read, the receiver's gain word and the line interface off again.
std::int32_t measure_loop() {
    // Gain and power go down right after the reading, so each way out of the screen finds them
    // off.
    const std::int32_t reading = internalLoopLevel(256);
    dsp_cmd.gain = 0;
    power_set(0);
    return reading;
}

}  // namespace

std::int32_t selfCalibrationCorrection(const CalibrationTable& t, std::int32_t reading) {
    std::int32_t c = reading - t.w[cw_loop_reference] + t.w[cw_tx_high + 10] + t.w[cw_rx_high + 10];
    // The gain step is the loop level's distance below the highest level in whole dB: (1500 - 500)
    // / 100 would be step 10.
    if (t.w[cw_tx_gain_valid] == cal_mark) c += txGainWord(t, 2, (hardwareConfig.MaxTransmitLevel - internal_loop_level) / 100);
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
