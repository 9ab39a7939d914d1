// The noise-margin sweep screen: its rows, how keys end it, and the margin it restores.
#include <gtest/gtest.h>

#include "autotest/capacity.h"
#include "autotest/default_programs.h"
#include "autotest/margin_sweep.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

int rows_shown(const std::vector<ShownRun>& runs) {
    int n = 0;
    for (int row = 0; row <= 10; ++row) {
        char margin[4];
        std::snprintf(margin, sizeof margin, "%2d", row);
        if (find_run(runs, margin)) ++n;
    }
    return n;
}

TEST(MarginSweep, ElevenRowsThenOneKeyAndTheMarginRestored) {
    buildDefaultProgram(0);  // 6 dB margin, 2048 kbit/s required
    std::vector<ShownRun> runs;
    const HeadlessResult r = run_with_keys([&] {
        marginSweep(direction_down);
        runs = shown_runs();
    }, "WAIT:8000 ENTER");
    EXPECT_TRUE(r.returned);
    EXPECT_TRUE(find_run(runs, "BITRATE DOWN"));
    EXPECT_TRUE(find_run(runs, "MARGIN"));
    EXPECT_TRUE(find_run(runs, "[kbps]"));
    EXPECT_EQ(rows_shown(runs), 11);
    EXPECT_EQ(+currentProgram.system_block.system.multi.margin[0], 600);
    // The rate at the system's own margin is the rate of the loading.
    computeDownstreamLoading(0);
    char rate[8];
    std::snprintf(rate, sizeof rate, "%5d", lineCapacity.rate[0]);
    EXPECT_TRUE(find_run(runs, rate)) << rate;
}

TEST(MarginSweep, KeysThatEndItEarly) {
    struct Case {
        const char* keys;
        int rows;
    } cases[] = {
        {"WAIT:1400 ESC", 3},
        {"WAIT:1400 START ESC", 3},
        {"WAIT:1400 START ENTER WAIT:6000 ENTER", 11},  // START then not ESC: goes on
        {"WAIT:1400 POWER", 3},                          // the power key's ESC codes end it
    };
    for (const Case& c : cases) {
        buildDefaultProgram(2);
        currentProgram.system_block.system.multi.margin[1] = 350;
        std::vector<ShownRun> runs;
        const HeadlessResult r = run_with_keys([&] {
            marginSweep(direction_up);
            runs = shown_runs();
        }, c.keys, 12000);
        EXPECT_TRUE(r.returned) << c.keys;
        EXPECT_TRUE(find_run(runs, "BITRATE UP")) << c.keys;
        EXPECT_EQ(rows_shown(runs), c.rows) << c.keys;
        EXPECT_EQ(+currentProgram.system_block.system.multi.margin[1], 350) << c.keys;
    }
}

}  // namespace
