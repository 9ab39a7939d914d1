// The short-form result: rows by group, depth and pair mode, the marks and the verdict, the
// keys, saving and the question before unsaved results are dropped.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "autotest/auto_results.h"
#include "autotest/default_programs.h"
#include "autotest/far_end.h"
#include "autotest/short_form.h"
#include "autotest/system_catalogue.h"
#include "autotest/test_run.h"
#include "core/results_store.h"
#include "core/service_flags.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Row r of the form stands at y = 104 + 12 * r, so row 5 is at 164. A mark stands 15 pixels right
// of its pair label: x = 221 for L1 and 265 for L2.
constexpr int row_y0 = 104, row_pitch = 12, l1_x = 206, l2_x = 250, mark_dx = 15;

// Measures whatever currentProgram holds, so the program must be built before the call. The far
// end is reset first, so that a run does not start from the state an earlier one left.
void run_sequence(RunDepth depth, bool two_pairs) {
    farEndReset();
    call_with_keys([&] { ASSERT_TRUE(runTestSequence({depth, two_pairs, false})); });
}

// The first default program (ADSL over POTS) measured again at a depth.
void multi_tone(RunDepth depth) {
    // Building the program anew discards what an earlier case changed in it, such as a raised rate
    // or a replaced group.
    buildDefaultProgram(0);
    run_sequence(depth, false);
}

// A single-carrier system measured at a depth, on one or two pairs. The one-pair cases take
// the 2B1Q system of two pairs as a one-pair system: the demonstration line passes its limits.
void single_carrier(int system, RunDepth depth, bool two_pairs) {
    // Clearing the whole program removes the measurements and header fields of the case before;
    // the loader then fills in the system.
    std::memset(&currentProgram, 0, sizeof currentProgram);
    loadStandardSystem(system == std_hdsl1_2b1q ? std_hdsl2_2b1q : system, false);
    if (system == std_hdsl1_2b1q) currentProgram.header.group = group_one_pair;
    // The header's pair mode and the flag given to the run must agree, 2 with two pairs and 0 with
    // one, so both are taken from two_pairs.
    currentProgram.header.pair_mode = two_pairs ? 2 : 0;
    run_sequence(depth, two_pairs);
}

// Writes multimeter values straight into the single-carrier results, the same insulation into all
// three entries of the pair. Call it after single_carrier, which clears the program. The
// multi-tone cases fill their own arrays instead.
void set_dmm(int pair, float capacitance, float insulation, float loop) {
    SingleCarrierArrays& a = currentProgram.measured.single;
    a.capacitance[pair] = capacitance;
    a.loopResistance[pair] = loop;
    for (int k = 0; k < 3; ++k) a.insulation[pair][k] = insulation;
}

// What the short form shows just before the keys end, opened after a run or recalled.
std::vector<ShownRun> short_form(const std::string& keys = "WAIT:300", bool after_run = true) {
    // The form is still open when the keys run out, so the screen can be read afterwards. Keys
    // should end in a wait, which gives the form time to draw.
    run_with_keys([&] { showShortForm(after_run); }, keys, 0);
    return shown_runs();
}

// No run at exactly this place gives an empty string, so the callers can treat absent text and
// blank text alike.
std::string text_at(const std::vector<ShownRun>& runs, int x, int y) {
    const auto r = run_at(runs, x, y);
    return r ? r->text : "";
}

// Row r as "LABEL L1* L2": the label, each pair label and its mark.
std::string row(const std::vector<ShownRun>& runs, int r) {
    // The label is read at x = 6, then each pair label with the mark beside it; a mark is looked
    // for only where there is a label. A loss row with a failing second pair becomes "CABLE LOSS
    // L1 L2*", and an empty row gives "".
    const int y = row_y0 + row_pitch * r;
    std::string s = text_at(runs, 6, y);
    for (int x : {l1_x, l2_x}) {
        const std::string label = text_at(runs, x, y);
        if (!label.empty()) s += " " + label + text_at(runs, x + mark_dx, y);
    }
    return s;
}

std::vector<std::string> rows(const std::vector<ShownRun>& runs) {
    std::vector<std::string> out;
    // Ten rows are scanned although the longest list expected below has nine, so a surplus row
    // would show up. Empty rows are skipped because the free sequence leaves row 2 blank.
    for (int r = 0; r < 10; ++r)
        if (const std::string s = row(runs, r); !s.empty()) out.push_back(s);
    return out;
}

