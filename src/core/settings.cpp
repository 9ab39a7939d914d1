#include "core/settings.h"

#include "platform/widgets.h"

Settings settings;

namespace {

// An access code is typed into a 6-digit field: 0 (a new memory) or anything longer is not a code.
std::uint32_t valid_code(std::uint32_t code, std::uint32_t fallback) {
    return code == 0 || code > 999999 ? fallback : code;
}

}  // namespace

void validateSettings() {
    if (settings.language > 1) settings.language = 0;
    bool listed = false;
    for (std::uint16_t t : power_off_times) listed = listed || t == settings.power_off_time;
    if (!listed) settings.power_off_time = power_off_times[0];
    settings.calibration_code = valid_code(settings.calibration_code, default_calibration_code);
    settings.service_code = valid_code(settings.service_code, default_service_code);
}

void validateProgramSelection() {
    if (settings.program_number < 0 || settings.program_number > 6) {
        settings.program_number = 6;
        settings.program_subnumber = 1;
    }
    if (settings.program_subnumber < 0 || settings.program_subnumber > 4) settings.program_subnumber = 1;
    if (settings.program_number == 0) settings.program_subnumber = 4;
    else if (settings.program_subnumber == 4) settings.program_subnumber = 1;
}

void validateStoredNames() {
    text_validate(settings.operator_name, sizeof settings.operator_name);
    text_validate(settings.object_name, sizeof settings.object_name);
}
