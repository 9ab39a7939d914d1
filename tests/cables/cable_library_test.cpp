// The cable library screen: the table, the group keys, the user's cables with their entry
// line, store mode, the multi-section cable and the power key on every new screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cables/cable_data.h"
#include "cables/cable_library.h"
#include "platform/keypad.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The arguments of one cable_library call. Its default member values let a test name just the
// leading ones: {0, 0} is the first cable of group 0 in browse mode, {} the first user cable.
struct Library {
    std::uint8_t group = user_group, index = 0, purpose = purpose_browse;
    bool single = true, store = false;
    float velocity = 0, resistance = 0;
};

// Runs the library with the keys; last_key at the end, or 0 when it never returned.
std::uint8_t run_library(const Library& l, const std::string& keys) {
    return ended_with([&] { cable_library(l.group, l.index, l.purpose, l.single, l.store, l.velocity, l.resistance); }, keys);
}

// Writes the global library directly, past the edit line. Clearing the whole record first leaves
// hasResistance at 0, so the cable has a velocity and nothing else until a test adds to it.
void velocity_only(int index, float pvf) {
    CableRecord& r = cableLibrary[user_group][index];
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.name, "VEL");
    r.pvf = pvf;
    r.hasVelocity = 1;
}

class CableLibrary : public testing::Test {
protected:
    // The tests write to the global bridgeData and cableLibrary, so each one is followed by a cold
    // start to keep its cables, temperature and display mode out of the next.
    void TearDown() override { instrumentColdStart(); }
};

TEST_F(CableLibrary, VelocityColumnByDisplayMode) {
    struct Case {
        std::uint8_t mode;
        const char* header;
        const char* first;  // STAND. 1 of the PVC group
    };
    // One stored factor in three displays: V is PVF times 300 m/µs, so 0.530 gives 159.0, and V/2
    // gives half of that, 79.5.
    const Case cases[] = {{velocity_pvf, "PVF", "0.530"}, {velocity_v, "V[m/\u00B5s]", "159.0"},
                          {velocity_v2, "V/2[m/\u00B5s]", "79.5"}};
    for (const Case& c : cases) {
        bridgeData.velocityMode = c.mode;
        // No keys are needed, since the table is drawn on opening and the screen is read
        // afterwards.
        run_library({0, 0}, "");
        const auto runs = shown_runs();
        EXPECT_TRUE(find_run(runs, c.header)) << c.header;
        const auto first = find_run(runs, c.first);
        ASSERT_TRUE(first) << c.first;
        // 76 is the y of the first table row. Index 0 was passed in, so this is also the row that
        // must carry the highlight.
        EXPECT_EQ(first->y, 76);
        EXPECT_TRUE(first->highlighted);
    }
    EXPECT_TRUE(shows("STANDARD Cu-CABLES/"));
    EXPECT_TRUE(shows("INSULATION:PVC"));
}

TEST_F(CableLibrary, TemperatureEntryAndTheTable) {
    // The last digit typed is the tenth: 3 0 0 is 30.0 degrees. The resistance column follows the
    // temperature: 0.140056 Ω/m at 20 degrees becomes about 0.1456 at 30, the value looked for
    // below.
    run_library({0, 1}, "F4 3 0 0 ENTER");
    EXPECT_EQ(bridgeData.CableTemperature, 30.0);
    EXPECT_TRUE(shows("30.0"));
    EXPECT_TRUE(shows("0.1456"));
    // The tens digit has to be typed even when it is zero, so 0 5 0 is 5.0. Sign and digits are
    // looked for as separate texts.
    run_library({0, 1}, "F4 MINUS 0 5 0 ENTER");
    EXPECT_TRUE(shows("-"));
    EXPECT_TRUE(shows("5.0"));
}

