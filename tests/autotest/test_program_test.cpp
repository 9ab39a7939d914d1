// The test program screen: its table variants, the SLAVE box, the keys and the runs it starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autotest/far_end.h"
#include "autotest/system_catalogue.h"
#include "autotest/test_program.h"
#include "core/hardware_config.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

struct Shown {
    std::vector<ShownRun> runs;
    std::uint8_t result = 255;
};

// Loads a catalogue system, runs the program screen with the keys, and keeps what it showed
// just before the script's last key (ESC by default).
Shown program_screen(int system, const std::string& keys, bool dc = false) {
    loadStandardSystem(system, false);
    instrumentDcOption = dc;
    Shown s;
    run_with_keys([&] {
        s.result = runTestProgram(loadedProgramKind);
    }, keys + " WAIT:600");
    return s;
}

std::vector<ShownRun> runs_before_esc(int system, const std::string& keys, bool dc = false) {
    loadStandardSystem(system, false);
    instrumentDcOption = dc;
    std::vector<ShownRun> runs;
    run_with_keys([&] { runTestProgram(loadedProgramKind); }, keys, 0);
    runs = shown_runs();
    return runs;
}

std::string row_label(const std::vector<ShownRun>& runs, int row) {
    std::string label;
    for (const ShownRun& r : runs)
        if (r.y == 32 + row * 14 && r.x < 140) label += (label.empty() ? "" : " ") + r.text;
    return label;
}

std::string check_at(const std::vector<ShownRun>& runs, int x, int row) {
    const auto r = run_at(runs, x, 32 + row * 14);
    return r ? r->text : "";
}

TEST(ProgramScreen, TableVariants) {
    struct Case {
        const char* what;
        int system;
        bool dc;
        std::vector<std::string> rows;
        std::vector<std::string> keys;  // soft-key labels, left to right
    } cases[] = {
        {"multi-tone", std_adsl_pots_fdd2, false,
         {"LOSS", "NOISE MASTER", "NOISE SLAVE", "RET.L REMOTE", "RET.L CENTRAL", "IMPED. REMOTE",
          "IMPED. CENTRAL", "BALANCE REMOTE", "BALANCE CENTRAL"},
         {"DISCR.", "SHORT", "LONG", "MASTER", "PARAM."}},
        {"multi-tone, DC", std_adsl_pots_fdd2, true,
         {"LOSS", "NOISE MASTER", "NOISE SLAVE", "RET.L", "IMPED.", "BALANCE", "CAPAC.", "INSUL.", "LOOP R."},
         {"DISCR.", "SHORT", "LONG", "MASTER", "PARAM."}},
        {"one pair", std_hdsl1_2b1q, false,
         {"LOSS", "NOISE MASTER", "NOISE SLAVE", "RET.L MASTER", "RET.L SLAVE", "IMPED. MASTER",
          "IMPED. SLAVE", "BALANCE MASTER", "BALANCE SLAVE"},
         {"DISCR.", "SHORT", "LONG", "LINE", "PARAM."}},
        {"two pairs", std_hdsl2_2b1q, false,
         {"LOSS", "NOISE MASTER", "NOISE SLAVE", "RET.L MASTER", "RET.L SLAVE", "IMPED. MASTER",
          "IMPED. SLAVE", "BALANCE MASTER", "BALANCE SLAVE", "FEXT L1 \u2190\u2500\u2192 L2", "NEXT L1 \u2190\u2500\u2192 L2"},
         {"DISCR.", "SHORT", "LONG", "LINE", "PARAM."}},
    };
    for (const Case& c : cases) {
        const auto shown = runs_before_esc(c.system, "WAIT:300", c.dc);
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            EXPECT_EQ(row_label(shown, static_cast<int>(row)), c.rows[row]) << c.what << " row " << row;
        EXPECT_EQ(row_label(shown, static_cast<int>(c.rows.size())), "") << c.what;
        std::vector<std::string> keys;
        for (const ShownRun& r : shown)
            if (r.y == 227) keys.push_back(r.text);
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_TRUE(find_run(shown, "STANDARD SHORT")) << c.what;
        EXPECT_TRUE(find_run(shown, "READY")) << c.what;
        EXPECT_EQ(find_run(shown, "L2").has_value(), c.system == std_hdsl2_2b1q) << c.what;
    }
}

TEST(ProgramScreen, DepthTitlesAndCheckBoxes) {
    const std::string measured = "\u2588";
    struct Case {
        const char* keys;
        const char* title;
        std::vector<int> checked;  // rows with the measured glyph in L1
    } cases[] = {
        {"WAIT:300", "STANDARD SHORT", {0, 1, 2}},
        {"F3 WAIT:300", "STANDARD LONG", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"F1 WAIT:300", "STANDARD DISCRETE", {0}},
        {"F1 DOWN DOWN WAIT:300", "STANDARD DISCRETE", {3, 4}},  // a MASTER row and its SLAVE row
        {"F1 DOWN WAIT:300", "STANDARD DISCRETE", {1, 2}},            // single-carrier NOISE rows are one test
        {"F1 UP WAIT:300", "STANDARD DISCRETE", {7, 8}},              // the cursor wraps
    };
    for (const Case& c : cases) {
        const auto runs = runs_before_esc(std_hdsl1_2b1q, c.keys);
        EXPECT_TRUE(find_run(runs, c.title)) << c.keys;
        std::vector<int> checked;
        for (int row = 0; row < 9; ++row)
            if (check_at(runs, 150, row) == measured) checked.push_back(row);
        EXPECT_EQ(checked, c.checked) << c.keys;
    }
}

