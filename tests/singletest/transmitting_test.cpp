// TRANSMITTING: the ten-frequency level shown and sent per impedance, unit and top level,
// the blocked generator, the screens' switch and the power key from each of them.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "singletest/measurement_setup.h"
#include "singletest/single_test_settings.h"
#include "singletest/transmitting.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Sets the hardware limits that the generator's level depends on; only the top level varies
// between tests. The level table calls the two level functions directly, while the screen tests
// run the transmitting screen with keys and look at its texts, lamp, supply bits and the command
// block. Levels are in hundredths of a dB or dBm.
void unit(std::int32_t max_level) {
    hardwareConfig.BoardVariant = board_standard;
    hardwareConfig.UpperFrequencyLimit = 2200;
    hardwareConfig.LastImpedanceIndex = 5;
    hardwareConfig.SpecialImpedance = 965;
    hardwareConfig.MaxTransmitLevel = max_level;
    hardwareConfig.OverloadLevel = 600;
}

TEST(TenFrequencyGenerator, LevelShownAndSentPerImpedanceUnitAndTopLevel) {
    struct Case {
        std::int32_t max_level;
        std::int16_t level_unit;
        std::int16_t impedance;
        std::int32_t sent, shown;
    };
    // With level unit 0 the sent and shown values are equal. With unit 1 the impedance's offset
    // from 600 ohm comes in: at index 5, the special 965 ohm, 10 log10(600 / 965) is -2.06, so a
    // shown -8.00 is sent as -10.06.
    const Case cases[] = {
        {0, 0, 0, -600, -600},      {0, 0, 4, -1200, -1200},   {0, 0, 5, -1200, -1200},
        {500, 0, 3, -600, -600},    {500, 0, 4, -600, -600},   {500, 0, 5, -800, -800},
        {500, 1, 0, 178, -1200},    {500, 1, 4, -600, -600},   {500, 1, 5, -1006, -800},
        // On a 0 dBm unit the dB level would send +1.78 dBm at 100 ohm: the top level is sent
        // and shown in dB.
        {0, 1, 0, 0, -778},         {0, 1, 1, 0, -698},        {0, 1, 3, 0, -602},
        {0, 1, 4, -1200, -1200},
    };
    for (const Case& c : cases) {
        // Both level functions take no arguments, so the limits, unit and impedance must be set
        // before they are called.
        unit(c.max_level);
        singleTestSettings.levelUnit = c.level_unit;
        singleTestSettings.impedanceIndex = c.impedance;
        EXPECT_EQ(tenFrequencyLevel(), c.sent) << c.max_level << " " << c.level_unit << " " << c.impedance;
        EXPECT_EQ(tenFrequencyShownLevel(), c.shown) << c.max_level << " " << c.level_unit << " " << c.impedance;
    }
    // Puts the shared unit back, since the power-key test below does not set it.
    singleTestSettings.levelUnit = 0;
}

struct GeneratorRun {
    HeadlessResult result;
    DspCommandBlock sent{};
};

GeneratorRun transmit(const std::string& keys, std::int32_t max_level = 0, std::int16_t level_unit = 0) {
    GeneratorRun r;
    r.result = call_with_keys(
        [&] {
            screen_start();
            unit(max_level);
            singleTestSettings.frequency = 2500;
            singleTestSettings.impedanceIndex = 0;
            singleTestSettings.levelUnit = level_unit;
            transmittingAction();
            // Copies the command at the moment the screen returns.
            r.sent = dsp_cmd;
        },
        keys, 3000, 100);
    // Most scripts here leave the screen open and the run ends by time, so the copy above is never
    // reached and the block is read afterwards.
    if (!r.result.returned) r.sent = dsp_cmd;
    return r;
}

TEST(TransmittingScreen, StartsBlockedAndStartSendsTheGeneratorCommand) {
    transmit("");
    EXPECT_TRUE(shows("BLOCKED"));
    EXPECT_TRUE(shows("PRESS START/STOP"));
    EXPECT_TRUE(shows("TRANSMITTING"));
    // A new run starts blocked again; this START is what releases the generator and lights the
    // lamp.
    const GeneratorRun on = transmit("START WAIT:200");
    EXPECT_FALSE(shows("BLOCKED"));
    EXPECT_EQ(on.sent.cmd, 0x0B03);
    EXPECT_EQ(on.sent.circuit, 2);
    EXPECT_NE(lamp_port_image & lamp_meas, 0);
}

TEST(TransmittingScreen, DbModeAt100OhmSendsPlus778Dbm) {
    const GeneratorRun r = transmit("START WAIT:200", 0, 1);
    // A level of 0 dB at 100 ohm corresponds to 10 log10(600 / 100) = 7.78 dBm. Unlike the
    // ten-frequency level in the table above, it is not held to the unit's top level of 0.
    EXPECT_EQ(r.sent.txlevel, 778);
}

TEST(TransmittingScreen, TheTenFrequencyScreenShowsItsRangeAndGoesBack) {
    transmit("F6 WAIT:200");
    EXPECT_TRUE(shows("10 FREQUENCY TRANSMITTING"));
    EXPECT_TRUE(shows("1 FR"));
    // The F6 label names the screen it leads to: "1 FR" on the ten-frequency screen and "10 FR."
    // on this one.
    transmit("F6 F6 WAIT:200");
    EXPECT_TRUE(shows("TRANSMITTING"));
    EXPECT_TRUE(shows("10 FR."));
}

TEST(TransmittingScreen, EscRestoresTerminationAndThePowerKeyUnwindsEveryState) {
    const char* scripts[] = {"", "START", "F1", "F1 UP", "F5", "F5 UP", "F4", "F6", "F6 START", "F6 F5", "F6 F4",
                             "HELP WAIT:300"};
    for (const char* keys : scripts) {
        bool returned = false;
        // Neither starting value can pass the checks, so a screen that never returns fails both.
        std::int16_t termination = -1;
        call_with_keys(
            [&] {
                screen_start();
                unit(0);
                singleTestSettings.termination = 0;
                singleTestSettings.frequency = 2500;
                transmittingAction();
                // Read directly after the return: the screen has to hand back the 0 set before it
                // was entered.
                termination = singleTestSettings.termination;
                returned = true;
            },
            std::string(keys) + " POWER", 5000, 100);
        EXPECT_TRUE(returned) << keys;
        EXPECT_EQ(termination, 0) << keys;
        EXPECT_EQ(lamp_port_image & lamp_meas, 0) << keys;
        // Neither the transmitter nor the receiver supply may stay on, whichever state the power
        // key interrupted.
        EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << keys;
    }
}

}  // namespace