// The verdict without its blanks (the transcript splits runs at wide gaps).
std::string verdict(const std::vector<ShownRun>& runs) {
    std::string v;
    // The verdict may arrive as several runs on the line y = 82; they are joined in screen order.
    // Text starting at x = 100 or further left is not part of it.
    for (const ShownRun& r : runs)
        if (r.y == 82 && r.x > 100) v += r.text;
    std::erase(v, ' ');
    return v;
}

// The builders alter limits, groups and results after the run has ended, so the marks expected
// here can come only from the form judging currentProgram when it opens. The row lists are
// compared whole, which also checks their order and that no other row appears.
TEST(ShortForm, RowsMarksAndVerdictByGroupDepthAndPairs) {
    struct Case {
        const char* what;
        void (*build)();
        std::vector<std::string> rows;
        std::string verdict;
    } cases[] = {
        {"multi-tone SHORT: 5 rows and no DMM row though the multimeter was read",
         [] {
             multi_tone(depth_short);
             currentProgram.measured.multi.capacitance[0] = 40e-9f;
         },
         {"CABLE LOSS L1", "NOISE AT R END L1", "NOISE AT C END L1", "S/N & BITRATE DOWN L1", "S/N & BITRATE UP L1"},
         "PASS"},
        {"multi-tone LONG with the multimeter read",
         [] {
             multi_tone(depth_long);
             // These readings bring in the DMM row: the next case has the same depth without them
             // and lists eight rows instead of nine.
             MultiToneArrays& a = currentProgram.measured.multi;
             a.capacitance[0] = 40e-9f;
             a.loopResistance[0] = 200.0f;
             for (int k = 0; k < 3; ++k) a.insulation[0][k] = 1e9f;
         },
         {"CABLE LOSS L1", "NOISE AT R END L1", "NOISE AT C END L1", "S/N & BITRATE DOWN L1", "S/N & BITRATE UP L1",
          "RETURN LOSS L1", "IMPEDANCE L1", "BALANCE L1", "DMM L1"},
         "PASS"},
        {"multi-tone LONG, downstream rate above the line's",
         [] {
             multi_tone(depth_long);
             // The raised rate is the downstream one, so S/N & BITRATE DOWN alone gets the mark,
             // and that one mark turns the whole verdict to FAIL.
             currentProgram.system_block.system.multi.rate[0] = 30000;
         },
         {"CABLE LOSS L1", "NOISE AT R END L1", "NOISE AT C END L1", "S/N & BITRATE DOWN L1*", "S/N & BITRATE UP L1",
          "RETURN LOSS L1", "IMPEDANCE L1", "BALANCE L1"},
         "FAIL*"},
        {"one pair SHORT",
         [] { single_carrier(std_hdsl1_2b1q, depth_short, false); },
         {"CABLE LOSS L1", "NOISE SPECTRUM L1", "S/N & BITRATE L1"},
         "PASS"},
        {"one pair LONG, insulation below its limit",
         [] {
             single_carrier(std_hdsl1_2b1q, depth_long, false);
             // The insulation set below, 2e5, is under this limit of 1e6 and fails, while the loop
             // resistance of 200 stays under its limit of 1000. The mark therefore comes from the
             // insulation.
             currentProgram.cable_block.cable.insul_limit = 1e6f;
             currentProgram.cable_block.cable.loop_r_limit = 1000.0f;
             set_dmm(0, 40e-9f, 2e5f, 200.0f);
         },
         {"CABLE LOSS L1", "NOISE SPECTRUM L1", "S/N & BITRATE L1", "RETURN LOSS L1", "IMPEDANCE L1", "BALANCE L1",
          "DMM L1*"},
         "FAIL*"},
        {"one pair on two pairs, only pair 2 fails",
         [] {
             single_carrier(std_hdsl2_2b1q, depth_short, true);
             // In the one-pair group each pair gets its own verdict, hence PASS/FAIL for a good
             // first and a bad second pair. The group is changed after the run, which was made as
             // a two-pair system.
             currentProgram.header.group = group_one_pair;
             currentProgram.measured.single.loss[1][3] = 9000;
         },
         {"CABLE LOSS L1 L2*", "NOISE SPECTRUM L1 L2", "S/N & BITRATE L1 L2"},
         "PASS/FAIL*"},
        {"two-pair system LONG: one verdict for both pairs",
         [] {
             single_carrier(std_hdsl2_2b1q, depth_long, true);
             // The same single point of 90 dB on pair 2 as in the case before, but the group stays
             // that of a two-pair system, so one bad pair fails both and the verdict is a single
             // FAIL.
             currentProgram.measured.single.loss[1][3] = 9000;
         },
         {"CABLE LOSS L1 L2*", "NOISE SPECTRUM L1 L2", "S/N & BITRATE L1 L2", "RETURN LOSS L1 L2", "IMPEDANCE L1 L2",
          "BALANCE L1 L2", "FEXT L1 L2", "NEXT L1 L2"},
         "FAIL*"},
        {"free sequence SHORT: two rows, no verdict",
         [] {
             single_carrier(std_hdsl1_2b1q, depth_short, false);
             // The free sequence has no S/N & BITRATE row and is not judged, so the verdict line
             // must be empty and not PASS.
             currentProgram.header.group = group_free_sequence;
         },
         {"CABLE LOSS L1", "NOISE SPECTRUM L1"},
         ""},
    };
    for (const Case& c : cases) {
        c.build();
        const auto shown = short_form();
        EXPECT_EQ(rows(shown), c.rows) << c.what;
        EXPECT_EQ(verdict(shown), c.verdict) << c.what;
        EXPECT_TRUE(find_run(shown, "SHORT FORM TEST RESULT")) << c.what;
        EXPECT_TRUE(find_run(shown, "SELECT BY CURSORS AND PRESS ENTER")) << c.what;
    }
}

