// GAIN CHECK and "ATB40 set" of the service test menu.
#include <string>

#include "calibration_scripts.h"
#include "core/menu.h"
#include "core/settings.h"
#include "hwlink/dsp_calibration_memory.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Opens two items of the service test menu by key script and checks their text, the DSP command
// and supply bits they leave behind, and that ESC, ENTER and POWER lead out again. The DSP table
// is copied before the gain run and compared afterwards, which shows that reading the gain steps
// left it unchanged.
TEST(GainCheck, ReadsEveryGainStepThroughTheLoopAndWritesNothing) {
    const DspCalibrationWords before = dsp_calibration_table;
    run_script(test_menu() + " DOWN ENTER F5 WAIT:300");
    const auto runs = shown_runs();
    EXPECT_TRUE(find_run(runs, "Gain  6 dB"));
    EXPECT_TRUE(find_run(runs, "Gain 48 dB"));
    EXPECT_EQ(dsp_cmd.circuit, 12);
    EXPECT_EQ(dsp_cmd.gain, 0);
    EXPECT_TRUE(dsp_calibration_table == before);
    run_script(test_menu() + " DOWN ENTER F5 ESC");
    EXPECT_TRUE(shows("TEST MODE MENU"));
    EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0);
}

TEST(GainCheck, NoAttenuationBoxAnswers) {
    run_script(test_menu() + " DOWN DOWN ENTER WAIT:300");
    EXPECT_TRUE(shows("No attbox"));
    run_script(test_menu() + " DOWN DOWN ENTER WAIT:300 ENTER");
    EXPECT_TRUE(shows("TEST MODE MENU"));
}

TEST(GainCheck, ThePowerKeyUnwinds) {
    for (const std::string& path : {test_menu() + " DOWN ENTER", test_menu() + " DOWN ENTER F5",
                                    test_menu() + " DOWN DOWN ENTER"}) {
        run_script(path + " WAIT:500 POWER");
        EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << path;
        EXPECT_EQ(menuDepth, 0) << path;
        // Each path ends with the firmware stopped, so the cold start comes last in the loop and
        // also leaves a fresh instrument to whichever test follows.
        instrumentColdStart();
    }
}

}  // namespace
