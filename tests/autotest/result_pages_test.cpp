// The detail pages of the automatic test results: value rows, the formatter, the limit mask,
// the cursor and readout, the lists, DUMP and the margin tools.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "autotest/capacity.h"
#include "autotest/default_programs.h"
#include "autotest/far_end.h"
#include "autotest/result_pages.h"
#include "autotest/serial_output.h"
#include "autotest/system_catalogue.h"
#include "autotest/test_program.h"
#include "autotest/test_run.h"
#include "autotest/value_format.h"
#include "core/hardware_config.h"
#include "core/service_flags.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// HDSL over two pairs, measured LONG with the demonstration curves.
void hdsl_program() {
    std::memset(&currentProgram, 0, sizeof currentProgram);
    loadStandardSystem(std_hdsl2_2b1q, false);
    currentProgram.header.pair_mode = 2;
    farEndReset();
    call_with_keys([] { ASSERT_TRUE(runTestSequence({depth_long, true, false})); });
}

// What a page shows after the keys, the page still open.
std::vector<ShownRun> page(int kind, const std::string& keys = "", int pair = 0) {
    run_with_keys([&] { showResultRow(kind, pair); }, keys + " WAIT:300", 0);
    return shown_runs();
}

std::string texts_in_row(const std::vector<ShownRun>& runs, int y) {
    std::string s;
    for (const ShownRun& r : runs)
        if (r.y == y) s += (s.empty() ? "" : "|") + r.text;
    return s;
}

std::string cursor_line(const std::vector<ShownRun>& runs) {
    for (const ShownRun& r : runs)
        if (r.text == "CURSOR:") return texts_in_row(runs, r.y);
    return "";
}

TEST(ResultPages, ValueRowsOfChosenValues) {
    buildDefaultProgram(0);
    constexpr int top = 28;
    struct Case {
        int kind, value, row;
    } cases[] = {
        {18, 0, top + 123},     // 0 dB on the bottom row
        {18, 8200, top},        // 82 dB: 123 pixels up, the top row
        {18, 9000, top},        // above 82 dB stays on the top row
        {1, 9000, top},
        {4, 5000, top},         // beyond the 42 dB of the return-loss plot
        {4, 2000, top + 63 - 30},
        {19, 0, top + 3},       // 0 dBm
        {19, 500, top + 3},     // above 0 dBm drawn at 0 dBm
        {19, -8200, top + 3 + 123},
        {19, -9900, top + 3 + 123},
        {20, 7000, top + 93 - 93},  // S/N capped at 62 dB
        {24, 4700, top + 94 - 94},  // 470 ohm
        {24, 5000, top},        // above 470 ohm: the cap
        {5, 4000, top + 123 - 120},
        {5, 4100, top},         // above 400 ohm: the cap
        {32, -3000, top + 3},   // the transmit PSD is drawn 30 dB up
    };
    for (const Case& c : cases) EXPECT_EQ(resultValueRow(c.kind, c.value, top), c.row) << c.kind << " " << c.value;
}

