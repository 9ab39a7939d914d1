// The xDSL calibration table: the processor's copy across power cycles, the gap filling, the
// default curves, the point lists and the status of the table.
#include <cstring>
#include <string>

#include "calibration/calibration_table.h"
#include "core/hardware_config.h"
#include "hwlink/dsp_calibration_memory.h"
#include "hwlink/dsp_link.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Checks the table from its arithmetic up to the screen: gap filling and default curves on small
// blocks and empty tables, loading and writing over the processor's link, the point lists, the
// status text and the start-up warning. A CalibrationTable is the caller's copy and
// dsp_calibration_table the processor's; words written over the link without a store are lost. The
// processor's copy and hardwareConfig are globals, so the tests that change the configuration put
// it back.
TEST(CalibrationTable, FillSetsTheGapsFromTheirNeighboursAndKeepsTheMeasuredWords) {
    std::int32_t block[12] = {0, 0, 10, -1, 20, -1, -10, -1, 5, -1, 6, 99};
    // Measured words sit at the multiples of the step 2, and a gap takes the straight line between
    // its neighbours: word 3 is (10 + 20) / 2 = 15, word 7 is (-10 + 5) / 2 = -2.5, cut to -2.
    // Word 11 lies past the last index and stays 99.
    fillGaps(block, 3, 10, 2);
    const std::int32_t expected[12] = {0, 0, 10, 15, 20, 5, -10, -2, 5, 5, 6, 99};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(block[i], expected[i]) << i;
}

TEST(CalibrationTable, FillTruncatesTowardZero) {
    std::int32_t block[11] = {0, 7, 7, 7, 7, 7, 7, 7, 7, 7, -10};
    fillGaps(block, 0, 10, 10);
    // -10 * i / 10 exactly, then -1 * 3 / ... : a negative third truncates toward zero.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(block[i], -i) << i;
    std::int32_t thirds[4] = {0, 9, 9, -2};
    // Rounding down would give -1 and -2 here, so the two checks tell truncation from it.
    fillGaps(thirds, 0, 3, 3);
    EXPECT_EQ(thirds[1], 0);   // -0.67
    EXPECT_EQ(thirds[2], -1);  // -1.33
}

TEST(CalibrationTable, DefaultCurvesOnlyAfterALowReceiverWordAt200Hz) {
    struct Case {
        int f, a, b;
        std::int32_t r;
    };
    for (const Case& c : {Case{100, 350, 427, -161}, Case{500, 350, 427, -64}, Case{5000, 350, 427, -1},
                          Case{100, 350, 700, -576}, Case{1000, 350, 700, -122}, Case{10000, 350, 700, -1}})
        EXPECT_EQ(defaultCurveValue(c.f, c.a, c.b), c.r) << c.f << " " << c.b;

    CalibrationTable t{};
    // -199 is one above the limit, so no curve may be written; at -200 they are.
    t.w[cw_rx_600 + 2] = -199;
    computeDefaultCurves(t);
    EXPECT_EQ(t.w[cw_curve_a + 1], 0);
    EXPECT_EQ(t.w[cw_curves_valid], 0);
    t.w[cw_rx_600 + 2] = -200;
    computeDefaultCurves(t);
    // Word i of a curve belongs to 100 * i Hz: word 1 is the value computed for 100 above, word 5
    // the one for 500, and word 100 of curve B the one for 10000.
    EXPECT_EQ(t.w[cw_curve_a + 1], -161);
    EXPECT_EQ(t.w[cw_curve_a + 5], -64);
    EXPECT_EQ(t.w[cw_curve_b + 1], -576);
    EXPECT_EQ(t.w[cw_curve_b + 100], -1);
    EXPECT_EQ(t.w[cw_curve_b + 101], 0);  // the constants' words are beyond curve B
    EXPECT_EQ(t.w[cw_curve_constants], 370);
    EXPECT_EQ(t.w[cw_curve_constants + 2], 1030);
    EXPECT_EQ(t.w[cw_curves_valid], cal_mark);
}

