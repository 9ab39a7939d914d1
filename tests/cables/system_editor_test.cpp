// The system and cable parameter editors driven by keys: a system created, named and saved,
// then found in its list, in MODIFY and in the test run; the checks of leaving a page and of
// SAVE; a full store; the power key inside the editor, a field and the naming.
#include <gtest/gtest.h>

#include <string>

#include "autotest/edit_system_hook.h"
#include "autotest/user_systems.h"
#include "cables/system_editor.h"
#include "cables/user_system_list.h"
#include "core/results_store.h"
#include "platform/keypad.h"
#include "shell/cold_start.h"
#include "shell/menus.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

class SystemEditor : public testing::Test {
protected:
    void SetUp() override {
        UserSystemRecord empty{};
        for (int s = 0; s < user_system_slots; ++s)
            bankWrite(0, user_systems_offset + s * sizeof empty, &empty, sizeof empty);
    }
    void TearDown() override { instrumentColdStart(); }
};

// The one-pair system page typed in: bit rate 1000, f 10..200 kHz, level 13.5, gain 3.0,
// margin 5.0, the first impedance and filter.
const std::string one_pair_system =
    "ENTER 1 0 0 0 ENTER ENTER 1 0 ENTER ENTER 2 0 0 ENTER ENTER 1 3 MINUS MINUS 5 ENTER "
    "ENTER 3 ENTER ENTER 5 ENTER ENTER ENTER ENTER ENTER ";

std::uint8_t edit(EditorKind kind, const std::string& keys) {
    return ended_with([&] { createUserSystem(kind); }, keys, 3000);
}

TEST_F(SystemEditor, CreatedNamedSavedAndFoundAgain) {
    // Points at 300, empty, 100 kHz; SAVE arranges them; the name "AB".
    const std::string cable_page = "F6 ENTER 3 0 0 ENTER UP RIGHT ENTER 4 ENTER LEFT DOWN ENTER 1 0 0 ENTER ";
    EXPECT_EQ(edit(EditorKind::OnePair, one_pair_system + cable_page + "F1 WAIT:300 2 WAIT:1500 2 2 ENTER ESC"), 0);
    ASSERT_EQ(userSystemCount(group_one_pair), 1);
    UserSystemRecord r;
    readUserSlot(findUserSlot(group_one_pair, 0), r);
    EXPECT_STREQ(r.system_name, "AB");
    EXPECT_EQ(int(r.group), group_one_pair);
    const SingleCarrierFields& s = r.system.single;
    EXPECT_EQ(int(s.bit_rate), 1000);
    EXPECT_EQ(int(s.f_min), 10);
    EXPECT_EQ(int(s.f_max), 200);
    EXPECT_EQ(int(s.level), 1350);
    EXPECT_EQ(int(s.coding_gain), 300);
    EXPECT_EQ(int(s.margin), 500);
    const CableParameters& c = r.cable_block.cable;
    EXPECT_EQ(int(c.rows[row_frequency][0]), 100);
    EXPECT_EQ(int(c.rows[row_frequency][1]), 300);
    EXPECT_EQ(int(c.rows[row_loss_max][1]), 400);  // LOSS MAX 4.0 went with its point
    EXPECT_EQ(int(c.rows[row_frequency][2]), 0);
    // The list, MODIFY and the test run find it.
    run_with_keys([&] { userSystemList(group_one_pair, KEY_ENTER, 0, false); }, "");
    EXPECT_TRUE(shows("AB"));
    run_with_keys([&] { modifyUserSystem(group_one_pair); }, "ENTER WAIT:300");
    EXPECT_TRUE(shows("1000"));
    EXPECT_TRUE(shows("13.5"));
    run_with_keys([&] { runUserSystemTest(group_one_pair); }, "ENTER WAIT:300 ESC");
    EXPECT_EQ(int(currentProgram.system_block.system.single.level), 1350);
}