// Unmeasured data never passes, and a LONG run whose return-loss step failed stays LONG.
TEST(ShortForm, UnmeasuredRowsFail) {
    // The row numbers count from 0 in the lists of the test above: 5 is RETURN LOSS in a LONG
    // multi-tone form but BALANCE in a LONG one-pair form, and 2 is NOISE AT C END.
    struct Case {
        const char* what;
        void (*build)();
        int row;
    } cases[] = {
        {"multi-tone return loss not measured",
         [] {
             multi_tone(depth_long);
             for (int end = 0; end < 2; ++end)
                 for (int i = 0; i < dmt_point_values; ++i) currentProgram.measured.multi.dmtReturnLoss[end][i] = value_unset;
         },
         5},
        {"multi-tone upstream noise not measured",
         [] {
             multi_tone(depth_short);
             for (int i = 0; i < tone_values; ++i) currentProgram.measured.multi.noiseUp[i] = value_unset;
         },
         2},
        {"one-pair balance at the slave end not measured and no balance limit",
         [] {
             single_carrier(std_hdsl1_2b1q, depth_long, false);
             // With the balance limit removed as well, no comparison with a limit can cause the
             // failure; the missing measurement has to do it alone. The first index of the balance
             // is the pair, the second the end, so the master end keeps its values.
             for (int k = 0; k < limit_columns; ++k) currentProgram.cable_block.cable.rows[row_lcl_min][k] = value_unset;
             for (int i = 0; i < sc_points; ++i) currentProgram.measured.single.balance[0][1][i] = value_unset;
         },
         5},
    };
    for (const Case& c : cases) {
        c.build();
        const auto shown = short_form();
        EXPECT_EQ(text_at(shown, l1_x + mark_dx, row_y0 + row_pitch * c.row), "*") << c.what;
        EXPECT_EQ(verdict(shown), "FAIL*") << c.what;
    }
}

