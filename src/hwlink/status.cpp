/*
 * Keeps byte images of the lamp and supply ports and plays the battery controller from simulated
 * readings. Lamp and supply calls change single bits of an image and send the whole byte through
 * port_write, so the other bits survive. Commands only change powerController, which the status
 * reading consults; the battery_read calls copy batterySimulation into battery_readings. Read the
 * capacity before the charge, which is limited by the capacity stored last.
 */
#include "hwlink/status.h"

#include "frontpanel/front_panel.h"
#include "hwlink/power_controller.h"

std::uint8_t lamp_port_image = 0;
std::uint8_t supply_byte = 0;

namespace {

// What the demonstration's controller reports: a connected battery on mains, 96 % charged.
constexpr BatteryReadings simulated{6, 100, 96, 224, 178, 167, 144, 198, 6, {20, 6, 27, 7, 0}, 'Z'};
// A reference, not a copy, so the next battery_read call sees what a test put into
// batterySimulation.
const BatteryReadings& sim = batterySimulation;

void write_lamps() { port_write(port_lamps, lamp_port_image); }

}  // namespace

// The readings are there from the start, as the demonstration's controller would report them.
BatteryReadings battery_readings = simulated;

void port_write(std::uint16_t port, std::uint8_t value) {
    if (port == port_supply) {
        supply_byte = value;
        return;  // the panel has no supply switches to show
    }
    if (port != port_lamps) return;
    lamp_port_image = value;
    panel_led(0, (value & lamp_meas) != 0);
    panel_led(1, (value & lamp_remote_bit) != 0);
}

void meas_lamp(bool on) {
    lamp_port_image = on ? (lamp_port_image | lamp_meas) : (lamp_port_image & ~lamp_meas);
    write_lamps();
}

void remote_lamp(bool on) {
    lamp_port_image = on ? (lamp_port_image | lamp_remote_bit) : (lamp_port_image & ~lamp_remote_bit);
    write_lamps();
}

// Modes 1 and 2 add to what is already on: from 0x08, mode 1 gives 0x01 and a following mode 2
// gives 0x0B, with the transmitter still on. An unknown mode writes the byte back unchanged.
void power_set(int mode) {
    std::uint8_t s = supply_byte;
    switch (mode) {
    case 1: s = (s | supply_transmitter) & ~supply_negative_off; break;
    case 2: s = s | supply_receiver | supply_negative_off; break;
    case 3: s = (s | supply_transmitter | supply_receiver) & ~supply_negative_off; break;
    case 0: s = (s & ~(supply_transmitter | supply_receiver | supply_bridge)) | supply_negative_off; break;
    default: break;
    }
    port_write(port_supply, s);
}

// The demonstration's panel has no buzzer.
void buzzer_short() {}

BatteryReadings batterySimulationDefaults() { return simulated; }
BatteryReadings batterySimulation = simulated;
PowerController powerController{};

void power_command(std::uint8_t command) {
    PowerController& c = powerController;
    // While off, even a second switch-off is dropped; the process chosen earlier stays set.
    if (c.off) return;
    switch (command) {
    case power_switch_off:
        c.off = true;
        panel_power_down();
        break;
    case power_fast_charge: c.process = PowerProcess::FastCharge; break;
    case power_discharge: c.process = PowerProcess::Discharge; break;
    case power_discharge_disconnect: c.process = PowerProcess::DischargeDisconnect; break;
    case power_normal: c.process = PowerProcess::Normal; break;
    default: break;
    }
}

// The flag counts only during a discharge process: after a change to normal or fast charge the
// answer is false even if it is still set.
bool power_discharge_finished() {
    const PowerProcess p = powerController.process;
    return (p == PowerProcess::Discharge || p == PowerProcess::DischargeDisconnect) && powerController.dischargeFinished;
}

// The demonstration's battery is full again by the next power-on.
void power_controller_power_on() {
    powerController.off = false;
    // A discharge process is kept, so its end can still be asked for after the power cycle.
    if (powerController.process == PowerProcess::FastCharge) powerController.process = PowerProcess::Normal;
}

// A fast charge under way shows in the status.
void battery_read_status() {
    battery_readings.status = sim.status;
    // The line above replaced the whole byte, so this bit vanishes once the process changes: 0x06
    // reads 0x46 only during a fast charge.
    if (powerController.process == PowerProcess::FastCharge) battery_readings.status |= battery_fast_charge;
}

void battery_read_charge() {
    battery_readings.charge = sim.charge;
    // The limit is the stored capacity, not the simulated one: a charge of 120 against a stored
    // 100 reads 100.
    if (battery_readings.charge > battery_readings.capacity) battery_readings.charge = battery_readings.capacity;
}

void battery_read_capacity() { battery_readings.capacity = sim.capacity; }

void battery_read_raw() {
    BatteryReadings& b = battery_readings;
    b.raw_mains = sim.raw_mains;
    b.raw_battery = sim.raw_battery;
    b.raw_offset = sim.raw_offset;
    b.raw_current = sim.raw_current;
    b.raw_temperature = sim.raw_temperature;
    b.raw_extra = sim.raw_extra;
}

// The first match wins, so 99 in the first byte decides before the second is compared with 1 or 2.
// The built-in 20, 6, 27, 7, 0 matches nothing and gives Z.
char battery_version_letter(const std::uint8_t version[5]) {
    if (version[0] == 99) return version[1] == 10 ? 'A' : 'B';
    if (version[1] == 1) return version[2] == 4 ? 'C' : 'D';
    if (version[1] == 2) return 'F';
    return 'Z';
}

void battery_read_version() {
    for (int i = 0; i < 5; ++i) battery_readings.version[i] = sim.version[i];
    battery_readings.version_letter = battery_version_letter(battery_readings.version);
}
