// xDSL SELF CALIBRATION: the correction it computes, what it sends and what it says.
#include <string>

#include "calibration/calibration_link.h"
#include "calibration/calibration_table.h"
#include "calibration/self_calibration.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "hwlink/dsp_calibration_memory.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Scripted keys run SELF CALIBRATION from the menu, after which the tests look at the screen text,
// the command left in dsp_cmd and the supply bits. The correction itself is also computed directly
// by selfCalibrationCorrection from a hand-built table. Screen cases cold-start the instrument
// first, so one case's table change does not carry into the next. The direct test borrows
// hardwareConfig and must put it back.
const std::string self_calibration = power_on + "F6 ENTER WAIT:500";

struct ScreenCase {
    const char* name;
    void (*change)();
    bool successful, failed;
    std::int32_t correction;  // sent with 0x0B26; no value: nothing sent after the zero
};

TEST(SelfCalibration, SaysAndSendsByTheTable) {
    const ScreenCase cases[] = {
        {"demonstration table", [] {}, true, false, 0},
        {"erased table", [] { dsp_calibration_table = DspCalibrationWords{}; }, false, true, -1},
        {"other board's table", [] { dsp_calibration_table[cw_validity] = 0x55AB; }, false, true, -1},
        {"loop reading 0.50 dB lower", [] { dsp_calibration_table[cw_loop_reference] = -50; }, true, false, 50},
        {"loop reading 0.51 dB lower", [] { dsp_calibration_table[cw_loop_reference] = -51; }, false, true, -1},
        {"loop reading 0.50 dB higher", [] { dsp_calibration_table[cw_loop_reference] = 50; }, true, false, -50},
        {"no calibration stored", [] { dsp_calibration_table[cw_completeness] = -1; }, false, false, -1},
    };
    for (const ScreenCase& c : cases) {
        instrumentColdStart();
        c.change();
        run_script(self_calibration);
        EXPECT_EQ(shows("SELF CALIBRATION WAS SUCCESSFUL"), c.successful) << c.name;
        EXPECT_EQ(shows("SELF CALIBRATION FAILED"), c.failed) << c.name;
        EXPECT_EQ(shows("YEARLY CALIBRATION RECOMMENDED"), c.failed) << c.name;
        // -1 marks a case that sends no correction, so a genuine correction of -1 cannot be
        // written in this table.
        if (c.correction == -1) {
            EXPECT_NE(dsp_cmd.cmd, dsp_cmd_self_correction) << c.name;
        } else {
            EXPECT_EQ(dsp_cmd.cmd, dsp_cmd_self_correction) << c.name;
            EXPECT_EQ(dsp_cmd.txlevel, c.correction) << c.name;
        }
        // Transmitter and receiver supplies must be off again after a failure as well as after a
        // success.
        EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << c.name;
        EXPECT_EQ(dsp_cmd.gain, 0) << c.name;
        // No calibration stored: straight back to the menu.
        EXPECT_TRUE(c.successful || c.failed || shows("CALIBRATION")) << c.name;
    }
}

TEST(SelfCalibration, EscReturnsToTheMenuAndThePowerKeyUnwinds) {
    run_script(self_calibration + " ESC");
    EXPECT_TRUE(shows("YEARLY CALIBRATION"));
    EXPECT_FALSE(shows("SELF CALIBRATION WAS SUCCESSFUL"));
    run_script(self_calibration + " POWER");
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);
    EXPECT_EQ(menuDepth, 0);
}

TEST(SelfCalibration, CorrectionTakesTheGainTableOrTheOlderForm) {
    const HardwareConfig saved = hardwareConfig;
    // The distance is cut to whole dB: 5.00 - (-5.99) = 10.99 selects gain entry 10, and a top
    // level of 0 gives 5.99, entry 5.
    hardwareConfig.MaxTransmitLevel = 500;  // the loop's -5.99 dBm lies 10 dB below the top
    CalibrationTable t{};
    t.w[cw_loop_reference] = 30;
    t.w[cw_tx_high + 10] = 4;
    t.w[cw_rx_high + 10] = -2;
    txGainWord(t, 2, 10) = 7;
    t.w[cw_old_tx_gain] = 100;
    // Reading minus reference plus both response words: 40 - 30 + 4 - 2 = 12. The marked older
    // gain then adds 100, and the marked gain table replaces it with 7.
    EXPECT_EQ(selfCalibrationCorrection(t, 40), 12);  // no table mark: neither gain
    t.w[cw_old_tx_gain_valid] = cal_mark;
    EXPECT_EQ(selfCalibrationCorrection(t, 40), 112);
    t.w[cw_tx_gain_valid] = cal_mark;
    EXPECT_EQ(selfCalibrationCorrection(t, 40), 19);
    hardwareConfig.MaxTransmitLevel = 0;  // 5 dB below
    txGainWord(t, 2, 5) = -3;
    // Only the gain entry moves with the level; the response words stay the same: 12 - 3 = 9.
    EXPECT_EQ(selfCalibrationCorrection(t, 40), 9);
    hardwareConfig = saved;
}

}  // namespace