TEST(ProgramScreen, SlaveBoxStates) {
    struct Case {
        FarEndMode mode;
        std::vector<std::string> lines;
    } cases[] = {
        {FarEndMode::ready, {"READY"}},
        {FarEndMode::incompatible, {"INCOMPATIBLE"}},
        {FarEndMode::silent, {"COMMUNICATION", "ERROR,", "PLEASE TEST", "THE LINE"}},
    };
    for (const Case& c : cases) {
        farEndReset();
        farEnd.mode = c.mode;
        const auto runs = runs_before_esc(std_adsl_pots_fdd2, "WAIT:1000");
        for (const std::string& line : c.lines) EXPECT_TRUE(find_run(runs, line)) << line;
    }
    // Two misses are not yet an error.
    farEndReset();
    farEnd.mode = FarEndMode::silent;
    const auto early = runs_before_esc(std_adsl_pots_fdd2, "WAIT:300");
    EXPECT_FALSE(find_run(early, "COMMUNICATION"));
}

TEST(ProgramScreen, LoopFaultLinesAfterARun) {
    farEndReset();
    farEnd.mode = FarEndMode::loop_fault;
    const auto runs = runs_before_esc(std_adsl_pots_fdd2, "WAIT:300 START WAIT:500 ESC F2 WAIT:800");
    for (const char* line : {"LOOP", "ERROR,", "PLEASE TEST", "THE LINE"}) EXPECT_TRUE(find_run(runs, line)) << line;
    EXPECT_FALSE(find_run(runs, "READY"));
    for (int i = 0; i < tone_values; ++i) ASSERT_EQ(+currentProgram.measured.multi.toneLoss[i], value_unset) << i;
    // A good run clears them.
    farEnd.mode = FarEndMode::ready;
    loadStandardSystem(std_adsl_pots_fdd2, false);
    std::vector<ShownRun> after;
    run_with_keys([&] { runTestProgram(loadedProgramKind); }, "WAIT:300 START WAIT:500 ESC F2 WAIT:800", 0);
    after = shown_runs();
    EXPECT_TRUE(find_run(after, "READY"));
}

TEST(ProgramScreen, SlaveWithoutDcRebuildsTheTable) {
    farEndReset();
    farEnd.mode = FarEndMode::ready_without_dc;
    const auto runs = runs_before_esc(std_adsl_pots_fdd2, "WAIT:500", true);
    EXPECT_FALSE(find_run(runs, "CAPAC."));
    EXPECT_FALSE(find_run(runs, "INSUL."));
    EXPECT_FALSE(find_run(runs, "LOOP R."));
    EXPECT_EQ(row_label(runs, 3), "RET.L REMOTE");
    // A slave with the DC option keeps the rows.
    farEndReset();
    EXPECT_TRUE(find_run(runs_before_esc(std_adsl_pots_fdd2, "WAIT:500", true), "LOOP R."));
}

TEST(ProgramScreen, MasterPositionAndLineKeys) {
    auto runs = runs_before_esc(std_adsl_pots_fdd2, "F5 WAIT:300");
    EXPECT_TRUE(find_run(runs, "AT CENTRAL END"));
    runs = runs_before_esc(std_adsl_pots_fdd2, "F5 F5 WAIT:300");
    EXPECT_TRUE(find_run(runs, "AT REMOTE END"));
    // F4 gives a one-pair system its second pair, and takes it away again.
    runs = runs_before_esc(std_hdsl1_2b1q, "F4 WAIT:300");
    EXPECT_TRUE(find_run(runs, "L2"));
    runs = runs_before_esc(std_hdsl1_2b1q, "F4 F4 WAIT:300");
    EXPECT_FALSE(find_run(runs, "L2"));
}

TEST(ProgramScreen, StartRunsAndEscLeavesToTheScreen) {
    farEndReset();
    const Shown s = program_screen(std_adsl_pots_fdd2, "WAIT:300 START WAIT:2000 ESC F2 WAIT:500 ESC");
    EXPECT_EQ(s.result, 0);
    int measurements = 0;
    for (int i = 0; i < std::min(farEnd.logged, far_end_log_size); ++i)
        if (farEnd.log[i].id != request_poll) ++measurements;
    EXPECT_EQ(measurements, 3);
    EXPECT_STREQ(currentProgram.header.depth_text, "STANDARD SHORT");
    EXPECT_STREQ(currentProgram.measured.masterVersion, softwareVersion);
    EXPECT_EQ(+currentProgram.measured.slaveId, far_end_number);
    EXPECT_STREQ(currentProgram.measured.slaveSerial, far_end_serial);
}

TEST(ProgramScreen, PowerKeyUnwinds) {
    for (const char* keys : {"WAIT:300 POWER", "WAIT:300 START WAIT:1000 POWER", "F1 START WAIT:1000 POWER"}) {
        loadStandardSystem(std_adsl_pots_fdd2, false);
        std::uint8_t result = 255;
        const HeadlessResult r = run_with_keys([&] { result = runTestProgram(loadedProgramKind); }, keys, 2000);
        EXPECT_TRUE(r.returned) << keys;
        EXPECT_EQ(result, 0) << keys;
    }
}

}  // namespace
