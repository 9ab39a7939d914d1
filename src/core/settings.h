// The user's settings, kept in non-volatile memory and validated at every power-on.
#pragma once

#include <cstdint>

// The functions of the service code entry, each started by a code of its own.
enum ServiceFunction : std::uint8_t {
    service_esel_mode_1,
    service_esel_mode_2,
    service_test_menu,
    service_keypad_display_menu,
    service_text_menu,
    service_software_info,
    service_reload_calibration,
    service_reload_calibration_too,  // a second code for the same
    service_battery_discharge,
    service_raw_display,
    service_factory_reset,
    service_default_programs,
    service_flag,
    service_function_count,
};

// The access codes a new instrument carries; the settings hold the codes in use. Codes are
// typed into 6-digit fields.
inline constexpr std::uint32_t default_calibration_code = 271828;
inline constexpr std::uint32_t default_service_code = 314159;  // the service flag's
inline constexpr std::uint32_t default_identification_code = 161803;
inline constexpr std::uint32_t default_service_codes[service_function_count] = {
    4101, 4102, 7310, 7320, 7330, 5550, 6601, 6602, 9075, 7777, 908070, 1010, default_service_code};

// The codes of the calibrations: the xDSL adjustment codes of the two levels, the numbers typed
// on the xDSL yearly calibration's menu that unlock its hidden functions, and the bridge and
// multimeter re-adjustment code.
enum CalibrationCode : std::uint8_t {
    cal_code_factory,         // 6 digits: adjust mode at the Factory level
    cal_code_user,            // 6 digits: adjust mode at the User level
    cal_hidden_automatic,     // up to 8 digits: the automatic items
    cal_hidden_reference,     // the reference mode (Factory level)
    cal_hidden_reuse,         // Reuse (Factory level)
    cal_hidden_erase,         // the erase dialog (Factory level)
    cal_code_readjustment,    // 5 digits
    calibration_code_count,
};
inline constexpr std::uint32_t default_calibration_codes[calibration_code_count] = {
    582013, 604117, 1357, 2468, 8642, 97531, 24680};
// The largest value of each code's field.
inline constexpr std::uint32_t calibration_code_limits[calibration_code_count] = {
    999999, 999999, 99999999, 99999999, 99999999, 99999999, 99999};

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
    std::uint32_t service_codes[service_function_count];  // by ServiceFunction
    std::uint32_t identification_code;                     // opens the identity for editing
    std::uint32_t calibration_codes[calibration_code_count];  // by CalibrationCode
};

extern Settings settings;

// Replaces invalid values by their defaults, without a message (the names: validateStoredNames).
// The service and identification codes must each fit the field, not be 0, and differ from one
// another; else all of them take their defaults. The calibration codes likewise, as a group.
void validateSettings();
// Whether a typed number is the code in use; the one comparison of every code entry.
bool isAccessCode(std::uint32_t typed, std::uint32_t code);
// The settings of a new instrument, but for the access codes (factory reset).
void resetSettingsKeepingCodes();
// Empties a damaged operator's or object name.
void validateStoredNames();
// The automatic-test program selection: number 0..6, sub-number 0..4 (4 only with program 0).
void validateProgramSelection();
