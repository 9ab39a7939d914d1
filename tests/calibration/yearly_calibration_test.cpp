// xDSL YEARLY CALIBRATION: check and adjust runs, the table they write, the protocol they
// leave, the dependency refusals, the codes and hidden numbers, and leaving.
#include <cstring>
#include <string>

#include "autotest/system_params.h"
#include "calibration_scripts.h"
#include "calibration/calibration_link.h"
#include "calibration/calibration_protocol.h"
#include "calibration/calibration_table.h"
#include "calibration/stored_calibration.h"
#include "calibration/yearly_calibration.h"
#include "calibration/yearly_run.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "core/results_store.h"
#include "core/service_flags.h"
#include "core/settings.h"
#include "hwlink/dsp_calibration_memory.h"
#include "hwlink/dsp_link.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The xDSL item of YEARLY CALIBRATION, behind the calibration menu and its code.
const std::string yearly = calibration_menu() + " ENTER WAIT:500";

// Every part of a check run accepted with readings of 0 dB, the cursor left on the last part.
const std::string check_parts =
    " ENTER 0 ENTER F2"                          // Tx ABSOLUTE LEVEL
    " DOWN ENTER F5 F2"                          // Rx ABSOLUTE LEVEL
    " DOWN ENTER F5 F2"                          // Rx GAIN, 6 dB only
    " DOWN ENTER F5 F2"                          // Tx GAIN
    " DOWN ENTER" + repeat_keys("0 ENTER F2", 4) +    // Tx FREQUENCY RESPONSE at the four check points
    " DOWN ENTER F5" + repeat_keys("F2", 5);          // Rx FREQUENCY RESPONSE: each point, then the part

// Reads one signed 16-bit word of the stored protocol. The offset counts bytes, so row n of a
// column is at its start plus 2 * n; memcpy avoids relying on the area's alignment.
std::int16_t area16(int offset) {
    std::int16_t v;
    std::memcpy(&v, protocolArea(currentProgram.measured) + offset, sizeof v);
    return v;
}

// Rows are filled from the front, so the first unset frequency ends the count. The bound is tested
// first, which keeps a full protocol from being read past its last row.
int protocol_row_count() {
    int n = 0;
    while (n < protocol_rows && area16(pr_frequency + 2 * n) != protocol_unset) ++n;
    return n;
}

// A check run only measures: the calibration table must stay word for word the same, while the
// protocol goes into the results store. The DOWN after the last part moves to the seventh item,
// save and exit.
TEST(YearlyCalibration, ACheckRunSavesItsProtocolAndWritesNoTable) {
    const DspCalibrationWords before = dsp_calibration_table;
    run_script(yearly + check_parts + " DOWN ENTER WAIT:500 ENTER WAIT:1500");
    // The store holds ten automatic results beforehand, as the reuse test below shows by still
    // finding ten, so eleven means that just the protocol was added.
    EXPECT_EQ(storeUsed(store_auto), 11);
    EXPECT_TRUE(dsp_calibration_table == before);
    EXPECT_EQ(currentProgram.header.group, group_calibration);
    EXPECT_STREQ(currentProgram.header.depth_text, "xDSL_CAL");
    EXPECT_EQ(area16(pr_mode), 1);
    EXPECT_EQ(protocol_row_count(), 4);
    EXPECT_EQ(area16(pr_frequency + 2 * 3), 22000);  // the upper limit in 100 Hz
    // Two bytes on is the second gain step, 12 dB, which a check run does not measure. The
    // recalled page must therefore leave out its line too.
    EXPECT_EQ(area16(pr_rx_gain + 2), protocol_unset);  // one gain step only

    // Recalled from STORED RESULTS: the eleventh automatic test.
    run_script(power_on + "UP UP UP UP ENTER WAIT:300 ENTER WAIT:500" + repeat_keys("DOWN", 10) + " ENTER WAIT:500");
    const auto runs = shown_runs();
    EXPECT_TRUE(find_run(runs, "Check mode"));
    EXPECT_TRUE(find_run(runs, "Gain  6 dB"));
    EXPECT_FALSE(find_run(runs, "Gain 12 dB"));
    int responses = 0;
    // rfind with position 0 matches only at the start of the text, so this counts the lines that
    // begin with the words and not those that merely contain them.
    for (const ShownRun& r : runs) responses += r.text.rfind("Freq resp", 0) == 0 ? 1 : 0;
    EXPECT_EQ(responses, 4);
    EXPECT_TRUE(find_run(runs, "Freq resp 2200 kHz (135)"));
}

