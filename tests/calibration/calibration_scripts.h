// The key scripts to the menus behind their codes that the calibration tests start from.
#pragma once

#include <cstdint>
#include <string>

#include "core/settings.h"
#include "support/headless_fixture.h"

// CALIBRATION behind its code, the cursor on its first item.
inline std::string calibration_menu() {
    return power_on + "F6 UP ENTER" + digit_keys(default_calibration_code) + " WAIT:300";
}

// The service TEST MODE MENU behind its code.
inline std::string test_menu() {
    return power_on + "F6 F6" + digit_keys(default_service_codes[service_test_menu]) + " WAIT:300";
}

// The bridge's or the multimeter's YEARLY CALIBRATION (the second item) with the
// re-adjustment code typed right or wrong; the cursor on CALIBRATION CODE.
inline std::string meter_yearly_menu(bool right_code) {
    const std::uint32_t code = default_calibration_codes[cal_code_readjustment];
    return calibration_menu() + " DOWN ENTER WAIT:300 ENTER" + digit_keys(right_code ? code : (code + 1) % 100000, 5) +
           " ENTER WAIT:5200 ";
}
