// The calibration codes are settings: validated at power-on as a group, the one in use opens
// its function and the built-in one no longer does.
#include <string>

#include "calibration_scripts.h"
#include "core/settings.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Writes codes straight into settings and lets a power-on judge them, then reads the array back or
// types codes on the yearly calibration screen. The scripts begin with a power-on of their own, so
// a code set before them has to pass the validation before it can be used.
const std::string yearly = calibration_menu() + " ENTER WAIT:500";

TEST(CalibrationCodes, AChangedLevelCodeWorksAndTheOldOneIsRefused) {
    run_script(power_on);
    settings.calibration_codes[cal_code_user] = 424242;
    run_script(yearly + " F6" + digit_keys(default_calibration_codes[cal_code_user]) + " WAIT:300");
    EXPECT_TRUE(shows("Bad code"));
    run_script(yearly + " F6" + digit_keys(424242) + " WAIT:300");
    EXPECT_TRUE(shows("Adjust mode"));
    EXPECT_TRUE(shows(" User"));
}

TEST(CalibrationCodes, InvalidCodesTakeTheDefaultsAtPowerOn) {
    struct Case {
        const char* name;
        CalibrationCode code;
        std::uint32_t value;
    };
    // The limits follow from the number of digits typed: 1,000,000 is the first value with seven.
    // The last case has a fitting length but repeats another entry's code.
    const Case cases[] = {
        {"zero", cal_code_factory, 0},
        {"too long for six digits", cal_code_user, 1'000'000},
        {"too long for five digits", cal_code_readjustment, 100'000},
        {"too long for eight digits", cal_hidden_reuse, 100'000'000},
        {"twice", cal_hidden_erase, default_calibration_codes[cal_hidden_automatic]},
    };
    for (const Case& c : cases) {
        run_script(power_on);
        settings.calibration_codes[cal_hidden_reference] = 777;  // a valid change, lost with the rest
        settings.calibration_codes[c.code] = c.value;
        run_script(power_on);
        for (int i = 0; i < calibration_code_count; ++i)
            EXPECT_EQ(settings.calibration_codes[i], default_calibration_codes[i]) << c.name << " " << i;
    }
    // 99999 is the largest five-digit value, one below the refused 100,000, so both changes are
    // kept.
    settings.calibration_codes[cal_hidden_reference] = 777;
    settings.calibration_codes[cal_code_readjustment] = 99999;
    run_script(power_on);
    EXPECT_EQ(settings.calibration_codes[cal_hidden_reference], 777u);
    EXPECT_EQ(settings.calibration_codes[cal_code_readjustment], 99999u);
}

}  // namespace