TEST_F(CableLibrary, EnterChoosesAUsableCable) {
    velocity_only(2, 0.6f);
    struct Case {
        Library lib;
        const char* keys;
        std::uint8_t ended;
        const char* message;
        const char* current;
    };
    // ENTER accepts a cable if it has the quantity the purpose asks for. The same velocity-only
    // record is refused for resistance, where the library stays open and the result is 0, and
    // accepted for velocity. ESC leaves the current cable as it was.
    const Case cases[] = {
        {{user_group, 2, purpose_resistance}, "ENTER", 0, "CANCEL BY ESC", "APWE 06B"},
        {{user_group, 2, purpose_velocity}, "ENTER", KEY_ENTER, nullptr, "VEL"},
        {{0, 0, purpose_resistance}, "DOWN DOWN UP ENTER", KEY_ENTER, nullptr, "STAND. 2"},
        {{0, 0, purpose_browse}, "F3 F3 ENTER", KEY_ENTER, nullptr, "STAND. 1"},
        {{0, 0, purpose_browse}, "ESC", KEY_ESC, nullptr, "APWE 06B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Puts a known cable, "APWE 06B", in place before each case, so an unchanged current cable
        // can be told from a chosen one.
        cable_select(6, 1);
        EXPECT_EQ(run_library(c.lib, c.keys), c.ended);
        if (c.message) {
            EXPECT_TRUE(shows(c.message));
        }
        EXPECT_STREQ(bridgeData.currentCable.name, c.current);
    }
    // Run again because the last case above ended with ESC and chose nothing. The name cannot tell
    // the groups apart, as group 0 also has a "STAND. 1", so the group number is checked.
    run_library({0, 0}, "F3 F3 ENTER");
    EXPECT_EQ(bridgeData.currentCable.group, 2);  // F3 twice: the third insulation group
    EXPECT_EQ(bridgeData.currentCable.hasResistance, 1);
    // The velocity-only record: its name and velocity, blank resistance columns.
    run_library({user_group, 0}, "");
    const auto runs = shown_runs();
    const auto name = find_run(runs, "VEL");
    ASSERT_TRUE(name);
    // Counts the texts that share the name's row. Two means the name and the velocity, with
    // nothing drawn in the resistance columns.
    int cells = 0;
    for (const ShownRun& r : runs)
        if (r.y == name->y) ++cells;
    EXPECT_EQ(cells, 2);
    EXPECT_TRUE(find_run(runs, "0.600"));
}

TEST_F(CableLibrary, UserCableFieldEntries) {
    struct Case {
        const char* keys;  // after F2 (edit) and F2 1 ENTER (the name "1")
        std::uint8_t mode;
        bool has_r, has_v;
        double d, r20, pvf;
    };
    // Digits fill a fixed format, and the other columns are derived from the one typed. F3 0 4 0
    // is 0.40 mm and gives 0.140056 Ω/m; F5 0 7 1 4 0 is 7.140 m/Ω, whose reciprocal is the same
    // 0.140056. F6 is read in the display mode and stored as PVF: 299.7 / 300 = 0.999 for V, and 2
    // * 149.8 / 300 = 0.998667 for V/2.
    const Case cases[] = {
        {"F4 1 0 0 0 0 ENTER", velocity_pvf, false, false, 0, 0, 0},  // r = 1.0: d 0.15 mm refused
        {"F6 2 9 9 7 ENTER", velocity_v, false, true, 0, 0, 0.999},
        {"F6 0 8 9 9 ENTER", velocity_v, false, false, 0, 0, 0},      // V = 89.9 below its limit
        {"F6 1 4 9 8 ENTER", velocity_v2, false, true, 0, 0, 0.998667},
        {"F3 0 4 0 ENTER", velocity_pvf, true, false, 0.4, 0.140056, 0},
        {"F5 0 7 1 4 0 ENTER", velocity_pvf, true, false, 0.39999, 0.140056, 0},
        {"F4 0 1 4 0 1 ENTER F6 0 6 5 0 ENTER", velocity_pvf, true, true, 0.4, 0.1401, 0.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Empties the user group so that record 0 starts without flags or name, and nothing stored
        // by the previous case can satisfy this one.
        std::memset(cableLibrary[user_group], 0, sizeof cableLibrary[user_group]);
        bridgeData.velocityMode = c.mode;
        // The first F2 opens the edit line and the second its name field. The ENTER inside the
        // case's keys ends the value, the one added here stores the line.
        run_library({}, std::string("F2 F2 1 ENTER ") + c.keys + " ENTER");
        const CableRecord& r = cableLibrary[user_group][0];
        EXPECT_EQ(r.hasResistance != 0, c.has_r);
        EXPECT_EQ(r.hasVelocity != 0, c.has_v);
        if (c.has_r) {
            EXPECT_NEAR(r.diameter, c.d, 0.0001);
            EXPECT_NEAR(r.r20, c.r20, 0.00001);
        }
        if (c.has_v) {
            EXPECT_NEAR(r.pvf, c.pvf, 0.00001);
        }
        // A refused value leaves its flag at 0. With neither quantity the line is not stored, even
        // though it has a name, and the message stays on the screen.
        if (c.has_r || c.has_v) {
            EXPECT_STREQ(r.name, "1");
        } else {
            EXPECT_TRUE(shows("ATTENTION! NO PARAMETER HAS BEEN GIVEN!"));
        }
    }
    // Without a name the record is not stored.
    std::memset(cableLibrary[user_group], 0, sizeof cableLibrary[user_group]);
    // F3 follows F2 directly, so a valid diameter is entered while the name is still empty.
    run_library({}, "F2 F3 0 4 0 ENTER ENTER");
    EXPECT_TRUE(shows("ATTENTION! TYPE HAS NOT BEEN GIVEN YET!"));
    EXPECT_FALSE(cable_has_data(cableLibrary[user_group][0]));
}

TEST_F(CableLibrary, EditingOrDeletingTheCurrentUserCable) {
    velocity_only(3, 0.6f);
    // Makes the user record the current cable. currentCable holds its own name and values, so both
    // an edit and a delete of the record have to reach it.
    cable_select(user_group, 3);
    run_library({user_group, 3}, "F2 F6 0 7 0 0 ENTER ENTER");
    EXPECT_FLOAT_EQ(bridgeData.currentCable.pvf, 0.7f);  // the current copy follows
    run_library({user_group, 3}, "F3");
    EXPECT_FALSE(cable_has_data(cableLibrary[user_group][3]));
    // Deleting the record in use must not leave the instrument without a cable: the current one
    // becomes the first of group 0.
    EXPECT_STREQ(bridgeData.currentCable.name, "STAND. 1");
    EXPECT_EQ(bridgeData.currentCable.group, 0);
    EXPECT_EQ(bridgeData.currentCable.index, 0);
}

TEST_F(CableLibrary, StoreModeCursor) {
    struct Case {
        int filled;           // records 0..filled-1 with a velocity
        int with_resistance;  // of those, the last ones with a resistance too
        std::uint8_t purpose;
        int cursor;
    };
    // The expected cursor is the first empty record, so four filled ones give 4. In a full group
    // it is the last record lacking the quantity to be stored: with resistances in 7, 8 and 9 that
    // is 6. When every record has it, as for a velocity into ten velocity records, the cursor
    // stands on the last, 9.
    const Case cases[] = {
        {0, 0, purpose_resistance, 0}, {4, 0, purpose_resistance, 4}, {10, 0, purpose_resistance, 9},
        {10, 3, purpose_resistance, 6}, {10, 3, purpose_velocity, 9}, {10, 10, purpose_resistance, 9},
    };
    for (const Case& c : cases) {
        std::memset(cableLibrary[user_group], 0, sizeof cableLibrary[user_group]);
        for (int i = 0; i < c.filled; ++i) velocity_only(i, 0.6f);
        for (int i = 10 - c.with_resistance; i < 10 && c.with_resistance > 0; ++i)
            cableLibrary[user_group][i].hasResistance = 1;
        Library l;
        l.purpose = c.purpose;
        l.store = true;
        // The call names group 0, yet the expected cursor rows are those of the user group's
        // records.
        l.group = 0;
        run_library(l, "");
        const auto runs = shown_runs();
        bool found = false;
        // Turns the cursor into a screen row, 13 pixels apart from 76 on: record 6 is at y = 154.
        for (const ShownRun& r : runs)
            if (r.highlighted && r.y == 76 + 13 * c.cursor) found = true;
        // The highlighted text is asked for when the cursor's record is filled. With 4 records
        // filled and the cursor on 4, it stands on an empty one.
        if (c.filled > c.cursor) {
            EXPECT_TRUE(found) << c.filled << " " << c.with_resistance;
        }
        EXPECT_TRUE(shows("SELECT PLACE BY \u2191\u2193 AND STO CAB OR ESC") ||
                    shows("SELECT PLACE BY ↑↓ AND STO CAB OR ESC"));
    }
}

TEST_F(CableLibrary, StoreModeKeepsTheOtherQuantity) {
    velocity_only(0, 0.6f);
    // With all ten filled and none having a resistance, the cursor goes to the last record, so F1
    // meets a filled one and has to ask.
    for (int i = 1; i < 10; ++i) velocity_only(i, 0.6f);
    bridgeData.CableTemperature = 30.0;
    Library l;
    l.purpose = purpose_resistance;
    l.store = true;
    // The resistance is handed over as measured at the cable temperature, about 0.1456 Ω/m at 30
    // degrees, while the record holds the value at 20 degrees.
    l.resistance = static_cast<float>(r_at(0.140056, 30.0));
    // The cursor stands on record 9; F3 says no, F1 YES stores.
    EXPECT_EQ(run_library(l, "F1"), 0);
    EXPECT_TRUE(shows("OVERWRITE WITH"));
    // The question shows values at the cable temperature, not the stored ones: 0.1456 Ω/m at 30
    // degrees, and its reciprocal 6.870 m/Ω.
    EXPECT_TRUE(shows("\u03C6=0.40;0.1456\u03A9/m;6.870m/\u03A9?"));
    EXPECT_EQ(run_library(l, "F1 F3"), 0);
    // F3 at the question leaves the record untouched and the library open, which is why the run
    // above ended with 0.
    EXPECT_FALSE(cableLibrary[user_group][9].hasResistance);
    EXPECT_EQ(run_library(l, "F1 F1"), KEY_ENTER);
    const CableRecord& r = cableLibrary[user_group][9];
    EXPECT_EQ(r.hasResistance, 1);
    EXPECT_NEAR(r.r20, 0.140056, 0.000001);  // read back at 20 degrees
    EXPECT_NEAR(r.diameter, 0.4, 0.0001);
    // Storing a resistance fills its own fields and leaves the velocity already in the record.
    EXPECT_EQ(r.hasVelocity, 1);
    EXPECT_FLOAT_EQ(r.pvf, 0.6f);
    // A velocity into an empty record.
    std::memset(&cableLibrary[user_group][5], 0, sizeof(CableRecord));
    // Record 5 is now the first empty one, so the cursor goes there. One F1 stores at once, as
    // there is nothing to overwrite and no question.
    l.purpose = purpose_velocity;
    l.velocity = 0.71f;
    EXPECT_EQ(run_library(l, "F1"), KEY_ENTER);
    EXPECT_FLOAT_EQ(cableLibrary[user_group][5].pvf, 0.71f);
    EXPECT_FALSE(cableLibrary[user_group][5].hasResistance);
}

TEST_F(CableLibrary, MultiSectionTenAndNoEleventh) {
    Library l;
    l.group = multi_section_group;
    l.purpose = purpose_resistance;
    l.single = false;
    // Section 1 is there (0.4 mm, no length); give it one, then add nine more.
    std::string keys = "F2 F3 0 0 1 0 0 ENTER ENTER ";
    // DOWN from the last section reaches the line of a new one, so nine rounds bring the count to
    // ten. The length takes five digits: 0 0 2 0 0 is 200.
    for (int i = 1; i < 10; ++i) keys += "DOWN F2 F3 0 0 2 0 0 ENTER ENTER ";
    // With ten sections there is no further line, so DOWN stays on the tenth and the entry
    // replaces its 200 with 300.
    keys += "DOWN F2 F3 0 0 3 0 0 ENTER ENTER";
    run_library(l, keys);
    const CurrentCable& c = bridgeData.currentCable;
    EXPECT_EQ(c.sectionCount, 10);
    EXPECT_FLOAT_EQ(c.sectionLength[0], 100);
    EXPECT_FLOAT_EQ(c.sectionLength[9], 300);  // the eleventh went into the tenth
    EXPECT_TRUE(shows("MULTI-SECTION CABLE"));
}

TEST_F(CableLibrary, MultiSectionDeleteMovesUp) {
    // A reference to the global cable, so the checks below see what the screen changed.
    CurrentCable& c = bridgeData.currentCable;
    c.sectionCount = 3;
    const float d[] = {0.4f, 0.5f, 0.6f};
    for (int i = 0; i < 3; ++i) {
        c.sectionLength[i] = 100.0f * (i + 1);
        c.sectionDiameter[i] = d[i];
        c.sectionR20[i] = static_cast<float>(resistance_of(d[i]));
    }
    Library l;
    l.group = multi_section_group;
    l.purpose = purpose_browse;
    // Deletes the second of the lengths 100, 200 and 300. The third moves into its place, so index
    // 1 now holds 300 and 0.6 mm.
    run_library(l, "DOWN F3");
    EXPECT_EQ(c.sectionCount, 2);
    EXPECT_FLOAT_EQ(c.sectionLength[1], 300);
    EXPECT_FLOAT_EQ(c.sectionDiameter[1], 0.6f);
    EXPECT_FLOAT_EQ(c.sectionDiameter[2], 0.6f);  // the next new section starts from it
    EXPECT_FLOAT_EQ(c.sectionLength[2], 0);
    // ENTER with purpose 1 makes it current.
    l.purpose = purpose_resistance;
    l.single = false;
    EXPECT_EQ(run_library(l, "ENTER"), KEY_ENTER);
    EXPECT_EQ(c.group, multi_section_group);
}

TEST_F(CableLibrary, PowerKeyUnwindsEveryScreen) {
    velocity_only(0, 0.6f);
    Library sections;
    sections.group = multi_section_group;
    Library store;
    store.store = true;
    store.purpose = purpose_velocity;
    store.velocity = 0.7f;
    struct Case {
        const char* name;
        Library lib;
        const char* keys;
    };
    const Case cases[] = {
        {"library", {0, 0}, "POWER"},
        {"temperature", {0, 0}, "F4 3 POWER"},
        {"edit line", {}, "F2 POWER"},
        {"value in the edit line", {}, "F2 F3 0 POWER"},
        {"name in the edit line", {}, "F2 F2 1 POWER"},
        {"store question", store, "F1 POWER"},
        {"section edit", sections, "F2 F3 1 POWER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The library is opened again whenever it returns, until the power key, which has to get
        // out of the inner entry and question screens as well as the table.
        const std::uint8_t ended = ended_with_reopening(
            [&] { cable_library(c.lib.group, c.lib.index, c.lib.purpose, c.lib.single, c.lib.store, c.lib.velocity, 0); },
            c.keys, 3000);
        EXPECT_EQ(ended, KEY_POWER);
    }
}

TEST(CableLibraryMenu, KeptOverAPowerCycle) {
    const std::string to_library = "DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER WAIT:500 ";
    // Choose STAND. 3 of the PVC group at 30 degrees, switch off and on, open it again.
    run_script(power_on + to_library + "F6 F6 DOWN ENTER " + "ENTER WAIT:300 F4 3 0 0 ENTER " +
                   "POWER WAIT:1000 " + power_on + to_library);
    // Read after the second power-on, so the temperature and the cable come from what was kept,
    // not from the first session's screen.
    EXPECT_TRUE(shows("CABLE LIBRARY"));
    EXPECT_TRUE(shows("30.0"));
    EXPECT_STREQ(bridgeData.currentCable.name, "STAND. 3");
    // This test has no fixture and so no TearDown; it clears its own choice.
    instrumentColdStart();
}

}  // namespace
