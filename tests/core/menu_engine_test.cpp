/*
 * Drives runMenu with small hand-made menu tables and scripted keys, then checks what the menu did
 * and what it left on the screen. Hooks and actions append their names to one shared event list,
 * so a test compares the order of calls as well as their number. A script may run out while a menu
 * still waits for a key. The run then ends without a return, and the planes, menuDepth and
 * menuStack are examined as that waiting menu left them. Pointer checks compare pixels with a
 * reference glyph, which has to be drawn before the menu runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/cold_start.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "core/service_flags.h"
#include "frontpanel/panel.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "support/headless_fixture.h"

namespace {

// What the test menus' hooks and actions did, in order.
std::vector<std::string> events;
void note(const std::string& e) { events.push_back(e); }

std::uint8_t topResult = 0xEE;  // what the top-level runMenu returned; 0xEE while it runs

struct MenuRun {
    // False when the script ran out with the menu still waiting, which is the expected end for a
    // top-level menu unless something makes it leave.
    bool returned;
};

// Runs a top-level menu with a key script on the virtual clock.
MenuRun run_menu(const MenuItem* table, const std::string& keys, std::uint64_t extra_ms = 1000) {
    topResult = 0xEE;
    // The result is stored from inside the run, so topResult keeps 0xEE if runMenu never gets to
    // return.
    const HeadlessResult r = run_with_keys([&] {
        topResult = runMenu(table);
    }, keys, extra_ms);
    return {r.returned};
}

class MenuEngine : public ::testing::Test {
protected:
    // Both the event list and the edition name are globals that outlive a test. Some tests end
    // with KORAXT set, so each one starts again from KORA+ and has to set another edition itself.
    void SetUp() override {
        events.clear();
        std::strcpy(hardwareConfig.EditionName, "KORA+");
    }
};

// The pointer glyph as font 1 draws it, 8 columns by 10 rows (at a test's start, from the
// cold start's drawing state).
std::vector<bool> pointer_reference() {
    // The reset discards whatever is on the panel, so a test takes its reference before run_menu
    // and not between a run and its pixel checks.
    panel_reset(CommandLine{});
    text_x = 8;
    text_y = 8;
    put_char(0x10);
    // Stored row by row, so the pixel at column k of row r is element r * 8 + k, the index
    // pointer_at uses.
    std::vector<bool> bits;
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 8; ++k) bits.push_back(plane_pixel(0, 8 + k, 8 + r));
    return bits;
}

// Blank pixels must match as well as set ones, so other ink inside the 8 by 10 cell also makes
// this false.
bool pointer_at(const std::vector<bool>& reference, int x, int y) {
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 8; ++k)
            if (plane_pixel(0, x + k, y + r) != reference[static_cast<std::size_t>(r * 8 + k)]) return false;
    return true;
}

// --- availability and rows -------------------------------------------------------------

bool hide_60x(std::uint32_t id) { return id != 23 && id != 24 && id != 27; }

// The engine calls an item's hook when the pointer comes to stand on it, and again when the menu
// is shown anew after an action.
template <int N>
void hookOf() { note("hook" + std::to_string(N)); }
template <int N>
std::uint8_t actionOf() {
    note("action" + std::to_string(N));
    return 0;
}

// Under hide_60x only items 2 and 3 can be reached: the first two and the fifth are unavailable,
// and the label is never a stop. The unavailable ones lie at both ends, so moving either way has
// to skip several entries while wrapping.
const MenuItem leadingHidden[] = {
    menuItem({100, 40}, 23, actionOf<0>, MenuKind::Conditional, hookOf<0>),
    menuItem({100, next_row}, 24, actionOf<1>, MenuKind::Conditional, hookOf<1>),
    menuItem({100, 64}, 25, actionOf<2>, MenuKind::Plain, hookOf<2>),
    menuItem({100, next_row}, 26, actionOf<3>, MenuKind::Conditional, hookOf<3>),
    menuItem({100, next_row}, 27, actionOf<4>, MenuKind::Conditional, hookOf<4>),
    menuLabel({100, 10}, 99),
    menuEnd,
};

// The pointer starts on item 2, the first available one. DOWN goes to 3, the second DOWN wraps
// past 4, 0 and 1 back to 2, and the three UPs give 3, 2, 3. ENTER then runs action3, and the
// redrawn menu calls hook3 once more.
TEST_F(MenuEngine, PointerSkipsUnavailableItemsBothWaysAndWraps) {
    availabilityRule = hide_60x;
    const std::vector<bool> glyph = pointer_reference();
    ASSERT_FALSE(run_menu(leadingHidden, "DOWN DOWN UP UP UP ENTER").returned);
    const std::vector<std::string> want = {"hook2", "hook3", "hook2", "hook3", "hook2", "hook3", "action3", "hook3"};
    EXPECT_EQ(events, want);
    EXPECT_TRUE(pointer_at(glyph, 92, 76));   // on item 3, one line below item 2
    EXPECT_FALSE(pointer_at(glyph, 92, 64));  // erased from item 2
}

// Each entry has one position for language 0 and one for language 1, and the relative rows differ
// between them. A row step is 12 pixels, so rows_below(2) adds 24: in language 0 the fourth item
// stands at 64 + 24 = 88, in language 1 the second stands at 30 + 24 = 54.
const MenuItem rows[] = {
    menuItem({100, 40}, {110, 30}, 28, noAction),
    menuItem({100, next_row}, {110, rows_below(2)}, 29, noAction, MenuKind::Conditional),
    menuItem({100, next_row}, {110, next_row}, 30, noAction),
    menuItem({100, rows_below(2)}, {110, next_row}, 31, noAction),
    menuItem({100, 150}, {110, 160}, 32, noAction),
    menuItem({100, next_row}, {110, next_row}, 33, noAction),
    softKeyItem(1, KEY_F1, 34, noAction),
    menuLabel({100, next_row}, {110, next_row}, 35),
    menuEnd,
};

// Returns true for an available item, so only item 29, the second row of the table, is hidden.
bool hide_702(std::uint32_t id) { return id != 29; }

// A hidden item reports the row of the item before it and adds no step, so the relative rows after
// it move up: 64 becomes 52 and 88 becomes 76 in language 0. The fixed row 150 stops the shift,
// and what follows it stays put.
TEST_F(MenuEngine, HiddenItemsCloseUpRelativeRowsOnly) {
    struct Case {
        int lang;
        bool hidden;
        std::uint8_t want[8];
    };
    // Element 6 belongs to the soft key and is not compared. The soft key takes no row either: the
    // label after it is one step below item 5, 162 + 12 = 174.
    const Case cases[] = {
        {0, false, {40, 52, 64, 88, 150, 162, 162, 174}},
        {0, true, {40, 40, 52, 76, 150, 162, 162, 174}},
        {1, false, {30, 54, 66, 78, 160, 172, 172, 184}},
        {1, true, {30, 30, 42, 54, 160, 172, 172, 184}},
    };
    for (const Case& c : cases) {
        language = static_cast<std::uint8_t>(c.lang);
        availabilityRule = c.hidden ? hide_702 : nullptr;
        for (int i = 0; i < 8; ++i)
            if (i != 6) {
                EXPECT_EQ(itemRow(rows, i), c.want[i]) << c.lang << c.hidden << " item " << i;
            }
    }
}

// --- ESC, power key and results of actions --------------------------------------------

std::uint8_t runSub();
const MenuItem subMenu[] = {
    menuItem({60, 80}, 36, actionOf<9>),
    menuEnd,
};
// Notes last_key along with the result, because a menu left with ESC and one whose action returned
// 0 can only be told apart by the key.
std::uint8_t runSub() {
    const std::uint8_t r = runMenu(subMenu);
    note("sub returned " + std::to_string(r) + " key " + std::to_string(last_key));
    return r;
}
const MenuItem topMenu[] = {
    menuItem({20, 40}, 37, runSub),
    menuItem({20, next_row}, 38, actionOf<8>),
    menuEnd,
};

// The first two ESCs do nothing at the top level. ENTER opens the submenu, the next ESC leaves it
// with result 0, and the one after is ignored again, so DOWN and ENTER reach the second item.
TEST_F(MenuEngine, EscIsIgnoredAtTopLevelAndLeavesASubMenu) {
    const std::vector<bool> glyph = pointer_reference();
    ASSERT_FALSE(run_menu(topMenu, "ESC ESC ENTER ESC ESC DOWN ENTER").returned);
    const std::vector<std::string> want = {"sub returned 0 key 40", "action8"};
    EXPECT_EQ(events, want);
    EXPECT_TRUE(pointer_at(glyph, 12, 52));  // the top-level menu, drawn again
    EXPECT_FALSE(pointer_at(glyph, 52, 80));
    // The depth counts the menus below the top-level one, so it is 0 while the top-level menu
    // itself is running.
    EXPECT_EQ(menuDepth, 0);
}

// Declared ahead because the tables name nest as their action while nest looks up those same
// tables.
template <int Level>
std::uint8_t nest();
const MenuItem level1[] = {menuItem({30, 50}, 40, nest<2>), menuEnd};
const MenuItem level2[] = {menuItem({40, 60}, 41, nest<3>), menuEnd};
const MenuItem level3[] = {menuItem({50, 70}, 42, actionOf<7>), menuEnd};
const MenuItem level0[] = {menuItem({20, 40}, 39, nest<1>), menuEnd};
// nest<N> is the action that opens the table of level N, so each ENTER from level0 goes one level
// down and each return leaves one event.
template <int Level>
std::uint8_t nest() {
    const MenuItem* tables[] = {level0, level1, level2, level3};
    const std::uint8_t r = runMenu(tables[Level]);
    note("level" + std::to_string(Level) + " returned " + std::to_string(r));
    return r;
}

// The script opens as many submenus as the depth says before POWER. Every level must then return,
// the top one included, so there is one "returned 0" event per submenu, and last_key still holds
// the power key at the end.
TEST_F(MenuEngine, ThePowerKeyLeavesEveryDepthWithZero) {
    for (int depth = 0; depth <= 3; ++depth) {
        events.clear();
        std::string keys;
        for (int i = 0; i < depth; ++i) keys += "ENTER ";
        keys += "POWER";
        const MenuRun r = run_menu(level0, keys);
        ASSERT_TRUE(r.returned) << depth;
        EXPECT_EQ(topResult, 0) << depth;
        EXPECT_EQ(last_key, KEY_POWER) << depth;
        EXPECT_EQ(menuDepth, 0) << depth;
        EXPECT_EQ(events.size(), static_cast<std::size_t>(depth)) << depth;
        for (const std::string& e : events) EXPECT_NE(e.find("returned 0"), std::string::npos) << e;
    }
}

// Returns 0, the result that otherwise keeps the menu open, so it is the code left in last_key
// alone that makes the menus leave.
std::uint8_t leaveWithCode80() {
    last_key = key_leave_menu;
    return 0;
}
const MenuItem level3Leave[] = {menuItem({50, 70}, 42, leaveWithCode80), menuEnd};
std::uint8_t nestLeave2() { return runMenu(level3Leave); }
const MenuItem level2Leave[] = {menuItem({40, 60}, 41, nestLeave2), menuEnd};
std::uint8_t nestLeave1() { return runMenu(level2Leave); }
const MenuItem level1Leave[] = {menuItem({30, 50}, 40, nestLeave1), menuEnd};

TEST_F(MenuEngine, CodeEightyLeavesEveryLevelLikeThePowerKey) {
    ASSERT_TRUE(run_menu(level1Leave, "ENTER ENTER ENTER").returned);
    EXPECT_EQ(topResult, 0);
    EXPECT_EQ(menuDepth, 0);
}

std::uint8_t thirdResult = 0;
std::uint8_t thirdAction() {
    note("third");
    // The box has to go into the base layer, since the test reads it back from plane 0 at
    // (255,155).
    draw_layer = layer_base;
    fill_box(250, 150, 10, 10, 1);  // the action's own screen
    return thirdResult;
}
const MenuItem third[] = {menuItem({100, 120}, 99, thirdAction), menuEnd};
std::uint8_t runThird() {
    const std::uint8_t r = runMenu(third);
    note("third menu returned " + std::to_string(r));
    return r;
}
const MenuItem second[] = {menuItem({60, 80}, 44, runThird), menuEnd};
std::uint8_t runSecond() {
    const std::uint8_t r = runMenu(second);
    note("second menu returned " + std::to_string(r));
    return r;
}
const MenuItem first[] = {menuItem({20, 40}, 43, runSecond), menuEnd};

// Result 0 redraws the third menu and wipes the action's box, while 2 stays in that menu but keeps
// the box. Both 1 and 7 unwind to the first menu, and each submenu on the way returns 1, so 7 is
// not passed on as it is.
TEST_F(MenuEngine, ActionResultsFromAThirdLevelMenu) {
    const std::vector<bool> glyph = pointer_reference();
    struct Case {
        std::uint8_t result;
        bool screen_kept;     // the action's box is still shown
        int pointer_x, pointer_y;  // the menu shown afterwards
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {0, false, 92, 120, {"third"}},
        {2, true, 92, 120, {"third"}},
        {1, false, 12, 40, {"third", "third menu returned 1", "second menu returned 1"}},
        {7, false, 12, 40, {"third", "third menu returned 1", "second menu returned 1"}},
    };
    for (const Case& c : cases) {
        events.clear();
        thirdResult = c.result;
        ASSERT_FALSE(run_menu(first, "ENTER ENTER ENTER").returned) << int(c.result);
        EXPECT_EQ(events, c.events) << int(c.result);
        EXPECT_EQ(plane_pixel(0, 255, 155), c.screen_kept) << int(c.result);
        EXPECT_TRUE(pointer_at(glyph, c.pointer_x, c.pointer_y)) << int(c.result);
        // Row 40 is the first menu's pointer, hence depth 0; otherwise the third menu is still
        // open, two levels down.
        EXPECT_EQ(menuDepth, c.pointer_y == 40 ? 0 : 2) << int(c.result);
    }
}

// --- soft keys, help, twin menus --------------------------------------------------------

template <int N>
std::uint8_t softAction() {
    note("soft" + std::to_string(N));
    return 0;
}
// The table order F1, F3, F2 differs from the order of the tabs, so key and label cannot be
// matched by position in the table.
const MenuItem softKeys[] = {
    menuItem({100, 60}, 99, actionOf<0>),
    softKeyItem(1, KEY_F1, 491, softAction<1>),
    softKeyItem(3, KEY_F3, 492, softAction<3>, MenuKind::EditionSoftKey),
    softKeyItem(2, KEY_F2, 100, softAction<2>, MenuKind::ServiceSoftKey),
    menuLabel({100, 20}, 99),
    menuEnd,
};

// Right and bottom are exclusive, so neighbouring areas can share a bound without counting a pixel
// twice.
int ink(int plane, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += plane_pixel(plane, x, y);
    return n;
}

// F3 runs its action on both editions, but its label appears only on KORAXT, and there in the
// fourth tab. F2 needs the service flag both to be labelled and to act. F6 and F4 have no item and
// leave no event.
TEST_F(MenuEngine, SoftKeysByKindEditionAndServiceFlag) {
    struct Case {
        const char* edition;
        bool service;
        std::vector<std::string> events;
        bool tab2, tab3, tab4;
    };
    const Case cases[] = {
        {"KORA+", false, {"soft3", "soft1"}, false, false, false},
        {"KORAXT", false, {"soft3", "soft1"}, false, false, true},
        {"KORA+", true, {"soft3", "soft2", "soft1"}, true, false, false},
    };
    for (const Case& c : cases) {
        events.clear();
        std::strcpy(hardwareConfig.EditionName, c.edition);
        ServiceFlag = c.service;
        ASSERT_FALSE(run_menu(softKeys, "F3 F2 F1 F6 F4").returned) << c.edition;
        EXPECT_EQ(events, c.events) << c.edition << c.service;
        // Labels are written into the base layer inside their tabs, row 227 on.
        EXPECT_GT(ink(0, 0, 227, 53, 237), 0) << c.edition;
        EXPECT_EQ(ink(0, 56, 227, 106, 237) > 0, c.tab2) << c.edition << c.service;
        EXPECT_EQ(ink(0, 109, 227, 159, 237) > 0, c.tab3) << c.edition;
        EXPECT_EQ(ink(0, 162, 227, 213, 237) > 0, c.tab4) << c.edition;
        EXPECT_GT(ink(1, 0, 223, 320, 240), 0);  // the soft-key frame in the inverse layer
    }
}

const MenuItem editionItems[] = {
    menuItem({100, 40}, 25, actionOf<0>),
    menuItem({100, next_row}, 26, actionOf<1>, MenuKind::EditionOnly),
    menuItem({100, next_row}, 27, actionOf<2>),
    menuItem({200, 200}, 28, noAction, MenuKind::EditionOnly),
    menuEnd,
};

// On KORA+ the second entry is neither a stop nor a row, so DOWN lands on the third entry at 52.
// On KORAXT it is both, which moves the third entry to 64 and makes DOWN choose action1.
TEST_F(MenuEngine, EditionOnlyItemsBelongToTheOperatorEditionAlone) {
    struct Case {
        const char* edition;
        std::uint8_t third_row;
        const char* chosen_by_down;
        bool label;
    };
    const Case cases[] = {{"KORA+", 52, "action2", false}, {"KORAXT", 64, "action1", true}};
    for (const Case& c : cases) {
        events.clear();
        std::strcpy(hardwareConfig.EditionName, c.edition);
        EXPECT_EQ(itemRow(editionItems, 2), c.third_row) << c.edition;  // no row on the other editions
        ASSERT_FALSE(run_menu(editionItems, "DOWN ENTER").returned);
        EXPECT_EQ(events, std::vector<std::string>{c.chosen_by_down}) << c.edition;
        EXPECT_EQ(ink(0, 200, 200, 320, 210) > 0, c.label) << c.edition;
    }
}

TEST_F(MenuEngine, HelpShowsAnEmptySecondPageAndLeavesTheMenuUntouched) {
    // This run without keys supplies the picture that the run through help must reproduce pixel
    // for pixel.
    ASSERT_FALSE(run_menu(softKeys, "").returned);
    const Plane base = panel_state().display.plane(0);
    const Plane inverse = panel_state().display.plane(1);

    ASSERT_FALSE(run_menu(softKeys, "HELP").returned);
    // Help draws on page 1, whose base and inverse layers are planes 3 and 4; the menu's own
    // planes 0 and 1 are not drawn over.
    EXPECT_EQ(panel_state().display.page(), 1);
    EXPECT_EQ(ink(3, 0, 0, 320, 223), 0);  // topic 0 has no page
    EXPECT_GT(ink(4, 0, 223, 320, 240), 0);

    ASSERT_FALSE(run_menu(softKeys, "HELP 5 ENTER ESC").returned);
    EXPECT_EQ(panel_state().display.page(), 0);
    EXPECT_EQ(panel_state().display.plane(0), base);
    EXPECT_EQ(panel_state().display.plane(1), inverse);
    EXPECT_TRUE(events.empty());  // ENTER inside help chose nothing

    ASSERT_FALSE(run_menu(softKeys, "HELP ESC ENTER").returned);
    EXPECT_EQ(events, std::vector<std::string>{"action0"});  // the menu answers again
}

// Selects which of the two tables is shown. It lives outside the menu, so the choice lasts from
// one opening to the next.
std::uint8_t variant = 0;
std::uint8_t switchAction() { return switchVariant(variant); }
std::uint8_t unwindAction() { return 1; }
const MenuItem twinA[] = {menuItem({100, 60}, 492, actionOf<5>), softKeyItem(5, KEY_F5, 706, switchAction), menuEnd};
const MenuItem twinB[] = {menuItem({100, 100}, 705, unwindAction), softKeyItem(5, KEY_F5, 1708, switchAction), menuEnd};
// The result is passed on to the calling menu, so an unwind from inside a twin table travels up
// like one from an ordinary submenu.
std::uint8_t twinAction() {
    static const MenuItem* const tables[2] = {twinA, twinB};
    const std::uint8_t r = runTwinMenu(variant, tables);
    note("twin returned " + std::to_string(r));
    return r;
}
const MenuItem twinTop[] = {menuItem({20, 40}, 491, twinAction), menuItem({20, next_row}, 1709, actionOf<6>), menuEnd};

TEST_F(MenuEngine, TwinMenusSwitchAndKeepTheirVariant) {
    const std::vector<bool> glyph = pointer_reference();
    struct Case {
        std::uint8_t start;
        const char* keys;
        std::uint8_t variant;
        int pointer_x, pointer_y;
    };
    const Case cases[] = {
        {0, "ENTER", 0, 92, 60},
        {0, "ENTER F5", 1, 92, 100},
        {0, "ENTER F5 F5", 0, 92, 60},
        {0, "ENTER F5 ESC", 1, 12, 40},
        {1, "ENTER", 1, 92, 100},        // the choice survives leaving the menu
        {1, "ENTER ENTER", 1, 12, 40},  // an unwind inside the twin menu reaches the top
    };
    for (const Case& c : cases) {
        variant = c.start;
        ASSERT_FALSE(run_menu(twinTop, c.keys).returned) << c.keys;
        // Only bit 0, the index of the table, is compared here; the full byte is checked after the
        // loop, once the twin menu has been left.
        EXPECT_EQ(variant & 1, c.variant) << c.keys;
        EXPECT_TRUE(pointer_at(glyph, c.pointer_x, c.pointer_y)) << c.keys;
    }
    variant = 0;
    events.clear();
    ASSERT_FALSE(run_menu(twinTop, "ENTER F5 ESC").returned);
    // One event for the whole script shows that F5 changes tables inside runTwinMenu, without
    // returning to the menu above.
    EXPECT_EQ(events, std::vector<std::string>{"twin returned 0"});
    EXPECT_EQ(variant, 1);  // the switch request is cleared, the choice kept
}

// --- depth beyond the stack ------------------------------------------------------------

std::uint8_t deeper();
// The only item opens the same table again, so every ENTER adds one level for as long as the
// script goes on.
const MenuItem deepMenu[] = {menuItem({40, 40}, 1710, deeper), menuEnd};
int deepest = 0;
std::uint8_t deeper() {
    // menuDepth is already raised when the action is called: the first ENTER gives 1 and the
    // twenty-fourth gives 24.
    if (menuDepth > deepest) deepest = menuDepth;
    return runMenu(deepMenu);
}

// The depth goes on counting past menu_stack_levels, while only the levels that fit are kept in
// menuStack. POWER must still bring all 24 submenus and the top level back to a depth of 0.
TEST_F(MenuEngine, NestingDeeperThanTheStackRunsOnAndUnwinds) {
    deepest = 0;
    std::string keys;
    for (int i = 0; i < 24; ++i) keys += "ENTER ";
    ASSERT_FALSE(run_menu(deepMenu, keys).returned);
    EXPECT_EQ(deepest, 24);
    EXPECT_EQ(menuDepth, 24);
    for (int i = 0; i < menu_stack_levels; ++i) EXPECT_EQ(menuStack[i].table, deepMenu) << i;

    keys += "POWER";
    ASSERT_TRUE(run_menu(deepMenu, keys).returned);
    EXPECT_EQ(topResult, 0);
    EXPECT_EQ(menuDepth, 0);
}

// The pointer stands 8 columns left of a left-aligned item and 4 right of the column a
// right-aligned item ends on.
const MenuItem aligned[] = {
    menuItem({120, 50}, 99, noAction),
    menuItem({-150, 90}, 100, noAction),
    menuEnd,
};
// Same places as the table above, but with real actions: an item with noAction counts as a label,
// and the pointer never stops on it.
const MenuItem alignedNavigable[] = {
    menuItem({120, 50}, 99, actionOf<0>),
    menuItem({-150, 90}, 100, actionOf<1>),
    menuEnd,
};

TEST_F(MenuEngine, PointerPlacesForLeftAndRightAlignedItems) {
    const std::vector<bool> glyph = pointer_reference();
    ASSERT_FALSE(run_menu(alignedNavigable, "").returned);
    EXPECT_TRUE(pointer_at(glyph, 112, 50));
    ASSERT_FALSE(run_menu(alignedNavigable, "DOWN").returned);
    // A negative column means right-aligned, so -150 ends the text on column 150 and puts the
    // pointer at 150 + 4 = 154.
    EXPECT_TRUE(pointer_at(glyph, 154, 90));
    EXPECT_FALSE(pointer_at(glyph, 112, 50));
    // Right-aligned text ends on its column; nothing of it lies right of it.
    EXPECT_GT(ink(0, 100, 90, 151, 100), 0);
    EXPECT_EQ(ink(0, 151, 90, 154, 100), 0);

    // A table of labels only has no pointer; ENTER chooses nothing.
    ASSERT_FALSE(run_menu(aligned, "ENTER DOWN ENTER").returned);
    EXPECT_FALSE(pointer_at(glyph, 112, 50));
    EXPECT_TRUE(events.empty());
}

}  // namespace