TEST(ShortForm, CursorWrapsSkipsTheFreeSequenceRateRowAndSpansTheCrosstalkLabels) {
    // The expected rows follow from the row count: a LONG multi-tone form without the multimeter
    // has rows 0 to 7, so UP from 0 lands on 7, and five DOWN in the five rows of a SHORT form
    // come back to 0. On the two-pair LONG form UP UP goes to 7 and then to 6, the FEXT row, whose
    // bar is 250 + 14 - 206 = 58 pixels wide.
    struct Case {
        const char* what;
        void (*build)();
        const char* keys;
        int row;
        int x, width;
    } cases[] = {
        {"UP from the first row wraps", [] { multi_tone(depth_long); }, "UP", 7, l1_x, 14},
        {"DOWN past the last row wraps", [] { multi_tone(depth_short); }, "DOWN DOWN DOWN DOWN DOWN", 0, l1_x, 14},
        {"HELP and back keeps the row", [] { multi_tone(depth_short); }, "DOWN HELP WAIT:500 ESC", 1, l1_x, 14},
        {"held DOWN moves too", [] { multi_tone(depth_short); }, "HOLD:DOWN:700", -1, l1_x, 14},
        {"free sequence skips row 2 going down",
         [] {
             single_carrier(std_hdsl1_2b1q, depth_long, false);
             currentProgram.header.group = group_free_sequence;
         },
         "DOWN DOWN", 3, l1_x, 14},
        {"free sequence skips row 2 going up",
         [] {
             single_carrier(std_hdsl1_2b1q, depth_long, false);
             currentProgram.header.group = group_free_sequence;
         },
         "DOWN DOWN UP", 1, l1_x, 14},
        {"RIGHT selects L2", [] { single_carrier(std_hdsl2_2b1q, depth_short, true); }, "RIGHT DOWN", 1, l2_x, 14},
        {"LEFT returns to L1", [] { single_carrier(std_hdsl2_2b1q, depth_short, true); }, "RIGHT LEFT", 0, l1_x, 14},
        {"RIGHT on one pair stays", [] { single_carrier(std_hdsl1_2b1q, depth_short, false); }, "RIGHT", 0, l1_x, 14},
        {"the FEXT row spans both labels", [] { single_carrier(std_hdsl2_2b1q, depth_long, true); },
         "UP UP", 6, l1_x, l2_x + 14 - l1_x},
    };
    for (const Case& c : cases) {
        c.build();
        const auto shown = short_form(std::string(c.keys) + " WAIT:300");
        if (c.row < 0) continue;  // held keys: only that it does not get stuck
        const int y = row_y0 + row_pitch * c.row;
        // The cursor is a bar on plane 1, sampled 3 pixels below the top of the row: lit at its
        // left edge and just inside its right edge, dark just beyond. For a bar of 14 pixels at L1
        // these are x = 206, 218 and 222.
        EXPECT_TRUE(plane_pixel(1, c.x, y + 3)) << c.what;
        EXPECT_TRUE(plane_pixel(1, c.x + c.width - 2, y + 3)) << c.what;
        EXPECT_FALSE(plane_pixel(1, c.x + c.width + 2, y + 3)) << c.what;
        // The row above must be dark at the same x, which shows that the bar has moved and left
        // nothing behind. Row 0 has no row above it, and the wide crosstalk bar is exempt.
        EXPECT_FALSE(plane_pixel(1, c.x, y + 3 - row_pitch) && c.row > 0 && c.width == 14) << c.what;
    }
}

// The soft keys, the object line and the unsaved question: after a run or recalled.
TEST(ShortForm, EscAsksOnlyForUnsavedResultsAfterARun) {
    // The question takes F2 as YES and F5 as NO. The second ESC in the "other keys" case must not
    // count as an answer, so the question has to be still there after it.
    struct Case {
        const char* what;
        bool after_run;
        const char* keys;
        bool returned;
        bool asking;
    } cases[] = {
        {"after a run ESC asks", true, "ESC", false, true},
        {"F5 goes back to the form", true, "ESC F5", false, false},
        {"F2 leaves", true, "ESC F2", true, false},
        {"other keys are ignored", true, "ESC ENTER DOWN ESC F1", false, true},
        {"the power key leaves as YES does", true, "ESC POWER", true, false},
        {"recalled: ESC leaves at once", false, "ESC", true, false},
    };
    for (const Case& c : cases) {
        multi_tone(depth_short);
        // last_key is global, so a key from the case before, POWER above all, could otherwise
        // carry over into this one.
        last_key = 0;
        const HeadlessResult r =
            run_with_keys([&] { showShortForm(c.after_run); }, std::string(c.keys) + " WAIT:300", 0);
        EXPECT_EQ(r.returned, c.returned) << c.what;
        const auto shown = shown_runs();
        // The screen is checked only while showShortForm is still running; once it has returned,
        // the return itself is the result.
        if (!c.returned) {
            EXPECT_EQ(find_run(shown, "Unsaved results will be lost.").has_value(), c.asking) << c.what;
            EXPECT_EQ(find_run(shown, "Continue?").has_value(), c.asking) << c.what;
        }
        if (c.asking) {
            EXPECT_TRUE(find_run(shown, "YES")) << c.what;
            EXPECT_TRUE(find_run(shown, "NO")) << c.what;
        }
        if (!c.returned && !c.asking) {
            EXPECT_TRUE(find_run(shown, "SHORT FORM TEST RESULT")) << c.what;
        }
    }
    // A recalled program shows its object and no SAVE.
    multi_tone(depth_short);
    // The name is set after multi_tone, which builds the program anew. The two forms that follow
    // show the same program and differ only in the after_run argument, so that argument alone
    // decides between the object line and SAVE.
    std::strcpy(currentProgram.header.program_name, "CABINET 7");
    const auto recalled = short_form("WAIT:300", false);
    EXPECT_EQ(text_at(recalled, 6, 54), "OBJECT:");
    EXPECT_EQ(text_at(recalled, 112, 54), "CABINET 7");
    EXPECT_FALSE(find_run(recalled, "SAVE"));
    EXPECT_TRUE(find_run(recalled, "PARAM."));
    const auto after = short_form();
    EXPECT_FALSE(find_run(after, "OBJECT:"));
    EXPECT_TRUE(find_run(after, "SAVE"));
}

