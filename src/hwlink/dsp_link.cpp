// The link operations every measurement screen uses. They wait for the processor without a
// limit: the processor takes a command at once.
#include "hwlink/dsp_link.h"

#include <cstring>

#include "frontpanel/front_panel.h"
#include "hwlink/status.h"

DspCommandBlock dsp_cmd{};
DspResultBlock dsp_res{};

namespace {

// Nothing to do but wait: the wait pumps as a key loop does, so the window stays alive and a
// virtual clock jumps to its next event instead of stepping through polls.
void wait_command_taken() {
    while (dsp_read(dsp_reg_command) != 0) key_wait_ready();
}

}  // namespace

void dsp_send(bool lamp) {
    wait_command_taken();
    std::int32_t words[dsp_command_words];
    std::memcpy(words, &dsp_cmd, sizeof words);
    // The command word goes last: writing it starts the command.
    for (int k = 1; k < dsp_command_words; ++k) dsp_write(dsp_reg_command + static_cast<std::uint32_t>(k), words[k]);
    dsp_write(dsp_reg_command, words[0]);
    if (lamp) meas_lamp(true);
}

void dsp_send_command(std::int32_t command, bool lamp) {
    dsp_cmd.cmd = command;
    dsp_send(lamp);
}

void dsp_stop() {
    wait_command_taken();
    dsp_write(dsp_reg_command, dsp_cmd_stop);
    meas_lamp(false);
    wait_command_taken();
    dsp_write(dsp_reg_result, 0);
}

bool dsp_result() {
    if (dsp_read(dsp_reg_result) == 0) return false;
    std::int32_t words[dsp_result_words];
    for (int k = 0; k < dsp_result_words; ++k) words[k] = dsp_read(dsp_reg_result + static_cast<std::uint32_t>(k));
    std::memcpy(&dsp_res, words, sizeof words);
    dsp_write(dsp_reg_result, 0);
    meas_lamp(false);
    wait_command_taken();
    return true;
}