TEST(CalibrationTable, TheHighBandTakesThe135OhmWordsAtEvery10Khz) {
    CalibrationTable t{};
    // A word holds its own index, so a copied value tells which word it came from.
    for (int i = 0; i <= 200; ++i) t.w[cw_tx_135 + i] = i;
    for (int i = 30; i <= 220; i += 10) t.w[cw_tx_high + i] = 1000;
    fillTransmitterGaps(t);
    // The 135 ohm words lie ten times closer together: high word 1 takes word 10 and high word 20
    // takes word 200. Word 0 is the exception and takes word 5.
    EXPECT_EQ(t.w[cw_tx_high + 0], 5);
    EXPECT_EQ(t.w[cw_tx_high + 1], 10);
    EXPECT_EQ(t.w[cw_tx_high + 20], 200);
    EXPECT_EQ(t.w[cw_tx_high + 25], 600);  // halfway to the measured 1000 at 300 kHz
    EXPECT_EQ(t.w[cw_tx_135 + 15], 15);
}

TEST(CalibrationTable, AWriteIsStoredByTheProcessorAndSurvivesAPowerCycle) {
    CalibrationTable t{};
    call_with_keys([&] { loadCalibrationTable(t); });
    EXPECT_EQ(t.w[cw_version], cal_table_version);
    EXPECT_EQ(t.w[cw_counter], 1);
    t.w[cw_tx_absolute] = 42;
    call_with_keys([&] { writeCalibrationTable(t); });
    run_script(power_on + "WAIT:500 POWER WAIT:1000 " + power_on);
    CalibrationTable back{};
    call_with_keys([&] { loadCalibrationTable(back); });
    // The whole table is compared byte by byte, so a word lost or altered on the way fails the
    // test, not only the 42.
    EXPECT_EQ(std::memcmp(&back, &t, sizeof t), 0);
    EXPECT_EQ(dsp_calibration_table[cw_tx_absolute], 42);
}

TEST(CalibrationTable, WordsWrittenWithoutTheStoreCommandAreLostAndOtherCommandsReadZero) {
    call_with_keys([] {
        dsp_cmd.cmd = dsp_cmd_calibration_open;
        dsp_send(false);
        // The address in dsp_res is needed for the write, so the answer has to arrive first.
        while (!dsp_result()) {}
        dsp_write(static_cast<std::uint32_t>(dsp_res.addr) + cw_tx_absolute, 77);
        EXPECT_EQ(dsp_read(static_cast<std::uint32_t>(dsp_res.addr) + cw_tx_absolute), 77);
        dsp_cmd.cmd = 0x0B06;
        dsp_send(false);
        EXPECT_EQ(dsp_read(dsp_data_memory + cw_version), 0);
        dsp_write(dsp_data_memory + cw_tx_absolute, 78);  // not open: nowhere
    });
    // 77 could be read back while the table was open but went no further without the store
    // command.
    EXPECT_EQ(dsp_calibration_table[cw_tx_absolute], 0);
    CalibrationTable t{};
    call_with_keys([&] { loadCalibrationTable(t); });
    EXPECT_EQ(t.w[cw_tx_absolute], 0);
}

struct PointCase {
    std::int32_t limit;
    int receiver, transmitter, check;
};

TEST(CalibrationTable, PointListsByUpperFrequencyLimit) {
    const std::int32_t saved = hardwareConfig.UpperFrequencyLimit;
    // 100 kHz more of the limit adds two receiver and two transmitter points. The check list stays
    // at four, and the end of its fourth segment follows the limit, 2200 giving 220.
    for (const PointCase& c : {PointCase{2000, 67, 50, 4}, PointCase{2100, 69, 52, 4}, PointCase{2200, 71, 54, 4}}) {
        hardwareConfig.UpperFrequencyLimit = c.limit;
        EXPECT_EQ(pointCount(receiverPointList), c.receiver) << c.limit;
        EXPECT_EQ(pointCount(transmitterPointList), c.transmitter) << c.limit;
        EXPECT_EQ(pointCount(checkPointList), c.check) << c.limit;
        EXPECT_EQ(segmentLast(checkPointList.segments[3]), c.limit / 10);
    }
    hardwareConfig.UpperFrequencyLimit = saved;
}

struct StatusCase {
    const char* name;
    std::int32_t limit;
    int board;
    void (*change)(CalibrationTable&);
    const char* text;
};