TEST(ResultPages, ValueFormatter) {
    struct Case {
        int kind, value;
        bool raw;
        const char* text;
    } cases[] = {
        {1, -20000, false, ""},  // unset prints nothing
        {1, 1234, false, " 12.3"},
        {1, -50, false, "  0.0"},   // a loss below 0 is shown as 0
        {1, -50, true, "-0.50"},
        {19, 70, false, "  0.0"},   // a level above 0 is shown as 0
        {19, -6543, false, "-65.4"},
        {19, -6543, true, "-65.43"},
        {24, 1234, false, " 123"},  // impedance in ohm
        {24, 1234, true, " 123"},
        {0, 12, false, " 12"},      // bits per tone
    };
    for (const Case& c : cases) {
        RawDisplayService = c.raw;
        char text[16];
        formatResultNumber(c.kind, c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.kind << " " << c.value << " " << c.raw;
    }
    RawDisplayService = false;
}

// Each kind's page: its title, the soft keys and the names of its readout.
TEST(ResultPages, TextsAndSoftKeysByKind) {
    struct Case {
        int kind;
        bool multi;
        std::vector<std::string> texts;
        std::vector<std::string> absent;
    } cases[] = {
        {1, false, {"CABLE LOSS", "LINE:", "CURSOR:", "LOSS:", "LIST"}, {"LIST-S"}},
        {2, false, {"NOISE LEVEL", "MASTER", "SLAVE", "WIDEBAND", "SELECTIVE AT CURSOR", "LIST-M", "LIST-S"}, {}},
        {3, false, {"SIGNAL LEVEL", "NOISE LEVEL", "SIGNAL/NOISE RATIO", "LINE CAPACITY", "MASTER:", "SLAVE:"}, {"LIST"}},
        {4, false, {"RETURN LOSS", "MASTER END", "SLAVE END", "LIST-M", "LIST-S"}, {}},
        {5, false, {"IMPEDANCE", "MASTER END", "SLAVE END", "Ohm"}, {}},
        {6, false, {"LONGITUDINAL BALANCE", "MASTER END", "SLAVE END"}, {}},
        {7, false, {"Rx MASTER", "Rx SLAVE"}, {}},
        {8, false, {"MASTER END", "SLAVE END"}, {}},
        {18, true, {"CABLE LOSS", "CURSOR:", "LOSS:", "kHz", "(n)", "4", "(1)", "LIST"}, {"LINE:"}},
        {19, true, {"NOISE AT R END", "NOISE LEVEL:", "dBm"}, {}},
        {20, true, {"S/N AT REMOTE END", "S/N:", "BPS/HZ:", "LINE CAPACITY DOWN:", "kbps", "SPEED", "MARGIN", "LIST", "LIST-S"}, {}},
        {21, true, {"NOISE AT C END", "345", "(80)"}, {}},
        {22, true, {"S/N AT CENTRAL END", "LINE CAPACITY UP:"}, {}},
        {23, true, {"RETURN LOSS", "AT REMOTE END", "AT CENTRAL END", "LIST-R", "LIST-C"}, {}},
        {24, true, {"IMPEDANCE", "AT REMOTE END", "AT CENTRAL END"}, {}},
        {25, true, {"LONGITUDINAL BALANCE", "AT REMOTE END"}, {}},
    };
    for (const Case& c : cases) {
        if (c.multi) buildDefaultProgram(0);
        else hdsl_program();
        const auto shown = page(c.kind);
        for (const std::string& t : c.texts) EXPECT_TRUE(find_run(shown, t)) << c.kind << " " << t;
        for (const std::string& t : c.absent) EXPECT_FALSE(find_run(shown, t)) << c.kind << " " << t;
    }
}

// Hatching lies on the forbidden side of a known limit, every second column; -20000 draws none.
TEST(ResultPages, LimitMaskOnTheForbiddenSide) {
    struct Case {
        const char* what;
        int kind;
        int limit_row;
        std::int16_t limit;
        bool hatched_above;
    } cases[] = {
        {"loss maximum", 1, row_loss_max, 3000, true},
        {"balance minimum", 6, row_lcl_min, 3000, false},
        {"no limit", 1, row_loss_max, -20000, false},
    };
    for (const Case& c : cases) {
        hdsl_program();
        CableParameters& cable = currentProgram.cable_block.cable;
        for (int r = 0; r < limit_rows; ++r)
            for (int k = 0; k < limit_columns; ++k) cable.rows[r][k] = value_unset;
        for (int k = 0; k < limit_columns; ++k) {
            cable.rows[row_frequency][k] = static_cast<std::int16_t>(100 * (k + 1));
            cable.rows[c.limit_row][k] = c.limit;
        }
        page(c.kind);
        const ResultPlot plot = resultPlot(c.kind);
        const int line = resultValueRow(c.kind, 3000, plot.top);
        int above = 0, below = 0, odd_columns = 0;
        for (int x = resultPointX(c.kind, plot.first); x < resultPointX(c.kind, plot.last); ++x)
            for (int y = plot.top; y < plot.bottom; ++y) {
                if (!plane_pixel(0, x, y)) continue;
                if ((x - resultPointX(c.kind, plot.first)) % 2) ++odd_columns;
                if (y < line) ++above;
                if (y > line) ++below;
            }
        EXPECT_EQ(odd_columns, 0) << c.what;
        if (c.limit == value_unset) {
            EXPECT_EQ(above + below, 0) << c.what;
        } else {
            EXPECT_GT(c.hatched_above ? above : below, 100) << c.what;
            EXPECT_EQ(c.hatched_above ? below : above, 0) << c.what;
        }
    }
}

// On 511 tones the cursor stops at point 255 and reads out tone 511; HELP leaves it in place.
TEST(ResultPages, CursorBoundsAndHelp) {
    struct Case {
        const char* keys;
        const char* readout;
    } cases[] = {
        {"", "CURSOR:|   4|kHz| (1)"},
        {"RIGHT RIGHT", "CURSOR:|  22|kHz| (5)"},
        {"RIGHT RIGHT HELP WAIT:500 ESC", "CURSOR:|  22|kHz| (5)"},
        {"HOLD:RIGHT:4000 WAIT:6000", "CURSOR:|2204|kHz| (511)"},
        {"HOLD:RIGHT:4000 WAIT:6000 LEFT", "CURSOR:|2195|kHz| (509)"},
        {"LEFT", "CURSOR:|   4|kHz| (1)"},
    };
    for (const Case& c : cases) {
        buildDefaultProgram(2);  // ADSL2+: 511 tones
        currentProgram.system_block.system.multi.min_tone[0] = 1;
        currentProgram.system_block.system.multi.min_tone[1] = 1;
        EXPECT_EQ(cursor_line(page(18, c.keys)), c.readout) << c.keys;
    }
    EXPECT_EQ(resultPlot(18).last, 255);
}

// 511 tones list in 11 pages; the last has no F6, the first no F5; GRAPH. returns to the page.
TEST(ResultPages, ListPagesAndDump) {
    buildDefaultProgram(2);
    currentProgram.system_block.system.multi.min_tone[0] = 1;
    currentProgram.system_block.system.multi.min_tone[1] = 1;
    std::string keys = "F2";
    auto first = page(18, keys);
    EXPECT_TRUE(find_run(first, "MASTER"));
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [](const ShownRun& r) { return r.text == "PAGE"; }), 1);
    for (int i = 0; i < 10; ++i) keys += " F6";
    const auto last = page(18, keys);
    EXPECT_TRUE(find_run(last, "511"));
    EXPECT_EQ(std::count_if(last.begin(), last.end(), [](const ShownRun& r) { return r.text == "PAGE"; }), 1);
    EXPECT_TRUE(find_run(page(18, keys + " F6"), "511"));  // no page beyond the last
    EXPECT_TRUE(find_run(page(18, "F2 F3"), "CURSOR:"));
    EXPECT_FALSE(find_run(page(18, "F2"), "DUMP"));
    // DUMP under the dump flag: every value from index 0, one a line.
    ResultDumpFlag = true;
    serialRecordClear();
    page(18, "F2 F1");
    ResultDumpFlag = false;
    const std::string sent(serialRecord, serialRecorded);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\n'), 511);
    EXPECT_EQ(sent.substr(0, 4), std::to_string(currentProgram.measured.multi.toneLoss[0]) + "\n");
}

