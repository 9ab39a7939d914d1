// The cable data: the groups, the conversions, the formats, the group order and the values
// kept over power-off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cables/cable_data.h"
#include "cables/cable_library.h"
#include "shell/cold_start.h"

namespace {

// Returns a string that owns its text, since the local buffer is gone after the return.
std::string per_metre(double v, PerMetre kind) {
    char text[24];
    format_per_metre(text, sizeof text, v, kind);
    return text;
}

TEST(CableData, StandardCableAtTheCableTemperature) {
    // Names count from 1 and indexes from 0, so record 1 is STAND. 2.
    const CableRecord& c = cableLibrary[0][1];  // STAND. 2, 0.4 mm
    EXPECT_STREQ(c.name, "STAND. 2");
    EXPECT_FLOAT_EQ(c.diameter, 0.4f);
    struct Case {
        double temperature;
        const char* r;
        const char* inverse;
    };
    // Resistance changes by 0.393 % of its 20 degree value per degree. At 30 degrees 0.14006 *
    // 1.0393 = 0.14557, shown as 0.1456; at -20 degrees 0.14006 * 0.8428 = 0.1180.
    const Case cases[] = {{20.0, "0.1401", "7.140"}, {30.0, "0.1456", "6.870"}, {-20.0, "0.1180", "8.472"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.temperature);
        const double r = r_at(c.r20, k.temperature);
        EXPECT_EQ(per_metre(r, PerMetre::Resistance), k.r);
        // The inverse is taken from the unrounded resistance. At 30 degrees that shows 6.870,
        // where 1 / 0.1456 would give 6.868.
        EXPECT_EQ(per_metre(1 / r, PerMetre::Inverse), k.inverse);
        // Converting back to 20 degrees must undo r_at, or a value entered at another temperature
        // would drift when stored.
        EXPECT_NEAR(r20_of(r, k.temperature), c.r20, 1e-7);
    }
}

TEST(CableData, AdaptiveFormatsAtTheirEdges) {
    struct Case {
        double value;
        PerMetre kind;
        const char* shown;
    };
    // Resistance loses a decimal at 1, 10 and 100, going from four down to one. The inverse keeps
    // three decimals up to 99.995 and has one at 250. The value before rounding picks the format:
    // 9.9995 still belongs to the range below 10 and shows as 9.999.
    const Case cases[] = {
        {0.99994, PerMetre::Resistance, "0.9999"}, {1.0, PerMetre::Resistance, "1.000"},
        {9.9995, PerMetre::Resistance, "9.999"},   {10.0, PerMetre::Resistance, "10.00"},
        {99.99, PerMetre::Resistance, "99.99"},   {150.0, PerMetre::Resistance, "150.0"},
        {0.5, PerMetre::Inverse, "0.500"},         {16.26, PerMetre::Inverse, "16.260"},
        {99.995, PerMetre::Inverse, "99.995"},     {250.0, PerMetre::Inverse, "250.0"},
    };
    for (const Case& k : cases) EXPECT_EQ(per_metre(k.value, k.kind), k.shown) << k.value;
}

TEST(CableData, GroupsAsBuilt) {
    // The standard groups share these ten resistances and differ in pvf, the insulation's figure.
    // The list has five decimals, so a built value may lie up to 0.000005 away; the tolerance is
    // just above that.
    const double resistances[] = {0.21884, 0.14006, 0.08964, 0.06225, 0.05646,
                                  0.03501, 0.02767, 0.02241, 0.01556, 0.01389};
    // Indexed by group, so a further standard group needs an entry here too.
    const float pvf[] = {0.53f, 0.64f, 0.665f, 0.725f, 0.88f};
    for (int g = 0; g < standard_groups; ++g)
        for (int i = 0; i < cables_per_group; ++i) {
            EXPECT_NEAR(cableLibrary[g][i].r20, resistances[i], 0.000006) << g << "," << i;
            EXPECT_FLOAT_EQ(cableLibrary[g][i].pvf, pvf[g]);
        }
    EXPECT_STREQ(cableLibrary[0][9].name, "STAND.10");
    // The local names keep their blanks.
    struct Local {
        int group, index;
        const char* name;
        float pvf;
    };
    const Local locals[] = {{5, 0, "A2YF035g", 0.6367f}, {5, 1, "A2Y  035", 0.67f}, {5, 3, "A2Y   04", 0.64f},
                            {5, 9, "A2Y  06T", 0.6933f}, {6, 1, "APWE 06B", 0.6667f}, {6, 6, "APWE  09", 0.7067f}};
    for (const Local& l : locals) {
        EXPECT_STREQ(cableLibrary[l.group][l.index].name, l.name);
        EXPECT_FLOAT_EQ(cableLibrary[l.group][l.index].pvf, l.pvf);
    }
    // Group 6 is filled only up to index 6, and the user group starts empty.
    for (int i = 7; i < cables_per_group; ++i) EXPECT_FALSE(cable_has_data(cableLibrary[6][i]));
    for (int i = 0; i < cables_per_group; ++i) EXPECT_FALSE(cable_has_data(cableLibrary[user_group][i]));
    // The cold start makes record 1 of group 6 current, at 20 degrees. This holds only while tests
    // that change the shared data put it back.
    EXPECT_STREQ(bridgeData.currentCable.name, "APWE 06B");
    EXPECT_EQ(bridgeData.currentCable.group, 6);
    EXPECT_EQ(bridgeData.currentCable.index, 1);
    EXPECT_EQ(bridgeData.CableTemperature, 20.0);
}

TEST(CableData, ConversionsAndSigns) {
    // Ten degrees above 20 add 3.93 %: 0.1 * 1.0393 = 0.10393.
    EXPECT_NEAR(r_at(0.1, 30.0), 0.10393, 1e-9);
    EXPECT_NEAR(diameter_of(resistance_of(0.63)), 0.63, 1e-6);
    // Resistance goes with the inverse square of the diameter. From 0.4 mm at 0.14006, a
    // resistance of 1.0 gives 0.4 * sqrt(0.14006) = 0.1497 mm.
    EXPECT_NEAR(diameter_of(1.0), 0.1497, 0.0001);  // the r = 1.0 the entry refuses
    EXPECT_EQ(sign_char(-0.5), '-');
    // Near zero the sign is blank in both directions, so 0.00001 and -0.00001 look alike.
    EXPECT_EQ(sign_char(0.00001), ' ');
    EXPECT_EQ(sign_char(-0.00001), ' ');
    EXPECT_EQ(sign_char(0.2), '+');
}

TEST(CableData, UsableByPurpose) {
    // Only the velocity flag is set and hasResistance stays 0, so the record serves for velocity
    // and browsing but is refused for resistance.
    CableRecord& velocity_only = cableLibrary[user_group][0];
    std::strcpy(velocity_only.name, "VEL");
    velocity_only.pvf = 0.6f;
    velocity_only.hasVelocity = 1;
    struct Case {
        std::uint8_t group, index, purpose;
        bool single, usable;
    };
    // Record 8 of group 6 is empty and is refused even for browsing. The multi-section group
    // passes only for resistance with single false.
    const Case cases[] = {
        {0, 3, purpose_resistance, true, true},  {6, 8, purpose_browse, true, false},
        {6, 1, purpose_velocity, true, true},    {user_group, 0, purpose_velocity, true, true},
        {user_group, 0, purpose_resistance, false, false}, {user_group, 0, purpose_browse, true, true},
        {multi_section_group, 0, purpose_resistance, false, true},
        {multi_section_group, 0, purpose_resistance, true, false},
        {multi_section_group, 0, purpose_browse, false, false},
        {multi_section_group, 0, purpose_velocity, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cable_usable(c.group, c.index, c.purpose, c.single), c.usable)
            << int(c.group) << "," << int(c.index) << " purpose " << int(c.purpose);
}

TEST(CableData, NextAndPreviousGroups) {
    struct Case {
        std::uint8_t purpose;
        bool single;
        std::uint8_t from;
        int direction;
        std::uint8_t to;
    };
    // The groups form a ring: one standard group, 5, 6, 7, multi-section, and back. The call's
    // third argument names the standard group that stands for all of them, which is why 3 is
    // followed by 5 and not 4. Browsing reaches the multi-section group although cable_usable
    // refuses it; resistance reaches it only with single false, and velocity passes it over.
    const Case cases[] = {
        {purpose_browse, false, 3, 1, 5},  {purpose_browse, false, 5, 1, 6},
        {purpose_browse, false, 6, 1, 7},  {purpose_browse, false, 7, 1, multi_section_group},
        {purpose_browse, false, multi_section_group, 1, 3}, {purpose_browse, true, 7, 1, multi_section_group},
        {purpose_browse, false, 3, -1, multi_section_group}, {purpose_browse, false, 5, -1, 3},
        {purpose_resistance, false, 7, 1, multi_section_group}, {purpose_resistance, true, 7, 1, 3},
        {purpose_velocity, false, 7, 1, 3}, {purpose_velocity, false, 3, -1, 7},
        {purpose_velocity, false, 6, 1, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cable_next_group(c.from, c.direction, 3, c.purpose, c.single), c.to)
            << "purpose " << int(c.purpose) << " single " << c.single << " from " << int(c.from);
    // Without a usable local record both local groups are passed over.
    for (int i = 0; i < cables_per_group; ++i) cableLibrary[first_local_group][i].hasVelocity = 0;
    // Only the first local group lost its velocity flags, yet the second is skipped along with it.
    EXPECT_EQ(cable_next_group(2, 1, 2, purpose_velocity, true), user_group);
    EXPECT_EQ(cable_next_group(user_group, -1, 2, purpose_velocity, true), 2);
    // The resistance flags were left alone, so for this purpose the local group is still a stop.
    EXPECT_EQ(cable_next_group(2, 1, 2, purpose_resistance, true), first_local_group);
    // The cleared flags sit in shared data and would change the tests that follow.
    instrumentColdStart();
}

TEST(CableData, KeptOverPowerOffAndSetOncePerRun) {
    CableRecord& mine = cableLibrary[user_group][4];
    std::strcpy(mine.name, "MINE");
    mine.r20 = 0.2f;
    mine.hasResistance = 1;
    // Copies the record into currentCable, so it must come after the fields are filled in.
    cable_select(user_group, 4);
    bridgeData.CableTemperature = 31.5;
    checkCableData();  // the next power-on
    // The power-on check must leave good data untouched: the user's record, the current cable and
    // the temperature all survive it.
    EXPECT_STREQ(cableLibrary[user_group][4].name, "MINE");
    EXPECT_STREQ(bridgeData.currentCable.name, "MINE");
    EXPECT_EQ(bridgeData.currentCable.group, user_group);
    EXPECT_EQ(bridgeData.CableTemperature, 31.5);
    instrumentColdStart();  // a new program run
    // A cold start, unlike a power-on, empties the user group and restores the default current
    // cable. It also leaves the data as other tests expect it.
    EXPECT_FALSE(cable_has_data(cableLibrary[user_group][4]));
    EXPECT_STREQ(bridgeData.currentCable.name, "APWE 06B");
}

}  // namespace
