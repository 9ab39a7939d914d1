// The test program screen: its table variants, the SLAVE box, the keys and the runs it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autotest/demo_curves.h"
#include "autotest/far_end.h"
#include "autotest/system_catalogue.h"
#include "autotest/test_program.h"
#include "core/hardware_config.h"
#include "core/help.h"
#include "platform/text_field.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Loads a catalogue system and runs the program screen with the keys; the run ends with them.
HeadlessResult run_program(int system, const std::string& keys, bool dc = false) {
    loadStandardSystem(system, false);
    instrumentDcOption = dc;
    return run_with_keys([] { runTestProgram(loadedProgramKind); }, keys, 0);
}

// What the program screen shows when the keys are done, the screen still up.
std::vector<ShownRun> runs_before_esc(int system, const std::string& keys, bool dc = false) {
    run_program(system, keys, dc);
    return shown_runs();
}

std::string row_label(const std::vector<ShownRun>& runs, int row) {
    std::string label;
    for (const ShownRun& r : runs)
        if (r.y == 32 + row * 14 && r.x < 140) label += (label.empty() ? "" : " ") + r.text;
    return label;
}

std::string check_at(const std::vector<ShownRun>& runs, int x, int row) {
    const auto r = run_at(runs, x, 32 + row * 14);
    // An empty string means nothing is drawn at that position, so a missing box does not match the
    // measured glyph.
    return r ? r->text : "";
}

// With DC the two rows of RET.L, IMPED. and BALANCE are folded into one each. That frees three
// rows for CAPAC., INSUL. and LOOP R. and keeps the table at nine.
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
        // The row after the last expected one must be empty, otherwise extra rows would go
        // unnoticed.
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

// In DISCRETE the cursor starts on LOSS and moves by test, not by row: one DOWN ticks rows 1 and
// 2, a second reaches rows 3 and 4, and UP from LOSS goes round to rows 7 and 8.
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
        // Set after farEndReset, because the reset brings back the default slave and would undo
        // the chosen mode.
        farEnd.mode = c.mode;
        const auto runs = runs_before_esc(std_adsl_pots_fdd2, "WAIT:1000");
        for (const std::string& line : c.lines) EXPECT_TRUE(find_run(runs, line)) << line;
    }
    // Two misses are not yet an error.
    farEndReset();
    farEnd.mode = FarEndMode::silent;
    // The slave is as silent as in the last case above, but the script stops after 300 instead of
    // 1000, before a third miss.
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
    const auto after = runs_before_esc(std_adsl_pots_fdd2, "WAIT:300 START WAIT:500 ESC F2 WAIT:800");
    EXPECT_TRUE(find_run(after, "READY"));
}

TEST(ProgramScreen, SlaveWithoutDcRebuildsTheTable) {
    farEndReset();
    farEnd.mode = FarEndMode::ready_without_dc;
    // The instrument has the DC option, so the table starts with the DC rows, and the slave's
    // answer then takes them out.
    const auto runs = runs_before_esc(std_adsl_pots_fdd2, "WAIT:500", true);
    EXPECT_FALSE(find_run(runs, "CAPAC."));
    EXPECT_FALSE(find_run(runs, "INSUL."));
    EXPECT_FALSE(find_run(runs, "LOOP R."));
    // In the DC layout this row would read just RET.L, so the longer label shows that the folded
    // rows were split again, not merely that the DC rows were dropped.
    EXPECT_EQ(row_label(runs, 3), "RET.L REMOTE");
    // A slave with the DC option keeps the rows.
    farEndReset();
    EXPECT_TRUE(find_run(runs_before_esc(std_adsl_pots_fdd2, "WAIT:500", true), "LOOP R."));
}

TEST(ProgramScreen, MasterPositionAndLineKeys) {
    // The helper reloads the system on each call, so key presses do not add up between calls: one
    // F5 gives the central end and two come back to the remote end.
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
    loadStandardSystem(std_adsl_pots_fdd2, false);
    instrumentDcOption = false;
    std::uint8_t result = 255;
    run_with_keys([&] { result = runTestProgram(loadedProgramKind); },
                  "WAIT:300 START WAIT:2000 ESC F2 WAIT:500 ESC WAIT:600");
    EXPECT_EQ(result, 0);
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
    // The power key is pressed in three states: at the idle screen, after starting a standard run
    // and after starting a discrete run.
    for (const char* keys : {"WAIT:300 POWER", "WAIT:300 START WAIT:1000 POWER", "F1 START WAIT:1000 POWER"}) {
        loadStandardSystem(std_adsl_pots_fdd2, false);
        // Starts at a value other than 0, so a 0 afterwards can only have come from runTestProgram
        // returning.
        std::uint8_t result = 255;
        const HeadlessResult r = run_with_keys([&] { result = runTestProgram(loadedProgramKind); }, keys, 2000);
        EXPECT_TRUE(r.returned) << keys;
        EXPECT_EQ(result, 0) << keys;
    }
}