struct AdjustCase {
    // In kHz, whereas the protocol keeps its frequencies in units of 100 Hz: 2200 here is 22000
    // there.
    std::int32_t limit;
    CalibrationCode code;
    // rows is the expected protocol length and txPoints the number of transmitter entries to type.
    // Both grow by two for each 100 kHz of limit: 67 and 50 at 2000, 69 and 52 at 2100, 71 and 54
    // at 2200.
    int rows, counter, txPoints;
};

// An adjust run through every part, saved with Yes and its protocol stored.
std::string adjust_run(const AdjustCase& c) {
    // The code typed after F6 turns the check run into an adjust run. The parts follow in menu
    // order because each needs earlier ones done. The repeat counts must match the points exactly,
    // eight for Rx GAIN and txPoints for the transmitter response; otherwise later keys land in
    // the wrong part.
    return " F6" + digit_keys(default_calibration_codes[c.code]) +
           " ENTER 0 ENTER F2"
           " DOWN ENTER F5 F2"
           " DOWN ENTER" + repeat_keys("F5 F2", 8) +
           " DOWN ENTER F5 F2"
           " DOWN ENTER" + repeat_keys("0 ENTER F2", c.txPoints) +
           " DOWN ENTER F5 F2"
           " DOWN ENTER F2 WAIT:1500 ENTER WAIT:1500";
}

