// The screen kit: the one key loop on every screen built on it, the frame's soft-key table,
// and the pager list at its edges.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "autotest/auto_results.h"
#include "core/cold_start.h"
#include "core/menu_actions.h"
#include "core/pager_list.h"
#include "core/result_list.h"
#include "core/results_store.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "frontpanel/panel.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "shell/menus.h"
#include "singletest/single_results.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Keys from 100 ms on; the run ends a second after the last.
void with_keys(const std::function<void()>& body, const std::string& script) {
    call_with_keys(body, script, 1000, 100);
}

// --- the one key loop on the screens built on it ------------------------------------------

struct KitScreen {
    const char* name;
    std::function<void()> open;
    bool has_help;
};

const KitScreen kit_screens[] = {
    {"placeholder", [] { placeholderScreen(txt_single_tests); }, false},
    {"pc control", [] { pcControlAction(); }, false},
    {"telephone", [] { telephoneAction(); }, true},
    {"tone", [] { toneAction(); }, true},
    {"stored list", [] { resultList(singleDirectory, single_slots, &singleWork.entry, deleteSingleResult,
                                    txt_rs_single_tests_list, false, 0); }, false},
    {"automatic list", [] { autoResultList(false, 0); }, false},
};

// Opens the screen again each time it returns, as the menu above it would, until it returns
// with the power key or the run ends.
struct Opened {
    int returns = 0;
    std::vector<std::uint8_t> keys;  // last_key at each return
    bool light_switched = false;
    int page_shown = -1;
};

Opened open_until_power(const KitScreen& s, const std::string& script) {
    Opened o;
    const std::uint8_t light_before = light_state;
    with_keys(
        [&] {
            powerOnReset();  // the run before may have ended inside help
            do {
                s.open();
                ++o.returns;
                o.keys.push_back(last_key);
            } while (last_key != KEY_POWER && o.returns < 40);
        },
        script);
    o.light_switched = light_state != light_before;
    o.page_shown = panel_state().display.page();
    return o;
}

TEST(ScreenKeyLoop, EscPowerLightAndHelpOnEveryScreen) {
    struct Case {
        const char* script;
        int returns;             // times the screen returned within the run
        std::uint8_t last;       // last_key at the last return
        bool light_switched;
    };
    const Case cases[] = {
        // ESC leaves once; the screen opened again waits.
        {"ESC", 1, KEY_ESC, false},
        // The power key: fifteen ESC codes unwind fifteen screens, the power code the next.
        {"POWER", 16, KEY_POWER, false},
        // LIGHT switches the light and the screen stays.
        {"LIGHT ESC", 1, KEY_ESC, true},
        // Keys the screen has no use for change nothing.
        {"5 MINUS START ESC", 1, KEY_ESC, false},
    };
    for (const KitScreen& s : kit_screens)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << s.name << ": " << c.script);
            light_state = 0;
            const Opened o = open_until_power(s, c.script);
            EXPECT_EQ(o.returns, c.returns);
            ASSERT_FALSE(o.keys.empty());
            EXPECT_EQ(o.keys.back(), c.last);
            if (c.returns < 16) {
                for (std::uint8_t k : o.keys) EXPECT_EQ(k, KEY_ESC);
            }
            EXPECT_EQ(o.light_switched, c.light_switched);
        }
}

TEST(ScreenKeyLoop, HelpOpensTheScreensPageOrNothing) {
    for (const KitScreen& s : kit_screens) {
        SCOPED_TRACE(s.name);
        // HELP opens the second page where the screen has help; ESC leaves help, not the screen.
        const Opened in_help = open_until_power(s, "HELP");
        EXPECT_EQ(in_help.returns, 0);
        EXPECT_EQ(in_help.page_shown, s.has_help ? 1 : 0);
        const Opened back = open_until_power(s, s.has_help ? "HELP ESC" : "HELP");
        EXPECT_EQ(back.returns, 0);
        EXPECT_EQ(back.page_shown, 0);
        const Opened left = open_until_power(s, s.has_help ? "HELP ESC ESC" : "HELP ESC");
        EXPECT_EQ(left.returns, 1);
    }
}

// --- the frame and the key table -------------------------------------------------------------