// HELP opens the page of the run about to start: the connection page by family, depth and
// pair mode, or for one test the page of what the cursor row measures. The connection pages
// of one family share their text and picture, so the pictures tell families and measurements
// apart.
TEST(ProgramScreen, HelpByDepthRowAndPairMode) {
    struct Case {
        int system;
        const char* keys;
        std::int32_t page;
    } cases[] = {
        {std_adsl_pots_fdd2, "", 2041},
        {std_adsl_pots_fdd2, "F3", 2042},
        {std_adsl_pots_fdd2, "F1 DOWN DOWN DOWN", 2014},
        {std_adsl_pots_fdd2, "F1 DOWN DOWN", 2005},
        {std_hdsl1_2b1q, "", 2056},
        {std_hdsl1_2b1q, "F3 F4", 2059},
        {std_hdsl1_2b1q, "F1", 2006},
        {std_hdsl1_2b1q, "F1 DOWN DOWN DOWN DOWN", 2010},
        {std_hdsl2_2b1q, "F1 UP", 2011},
        {std_hdsl2_2b1q, "F1 UP UP", 2012},
    };
    for (const Case& c : cases) {
        const HeadlessResult shown = run_program(c.system, std::string("WAIT:300 ") + c.keys + " HELP WAIT:300");
        const HeadlessResult page = run_with_keys([&] { showHelp(c.page); }, "WAIT:300", 0);
        EXPECT_TRUE(shown.shown == page.shown) << c.keys << " page " << c.page;
    }
}

