// The stored form of one bridge or multimeter result: the readings, the cable and settings
// they were computed with, and how the screen showed them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cables/cable_data.h"

// The result types of the bridge and multimeter screens.
enum : std::uint8_t {
    type_voltage = 40,
    type_bridge_insulation = 41,
    type_bridge_loop = 42,
    type_difference = 43,
    type_bridge_capacitance = 44,
    type_temperature = 45,
    type_murray = 46,
    type_kupfmuller = 48,
    type_break = 49,
    type_break_leakage = 50,
    type_dmm_voltage = 60,
    type_dmm_insulation = 61,
    type_dmm_loop = 62,
    type_dmm_current = 63,
    type_dmm_capacitance = 73,
    type_two_wire_ground = 76,
    type_unbalance = 77,
};

// How a result was shown: the readings only, a resistance difference with ratio and
// unbalance, with a LENGTH entered, with a nominal capacitance entered.
enum : char { state_measured = 'd', state_difference = 'e', state_length = 'f', state_capacitance = 'g' };

// Flags of an insulation result.
enum : std::uint8_t {
    flag_filter_on = 0x01,
    flag_rbe_skipped = 0x02,
    flag_rae_skipped = 0x04,
    flag_rins_skipped = 0x08,
};

#pragma pack(push, 1)
struct BridgeResultRecord {
    std::uint8_t reserved[4];  // not set by a save
    char softwareVersion[8];
    std::uint16_t identityNumber;
    char serialNumber[16];
    std::uint8_t type;
    char state;  // or the multimeter loop resistance's calculation mode
    float values[9];
    float cableTemperature;
    CurrentCable cable;
    std::uint8_t insulationCap;
    std::uint8_t flags;
    float cableLength;
    float nominalCapacitance;
    std::uint8_t calibrationState;
    std::uint8_t calibrationKind;
    std::uint8_t temperatureTaken;  // the cable temperature was set from the measurement
    std::uint8_t voltageRanges[6];
    std::uint8_t measuringTime[4];  // four 4-bit digits, lowest first
    std::uint8_t zero;
    std::uint8_t labelSet;  // 1: Rins, RAE, RBE
    std::uint8_t zeros[20];
};
#pragma pack(pop)
static_assert(sizeof(BridgeResultRecord) == 275);
static_assert(offsetof(BridgeResultRecord, type) == 30);
static_assert(offsetof(BridgeResultRecord, values) == 32);
static_assert(offsetof(BridgeResultRecord, cableTemperature) == 68);
static_assert(offsetof(BridgeResultRecord, cable) == 72);
static_assert(offsetof(BridgeResultRecord, insulationCap) == 230);
static_assert(offsetof(BridgeResultRecord, cableLength) == 232);
static_assert(offsetof(BridgeResultRecord, nominalCapacitance) == 236);
static_assert(offsetof(BridgeResultRecord, temperatureTaken) == 242);
static_assert(offsetof(BridgeResultRecord, measuringTime) == 249);
static_assert(offsetof(BridgeResultRecord, labelSet) == 254);

// The record in the meter store's work buffer.
BridgeResultRecord& meterWorkRecord();

// Fills the work record from the readings and the settings and runs the save dialog.
// The calibration state and process kind every record keeps, from the calibration (registered
// by the shell); without it a record keeps 10 (no code) and 1 (yearly).
extern void (*recordCalibrationFields)(std::uint8_t& state, std::uint8_t& kind);

// The six multimeter voltage-range flags a calibration record keeps: set by the calibration
// just before its save, taken and cleared by the next save; zero in every other record.
extern std::uint8_t pendingVoltageRanges[6];

std::uint8_t saveMeterResult(std::uint8_t type, char state, std::uint8_t flags, std::uint8_t temperature_taken);