TEST_F(SystemEditor, TwoPairSystemTypedInRunsBack) {
    // NOISE MARGIN 10.0 (a two-pair value); point 1 at 100 kHz with LOSS MAX 30.0, FEXT 40.0
    // and NEXT 50.0 (the two columns only two pairs have).
    const std::string system =
        "ENTER 2 0 4 8 ENTER ENTER 1 0 ENTER ENTER 2 0 0 ENTER ENTER 1 3 MINUS MINUS 5 ENTER "
        "ENTER 3 ENTER ENTER 1 0 ENTER ENTER ENTER ENTER ENTER ";
    const std::string cable = "F6 ENTER 1 0 0 ENTER UP RIGHT ENTER 3 0 ENTER "
                              "UP RIGHT RIGHT RIGHT RIGHT RIGHT ENTER 4 0 ENTER UP RIGHT ENTER 5 0 ENTER ";
    EXPECT_EQ(edit(EditorKind::TwoPair, system + cable + "F1 WAIT:300 2 WAIT:1500 2 2 ENTER ESC"), 0);
    ASSERT_EQ(userSystemCount(group_two_pair), 1);
    currentProgram = TestProgram{};
    run_with_keys([&] { runUserSystemTest(group_two_pair); }, "ENTER WAIT:300 ESC");
    EXPECT_EQ(int(currentProgram.header.group), group_two_pair);
    EXPECT_STREQ(currentProgram.header.system_name, "AB");
    const SingleCarrierFields& s = currentProgram.system_block.system.single;
    EXPECT_EQ(int(s.bit_rate), 2048);
    EXPECT_EQ(int(s.f_max), 200);
    EXPECT_EQ(int(s.margin), 1000);
    const CableParameters& c = currentProgram.cable_block.cable;
    const struct { int row; int value; } cells[] = {
        {row_frequency, 100}, {row_loss_max, 3000}, {row_fext_min, 4000}, {row_next_min, 5000}};
    for (const auto& cell : cells) EXPECT_EQ(int(c.rows[cell.row][0]), cell.value) << cell.row;
    EXPECT_EQ(int(c.rows[row_frequency][1]), 0);  // one point only
    EXPECT_EQ(int(currentProgram.header.pair_mode), 2);
}

TEST_F(SystemEditor, EditModeOfTheMasterMenuOpensTheEditorOnAStandardSystem) {
    // F2 "EDIT", ADSL, the first system: the editor in place of the program screen. Its LOSS
    // MAX of 71.7 dB at point 6 is above what a user system takes: SAVE opens the cable page;
    // with 70.0 there SAVE, named "D", stores the standard system's parameters and limits.
    run_with_keys([] { runMenu(masterModeMenu); },
                  "F2 WAIT:300 DOWN ENTER WAIT:300 ENTER WAIT:500 F1 WAIT:300 "
                  "RIGHT DOWN DOWN DOWN DOWN DOWN ENTER LEFT LEFT LEFT LEFT F6 F6 F6 F6 7 0 ENTER "
                  "F1 WAIT:300 3 ENTER WAIT:300 ESC WAIT:300 ESC WAIT:300 ESC WAIT:300");
    EXPECT_FALSE(parameterEditingMode);
    ASSERT_EQ(userSystemCount(group_adsl), 1);
    UserSystemRecord r;
    readUserSlot(findUserSlot(group_adsl, 0), r);
    EXPECT_STREQ(r.system_name, "D");
    const MultiToneFields& mine = r.system.multi;
    const MultiToneFields& theirs = currentProgram.system_block.system.multi;
    for (int way = 0; way < 2; ++way) {
        EXPECT_EQ(int(mine.min_tone[way]), int(theirs.min_tone[way]));
        EXPECT_EQ(int(mine.max_tone[way]), int(theirs.max_tone[way]));
        EXPECT_EQ(int(mine.tx_level[way]), int(theirs.tx_level[way]));
        EXPECT_EQ(int(mine.rate[way]), int(theirs.rate[way]));
    }
    const CableParameters& stored = r.cable_block.cable;
    const CableParameters& standard = currentProgram.cable_block.cable;
    EXPECT_EQ(int(stored.rows[row_loss_max][5]), 7000);
    EXPECT_EQ(int(standard.rows[row_loss_max][5]), 7170);
    for (const int row : {row_frequency, row_loss_max, row_impedance_min, row_lcl_min})
        for (int p = 0; p < 5; ++p) EXPECT_EQ(int(stored.rows[row][p]), int(standard.rows[row][p])) << row << " " << p;
    // ESC out of the mode: the same system opens its program screen again.
    run_with_keys([] { runMenu(masterModeMenu); },
                  "F2 WAIT:300 ESC WAIT:300 DOWN ENTER WAIT:300 ENTER WAIT:500");
    EXPECT_FALSE(parameterEditingMode);
    EXPECT_FALSE(shows("SYSTEM PARAMETER EDITOR"));
    EXPECT_TRUE(shows("SHORT"));
}

