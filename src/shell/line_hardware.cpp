/*
 * Drives the line through the signal processor by filling fields of the shared dsp_cmd and then
 * sending the command that goes with them, so each field must be written before its send.
 */
#include "shell/line_hardware.h"

#include <cstdint>

#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/keypad.h"

namespace {

constexpr std::int32_t dsp_send_parameters = 0x0B01;
constexpr std::int32_t dsp_set_filter = 0x120A;
constexpr std::int32_t dsp_generator_setup = 0x220D;
constexpr std::int32_t dsp_generator_start = 0x0B03;
constexpr std::int32_t impedance_600_ohm = 4;
constexpr std::int32_t ringing_frequency = 4;
constexpr std::int32_t receiver_filter = 260;  // restored after a ringing burst

}  // namespace

void receiverConnect(int circuit, int filter) {
    dsp_cmd.circuit = circuit;
    dsp_cmd.impedance = impedance_600_ohm;
    dsp_send_command(dsp_send_parameters);
    dsp_cmd.filter = filter;
    dsp_send_command(dsp_set_filter);
}

void ringingBurst() {
    dsp_cmd.txfreq = ringing_frequency;
    dsp_cmd.txlevel = 0;
    dsp_send_command(dsp_generator_setup);
    dsp_send_command(dsp_generator_start);
    delay_or_key(1000);
    // The burst ends on this filter whatever receiverConnect had set, so a caller that needs
    // another one must connect again.
    dsp_cmd.filter = receiver_filter;
    dsp_send_command(dsp_set_filter);
}

void microphoneSpeaker(bool) {}
void signalProcessorStop() { dsp_stop(); }
void suppliesOff() { power_set(0); }