TEST(ResultPages, MarginTogglesAndTheProgramKeepsItsOwn) {
    buildDefaultProgram(0);
    auto& multi = currentProgram.system_block.system.multi;
    struct Case {
        const char* keys;
        const char* shown;
    } cases[] = {{"", "4.0"}, {"F6", "6.0"}, {"F6 F6", "3.0"}, {"F6 F6 F6", "6.0"}};
    for (const Case& c : cases) {
        multi.margin[0] = 400;
        const auto shown = page(20, c.keys);
        EXPECT_EQ(run_at(shown, 250, 199).value_or(ShownRun{}).text, c.shown) << c.keys;
        multi.margin[0] = 400;
        run_with_keys([&] { showResultRow(20, 0); }, std::string(c.keys) + " ESC WAIT:300", 0);
        EXPECT_EQ(+multi.margin[0], 400) << c.keys;
    }
}

// NOISE, for the service only: the typed level becomes the background noise of the reckoning.
TEST(ResultPages, NoiseEntryUnderTheServiceFlag) {
    buildDefaultProgram(0);
    EXPECT_FALSE(find_run(page(20), "NOISE"));
    ServiceFlag = true;
    const float keep = BackgroundNoiseLevel;
    BackgroundNoiseLevel = 0;
    EXPECT_TRUE(find_run(page(20), "NOISE"));
    const auto asking = page(20, "F4");
    EXPECT_TRUE(find_run(asking, "noise:"));
    run_with_keys([] { showResultRow(20, 0); }, "F4 MINUS 1 2 0 ENTER WAIT:300", 0);
    EXPECT_FLOAT_EQ(BackgroundNoiseLevel, -120.0f);
    EXPECT_TRUE(find_run(shown_runs(), "LINE CAPACITY DOWN:"));
    const auto shown_again = page(20, "F4");
    EXPECT_TRUE(find_run(shown_again, "-120.0"));
    BackgroundNoiseLevel = keep;
    ServiceFlag = false;
}

// SPEED and MARGIN are offered on the DPBO systems only to the service.
TEST(ResultPages, MarginToolsOfTheDpboSystems) {
    for (bool service : {false, true}) {
        buildDefaultProgram(0);
        currentProgram.system_block.system.kind = kind_multi_tone_dpbo;
        ServiceFlag = service;
        const auto shown = page(20);
        ServiceFlag = false;
        EXPECT_EQ(find_run(shown, "SPEED").has_value(), service);
        EXPECT_EQ(find_run(shown, "MARGIN").has_value(), service);
        EXPECT_TRUE(find_run(shown, "LINE CAPACITY DOWN:"));
    }
}