TEST(YearlyCalibration, AnAdjustRunWritesTheTableAndAProtocolOfEveryReceiverPoint) {
    const AdjustCase cases[] = {
        {2000, cal_code_factory, 67, 1, 50},
        {2100, cal_code_factory, 69, 1, 52},
        {2200, cal_code_user, 71, 2, 54},
    };
    for (const AdjustCase& c : cases) {
        instrumentColdStart();
        dsp_calibration_table[1000] = 123;  // a word no part fills
        // Starting from 1, a factory calibration must leave the counter at 1 and a user
        // calibration must raise it to 2.
        dsp_calibration_table[cw_counter] = 1;
        // The calibration screen is called directly, without the menus, so that the limit can be
        // set after validateSettings and before the screen reads it. The keys therefore start
        // without power_on.
        const HeadlessResult r = call_with_keys([&] {
            screen_start();
            validateSettings();
            hardwareConfig.UpperFrequencyLimit = c.limit;
            xdslYearlyCalibration();
        }, "WAIT:300" + adjust_run(c), 600'000);
        // The screen has to leave by itself after the protocol is stored. If it is still waiting
        // when the keys or the time run out, the words checked below may belong to an unfinished
        // run.
        EXPECT_TRUE(r.returned) << c.limit << "\n" << text_transcript();
        const DspCalibrationWords& t = dsp_calibration_table;
        // The validity word depends on the upper frequency limit, so the expected value is worked
        // out for each case and not fixed.
        EXPECT_EQ(t[cw_validity], validityWordFor(c.limit)) << c.limit;
        EXPECT_EQ(t[cw_completeness], cal_mark) << c.limit;
        EXPECT_EQ(t[cw_counter], c.counter) << c.limit;
        EXPECT_EQ(t[cw_level], c.code == cal_code_user ? cal_level_user : cal_level_factory) << c.limit;
        EXPECT_EQ(t[cw_level_valid], cal_mark);
        EXPECT_EQ(t[cw_version], cal_table_version);
        // The 123 put there before the run must be gone: saving replaces the whole table and does
        // not patch the measured words into the old one.
        EXPECT_EQ(t[1000], 0) << c.limit;
        EXPECT_EQ(area16(pr_mode), 0) << c.limit;
        EXPECT_EQ(protocol_row_count(), c.rows) << c.limit;
        EXPECT_EQ(area16(pr_counter), c.counter) << c.limit;
        // Transmitter values only where the transmitter has a point: 0.3 kHz yes, 0.5 kHz no.
        EXPECT_EQ(area16(pr_tx_response + 2 * 1), 0) << c.limit;
        // Row 3 is 0.5 kHz, a receiver point only: the transmitter column stays unset while the
        // receiver column holds its measured 0.
        EXPECT_EQ(area16(pr_tx_response + 2 * 3), protocol_unset) << c.limit;
        EXPECT_EQ(area16(pr_rx_response + 2 * 3), 0) << c.limit;
    }
}

struct RefusalCase {
    int part;
    int done;  // bits of the parts done
    const char* shown;  // the refusal's first line; empty: the part starts
};

// One bit per part number, so a case can combine the finished parts with |.
constexpr int bit(int p) { return 1 << p; }

// Two rules are checked. A part is refused while one it needs is missing, and the message names
// that part. It is also refused once a part that builds on it is done, since repeating it would
// change the base of that result. For example, Tx GAIN with only Rx ABSOLUTE LEVEL done names Rx
// GAIN, and with Rx GAIN and the transmitter response done it counts as completed.
TEST(YearlyCalibration, PartsRefuseWithoutWhatTheyNeedAndWhenADependantIsDone) {
    const RefusalCase cases[] = {
        {part_tx_absolute, 0, ""},
        {part_tx_absolute, bit(part_rx_absolute), "This part has been completed."},
        {part_tx_absolute, bit(part_tx_response), "This part has been completed."},
        {part_rx_absolute, 0, "Tx ABSOLUTE LEVEL"},
        {part_rx_absolute, bit(part_tx_absolute), ""},
        {part_rx_absolute, bit(part_tx_absolute) | bit(part_rx_gain), "This part has been completed."},
        {part_rx_absolute, bit(part_tx_absolute) | bit(part_rx_response), "This part has been completed."},
        {part_rx_gain, bit(part_tx_absolute), "Rx ABSOLUTE LEVEL"},
        {part_rx_gain, bit(part_rx_absolute) | bit(part_tx_gain), "This part has been completed."},
        {part_tx_gain, bit(part_rx_absolute), "Rx GAIN"},
        {part_tx_gain, bit(part_rx_gain) | bit(part_tx_response), "This part has been completed."},
        {part_tx_response, bit(part_tx_absolute), "Tx GAIN"},
        {part_tx_response, bit(part_tx_gain), "Tx ABSOLUTE LEVEL"},
        {part_tx_response, bit(part_tx_absolute) | bit(part_tx_gain) | bit(part_rx_response), "This part has been completed."},
        {part_rx_response, bit(part_rx_absolute), "Tx FREQUENCY RESPONSE"},
        {part_rx_response, bit(part_tx_response), "Rx ABSOLUTE LEVEL"},
        {part_rx_response, bit(part_rx_absolute) | bit(part_tx_response), ""},
    };
    for (const RefusalCase& c : cases) {
        // Stays false if the call below never gets as far as its result.
        bool started = false;
        call_with_keys([&] {
            screen_start();
            // The run is global and keeps its flags between calls, so it is emptied before this
            // case's bits are set. Some cases set combinations that the menu order would not
            // produce, such as a later part without the first.
            yearlyRun = YearlyRun{};
            for (int p = 0; p < calibration_part_count; ++p) yearlyRun.done[p] = (c.done & bit(p)) != 0;
            started = partMayStart(c.part);
        }, "WAIT:100 ENTER", 10'000);
        EXPECT_EQ(started, std::string(c.shown).empty()) << c.part << " " << c.done;
        if (!started) {
            EXPECT_EQ(run_at(shown_runs(), 20, 70)->text, c.shown) << c.part << " " << c.done;
        }
    }
}

TEST(YearlyCalibration, ABadCodeKeepsCheckModeAndACodeSelectsItsLevel) {
    // Each script starts again from power-on and the screen is read where it stops. The message is
    // looked for after 500 ms, and the return to check mode only in a second run that waits 2500
    // ms.
    run_script(yearly + " F6" + digit_keys(123456) + " WAIT:500");
    EXPECT_TRUE(shows("Bad code"));
    run_script(yearly + " F6" + digit_keys(123456) + " WAIT:2500");
    EXPECT_TRUE(shows("Check mode"));
    run_script(yearly + " F6" + digit_keys(default_calibration_codes[cal_code_factory]) + " WAIT:300");
    EXPECT_TRUE(shows(" Factory"));
    EXPECT_TRUE(shows("Tx automatic"));  // the Factory level unlocks the automatic items
    run_script(yearly + " F6" + digit_keys(default_calibration_codes[cal_code_user]) + " WAIT:300");
    EXPECT_TRUE(shows(" User"));
    EXPECT_FALSE(shows("Tx automatic"));
    // The hidden number is typed after the user code has been accepted. The user level alone does
    // not show the automatic items, as the check just above proves.
    run_script(yearly + " F6" + digit_keys(default_calibration_codes[cal_code_user]) +
               digit_keys(default_calibration_codes[cal_hidden_automatic], 4) + " WAIT:300");
    EXPECT_TRUE(shows("Tx automatic"));  // the hidden number, at any level
}

TEST(YearlyCalibration, LeavingEndsTheCalibrationModeAndEscAsksWhenPartsAreDone) {
    // Set beforehand so that the check after leaving cannot pass merely because the flag was never
    // on.
    CalibrationModeFlag = true;
    run_script(yearly + " ESC");
    EXPECT_FALSE(CalibrationModeFlag);
    // The last command sent must be the one that ends the mode: the calibration mode command with
    // circuit 0.
    EXPECT_EQ(dsp_cmd.cmd, dsp_cmd_calibration_mode);
    EXPECT_EQ(dsp_cmd.circuit, 0);
    EXPECT_TRUE(shows("YEARLY CALIBRATION"));

    // One finished part is enough to make ESC ask. F5 stays, with the part still marked Done, and
    // F2 drops the results and returns to the menu. With no part done, as above, ESC leaves at
    // once.
    const std::string one_done = yearly + " ENTER 0 ENTER F2 ESC";
    run_script(one_done);
    EXPECT_TRUE(shows("Unsaved results will be lost."));
    run_script(one_done + " F5");
    EXPECT_TRUE(shows("Done"));
    run_script(one_done + " F2");
    EXPECT_TRUE(shows("YEARLY CALIBRATION"));
    // With a calibration code entered, the same ESC asks a different question from the one in
    // check mode.
    run_script(yearly + " F6" + digit_keys(default_calibration_codes[cal_code_user]) + " ENTER 0 ENTER F2 ESC");
    EXPECT_TRUE(shows("Cancel the calibration?"));
}

TEST(YearlyCalibration, TheAutomaticGainItemFindsNoAttenuationBox) {
    // The cursor is on the second part after its F2, so two UPs pass the first part and wrap to
    // the last item, the automatic Rx gain.
    run_script(yearly + " F6" + digit_keys(default_calibration_codes[cal_code_factory]) +
               " ENTER 0 ENTER F2 DOWN ENTER F5 F2 UP UP ENTER F5 WAIT:300");
    EXPECT_TRUE(shows("No attbox"));
    run_script(yearly + " F6" + digit_keys(default_calibration_codes[cal_code_factory]) +
               " ENTER 0 ENTER F2 DOWN ENTER F5 F2 UP UP ENTER F5 ENTER");
    const auto runs = shown_runs();
    // The done marks stand in column 230. Rx GAIN, the third part, has its mark in row 90, and a
    // failed automatic run must not set it.
    EXPECT_FALSE(run_at(runs, 230, 90));  // Rx GAIN not done
}

struct EraseCase {
    CalibrationCode level;
    const char* answer;
    // asked tells whether the number opens the question at this level, erased whether the answer
    // then clears the table. Only F2 at the factory level does both.
    bool asked, erased;
};

TEST(YearlyCalibration, TheHiddenEraseNumberAsksAndErasesTheTableAtTheFactoryLevelOnly) {
    const EraseCase cases[] = {
        {cal_code_factory, " F2", true, true},
        {cal_code_factory, " F5", true, false},
        {cal_code_factory, " ESC", true, false},
        {cal_code_user, " F2", false, false},
    };
    for (const EraseCase& c : cases) {
        instrumentColdStart();
        const DspCalibrationWords before = dsp_calibration_table;
        // One part is finished before the number is typed, so that the loss of its done mark can
        // be seen after the erasing.
        const std::string asked = yearly + " F6" + digit_keys(default_calibration_codes[c.level]) +
                                  " ENTER 0 ENTER F2" + digit_keys(default_calibration_codes[cal_hidden_erase], 5);
        // The first script stops at the question so that it can be read; the second repeats all
        // the keys and adds the answer. The first must therefore leave the table alone.
        run_script(asked);
        EXPECT_EQ(shows("Erase the calibration data?"), c.asked) << c.answer;
        run_script(asked + c.answer + " WAIT:300");
        EXPECT_EQ(dsp_calibration_table == DspCalibrationWords{}, c.erased) << c.answer;
        EXPECT_EQ(dsp_calibration_table == before, !c.erased) << c.answer;
        // Back on the menu: the part done before is undone by the erasing, the status follows.
        EXPECT_EQ(run_at(shown_runs(), 230, 60).has_value(), !c.erased) << c.answer;
        EXPECT_EQ(shows("NOT calibrated"), c.erased) << c.answer;
        // What follows holds for an erased table only: SELF CALIBRATION fails with it, and the
        // next power-on shows the warning.
        if (!c.erased) continue;
        run_script(power_on + "F6 ENTER WAIT:500");
        EXPECT_TRUE(shows("SELF CALIBRATION FAILED"));
        run_script("POWER WAIT:1500");
        EXPECT_TRUE(shows("!!!  xDSL  NOT  CALIBRATED  !!!"));
    }
    // The last cases change the table, so it is put back for the tests that run afterwards.
    instrumentColdStart();
}

struct AutomaticCase {
    const char* name;
    // Changes the table after the cold start and before the keys; an empty function keeps the
    // demonstration table.
    void (*table)();
    std::string keys;
    const char* shown;
};

TEST(YearlyCalibration, TheAutomaticTransmitterItemsRefuseWhatTheyCannotDo) {
    const std::string factory = yearly + " F6" + digit_keys(default_calibration_codes[cal_code_factory]);
    // Finishes the first four parts, which is what the transmitter response needs, and leaves the
    // cursor on the fourth. Four DOWNs from there reach the eighth item, Tx automatic, past the
    // last two parts and save and exit.
    const std::string needs_met = " ENTER 0 ENTER F2 DOWN ENTER F5 F2 DOWN ENTER" + repeat_keys("F5 F2", 8) + " DOWN ENTER F5 F2";
    const AutomaticCase cases[] = {
        {"reference mode, Tx automatic", [] {},
         factory + digit_keys(default_calibration_codes[cal_hidden_reference], 4) + needs_met + " DOWN DOWN DOWN DOWN ENTER",
         "can only be calibrated manually."},
        {"no reference table", [] {}, factory + " UP UP ENTER", "cannot be a reference."},
        {"a bad reference table", [] { dsp_calibration_table[cw_reference] = 1; dsp_calibration_table[cw_version] = 0x5A02; },
         factory + " UP UP ENTER", "cannot be a reference."},
        {"a reference table", [] { dsp_calibration_table[cw_reference] = 1; }, factory + " UP UP ENTER",
         "Tx automatic reference."},
        {"Tx automatic", [] {}, factory + needs_met + " DOWN DOWN DOWN DOWN ENTER", "Tx automatic calibration"},
    };
    for (const AutomaticCase& c : cases) {
        instrumentColdStart();
        c.table();
        run_script(c.keys + " WAIT:300");
        EXPECT_TRUE(shows(c.shown)) << c.name << "\n" << text_transcript();
        // Expected texts that begin with Tx belong to runs that start and then fail. The others
        // are refusals given before anything starts, so they must not show a verdict.
        EXPECT_EQ(shows("Failed."), std::string(c.shown).starts_with("Tx")) << c.name;
        run_script(c.keys + " WAIT:300 ENTER WAIT:300");
        // Row 120 is the line of the fifth part, Tx FREQUENCY RESPONSE, which neither a refusal
        // nor a failed run may mark as done.
        EXPECT_FALSE(run_at(shown_runs(), 230, 120).has_value()) << c.name;  // no flag set
    }
    instrumentColdStart();
}

TEST(YearlyCalibration, ReuseTakesTheStoredWordsAndSavesAPartialCalibrationWithoutProtocol) {
    // Two recognisable values in words of different parts, 12 and -34, show that the reused words
    // come through the saving unchanged.
    dsp_calibration_table[cw_tx_absolute] = 12;
    dsp_calibration_table[cw_rx2_135 + 10] = -34;
    // F1 takes over the stored words after the hidden number. Six DOWNs then go from the first
    // part to the seventh item, save and exit, and F2 confirms.
    run_script(yearly + " F6" + digit_keys(default_calibration_codes[cal_code_factory]) +
               digit_keys(default_calibration_codes[cal_hidden_reuse], 4) + " F1" + repeat_keys("DOWN", 6) + " ENTER F2 WAIT:1500");
    // The partial mark keeps a table made from reused words apart from a fully measured one, which
    // gets cal_mark.
    EXPECT_EQ(dsp_calibration_table[cw_completeness], cal_mark_partial);
    EXPECT_EQ(dsp_calibration_table[cw_tx_absolute], 12);
    EXPECT_EQ(dsp_calibration_table[cw_rx2_135 + 10], -34);
    EXPECT_EQ(storeUsed(store_auto), 10);  // no protocol offered
    run_script(yearly);
    EXPECT_TRUE(shows("Partial cal 5a01  Factory 1"));
}

// ENTER on the message goes different ways: with nothing done it leaves for the menu, but with a
// run begun it returns to the calibration screen, so the finished part can still be completed.
TEST(YearlyCalibration, SaveAndExitRefusesAnIncompleteRunAndLeavesAnEmptyOne) {
    run_script(yearly + " UP ENTER");
    EXPECT_TRUE(shows("Nothing need to be saved."));
    run_script(yearly + " UP ENTER ENTER");
    EXPECT_TRUE(shows("YEARLY CALIBRATION"));
    run_script(yearly + " ENTER 0 ENTER F2 UP ENTER");
    EXPECT_TRUE(shows("Uncompleted calibration cannot be saved."));
    run_script(yearly + " ENTER 0 ENTER F2 UP ENTER ENTER");
    EXPECT_TRUE(shows("xDSL YEARLY CALIBRATION"));
}

TEST(YearlyCalibration, ThePowerKeyUnwindsFromEveryScreen) {
    const std::string adjust = yearly + " F6" + digit_keys(default_calibration_codes[cal_code_factory]);
    // Each path stops at a different depth of screens and questions. The path cut with substr ends
    // before the sixth part: the search needs five F2 in a row after F5, which only the receiver
    // response has, so the earlier parts starting with the same keys do not match.
    const std::string paths[] = {
        yearly,
        yearly + " F6 1",                                 // the code field
        yearly + " ENTER",                                // Tx ABSOLUTE LEVEL's entry
        yearly + " ENTER 0 ENTER",                        // its Accept
        yearly + " ENTER 0 ENTER F2 DOWN ENTER",          // Rx ABSOLUTE LEVEL's Start
        yearly + " DOWN ENTER",                           // a refusal
        yearly + " ENTER 0 ENTER F2 ESC",                 // the ESC question
        yearly + check_parts.substr(0, check_parts.find(" DOWN ENTER F5" + repeat_keys("F2", 5))) + " DOWN ENTER F5",
        yearly + check_parts,
        yearly + check_parts + " DOWN ENTER WAIT:500",    // the protocol's save list
        yearly + " ENTER 0 ENTER F2 DOWN ENTER F5 F2 DOWN ENTER F5 F2 DOWN ENTER F5 F2 DOWN ENTER 0 ENTER F2",
        adjust + " ENTER 0 ENTER F2 DOWN ENTER F5 F2 DOWN ENTER F5",  // a gain step
        adjust + " UP ENTER",                             // Rx gain auto's refusal
        adjust + " UP UP UP ENTER",                       // Tx automatic
        adjust + digit_keys(default_calibration_codes[cal_hidden_erase], 5),  // the erase dialog
        adjust + digit_keys(default_calibration_codes[cal_hidden_reference], 4) + " UP UP UP ENTER",  // its refusal
        power_on + "F6 ENTER WAIT:500",                   // SELF CALIBRATION
    };
    for (const std::string& path : paths) {
        run_script(path + " WAIT:500 POWER");
        // The firmware has to stop and every menu level has to be left. A screen that swallowed
        // the key would keep the firmware running, and one that skipped its clean-up would leave
        // menuDepth above 0.
        EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << path;
        EXPECT_EQ(menuDepth, 0) << path;
        // A path may leave a stored protocol or a changed state behind, so the next one begins
        // from a cold start.
        instrumentColdStart();
    }
}

struct EntryCase {
    const char* typed;
    bool failed;
    std::int32_t stored;  // word 2060 of the working copy after F2
};

// The entry is scaled by 100 and its fraction dropped before the limit is tested, and 0.70 dB
// itself still passes. So 0.709 is stored as 70, while 0.71 becomes 71, fails and leaves the word
// 0. 0.29 gives 28, because its binary value times 100 lies just below 29.
TEST(YearlyCalibration, TheTransmitterLevelEntryIsTruncatedAndLimitedToItsDifference) {
    const EntryCase cases[] = {
        // MINUS types the sign first, then the decimal point.
        {"0 MINUS 7", false, 70},   {"MINUS 0 MINUS 7", false, -70}, {"0 MINUS 7 0 9", false, 70},
        {"0 MINUS 7 1", true, 0},   {"MINUS 0 MINUS 7 1", true, 0},  {"0 MINUS 2 9", false, 28},
    };
    for (const EntryCase& c : cases) {
        instrumentColdStart();
        run_script(yearly + " ENTER " + c.typed + " ENTER F2 WAIT:300");
        // F2 is pressed in the failing cases too, and must neither store the word nor mark the
        // part done.
        EXPECT_EQ(calibrationWork.w[cw_tx_absolute], c.stored) << c.typed;
        EXPECT_EQ(yearlyRun.done[part_tx_absolute], !c.failed) << c.typed;
        // Run again without the F2, because accepting would leave the page on which the verdict is
        // shown.
        run_script(yearly + " ENTER " + c.typed + " ENTER");
        EXPECT_EQ(shows("Failed."), c.failed) << c.typed;
    }
}

}  // namespace

namespace {

// Damaged memory: a protocol and a table of random words are shown without reading past them.
TEST(YearlyCalibration, RandomProtocolsAndTablesAreShownSafely) {
    // A fixed seed gives the same bytes on every run, so a failing round can be repeated.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the lowest bits of such a generator repeat after very few
        // steps. The unsigned multiplication is meant to wrap.
        return static_cast<std::uint8_t>(seed >> 16);
    };
    for (int round = 0; round < 20; ++round) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(&currentProgram.measured);
        for (std::size_t i = 0; i < sizeof currentProgram.measured; ++i) bytes[i] = next();
        // Every second round gives all frequency words the value 0x1111, or 4369, which reads as
        // 436.9 kHz, so the page also meets a protocol with every row filled. The remaining
        // columns stay random.
        if (round % 2 == 0) std::memset(protocolArea(currentProgram.measured) + pr_frequency, 0x11, 2 * protocol_rows);
        // More F6 presses than one page turn needs push the display beyond the first page, and the
        // call must still return on ESC within its time.
        const HeadlessResult r = call_with_keys([] {
            screen_start();
            showStoredCalibration();
        }, "WAIT:100 F6 F6 F6 F6 F6 F6 F6 F6 F6 F5 ESC", 60'000);
        EXPECT_TRUE(r.returned) << round;

        CalibrationTable t{};
        for (std::int32_t& w : t.w) {
            std::uint32_t v = 0;
            // Four bytes make one word, so its whole 32-bit range can occur, negative values
            // included.
            for (int b = 0; b < 4; ++b) v = v << 8 | next();
            w = static_cast<std::int32_t>(v);
        }
        char text[64];
        calibrationStatusText(t, text, sizeof text);
        // The text has to end inside its 64 bytes whatever the words hold, which leaves at most 63
        // characters before the terminator.
        EXPECT_LT(std::strlen(text), sizeof text);
    }
}

}  // namespace
