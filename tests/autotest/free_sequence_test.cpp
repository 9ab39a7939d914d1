// The free test sequence: its range and impedance choices on the program screen, and what a
// run over the chosen range measures.
#include <gtest/gtest.h>

#include <string>

#include "autotest/free_sequence.h"
#include "autotest/system_catalogue.h"
#include "core/hardware_config.h"
#include "platform/catalogue.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

const SystemParameters& system() { return currentProgram.system_block.system; }

// TEST-SEQUENCE with the keys; the runs shown when the keys are done (the screen still up).
std::vector<ShownRun> free_screen(const std::string& keys) {
    run_with_keys([] { testSequenceAction(); }, keys, 0);
    return shown_runs();
}

// F6 then DOWN n times walks the range list down from the current choice (wrapping).
TEST(FreeSequence, RangeChoices) {
    struct Case {
        int downs;  // from choice 1
        int choice;
        const char* label;
        std::int16_t f_max;
        std::int16_t impedance;
        const char* impedance_label;
    } cases[] = {
        {0, 1, "1 - 50kHz", 50, 1, "120 Ohm"},
        {1, 0, "0.2 - 10kHz", 10000, 4, "600 Ohm"},
        {2, 6, "40 - 2200kHz", 2200, 1, "120 Ohm"},
        {3, 5, "20 - 1000kHz", 1000, 1, "120 Ohm"},
    };
    for (const Case& c : cases) {
        instrumentColdStart();
        hardwareConfig.UpperFrequencyLimit = 2200;
        std::string keys = "WAIT:300 F6";
        for (int i = 0; i < c.downs; ++i) keys += " DOWN";
        const auto runs = free_screen(keys + " ENTER WAIT:500");
        EXPECT_EQ(freeSequenceRange, c.choice) << c.label;
        EXPECT_TRUE(find_run(runs, c.label)) << c.label;
        EXPECT_TRUE(find_run(runs, c.impedance_label)) << c.label;
        EXPECT_EQ(+system().single.f_min, 0) << c.label;
        EXPECT_EQ(+system().single.f_max, c.f_max) << c.label;
        EXPECT_EQ(+system().single.impedance, c.impedance) << c.label;
    }
}

TEST(FreeSequence, TopRangeFollowsTheMaximumFrequency) {
    const struct {
        std::int32_t limit;
        const char* label;
    } cases[] = {{2000, "40 - 2000kHz"}, {2100, "40 - 2100kHz"}, {2200, "40 - 2200kHz"}};
    for (const auto& c : cases) {
        hardwareConfig.UpperFrequencyLimit = c.limit;
        EXPECT_EQ(freeRangeMax(6), c.limit);
        EXPECT_EQ(catalogue_text(freeRangeText(6), 0), std::string(c.label));
    }
}

// The lowest range measures at 600 ohm in 200 Hz steps; F5 only says why it cannot change,
// and leaving the range gives 120 ohm back.
TEST(FreeSequence, LowestRangeUses600OhmAnd200HzSteps) {
    const auto hint = free_screen("WAIT:300 F6 DOWN ENTER WAIT:300 F5 WAIT:1000");
    EXPECT_TRUE(find_run(hint, "OTHER IMPEDANCES ONLY OVER 10kHz"));
    instrumentColdStart();
    const auto after = free_screen("WAIT:300 F6 DOWN ENTER WAIT:300 F5 WAIT:4500");
    EXPECT_FALSE(find_run(after, "OTHER IMPEDANCES ONLY OVER 10kHz"));
    EXPECT_EQ(+system().single.impedance, 4);

    instrumentColdStart();
    free_screen("WAIT:300 F6 DOWN ENTER WAIT:300 START WAIT:3000");
    EXPECT_EQ(+system().single.impedance, 4);
    EXPECT_EQ(+currentProgram.measured.frequencyRange, 10);  // 10 kHz over 50 points: 200 Hz apart
    EXPECT_NE(+currentProgram.measured.single.loss[0][0], -20000);

    free_screen("WAIT:300 F6 UP ENTER WAIT:300");
    EXPECT_EQ(freeSequenceRange, 1);
    EXPECT_EQ(+system().single.impedance, 1);
}

TEST(FreeSequence, ImpedanceChoice) {
    struct Case {
        int board;
        int ups;
        std::int16_t impedance;
        const char* label;
    } cases[] = {{1, 1, 2, "135 Ohm"}, {1, 2, 3, "150 Ohm"}, {1, 3, 0, "100 Ohm"}, {0, 2, 0, "100 Ohm"}};
    for (const Case& c : cases) {
        instrumentColdStart();
        hardwareConfig.BoardVariant = c.board;
        std::string keys = "WAIT:300 F5";
        for (int i = 0; i < c.ups; ++i) keys += " UP";
        const auto runs = free_screen(keys + " ENTER WAIT:500");
        EXPECT_EQ(+system().single.impedance, c.impedance) << c.label;
        EXPECT_TRUE(find_run(runs, c.label)) << c.label;
    }
}

}  // namespace