// SPEED: the sweep's rows, "*" where the rate falls short; the page again afterwards.
TEST(ResultPages, SpeedSweepFromTheSnrPage) {
    buildDefaultProgram(0);
    currentProgram.system_block.system.multi.rate[0] = 11000;  // the line gives 10720
    const auto sweep = page(20, "F5 WAIT:8000");
    int marked = 0;
    for (const ShownRun& r : sweep) marked += r.text.find('*') != std::string::npos;
    EXPECT_GT(marked, 0);
    EXPECT_TRUE(find_run(page(20, "F5 WAIT:8000 ENTER"), "LINE CAPACITY DOWN:"));
}

// The single-carrier axes: 2200 at the end of a 2000 kHz range on an instrument reaching above
// it, and from point 40 on 2 pixels a point.
TEST(ResultPages, SingleCarrierAxisOfTheWidestRange) {
    std::memset(&currentProgram, 0, sizeof currentProgram);
    loadStandardSystem(std_isdn_primary, false);
    farEndReset();
    call_with_keys([] { ASSERT_TRUE(runTestSequence({depth_short, false, false})); });
    ASSERT_EQ(+currentProgram.measured.frequencyRange, 2000);
    const std::int32_t keep = hardwareConfig.UpperFrequencyLimit;
    for (const auto& [limit, end] : {std::pair{2200, "2200"}, std::pair{2000, "2000"}}) {
        hardwareConfig.UpperFrequencyLimit = limit;
        EXPECT_TRUE(find_run(page(1), end)) << limit;
    }
    hardwareConfig.UpperFrequencyLimit = keep;
    EXPECT_EQ(resultPointX(1, 39), resultPointX(1, 0) + 117);
    EXPECT_EQ(resultPointX(1, 41) - resultPointX(1, 40), 2);
    EXPECT_EQ(resultPointX(1, 10) - resultPointX(1, 9), 3);
}

// The list of a loss curve: heads, labels and "*" beside each value above its limit.
TEST(ResultPages, ListMarksFailingValues) {
    hdsl_program();
    CableParameters& cable = currentProgram.cable_block.cable;
    for (int k = 0; k < limit_columns; ++k) {
        cable.rows[row_frequency][k] = static_cast<std::int16_t>(k < 2 ? 150 * (k + 1) : 0);
        cable.rows[row_loss_max][k] = 2000;
    }
    const auto list = page(1, "F2");
    EXPECT_TRUE(find_run(list, "kHz"));
    EXPECT_TRUE(find_run(list, "dB"));
    int marks = 0, values = 0;
    for (const ShownRun& r : list) {
        if (r.y < 30 || r.y > 210) continue;
        marks += r.text == "*";
        values += r.text.find('.') != std::string::npos;
    }
    EXPECT_GT(values, 10);
    EXPECT_GT(marks, 0);
    EXPECT_LT(marks, values);
}

// A DISCRETE run shows its curve on the page of its kind at once.
TEST(ResultPages, DiscreteRunOpensThePageOfItsKind) {
    struct Case {
        int system;
        const char* keys;
        const char* title;
        bool two_curves;
    } cases[] = {
        {std_adsl_pots_fdd2, "", "CABLE LOSS", false},
        {std_hdsl2_2b1q, "DOWN DOWN", "RETURN LOSS", true},
    };
    for (const Case& c : cases) {
        farEndReset();
        loadStandardSystem(c.system, false);
        run_with_keys([] { runTestProgram(loadedProgramKind); }, std::string("WAIT:300 ") + c.keys + " F1 START WAIT:2000", 0);
        const auto shown = shown_runs();
        EXPECT_TRUE(find_run(shown, c.title)) << c.title;
        EXPECT_TRUE(find_run(shown, "CURSOR:")) << c.title;
        EXPECT_EQ(find_run(shown, "SLAVE END").has_value(), c.two_curves) << c.title;
    }
}

TEST(ResultPages, PowerKeyUnwindsFromEveryPageAndList) {
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 18, 19, 20, 21, 22, 23, 24, 25}) {
        const bool multi = kind >= 18;
        if (multi) buildDefaultProgram(0);
        else hdsl_program();
        ServiceFlag = kind == 20 || kind == 22;  // with NOISE and its entry
        for (const char* keys : {"POWER", "F2 POWER", "F3 POWER", "F2 F6 POWER", "F5 WAIT:1000 POWER", "F4 1 POWER"}) {
            const HeadlessResult r = run_with_keys([&] { showResultRow(kind, 1); }, keys, 2000);
            EXPECT_TRUE(r.returned) << kind << " " << keys;
        }
        ServiceFlag = false;
    }
}

}  // namespace