// The header values run to the right edge: the longest system names, depth titles and
// object names stand whole.
TEST(ShortForm, LongHeaderValuesStandWhole) {
    multi_tone(depth_short);
    TestProgramHeader& h = currentProgram.header;
    std::strcpy(h.system_name, "11392 KBPS 32-UCPAM 4W 0.4mm");
    std::strcpy(h.depth_text, "STANDARD DISCRETE");
    // A recalled name that fills its field without an end mark is shown to the field's end.
    std::memcpy(h.program_name, "CABINET 12 PAIR 4", sizeof h.program_name);
    std::strcpy(h.operator_name, "OPERATOR");
    // Opened as recalled, because the object line with the program name is not shown after a run.
    const auto runs = short_form("WAIT:300", false);
    for (const char* t : {"11392 KBPS 32-UCPAM 4W 0.4mm", "STANDARD DISCRETE", "CABINET 12 PAIR 4"})
        EXPECT_TRUE(find_run(runs, t)) << t;
}

TEST(ShortForm, ServiceLineOfTheMultiToneSystems) {
    multi_tone(depth_short);
    ServiceFlag = true;
    const auto shown = short_form();
    // The flag is global and is cleared before the assertion below, which can leave the test early
    // and would otherwise keep the service display on for later tests.
    ServiceFlag = false;
    const auto line = run_at(shown, 6, 2);
    ASSERT_TRUE(line);
    // rfind with position 0 can match at the start alone, so this asks whether the line begins
    // with "Sys: ".
    EXPECT_EQ(line->text.rfind("Sys: ", 0), 0u) << line->text;
    EXPECT_NE(line->text.find("Down_b="), std::string::npos) << line->text;
    EXPECT_FALSE(run_at(short_form(), 6, 2));
}

// F6 opens the program's own parameter pages, paged as on the program screen, and ESC comes
// back to the short form.
TEST(ShortForm, ParamOpensTheProgramsParameterPages) {
    // Inside the parameter pages F6 goes forward and F5 back, so F6 F6 F5 ends on the first page
    // again. There ESC closes the pages and not the form, even though ESC on a recalled form would
    // leave it. The text that must be absent shows that the former screen was cleared.
    struct Case {
        const char* keys;
        const char* shown;
        const char* not_shown;
    } cases[] = {
        {"F6", "SYSTEM PARAMETERS", "SHORT FORM TEST RESULT"},
        {"F6 F6", "CABLE PARAMETERS", "SYSTEM PARAMETERS"},
        {"F6 F6 F5", "SYSTEM PARAMETERS", "CABLE PARAMETERS"},
        {"F6 ESC", "SHORT FORM TEST RESULT", "SYSTEM PARAMETERS"},
    };
    for (const Case& c : cases) {
        multi_tone(depth_short);
        const auto shown = short_form(std::string("WAIT:300 ") + c.keys + " WAIT:300", false);
        EXPECT_TRUE(find_run(shown, c.shown)) << c.keys;
        EXPECT_FALSE(find_run(shown, c.not_shown)) << c.keys;
    }
}

}  // namespace

namespace {

// The ESEL and quick crosstalk programs open their own result screens in place of the short form.
TEST(ShortForm, EselAndQuickCrosstalkProgramsOpenTheirOwnResults) {
    struct Case {
        std::uint8_t group;
        const char* title;
    } cases[] = {{group_esel_result, "ESEL RESULT"}, {group_esel, "ESEL RESULT"}, {group_quick_xtalk, "QUICK XTALK TEST PROGRAM"}};
    for (const Case& c : cases) {
        multi_tone(depth_short);
        // The measured data stay those of the multi-tone run; the group in the header alone
        // decides which result screen opens.
        currentProgram.header.group = c.group;
        const auto shown = short_form("WAIT:300", false);
        // The cast makes the group print as a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_FALSE(find_run(shown, "SHORT FORM TEST RESULT")) << int(c.group);
        EXPECT_TRUE(find_run(shown, c.title)) << int(c.group);
    }
}

}  // namespace