std::vector<std::string> acted;

std::uint8_t note_stay(void*) {
    acted.push_back("stay " + std::to_string(last_key));
    return screen_stay;
}
std::uint8_t note_leave(void*) {
    acted.push_back("leave " + std::to_string(last_key));
    return screen_leave;
}
// A wait of its own that lets only the power key through, as a measurement does.
std::uint8_t wait_for_power(void*) {
    while (get_key() != KEY_POWER) {
    }
    last_key = KEY_POWER;
    return screen_stay;
}
bool never(void*) { return false; }

constexpr ScreenKey test_keys[] = {
    {KEY_F2, txt_ring, note_stay, nullptr},
    {KEY_F3, txt_mic, note_stay, never},  // acts, but carries no label
    {KEY_F5, txt_press_esc, note_leave, nullptr},
    {KEY_ENTER, 0, note_stay, nullptr},
    {KEY_START, 0, wait_for_power, nullptr},
    {},
};

TEST(ScreenFrame, LabelsOfTheTableAndKeysThatActOrLeave) {
    struct Case {
        const char* script;
        std::vector<std::string> acted;
        std::uint8_t ended_with;  // 0: still running at the end
    };
    const Case cases[] = {
        {"F2 F3 ENTER ESC", {"stay 66", "stay 67", "stay 39"}, KEY_ESC},
        {"F2 F5 F2", {"stay 66", "leave 69"}, KEY_F5},
        {"F1 F4 F6 UP", {}, 0},
        {"START ESC ESC", {}, 0},  // the action takes both ESC codes
    };
    for (const Case& c : cases) {
        acted.clear();
        std::uint8_t ended = 0;
        with_keys(
            [&] {
                const Screen screen{ScreenClear::WithTabs, txt_telephone, 100, test_keys, 0, nullptr, nullptr};
                screenFrame(screen);
                ended = screenKeyLoop(screen);
                EXPECT_EQ(ended, last_key);
            },
            c.script);
        EXPECT_EQ(acted, c.acted) << c.script;
        EXPECT_EQ(ended, c.ended_with) << c.script;
    }
    const auto runs = shown_runs();
    const auto title = find_run(runs, "TELEPHONE");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->y, 100);
    ASSERT_TRUE(find_run(runs, "RING"));
    EXPECT_LT(find_run(runs, "RING")->x, 106);
    EXPECT_GT(find_run(runs, "RING")->x, 53);
    EXPECT_TRUE(find_run(runs, "PRESS ESC"));
    EXPECT_FALSE(find_run(runs, "MIC"));
}

TEST(ScreenFrame, APowerKeyTakenByAnActionsOwnWaitEndsTheLoop) {
    std::uint8_t ended = 0;
    int loops = 0;
    with_keys(
        [&] {
            const Screen screen{ScreenClear::Base, 0, 0, test_keys, 0, nullptr, nullptr};
            ended = screenKeyLoop(screen);  // START: the action's wait takes the power key
            ++loops;
        },
        "START WAIT:200 POWER");
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(ended, KEY_POWER);
}

// --- the pager list --------------------------------------------------------------------------

struct PagerRecord {
    std::vector<int> rows_drawn;
    int pages_drawn = 0;
    int selections_shown = 0;
};
PagerRecord record;

void row(const PagerList&, int item, std::uint8_t y) {
    record.rows_drawn.push_back(item);
    text_at(10, y);
    lcd_printf("ROW%d", item);
}
void around(const PagerList&) { ++record.pages_drawn; }
void selected(const PagerList&) { ++record.selections_shown; }

constexpr PagerGeometry test_rows{40, 12, 10, 7, 300, 6, 39, 308, 120};

struct Paged {
    int selection;
    PagerRecord record;
    bool bar_on_row[10];
};

// A list of `count` rows from `selection`, then the keys one by one through pagerKey.
Paged page_through(int count, int selection, const std::vector<std::uint8_t>& key_codes, bool page_keys = true,
                   std::uint32_t empty_text = 0) {
    record = {};
    PagerList list{&test_rows, row, around, selected, nullptr, count, selection, empty_text, page_keys};
    with_keys(
        [&] {
            select_font(1);
            pagerDrawPage(list);
            pagerShowSelection(list);
            for (std::uint8_t k : key_codes) pagerKey(list, k);
        },
        {});
    Paged p{list.selection, record, {}};
    for (int r = 0; r < 10; ++r) p.bar_on_row[r] = plane_pixel(1, 100, 40 + 12 * r + 2);
    return p;
}

