/*
 * Sends calibration commands to the signal processor through the shared dsp_cmd block and reads
 * levels back from dsp_res. Fields keep their values between commands, so each step sets what it
 * needs before sending.
 */
#include "calibration/calibration_link.h"

#include "calibration/calibration_table.h"
#include "frontpanel/front_panel.h"
#include "hwlink/dsp_link.h"

namespace {

std::int32_t measure_once(std::int32_t command, std::int32_t average) {
    dsp_cmd.average = average;
    dsp_cmd.cmd = command;
    dsp_send(true);
    while (!dsp_result()) key_wait_ready();
    return dsp_res.rxlevel[0];
}

}  // namespace

std::int32_t calibrationMeasure(std::int32_t command, std::int32_t average) {
    // This first reading is discarded; only the averaged one counts.
    measure_once(command, 1);
    return measure_once(command, average);
}

void sendSelfCorrection(std::int32_t correction) {
    dsp_cmd.txlevel = correction;
    dsp_send_command(dsp_cmd_self_correction);
}

std::int32_t internalLoopLevel(std::int32_t gain) {
    dsp_cmd.circuit = circuit_internal_loop;
    dsp_cmd.impedance = 2;
    dsp_cmd.termination = 1;
    // The loop is set up before the level and frequency are sent.
    dsp_send_command(dsp_cmd_setup);
    dsp_cmd.gain = gain;
    // sendSelfCorrection uses the same field, so the level is set afresh.
    dsp_cmd.txlevel = internal_loop_level;
    dsp_cmd.txfreq = 1000;
    dsp_cmd.rxfreq = 1000;
    dsp_cmd.resolution = 0;
    dsp_send_command(calibrationBands[band_high].frequencyCommand);
    return calibrationMeasure(calibrationBands[band_high].measuringCommand, 9);
}
