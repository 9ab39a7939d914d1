// Start-up validation of the single-test settings.
#include <gtest/gtest.h>

#include <functional>

#include "core/hardware_config.h"
#include "singletest/single_test_settings.h"

namespace {

// Checks the start-up validation by starting from settings that pass, spoiling one field, and
// comparing one field of the outcome. The validation takes no arguments and works on the shared
// settings and hardware configuration, so the helper rewrites both before each call and no case
// depends on the one before. The unit's board, upper limit and last impedance decide which values
// are acceptable; its defaults describe a standard board. The last test goes without the helper
// and starts from the cold-start state instead.
struct Unit {
    std::uint8_t board = board_standard;
    // In whole kHz, whereas the settings' frequency normally counts tenths of a kHz: a limit of
    // 2100 corresponds to a frequency of 21000, so 21010 lies just above it.
    std::int32_t upper = 2200;
    std::int8_t last_impedance = 5;
};

// Every value set here must pass the validation unchanged. Several differ on purpose from what the
// validation falls back to (impedance 1 against 0, sweep impedance 2 against 1, level -300 against
// 0), so a wrong reset shows up in a comparison.
SingleTestSettings valid() {
    SingleTestSettings s{};
    s.termination = 1;
    s.impedanceIndex = 1;
    s.sweepImpedanceIndex = 2;
    s.frequency = 2500;
    s.txLevel = -300;
    s.sweepRange = 3;
    s.tenFrequencyRange = 2;
    s.impulseThreshold = -2000;
    s.spectrumRange = 1;
    s.spectrumUnit = 2;
    return s;
}

// The hardware fields must be in place before the validation runs, because the limits come from
// them. The change is applied to a fresh valid set, and the result is returned by value, so a
// later call cannot alter it.
SingleTestSettings validated(const std::function<void(SingleTestSettings&)>& change, const Unit& unit = {}) {
    hardwareConfig.BoardVariant = unit.board;
    hardwareConfig.UpperFrequencyLimit = unit.upper;
    hardwareConfig.LastImpedanceIndex = unit.last_impedance;
    singleTestSettings = valid();
    change(singleTestSettings);
    validateSingleTestSettings();
    return singleTestSettings;
}

// Guards the table test below: if the base values were themselves altered, a case there could not
// be put down to its own change.
TEST(SingleTestValidation, ValidSettingsStayAsTheyAre) {
    const SingleTestSettings s = validated([](SingleTestSettings&) {});
    const SingleTestSettings v = valid();
    EXPECT_EQ(s.impedanceIndex, v.impedanceIndex);
    EXPECT_EQ(s.sweepImpedanceIndex, v.sweepImpedanceIndex);
    EXPECT_EQ(s.frequency, v.frequency);
    EXPECT_EQ(s.txLevel, v.txLevel);
    EXPECT_EQ(s.sweepRange, v.sweepRange);
    EXPECT_EQ(s.tenFrequencyRange, v.tenFrequencyRange);
    EXPECT_EQ(s.spectrumUnit, v.spectrumUnit);
}

// The member pointer lets one loop read a different field per case. The field read need not be the
// one changed: a frequency of 50 (5 kHz) is checked through the impedance, which moves from 1 to
// 4.
TEST(SingleTestValidation, EachCheckedFieldGetsItsDefault) {
    using F = std::int16_t SingleTestSettings::*;
    struct Case {
        const char* what;
        std::function<void(SingleTestSettings&)> change;
        F field;
        std::int16_t result;
        // Members left out keep their defaults: {board_older} still has the limit 2200 and last
        // impedance 5.
        Unit unit;
    };
    // Out-of-range values get a fixed fallback, while others are adjusted: 555 (55.5 kHz) becomes
    // 550, and level -305 becomes -300. With hzResolution set, the frequency counts hertz, so 3990
    // stays and 4010 falls back to 1000. Sweep range 9 is replaced by 6 and also takes the sweep
    // impedance from 2 to 1.
    const Case cases[] = {
        {"line back to L1", [](SingleTestSettings& s) { s.line = 1; }, &SingleTestSettings::line, 0, {}},
        {"hertz frequency below 200 Hz", [](SingleTestSettings& s) { s.hzResolution = 1; s.frequency = 150; },
         &SingleTestSettings::frequency, 1000, {}},
        {"hertz frequency above 4000 Hz", [](SingleTestSettings& s) { s.hzResolution = 1; s.frequency = 4010; },
         &SingleTestSettings::frequency, 1000, {}},
        {"hertz frequency kept", [](SingleTestSettings& s) { s.hzResolution = 1; s.frequency = 3990; },
         &SingleTestSettings::frequency, 3990, {}},
        {"frequency below 0.2 kHz", [](SingleTestSettings& s) { s.frequency = 1; }, &SingleTestSettings::frequency,
         2500, {}},
        {"frequency above the upper limit", [](SingleTestSettings& s) { s.frequency = 21010; },
         &SingleTestSettings::frequency, 2500, {board_standard, 2100}},
        {"frequency above 10 kHz to whole kHz", [](SingleTestSettings& s) { s.frequency = 555; },
         &SingleTestSettings::frequency, 550, {}},
        {"termination any non-zero", [](SingleTestSettings& s) { s.termination = 7; },
         &SingleTestSettings::termination, 1, {}},
        {"high impedance kept", [](SingleTestSettings& s) { s.termination = 0; }, &SingleTestSettings::termination, 0,
         {}},
        {"older board always terminated", [](SingleTestSettings& s) { s.termination = 0; },
         &SingleTestSettings::termination, 1, {board_older}},
        {"impedance above the last", [](SingleTestSettings& s) { s.impedanceIndex = 5; },
         &SingleTestSettings::impedanceIndex, 0, {board_standard, 2200, 4}},
        {"negative impedance", [](SingleTestSettings& s) { s.impedanceIndex = -1; },
         &SingleTestSettings::impedanceIndex, 0, {}},
        {"150 ohm on the older board", [](SingleTestSettings& s) { s.impedanceIndex = 3; },
         &SingleTestSettings::impedanceIndex, 0, {board_older}},
        {"600 ohm at 250 kHz", [](SingleTestSettings& s) { s.impedanceIndex = 4; },
         &SingleTestSettings::impedanceIndex, 2, {}},
        {"100 ohm at 5 kHz", [](SingleTestSettings& s) { s.frequency = 50; }, &SingleTestSettings::impedanceIndex, 4,
         {}},
        {"level above 0", [](SingleTestSettings& s) { s.txLevel = 10; }, &SingleTestSettings::txLevel, 0, {}},
        {"level below -6 dB", [](SingleTestSettings& s) { s.txLevel = -610; }, &SingleTestSettings::txLevel, 0, {}},
        {"level to a multiple of 10", [](SingleTestSettings& s) { s.txLevel = -305; }, &SingleTestSettings::txLevel,
         -300, {}},
        {"impulse threshold", [](SingleTestSettings& s) { s.impulseThreshold = 1; },
         &SingleTestSettings::impulseThreshold, -3000, {}},
        {"sweep range 7", [](SingleTestSettings& s) { s.sweepRange = 7; }, &SingleTestSettings::sweepRange, 6, {}},
        {"sweep range 9", [](SingleTestSettings& s) { s.sweepRange = 9; }, &SingleTestSettings::sweepRange, 6, {}},
        {"sweep impedance with the range", [](SingleTestSettings& s) { s.sweepRange = 9; },
         &SingleTestSettings::sweepImpedanceIndex, 1, {}},
        {"sweep impedance out of range", [](SingleTestSettings& s) { s.sweepImpedanceIndex = 9; },
         &SingleTestSettings::sweepImpedanceIndex, 1, {}},
        {"sweep impedance 150 ohm on the older board", [](SingleTestSettings& s) { s.sweepImpedanceIndex = 3; },
         &SingleTestSettings::sweepImpedanceIndex, 1, {board_older}},
        {"ten-frequency range 9", [](SingleTestSettings& s) { s.tenFrequencyRange = 9; },
         &SingleTestSettings::tenFrequencyRange, 6, {}},
        {"ten-frequency range 8", [](SingleTestSettings& s) { s.tenFrequencyRange = 8; },
         &SingleTestSettings::tenFrequencyRange, 6, {}},
        {"ten-frequency range 11", [](SingleTestSettings& s) { s.tenFrequencyRange = 11; },
         &SingleTestSettings::tenFrequencyRange, 6, {}},
        {"level unit", [](SingleTestSettings& s) { s.levelUnit = 2; }, &SingleTestSettings::levelUnit, 0, {}},
        {"noise filter", [](SingleTestSettings& s) { s.noiseFilter = 9; }, &SingleTestSettings::noiseFilter, 0, {}},
        {"noise time 4", [](SingleTestSettings& s) { s.noiseTimeIndex = 4; }, &SingleTestSettings::noiseTimeIndex, 0,
         {}},
        {"spectrum range", [](SingleTestSettings& s) { s.spectrumRange = 5; }, &SingleTestSettings::spectrumRange, 3,
         {}},
        {"spectrum unit 1", [](SingleTestSettings& s) { s.spectrumUnit = 1; }, &SingleTestSettings::spectrumUnit, 0,
         {}},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure; the case's text
    // tells which one failed.
    for (const Case& c : cases) EXPECT_EQ(validated(c.change, c.unit).*c.field, c.result) << c.what;
}

TEST(SingleTestValidation, BlankMemoryMeasuresAt250KilohertzOn100Ohm) {
    // Sets the blank state first; the hardware fields follow, since the validation needs them to
    // judge the settings.
    singleTestSettingsColdStart();
    hardwareConfig.BoardVariant = board_standard;
    hardwareConfig.UpperFrequencyLimit = 2200;
    hardwareConfig.LastImpedanceIndex = 4;
    validateSingleTestSettings();
    EXPECT_EQ(singleTestSettings.frequency, 2500);
    EXPECT_EQ(singleTestSettings.impedanceIndex, 0);
    EXPECT_EQ(singleTestSettings.termination, 1);
}

}  // namespace