TEST(PagerList, MovesNeverPastTheEnds) {
    struct Case {
        int count, from;
        std::vector<std::uint8_t> keys;
        int to;
    };
    const Case cases[] = {
        {5, 0, {KEY_UP}, 0},
        {5, 4, {KEY_DOWN}, 4},
        {5, 4, {KEY_XDOWN, KEY_XUP, KEY_XUP}, 2},
        {11, 0, {KEY_F6}, 10},   // a page on, at most to the last row
        {11, 3, {KEY_F6}, 10},
        {25, 3, {KEY_F6}, 13},
        {25, 13, {KEY_F6, KEY_F6}, 23},  // the last page has none after it
        {25, 24, {KEY_F5}, 14},
        {25, 14, {KEY_F5, KEY_F5}, 4},
        {25, 5, {KEY_F5}, 5},     // the first page has no page before it
        {10, 5, {KEY_F6}, 5},     // one page only
        {11, 9, {KEY_DOWN}, 10},  // DOWN onto the next page
        {11, 10, {KEY_UP}, 9},
        {0, 0, {KEY_DOWN, KEY_UP, KEY_F5, KEY_F6}, 0},
        {1, 0, {KEY_DOWN, KEY_F6}, 0},
    };
    for (const Case& c : cases) {
        const Paged p = page_through(c.count, c.from, c.keys);
        EXPECT_EQ(p.selection, c.to) << c.count << " rows from " << c.from;
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(p.bar_on_row[r], c.count > 0 && r == c.to % 10) << c.count << " rows, bar row " << r;
    }
}

TEST(PagerList, DrawsThePageOfTheSelectionAndAgainOnlyWhenThePageChanges) {
    const Paged first = page_through(23, 12, {});
    EXPECT_EQ(first.record.rows_drawn, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(first.record.pages_drawn, 1);
    EXPECT_EQ(first.record.selections_shown, 1);
    EXPECT_TRUE(shows("ROW10"));
    EXPECT_FALSE(shows("ROW9"));

    const Paged within = page_through(23, 12, {KEY_DOWN, KEY_UP, KEY_UP});
    EXPECT_EQ(within.record.pages_drawn, 1);
    EXPECT_EQ(within.record.selections_shown, 4);

    const Paged last = page_through(23, 12, {KEY_F6});
    EXPECT_EQ(last.selection, 22);
    EXPECT_EQ(last.record.pages_drawn, 2);
    EXPECT_TRUE(shows("ROW22"));
    EXPECT_FALSE(shows("ROW19"));  // the area is cleared before the page
}

TEST(PagerList, PageLabelsEmptyTextAndPageKeysOff) {
    page_through(23, 12, {});
    EXPECT_TRUE(shows("PAGE\xE2\x86\x91"));
    EXPECT_TRUE(shows("PAGE\xE2\x86\x93"));
    page_through(23, 22, {});
    EXPECT_TRUE(shows("PAGE\xE2\x86\x91"));
    EXPECT_FALSE(shows("PAGE\xE2\x86\x93"));
    page_through(10, 0, {});
    EXPECT_FALSE(shows("PAGE\xE2\x86\x91"));
    EXPECT_FALSE(shows("PAGE\xE2\x86\x93"));

    // Without page keys F5 and F6 are not the list's, and carry no label.
    const Paged off = page_through(23, 2, {KEY_F6}, false);
    EXPECT_EQ(off.selection, 2);
    EXPECT_FALSE(shows("PAGE\xE2\x86\x93"));

    const Paged empty = page_through(0, 0, {}, true, txt_press_esc);
    EXPECT_TRUE(empty.record.rows_drawn.empty());
    const auto text = find_run(shown_runs(), "PRESS ESC");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->y, 40);
    for (bool bar : empty.bar_on_row) EXPECT_FALSE(bar);
}

}  // namespace
