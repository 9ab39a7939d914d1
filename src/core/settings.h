// The user's settings, kept in non-volatile memory and validated at every power-on.
#pragma once

#include <cstdint>

// The access codes a new instrument carries; the settings hold the codes in use.
inline constexpr std::uint32_t default_calibration_code = 271828;
inline constexpr std::uint32_t default_service_code = 314159;

// The names every stored result carries, NUL included.
inline constexpr int operator_name_size = 21;
inline constexpr int object_name_size = 17;

inline constexpr std::uint16_t power_off_never = 32700;
inline constexpr std::uint16_t power_off_times[] = {10, 30, 60, 120, power_off_never};

struct Settings {
    char operator_name[operator_name_size];
    char object_name[object_name_size];
    std::uint8_t language;        // 0 English, 1 Russian
    std::uint8_t key_sound;       // 0 off, 1 on
    std::uint16_t power_off_time;  // minutes, or power_off_never
    std::int32_t program_number;   // automatic-test program selection
    std::int32_t program_subnumber;
    std::uint32_t calibration_code;  // opens YEARLY CALIBRATION
    std::uint32_t service_code;      // the service-flag code of the service entry
};

extern Settings settings;

// Replaces invalid values by their defaults, without a message (the names: validateStoredNames).
void validateSettings();
// Empties a damaged operator's or object name.
void validateStoredNames();
// The automatic-test program selection: number 0..6, sub-number 0..4 (4 only with program 0).
void validateProgramSelection();
