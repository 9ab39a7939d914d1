/*
 * Holds the settings and repairs them in place, putting defaults where a value is out of range.
 * The service and calibration codes form two groups that are kept or replaced as a whole, while
 * calibration_code is checked alone. The program selection and the names have validators of their
 * own, which validateSettings does not call.
 */
#include "core/settings.h"

#include "platform/widgets.h"

Settings settings;

namespace {

// An access code is typed into a 6-digit field: 0 (a new memory) or anything longer is not a code.
constexpr std::uint32_t largest_code = 999999;

std::uint32_t valid_code(std::uint32_t code, std::uint32_t fallback) {
    return code == 0 || code > largest_code ? fallback : code;
}

// Every code of a group set and within its field, and no two of them alike.
template <typename Limit>
bool codes_valid(const std::uint32_t* codes, int count, Limit limit) {
    // Comparing each code with the earlier ones only still covers every pair once.
    for (int i = 0; i < count; ++i) {
        if (codes[i] == 0 || codes[i] > limit(i)) return false;
        for (int j = 0; j < i; ++j)
            if (codes[j] == codes[i]) return false;
    }
    return true;
}

bool service_codes_valid() {
    std::uint32_t codes[service_function_count + 1];
    for (int i = 0; i < service_function_count; ++i) codes[i] = settings.service_codes[i];
    // The identification code joins the group so that it cannot equal a service code either.
    codes[service_function_count] = settings.identification_code;
    return codes_valid(codes, service_function_count + 1, [](int) { return largest_code; });
}

bool calibration_codes_valid() {
    return codes_valid(settings.calibration_codes, calibration_code_count,
                       [](int i) { return calibration_code_limits[i]; });
}

}  // namespace

void validateSettings() {
    if (settings.language > 1) settings.language = 0;
    bool listed = false;
    for (std::uint16_t t : power_off_times) listed = listed || t == settings.power_off_time;
    if (!listed) settings.power_off_time = power_off_times[0];
    settings.calibration_code = valid_code(settings.calibration_code, default_calibration_code);
    // One bad code resets the whole group: replacing it alone could repeat a code still in use,
    // such as the default 4101 beside another function set to 4101.
    if (!service_codes_valid()) {
        for (int i = 0; i < service_function_count; ++i) settings.service_codes[i] = default_service_codes[i];
        settings.identification_code = default_identification_code;
    }
    if (!calibration_codes_valid())
        for (int i = 0; i < calibration_code_count; ++i) settings.calibration_codes[i] = default_calibration_codes[i];
}

// A code of 0 counts as unset, so typing 0 never matches.
bool isAccessCode(std::uint32_t typed, std::uint32_t code) { return code != 0 && typed == code; }

void resetSettingsKeepingCodes() {
    // The copy must come before the reset, which zeroes every field. A power-off time of 0 is not
    // in the list, so the next validateSettings turns it into 10.
    const Settings kept = settings;
    settings = Settings{};
    settings.calibration_code = kept.calibration_code;
    for (int i = 0; i < service_function_count; ++i) settings.service_codes[i] = kept.service_codes[i];
    settings.identification_code = kept.identification_code;
    for (int i = 0; i < calibration_code_count; ++i) settings.calibration_codes[i] = kept.calibration_codes[i];
}

void validateProgramSelection() {
    if (settings.program_number < 0 || settings.program_number > 6) {
        settings.program_number = 6;
        settings.program_subnumber = 1;
    }
    if (settings.program_subnumber < 0 || settings.program_subnumber > 4) settings.program_subnumber = 1;
    // Needs the range checks done first: 0/2 becomes 0/4 and 3/4 becomes 3/1, while 9/0 has
    // already become 6/1.
    if (settings.program_number == 0) settings.program_subnumber = 4;
    else if (settings.program_subnumber == 4) settings.program_subnumber = 1;
}

void validateStoredNames() {
    text_validate(settings.operator_name, sizeof settings.operator_name);
    text_validate(settings.object_name, sizeof settings.object_name);
}
