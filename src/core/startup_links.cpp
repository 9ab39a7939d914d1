// The core's hardware calls, routed to the status indicators and the signal-processor link.
#include "core/startup_seams.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/keypad.h"

namespace {

constexpr std::int32_t dsp_configure = 0x0B0B;
constexpr std::int32_t dsp_send_parameters = 0x0B01;
constexpr std::int32_t dsp_set_filter = 0x120A;
constexpr std::int32_t dsp_generator_setup = 0x220D;
constexpr std::int32_t dsp_generator_start = 0x0B03;
constexpr std::int32_t dsp_calibration_mode = 0x0B25;
constexpr std::int32_t impedance_600_ohm = 4;
constexpr std::int32_t ringing_frequency = 4;
constexpr std::int32_t receiver_filter = 260;  // restored after a ringing burst

bool calibration_mode = false;

// Only the command code is set here, so a caller must fill its fields of dsp_cmd first; fields it
// leaves alone go out as they stand.
void send(std::int32_t command) {
    dsp_cmd.cmd = command;
    dsp_send(false);
}

}  // namespace

void buzzerShort() {}

void lampPortWrite(std::uint8_t value) { port_write(port_lamps, value); }

void busyIndicatorAt(int x, int y) {
    busy_x = static_cast<std::uint32_t>(x);
    busy_y = static_cast<std::uint8_t>(y);
}

void configureSignalProcessor(int circuit, int txlevel, int impedance) {
    dsp_cmd.circuit = circuit;
    dsp_cmd.txlevel = txlevel;
    dsp_cmd.impedance = impedance;
    send(dsp_configure);
}

// Runs each of the four reads once; the three getters below repeat their own read on every call
// instead of returning what was found here.
void batterySimulationStart() {
    battery_read_status();
    battery_read_capacity();
    battery_read_charge();
    battery_read_version();
}

std::uint8_t batteryStatus() {
    battery_read_status();
    return battery_readings.status;
}

std::uint32_t batteryCharge() {
    battery_read_charge();
    return battery_readings.charge;
}

std::uint32_t batteryCapacity() {
    battery_read_capacity();
    return battery_readings.capacity;
}

void remoteRequest(int, int) {}

void receiverConnect(int circuit, int filter) {
    dsp_cmd.circuit = circuit;
    dsp_cmd.impedance = impedance_600_ohm;
    send(dsp_send_parameters);
    dsp_cmd.filter = filter;
    send(dsp_set_filter);
}

// Setup goes before start, and the receiver filter is set again only after the wait. That filter
// is the fixed 260, whatever receiverConnect chose earlier.
void ringingBurst() {
    dsp_cmd.txfreq = ringing_frequency;
    dsp_cmd.txlevel = 0;
    send(dsp_generator_setup);
    send(dsp_generator_start);
    delay_or_key(1000);
    dsp_cmd.filter = receiver_filter;
    send(dsp_set_filter);
}

void microphoneSpeaker(bool) {}
void signalProcessorStop() { dsp_stop(); }
void suppliesOff() { power_set(0); }

// Clears the local flag and sends nothing, so the next toggle switches the mode on.
void hardwareLinksColdStart() { calibration_mode = false; }

// The circuit field carries the new state: from false the flag becomes true and 1 is sent, the
// next call sends 0.
void toggleCalibrationMode() {
    calibration_mode = !calibration_mode;
    dsp_cmd.circuit = calibration_mode ? 1 : 0;
    send(dsp_calibration_mode);
}
