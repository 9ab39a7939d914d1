// GROUP DELAY DISTORTION: the function choice, what the transmitter sends until ESC, the
// receiver's read-outs and lists, the impedance key, save and recall, the power key.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "core/results_store.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "singletest/group_delay.h"
#include "singletest/single_test_settings.h"
#include "single_fixture.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Sets the unit up the same way for each test and runs groupDelayAction under scripted keys. A
// script without a closing ESC or POWER leaves the screen running when the run ends, so a test can
// inspect the text, dsp_cmd and supply_byte as they stand during a measurement. With
// last_impedance 4 the unit has only 600 ohm; with 5 the special impedance of 965 ohm becomes a
// second choice.
HeadlessResult group_delay(const std::string& keys, std::int8_t last_impedance = 4) {
    return call_with_keys(
        [&] {
            screen_start();
            hardwareConfig.BoardVariant = board_standard;
            hardwareConfig.LastImpedanceIndex = last_impedance;
            hardwareConfig.SpecialImpedance = 965;
            singleTestSettings.frequency = 2500;
            groupDelayAction();
        },
        keys, 1500, 100);
}

TEST(GroupDelay, TheGraphRowsFollowTheirScalesWithinTheFrames) {
    // Losses are in 0.01 dB and the row is 114 - 0.012 x loss: 1000 gives 114 - 12 = 102 and 4500
    // gives 60. The rows are held within 27..129, so -5000, which would land on 174, stays on 129,
    // and 9000 stays on 27.
    const std::pair<std::int32_t, int> losses[] = {{1000, 102}, {4500, 60}, {-1000, 126}, {-5000, 129}, {9000, 27}};
    for (const auto& [loss, y] : losses) EXPECT_EQ(groupDelayLossY(loss), y) << loss;
    // Here the row is 128 - delay / 100, rounded: 4550 gives 82.5 and so 83. Zero already lies on
    // the lowest row, hence negative delays stay on 128, and 20000 stops at the top row 27.
    const std::pair<std::int32_t, int> delays[] = {{1000, 118}, {4550, 83}, {0, 128}, {-500, 128}, {20000, 27}};
    for (const auto& [delay, y] : delays) EXPECT_EQ(groupDelayDelayY(delay), y) << delay;
}

TEST(GroupDelay, TheTransmitterSendsTheTestSignalUntilEsc) {
    group_delay("F2 WAIT:200");
    EXPECT_TRUE(shows("TRANSMITTING SIGNAL FOR"));
    EXPECT_TRUE(shows("OUTPUT L1:"));
    EXPECT_TRUE(shows("600"));
    EXPECT_FALSE(shows("Z"));  // no second impedance on the 600-ohm side
    EXPECT_EQ(dsp_cmd.cmd, 0x0B03);
    EXPECT_EQ(dsp_cmd.circuit, 2);
    EXPECT_EQ(dsp_cmd.termination, 1);
    EXPECT_NE(supply_byte & supply_transmitter, 0);
    group_delay("F2 WAIT:200", 5);
    EXPECT_TRUE(shows("Z"));
    // The same script with ESC must return from the action and switch off the supply that was
    // found on above.
    const HeadlessResult done = group_delay("F2 WAIT:200 ESC");
    EXPECT_TRUE(done.returned);
    EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0);
    EXPECT_EQ(lamp_port_image & lamp_meas, 0);
}

