// The editors' working fields: the checks of both pages, the arrangement of the points and
// the round trip through a stored record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "autotest/user_systems.h"
#include "cables/system_editor_data.h"
#include "shell/cold_start.h"

namespace {

// Checks the working fields of both editor pages directly, with no keys or screen. Each test
// starts from clearEditorFields, or from filled(), which puts the system values at their maximum
// and lets the cells climb from each column's minimum so that neighbouring points differ. The
// monotony and range checks give an overall result and also fill an array of marks, and the tests
// look at both. fieldsToRecord and recordToFields are then run as a pair, once through the real
// store.
EditorFields filled(EditorKind kind) {
    EditorFields f;
    clearEditorFields(f, kind);
    for (int i = 0; i < systemFieldCount(kind); ++i) f.system[i] = systemFieldRange(kind, i).max;
    for (int p = 0; p < 4; ++p)
        for (int c = 0; c < cableColumnCount(kind); ++c)
            f.cells[p][c] = static_cast<std::int16_t>(cableColumnRange(kind, c).min + p + c);
    f.impedance = 2;
    f.filter = kind == EditorKind::Adsl ? 0 : 5;
    std::strcpy(f.name, "MY SYSTEM");
    return f;
}

TEST(SystemEditorData, ArrangedByFrequencyEmptyLast) {
    EditorFields f;
    clearEditorFields(f, EditorKind::OnePair);
    f.cells[0][0] = 300;
    f.cells[0][1] = 30;
    f.cells[1][1] = 11;  // a point without a frequency
    f.cells[2][0] = 100;
    f.cells[2][1] = 10;
    // Whole rows move, not single cells: 300/30, empty/11, 100/10 becomes 100/10, 300/30,
    // empty/11. The row without a frequency goes last but keeps its other cell.
    arrangePoints(f);
    EXPECT_EQ(f.cells[0][0], 100);
    EXPECT_EQ(f.cells[0][1], 10);
    EXPECT_EQ(f.cells[1][0], 300);
    EXPECT_EQ(f.cells[1][1], 30);
    EXPECT_EQ(f.cells[2][0], field_empty);
    EXPECT_EQ(f.cells[2][1], 11);
}

TEST(SystemEditorData, MonotonyOnBothPages) {
    bool system_marks[adsl_system_fields];
    bool cable_marks[editor_points][max_cable_columns];
    EditorFields f;
    clearEditorFields(f, EditorKind::Adsl);
    f.system[4] = 40;
    f.system[5] = 30;  // UP max below min
    EXPECT_TRUE(systemMonotonyErrors(f, system_marks));
    EXPECT_TRUE(system_marks[4] && system_marks[5]);
    EXPECT_FALSE(system_marks[0]);
    // An empty limit leaves nothing to compare with, so 40 beside an empty field is no longer an
    // error.
    f.system[5] = field_empty;
    EXPECT_FALSE(systemMonotonyErrors(f, system_marks));
    clearEditorFields(f, EditorKind::TwoPair);
    // In this kind fields 1 and 2 are the ordered pair, and 50 above 20 breaks the order.
    f.system[1] = 50;
    f.system[2] = 20;
    EXPECT_TRUE(systemMonotonyErrors(f, system_marks));
    f.cells[3][2] = 200;
    f.cells[3][3] = 100;
    EXPECT_TRUE(cableMonotonyErrors(f, cable_marks));
    EXPECT_TRUE(cable_marks[3][2] && cable_marks[3][3]);
    // The marks belong to one row: the error at point 3 must not colour the same column of point
    // 2.
    EXPECT_FALSE(cable_marks[2][2]);
}

TEST(SystemEditorData, RangesOfSave) {
    bool marks[adsl_system_fields];
    bool cells[editor_points][max_cable_columns];
    EditorFields one = filled(EditorKind::OnePair);
    EditorFields two = filled(EditorKind::TwoPair);
    // The value is held in hundredths. The same 1000 lies above the one-pair limit and inside the
    // two-pair one, so the range has to follow the kind.
    one.system[5] = two.system[5] = 1000;  // NOISE MARGIN 10.0
    EXPECT_TRUE(systemRangeErrors(one, marks));
    EXPECT_TRUE(marks[5]);
    EXPECT_FALSE(systemRangeErrors(two, marks));
    two.system[0] = field_empty;  // an empty system field fails
    EXPECT_TRUE(systemRangeErrors(two, marks));
    EXPECT_FALSE(cableRangeErrors(two, cells));  // empty cells pass
    two.cells[0][0] = 0;  // a point at 0 kHz
    EXPECT_TRUE(cableRangeErrors(two, cells));
    EXPECT_TRUE(cells[0][0]);
}

TEST(SystemEditorData, EveryFieldAndCellBackFromTheStore) {
    for (EditorKind kind : {EditorKind::Adsl, EditorKind::OnePair, EditorKind::TwoPair}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const EditorFields f = filled(kind);
        UserSystemRecord r;
        fieldsToRecord(f, r);
        ASSERT_TRUE(saveUserSystem(r));
        // Records of earlier passes stay in the store, but each kind has its own group, so index 0
        // is the record saved in this pass.
        const std::uint8_t slot = findUserSlot(editorGroup(kind), 0);
        ASSERT_NE(slot, user_slot_none);
        UserSystemRecord back;
        readUserSlot(slot, back);
        EditorFields g;
        recordToFields(back, g);
        EXPECT_EQ(g.kind, kind);
        EXPECT_STREQ(g.name, "MY SYSTEM");
        // The whole array is compared, so entries this kind does not use must also come back as
        // clearEditorFields left them.
        EXPECT_EQ(std::memcmp(g.system, f.system, sizeof f.system), 0);
        EXPECT_EQ(std::memcmp(g.cells, f.cells, sizeof f.cells), 0);
        EXPECT_EQ(int(g.impedance), 2);
        EXPECT_EQ(int(g.filter), f.filter);
    }
    instrumentColdStart();
}

TEST(SystemEditorData, LongNamesAndOldAdslRecords) {
    EditorFields f = filled(EditorKind::Adsl);
    std::memset(f.name, 'N', sizeof f.name);  // 34 characters, no NUL
    UserSystemRecord r;
    fieldsToRecord(f, r);
    // Reading the name as a C string proves the terminator: 34 characters without a NUL are cut to
    // 33 and closed.
    EXPECT_EQ(std::string(r.system_name).size(), 33u);
    EXPECT_EQ(int(r.group), group_adsl);
    EXPECT_EQ(int(r.system.multi.reserved), 6);
    // A record that carries the older ADSL group code must still open as the ADSL kind.
    r.group = group_adsl_old;
    EditorFields g;
    recordToFields(r, g);
    EXPECT_EQ(g.kind, EditorKind::Adsl);
}

}  // namespace