// Rewrites the processor's own table too, so a status case starts from a fresh factory table
// whatever the one before did.
CalibrationTable factory() {
    dsp_calibration_factory_table();
    CalibrationTable t{};
    std::memcpy(t.w, dsp_calibration_table.data(), sizeof t.w);
    return t;
}

TEST(CalibrationTable, StatusText) {
    // The validity mark goes with a frequency limit: the factory's fits 2200 and is bad under
    // 2100, while 2000 takes 0x55AA. A mark of 0 reads as not calibrated rather than bad, even
    // under 2100.
    const StatusCase cases[] = {
        {"factory", 2200, board_standard, [](CalibrationTable&) {}, "Calibrated 5a01  Factory 1"},
        {"other limit's mark", 2100, board_standard, [](CalibrationTable&) {}, "BAD calibration 5a01"},
        {"no mark", 2100, board_standard, [](CalibrationTable& t) { t.w[cw_validity] = 0; }, "NOT calibrated"},
        {"erased", 2200, board_standard, [](CalibrationTable& t) { t = CalibrationTable{}; }, "NOT calibrated"},
        {"partial", 2200, board_standard, [](CalibrationTable& t) { t.w[cw_completeness] = cal_mark_partial; },
         "Partial cal 5a01  Factory 1"},
        {"reference user", 2200, board_standard,
         [](CalibrationTable& t) {
             t.w[cw_reference] = 1;
             t.w[cw_level] = cal_level_user;
             t.w[cw_counter] = 3;
         },
         "Calibrated 5a01 Ref User 3"},
        {"level number", 2200, board_standard, [](CalibrationTable& t) { t.w[cw_level] = 7; }, "Calibrated 5a01  7 1"},
        {"level not valid", 2200, board_standard, [](CalibrationTable& t) { t.w[cw_level_valid] = 0; }, "Calibrated 5a01"},
        {"newer version", 2200, board_standard, [](CalibrationTable& t) { t.w[cw_version] = 0x5A02; },
         "BAD calibration 5a02"},
        {"older form", 2200, board_standard, [](CalibrationTable& t) { t.w[cw_version] = 0; }, "Calibrated  Factory 1"},
        {"no board mark", 2200, board_standard, [](CalibrationTable& t) { t.w[cw_board] = 0; }, "NOT calibrated"},
        {"no board mark, older board", 2200, board_older, [](CalibrationTable& t) { t.w[cw_board] = 0; },
         "Calibrated 5a01  Factory 1"},
        {"2000 kHz", 2000, board_standard, [](CalibrationTable& t) { t.w[cw_validity] = 0x55AA; },
         "Calibrated 5a01  Factory 1"},
    };
    const HardwareConfig saved = hardwareConfig;
    for (const StatusCase& c : cases) {
        hardwareConfig.UpperFrequencyLimit = c.limit;
        hardwareConfig.BoardVariant = static_cast<std::uint8_t>(c.board);
        CalibrationTable t = factory();
        c.change(t);
        char text[64];
        calibrationStatusText(t, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.name;
    }
    hardwareConfig = saved;
}

// The self-test screen's warning: on its own row, the progress marks going on beside it.
TEST(CalibrationStartUp, AnUncalibratedTableIsShownOnTheSelfTestScreen) {
    for (const bool erased : {false, true}) {
        instrumentColdStart();
        // Cleared after the cold start and before the power-on, so that the self test meets the
        // empty table.
        if (erased) dsp_calibration_table = DspCalibrationWords{};
        run_script("POWER WAIT:1500");
        const auto runs = shown_runs();
        const auto warning = find_run(runs, "!!!  xDSL  NOT  CALIBRATED  !!!");
        EXPECT_EQ(warning.has_value(), erased);
        if (warning) {
            EXPECT_EQ(warning->y, 160);
        }
        // The six marks, at x from 138 to 168 on row 60, must be there with and without the
        // warning.
        for (int k = 0; k < 6; ++k) {
            const auto mark = run_at(runs, 138 + 6 * k, 60);
            ASSERT_TRUE(mark) << k << "\n" << text_transcript();
            EXPECT_EQ(mark->text, "#");
        }
        EXPECT_TRUE(shows("PASSED"));
        // The warning does not hold up the start: the main menu comes either way.
        run_script(power_on);
        EXPECT_TRUE(shows("MAIN MENU")) << erased;
    }
}

}  // namespace