TEST(GroupDelay, TheReceiverShowsTheLastPointAndListsTheLosses) {
    group_delay("F5 WAIT:200");
    EXPECT_TRUE(shows("PRESS START"));
    EXPECT_FALSE(shows("LIST L"));
    EXPECT_EQ(dsp_cmd.circuit, 0);
    EXPECT_EQ(dsp_cmd.average, 5);
    std::string to_last = "F5 START WAIT:300 ";
    // The read-outs belong to the cursor's point, so the cursor is first walked to the right end,
    // where 3.7, 45.0 and 4.500 are expected.
    for (int i = 0; i < 40; ++i) to_last += "RIGHT ";
    group_delay(to_last);
    EXPECT_EQ(dsp_cmd.cmd, 0x120F);
    for (const char* text : {"3.7", "45.0", "4.500", "LIST L", "LIST G", "SAVE"}) EXPECT_TRUE(shows(text)) << text;
    group_delay("F5 START WAIT:300 F2");
    EXPECT_TRUE(shows("LOSS"));
    EXPECT_TRUE(shows("45.0"));
    EXPECT_TRUE(shows("10.0"));
    group_delay("F5 START WAIT:300 F3");
    EXPECT_TRUE(shows("GROUP DELAY"));
    EXPECT_TRUE(shows("4.500"));
    EXPECT_TRUE(shows("1.000"));
}

TEST(GroupDelay, TheReceiversImpedanceKeyChoosesTheSecond600OhmSideImpedance) {
    // F4 opens the impedance choice and UP moves from 600 ohm to index 5, whose value comes from
    // SpecialImpedance.
    group_delay("F5 WAIT:200 F4 UP ENTER WAIT:200", 5);
    EXPECT_EQ(singleTestSettings.impedanceIndex, 5);
    EXPECT_EQ(dsp_cmd.impedance, 5);
    EXPECT_TRUE(shows(" 965"));
    // Without a second impedance the receiver measures at 600 ohm, whatever was chosen before.
    group_delay("F5 WAIT:200 F4 UP ENTER WAIT:200", 4);
    EXPECT_EQ(dsp_cmd.impedance, 4);
    EXPECT_TRUE(shows("600"));
}

TEST(GroupDelay, SaveStoresType27AndRecallOpensTheReceiver) {
    group_delay("F5 START WAIT:300 F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:500 ESC");
    ASSERT_EQ(storeType(store_single, 0), 27);
    // Wiped so that the 4500 checked below can only have come from the store, not from the
    // measurement that was just saved.
    resultArray.fill(0);
    recall_first_single("LEFT WAIT:200", 1000, [] { hardwareConfig.LastImpedanceIndex = 5; });
    EXPECT_TRUE(shows("LOSS"));
    EXPECT_TRUE(shows("10.0"));
    EXPECT_TRUE(shows("LIST L"));
    // A recalled result is neither saved again nor started, but its loss list stays available.
    EXPECT_FALSE(shows("SAVE"));
    EXPECT_FALSE(shows("Z"));
    EXPECT_FALSE(shows("PRESS START"));
    EXPECT_EQ(dsp_cmd.cmd, 0x7777);
    EXPECT_EQ(resultArray[75], 4500);
    // The store outlives the run; a record left here would occupy entry 0, which other tests
    // expect to hold their own save.
    emptyStore(store_single);
}

TEST(GroupDelay, HelpOpensItsPageFromBothEndsAndTheScreenComesBack) {
    for (const char* end : {"F2", "F5"}) {
        group_delay(std::string(end) + " WAIT:200 HELP WAIT:300");
        EXPECT_TRUE(shows("RECEIVER")) << end;  // the page tells the two ends apart
        EXPECT_TRUE(shows("TRANSMITTER")) << end;
        // The first ESC closes the help page and the second leaves the screen below it, which
        // proves that the screen was running again.
        const HeadlessResult back = group_delay(std::string(end) + " WAIT:200 HELP WAIT:300 ESC WAIT:300 ESC");
        EXPECT_TRUE(back.returned) << end;
    }
}

TEST(GroupDelay, ThePowerKeyUnwindsFromEveryScreen) {
    const char* scripts[] = {"", "F2", "F2 F4", "F5", "F5 START", "F5 START F2", "F5 START F3", "F5 F4", "F5 START F1"};
    for (const char* keys : scripts) {
        // Index 5 is passed so that F4 meets a unit with two impedances.
        const HeadlessResult r = group_delay(std::string(keys) + " POWER", 5);
        EXPECT_TRUE(r.returned) << keys;
        EXPECT_EQ(lamp_port_image & lamp_meas, 0) << keys;
        EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << keys;
    }
}

}  // namespace
