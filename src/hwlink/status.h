// The status hardware: the lamps behind their output port, the measuring supplies, the buzzer
// and the simulated battery controller. Nothing here draws: the battery gauge and the busy
// indicator belong to the status bar of core.
#pragma once

#include <cstdint>

// Output ports.
inline constexpr std::uint16_t port_lamps = 0xFFC8;
inline constexpr std::uint16_t port_supply = 0xFFD8;

// Lamp port bits.
inline constexpr std::uint8_t lamp_meas = 0x04;
inline constexpr std::uint8_t lamp_remote_bit = 0x08;

// Supply port bits.
inline constexpr std::uint8_t supply_transmitter = 0x01;
inline constexpr std::uint8_t supply_receiver = 0x02;
inline constexpr std::uint8_t supply_bridge = 0x04;
inline constexpr std::uint8_t supply_negative_off = 0x08;  // the -10 V supply is on while clear

extern std::uint8_t lamp_port_image;  // last byte written to the lamp port
extern std::uint8_t supply_byte;      // last byte written to the supply port

void port_write(std::uint16_t port, std::uint8_t value);
void meas_lamp(bool on);
void remote_lamp(bool on);
// 1 transmitter, 2 receiver (negative supply off), 3 both, 0 everything off.
void power_set(int mode);
// One short tone of the buzzer.
void buzzer_short();

// Status bits of the battery controller.
enum : std::uint8_t {
    battery_undefined = 0x01,
    battery_connected = 0x02,
    battery_mains = 0x04,
    battery_bad_offset = 0x08,
    battery_bad_current = 0x10,
    battery_standard_charge = 0x20,
    battery_fast_charge = 0x40,
    battery_regenerate = 0x80,
};

// Readings of the battery controller, as its last calls left them.
struct BatteryReadings {
    std::uint8_t status;  // battery_* bits
    std::uint32_t capacity;
    std::uint32_t charge;
    std::uint8_t raw_mains;
    std::uint8_t raw_battery;
    std::uint8_t raw_offset;
    std::uint8_t raw_current;
    std::uint8_t raw_temperature;
    std::uint8_t raw_extra;
    std::uint8_t version[5];
    char version_letter;
};
extern BatteryReadings battery_readings;

// The simulated battery controller: each call only stores its readings.
void battery_read_status();
void battery_read_charge();  // never above the capacity
void battery_read_capacity();
void battery_read_raw();
void battery_read_version();  // also derives the version letter
char battery_version_letter(const std::uint8_t version[5]);
