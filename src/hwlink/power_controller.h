// The power controller: charges the battery from the mains adapter, discharges it, and
// removes the instrument's power. It runs on while the instrument is off, so its process
// outlives a power cycle.
#pragma once

#include <cstdint>

#include "hwlink/status.h"

// One-byte commands.
enum : std::uint8_t {
    power_switch_off = 67,
    power_fast_charge = 70,
    power_discharge = 74,
    power_discharge_disconnect = 75,
    power_normal = 76,
};

enum class PowerProcess : std::uint8_t { Normal, FastCharge, Discharge, DischargeDisconnect };

struct PowerController {
    PowerProcess process;
    bool off;                 // after a switch-off, deaf until the next power-on
    bool dischargeFinished;   // the end of a discharge, as the controller reports it
};
extern PowerController powerController;

// What the simulated controller measures; tests set it to reach every branch.
extern BatteryReadings batterySimulation;
BatteryReadings batterySimulationDefaults();

void power_command(std::uint8_t command);
// True once a discharge started by 74 or 75 has ended.
bool power_discharge_finished();
// The instrument is powered on again: the controller listens, and the charge it ran while the
// instrument was off has ended.
void power_controller_power_on();