TEST_F(SystemEditor, AdslSavedAsOneKindAndNamed) {
    const std::string adsl_fields =
        "ENTER 3 2 ENTER ENTER 2 5 5 ENTER ENTER MINUS 4 ENTER ENTER 8 0 0 0 ENTER "
        "ENTER 6 ENTER ENTER 3 2 ENTER ENTER MINUS 4 ENTER ENTER 8 0 0 ENTER "
        "ENTER 6 ENTER ENTER 1 5 ENTER ENTER 2 MINUS MINUS 5 ENTER ";
    EXPECT_EQ(edit(EditorKind::Adsl, adsl_fields + "F1 WAIT:300 3 ENTER ESC"), 0);
    ASSERT_EQ(userSystemCount(group_adsl), 1);
    UserSystemRecord r;
    readUserSlot(findUserSlot(group_adsl, 0), r);
    EXPECT_EQ(int(r.group), group_adsl);
    EXPECT_STREQ(r.system_name, "D");
    EXPECT_EQ(int(r.system.multi.coding_gain[1]), 250);
    EXPECT_EQ(int(r.system.multi.max_tone[0]), 255);
}

TEST_F(SystemEditor, MonotonyAndRangesStopThePageAndSave) {
    // f max below f min: F6 stays on the system page.
    edit(EditorKind::TwoPair, "ENTER 1 0 0 ENTER ENTER 5 0 ENTER ENTER 2 0 ENTER F6");
    EXPECT_TRUE(shows("MONOTONY ERROR"));
    EXPECT_TRUE(shows("SYSTEM PARAMETER EDITOR"));
    // IMPEDANCE MAX below MIN on the cable page: F6 stays there, and SAVE refuses.
    const std::string cells = "F6 RIGHT RIGHT ENTER 2 0 0 ENTER UP RIGHT ENTER 1 0 0 ENTER ";
    edit(EditorKind::TwoPair, one_pair_system + cells + "F6");
    EXPECT_TRUE(shows("MONOTONY ERROR"));
    EXPECT_TRUE(shows("CABLE PARAMETER EDITOR"));
    edit(EditorKind::TwoPair, one_pair_system + cells + "F1");
    EXPECT_TRUE(shows("MONOTONY ERROR"));
    EXPECT_EQ(userSystemCount(group_two_pair), 0);
    // Empty system fields fail SAVE: nothing is stored.
    edit(EditorKind::OnePair, "F1 WAIT:300 ESC");
    EXPECT_EQ(userSystemCount(group_one_pair), 0);
}

TEST_F(SystemEditor, FailedSaveKeepsTheOtherPagesMarks) {
    // Empty system fields and IMPEDANCE MAX below MIN at point 1: SAVE shows the system page,
    // and the cable page, opened with F6, still has the two cells inverted.
    const std::string cells = "F6 RIGHT RIGHT ENTER 2 0 0 ENTER UP RIGHT ENTER 1 0 0 ENTER ";
    edit(EditorKind::TwoPair, cells + "F1 WAIT:300 F6 WAIT:300");
    ASSERT_TRUE(shows("CABLE PARAMETER EDITOR"));
    constexpr int inverse_plane = 1;
    constexpr int point_1_y = 62;
    EXPECT_TRUE(plane_pixel(inverse_plane, 110, point_1_y));  // IMPEDANCE MIN
    EXPECT_TRUE(plane_pixel(inverse_plane, 146, point_1_y));  // IMPEDANCE MAX
    EXPECT_FALSE(plane_pixel(inverse_plane, 75, point_1_y));  // LOSS MAX passed
    EXPECT_EQ(userSystemCount(group_two_pair), 0);
}

TEST_F(SystemEditor, FullStore) {
    for (int i = 0; i < user_system_slots; ++i) {
        UserSystemRecord r{};
        r.group = group_two_pair;
        ASSERT_TRUE(saveUserSystem(r));
    }
    edit(EditorKind::OnePair, one_pair_system + "F1 WAIT:300");
    EXPECT_TRUE(shows("MEMORY FULL"));
    EXPECT_EQ(userSystemCount(group_one_pair), 0);
}

// Opens the editor again each time it returns, as its menu would, until the power key.
std::uint8_t edit_until_power(const std::string& keys) {
    return ended_with_reopening([] { createUserSystem(EditorKind::OnePair); }, keys, 3000);
}

TEST_F(SystemEditor, PowerKeyUnwinds) {
    const std::string cases[] = {"POWER", "ENTER 1 POWER", "F6 ENTER 2 POWER",
                                 "DOWN DOWN DOWN DOWN DOWN DOWN ENTER POWER", one_pair_system + "F1 WAIT:300 2 POWER"};
    for (const std::string& keys : cases) EXPECT_EQ(edit_until_power(keys), KEY_POWER) << keys;
    EXPECT_EQ(userSystemCount(group_one_pair), 0);
}

}  // namespace