// A run leaves a check mark in the cell of every measurement it made.
TEST(ProgramScreen, RunMarksTheRowsItMeasured) {
    const std::string done = "\u2713";
    struct Case {
        int system;
        const char* keys;
        std::vector<int> l1, l2;  // rows marked done
    } cases[] = {
        {std_adsl_pots_fdd2, "START", {0, 1, 2}, {}},
        {std_adsl_pots_fdd2, "F3 START", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {std_hdsl1_2b1q, "F3 START", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {std_hdsl2_2b1q, "START", {0, 1, 2}, {0, 1, 2}},
        {std_hdsl2_2b1q, "F3 START", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    static std::vector<ShownRun> at_the_end;
    shortFormScreen = [] { at_the_end = shown_runs(); };
    for (const Case& c : cases) {
        at_the_end.clear();
        runs_before_esc(c.system, std::string("WAIT:300 ") + c.keys + " WAIT:1500");
        const auto& runs = at_the_end;
        EXPECT_FALSE(runs.empty()) << c.keys << ": the run did not end";
        for (int row = 0; row < 11; ++row) {
            const bool l1 = std::find(c.l1.begin(), c.l1.end(), row) != c.l1.end();
            const bool l2 = std::find(c.l2.begin(), c.l2.end(), row) != c.l2.end();
            EXPECT_EQ(check_at(runs, 150, row) == done, l1) << c.keys << " row " << row;
            EXPECT_EQ(check_at(runs, 178, row) == done, l2) << c.keys << " L2 row " << row;
        }
    }
    shortFormScreen = nullptr;
}

// The demonstration's TDR card also measures capacitance, insulation and loop resistance, so
// its programs offer those rows; other cards do not.
TEST(ProgramScreen, DcOptionComesFromTheTdrCard) {
    struct Case {
        const char* card;
        bool dc;
    } cases[] = {{"KT300P5", true}, {"KT300", false}, {"KT200A", false}};
    for (const Case& c : cases) {
        writeBuildIdentity();
        copy_text_field(instrumentIdentity.tdr_card, c.card);
        deriveHardwareConfig();
        EXPECT_EQ(hardwareConfig.DcOption, c.dc) << c.card;
    }
    run_script(power_on + "DOWN DOWN DOWN ENTER WAIT:500 DOWN ENTER WAIT:500 ENTER WAIT:1000");
    EXPECT_TRUE(shows("LOOP R."));
    EXPECT_TRUE(instrumentDcOption);
}

// DISCRETE measures the cursor row's kind into two buffers and hands them to the result
// screen: single-sided kinds fill the first, two-sided ones put the master's end where its
// position on the line says.
DiscreteResult discrete_seen;
std::int16_t discrete_first[2];
void keep_discrete(const DiscreteResult& r) {
    discrete_seen = r;
    discrete_first[0] = r.buffers[0][0];
    discrete_first[1] = r.buffers[1][0];
}

TEST(ProgramScreen, DiscreteRunHandsItsBuffersToTheResultScreen) {
    struct Case {
        int system;
        const char* keys;
        int kind, pair;
        int counts[2];
        int ends[2];  // whose curve each buffer holds: 0 master, 1 slave, -1 none
    } cases[] = {
        {std_adsl_pots_fdd2, "F1", 18, 0, {511, 0}, {0, -1}},
        {std_adsl_pots_fdd2, "F1 DOWN DOWN DOWN", 23, 0, {88, 88}, {0, 1}},
        {std_adsl_pots_fdd2, "F5 F1 DOWN DOWN DOWN", 23, 0, {88, 88}, {1, 0}},
        {std_hdsl1_2b1q, "F1 DOWN DOWN DOWN DOWN", 6, 0, {55, 55}, {0, 1}},
        {std_hdsl2_2b1q, "F1 RIGHT", 1, 1, {55, 0}, {0, -1}},
    };
    for (const Case& c : cases) {
        discrete_seen = DiscreteResult{};
        discreteResultScreen = keep_discrete;
        run_program(c.system, std::string("WAIT:300 ") + c.keys + " START WAIT:500");
        discreteResultScreen = nullptr;
        EXPECT_EQ(discrete_seen.kind, c.kind) << c.keys;
        EXPECT_EQ(discrete_seen.pair, c.pair) << c.keys;
        for (int b = 0; b < 2; ++b) {
            EXPECT_EQ(discrete_seen.counts[b], c.counts[b]) << c.keys << " buffer " << b;
            std::int16_t curve[demo_curve_max];
            if (c.ends[b] < 0) {
                EXPECT_EQ(discrete_first[b], -20000) << c.keys << " buffer " << b;
            } else {
                demoCurve(c.kind, c.pair, c.ends[b], curve);
                EXPECT_EQ(discrete_first[b], curve[0]) << c.keys << " buffer " << b;
            }
        }
    }
}

// DISCRETE on a multimeter row measures that one value of the cursor's pair and shows the
// pair's multimeter page; the pair's other multimeter values stay blank; ESC returns to the
// program screen.
TEST(ProgramScreen, DiscreteMultimeterRowShowsTheMultimeterPage) {
    struct Case {
        const char* keys;  // cursor keys on the DISCRETE screen
        std::vector<std::string> values;  // C, insulation AB, AE, BE, loop R; "" blank
    } cases[] = {
        {"DOWN DOWN DOWN DOWN DOWN DOWN", {"100.0nF", "", "", "", ""}},
        {"DOWN DOWN DOWN DOWN DOWN DOWN DOWN", {"", "9.934M\u03a9", "334.4M\u03a9", "337.8M\u03a9", ""}},
        {"DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN", {"", "", "", "", "234.0\u03a9"}},
    };
    const int rows[] = {40, 82, 106, 130, 166};
    for (const Case& c : cases) {
        farEndReset();
        const auto runs = runs_before_esc(std_adsl_pots_fdd2, std::string("WAIT:300 F1 ") + c.keys + " START WAIT:3000", true);
        EXPECT_TRUE(find_run(runs, "DMM RESULTS")) << c.keys;
        EXPECT_FALSE(find_run(runs, "PRESS ESC")) << c.keys;
        for (int k = 0; k < 5; ++k) {
            std::string value;
            for (const ShownRun& r : runs)
                if (r.y == rows[k] && r.x > 70) value += r.text;
            EXPECT_EQ(value, c.values[static_cast<std::size_t>(k)]) << c.keys << " line " << k;
        }
    }
    const auto back =
        runs_before_esc(std_adsl_pots_fdd2, "WAIT:300 F1 DOWN DOWN DOWN DOWN DOWN DOWN START WAIT:3000 ESC WAIT:500", true);
    EXPECT_TRUE(find_run(back, "STANDARD DISCRETE"));
}

// The title row gives the system name what the depth title leaves, one space apart.
TEST(ProgramScreen, LongSystemNameStandsBesideTheDepthTitle) {
    loadStandardSystem(std_hdsl2_2b1q, false);
    std::strcpy(currentProgram.header.system_name, "11392 KBPS 32-UCPAM 4W 0.4mm");
    run_with_keys([] { runTestProgram(loadedProgramKind); }, "WAIT:300 F1 WAIT:300", 0);
    const auto runs = shown_runs();
    const auto name = find_run(runs, "11392 KBPS 32-UCPAM 4W 0.4mm"), depth = find_run(runs, "STANDARD DISCRETE");
    ASSERT_TRUE(name && depth);
    EXPECT_EQ(name->y, depth->y);
}

// F6 shows the loaded program's parameters: the system page, F6 the cable page with the
// limits per point, F5 back, ESC to the program screen.
TEST(ProgramScreen, ParameterPages) {
    struct Case {
        int system;
        const char* keys;
        std::vector<const char*> shown;
    } cases[] = {
        {std_adsl_pots_fdd2, "F6", {"SYSTEM PARAMETERS", "DOWN", "UP", "MAX BITLOAD", "PAGE\u2191"}},
        {std_adsl_pots_fdd2, "F6 F6", {"CABLE PARAMETERS", "LOSS", "IMPEDANCE", "REFL", "10"}},
        {std_adsl_pots_fdd2, "F6 F6 F5", {"SYSTEM PARAMETERS"}},
        {std_adsl_pots_fdd2, "F6 ESC", {"STANDARD SHORT", "READY"}},
        {std_hdsl1_2b1q, "F6", {"SYSTEM PARAMETERS", "BITRATE", "f max", "kbps"}},
        {std_hdsl2_2b1q, "F6 F6", {"CABLE PARAMETERS", "FEXT", "NEXT"}},
    };
    for (const Case& c : cases) {
        const auto runs = runs_before_esc(c.system, std::string("WAIT:300 ") + c.keys + " WAIT:300");
        for (const char* t : c.shown) EXPECT_TRUE(find_run(runs, t)) << c.keys << ": " << t;
    }
}

}  // namespace
