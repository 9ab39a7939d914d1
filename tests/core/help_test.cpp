// Help: the second page, the index menus and their history, the page texts' mark-up.
#include <cstring>
#include <string>

#include "core/hardware_config.h"
#include "core/help.h"
#include "core/help_texts.h"
#include "core/menu.h"
#include "frontpanel/panel.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "shell/menus.h"
#include "shell/startup.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The main menu's HELP MENU item, then keys.
const std::string help_menu = power_on + "DOWN DOWN DOWN DOWN DOWN ENTER ";

TEST(Help, TopicZeroShowsAnEmptyPageAndLeavesTheScreenUnchanged) {
    // Before ESC: the second page is shown and holds nothing but the soft-key frame.
    call_with_keys(
        [] {
            drawMenu(mainMenu);
            showHelp(0);
        },
        "WAIT:200", 500);
    EXPECT_EQ(text_transcript(), "");
    for (int x = 0; x < 320; x += 7)
        for (int y = 0; y < 222; y += 5) {
            if (x >= 290 && y <= 12) continue;  // the battery gauge draws on any page
            ASSERT_FALSE(plane_pixel(3, x, y)) << x << "," << y;
        }

    // After ESC: page 0 again, every plane as the menu left it, last_key cleared.
    std::vector<bool> before;
    std::string menu_text;
    call_with_keys(
        [&] {
            drawMenu(mainMenu);
            for (int p = 0; p < 3; ++p)
                for (int y = 0; y < 240; ++y)
                    for (int x = 0; x < 320; ++x) before.push_back(plane_pixel(p, x, y));
            menu_text = text_transcript();
            showHelp(0);
        },
        "ESC", 500);
    std::size_t i = 0, differing = 0;
    for (int p = 0; p < 3; ++p)
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) differing += plane_pixel(p, x, y) != before[i++];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(text_transcript(), menu_text);
    EXPECT_EQ(last_key, 0);
}

TEST(Help, BackThroughTheHistoryRestoresThePointer) {
    run_script(help_menu);
    auto runs = shown_runs();
    EXPECT_EQ(find_run(runs, "HELP MENU")->y, 16);
    EXPECT_EQ(pointer_row(runs), 46);  // on SINGLE
    // SINGLE, then TRANSMITTING (third entry after two DOWNs would be INSERTION LOSS).
    run_script(help_menu + "ENTER DOWN ENTER");
    EXPECT_TRUE(shows("RECEIVING"));  // the page's title
    run_script(help_menu + "DOWN ENTER");
    EXPECT_TRUE(shows("HELP FOR AUTO MODES"));
    run_script(help_menu + "ENTER ENTER ESC");
    runs = shown_runs();
    EXPECT_TRUE(find_run(runs, "HELP FOR SINGLE TESTS"));
    EXPECT_EQ(pointer_row(runs), 40);
    run_script(help_menu + "ENTER ENTER ESC ESC");
    runs = shown_runs();
    EXPECT_TRUE(find_run(runs, "HELP MENU"));
    EXPECT_EQ(pointer_row(runs), 46);
    run_script(help_menu + "ENTER ENTER ESC ESC ESC");
    runs = shown_runs();
    EXPECT_TRUE(find_run(runs, "MAIN MENU"));
    EXPECT_EQ(pointer_row(runs), 122);  // still on HELP MENU
}

// Coming back through the history puts the pointer where it was when the topic was left,
// on any entry and on every level, not on the first entry.
TEST(Help, BackThroughTheHistoryRestoresAPointerOffTheFirstEntry) {
    struct Case {
        const char* keys;  // after the main menu's HELP MENU item
        const char* title;
        int pointer;
    } cases[] = {
        {"DOWN ENTER DOWN DOWN ENTER ESC", "HELP FOR AUTO MODES", 76},   // CODING GAIN TABLE
        {"DOWN ENTER DOWN DOWN ENTER ESC ESC", "HELP MENU", 58},         // AUTO
        {"ENTER UP ENTER ESC", "HELP FOR SINGLE TESTS", 160},            // wrapped to LOAD COIL DETECTION
        {"DOWN DOWN ENTER DOWN DOWN DOWN DOWN ENTER DOWN ENTER ESC", "TYPICAL WAVEFORMS", 52},  // BREAK
        {"DOWN DOWN ENTER DOWN DOWN DOWN DOWN ENTER DOWN ENTER ESC ESC", "HELP FOR TDR", 100},
        {"DOWN DOWN ENTER DOWN DOWN DOWN DOWN ENTER DOWN ENTER ESC ESC ESC", "HELP MENU", 78},  // TDR
        {"DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER F6 ESC ESC", "HELP MENU", 166},  // over a linked page
    };
    for (const Case& c : cases) {
        run_script(help_menu + c.keys);
        const auto runs = shown_runs();
        EXPECT_TRUE(find_run(runs, c.title)) << c.keys;
        EXPECT_EQ(pointer_row(runs), c.pointer) << c.keys;
    }
}

TEST(Help, PointerWrapsOverTheSelectableEntries) {
    run_script(help_menu + "UP");
    EXPECT_EQ(pointer_row(shown_runs()), 178);  // BATTERY MANAGER
    run_script(help_menu + "UP DOWN DOWN");
    EXPECT_EQ(pointer_row(shown_runs()), 58);  // AUTO
}

TEST(Help, HistoryKeepsTheLastTenTopics) {
    // The cable library pages link forward with F6 and back with F1: twelve topics in all.
    const std::string walk = "F6 F6 F6 F1 F1 F1 F6 F6 F6 F1 F1 ";
    bool ended = false;
    call_with_keys(
        [&] {
            showHelp(2070);
            ended = true;
        },
        walk + "ESC ESC ESC ESC ESC ESC ESC ESC ESC", 500);
    EXPECT_FALSE(ended);
    // The oldest kept topic is the third, page 2072; the first two were dropped.
    const std::string shown = text_transcript();
    call_with_keys([] { showHelp(2072); }, "WAIT:10", 500);
    EXPECT_EQ(shown, text_transcript());
    call_with_keys([] { showHelp(2071); }, "WAIT:10", 500);
    EXPECT_NE(shown, text_transcript());
    call_with_keys(
        [&] {
            showHelp(2070);
            ended = true;
        },
        walk + "ESC ESC ESC ESC ESC ESC ESC ESC ESC ESC", 500);
    EXPECT_TRUE(ended);
}

struct Wrap {
    const char* text;
    const char* word;
    int x, y;
};

TEST(Help, MarkUpPlacesWordsTabsAndLines) {
    const Wrap cases[] = {
        {"first second", "second", -1, 4},    // after the first word and a 3-column space
        {"\t300wide", "wide", 18, 16},        // does not fit before 320: whole word on the next line
        {"abc\t010def", "def", 10, 4},        // a tab left of the cursor moves back on the line
        {"\t064x", "x", 64, 4},               // leading zeros
        {"\v100low", "low", 18, 100},         // vertical tab
        {"\r040\nindented", "indented", 40, 16},  // margin for the next lines
        {"one\ntwo", "two", 18, 16},          // line feed: font 1 rows plus the line gap
        {"\f3big\nnext", "next", 18, 18},     // the large font's line height
        {"\t250maximp", "150", 250, 4},       // a placeholder is placed by its value's width
        {"\t250.imp.", nullptr, 18, 16},      // text 850, wider than the rest of the line
    };
    hardwareConfig.BoardVariant = board_standard;
    for (const Wrap& c : cases) {
        call_with_keys([&] { renderHelpText(c.text); }, "WAIT:10", 500);
        const auto runs = shown_runs();
        std::string word = c.word ? c.word : catalogue_text(850, 0);
        for (char& ch : word)
            if (ch >= 1 && ch <= 8) ch = ' ';  // spacers read as blanks
        const auto r = find_run(runs, word);
        ASSERT_TRUE(r) << c.text;
        if (c.x >= 0) {
            EXPECT_EQ(r->x, c.x) << c.text;
        } else {
            EXPECT_EQ(r->x, 18 + text_width("first") + 3) << c.text;
        }
        EXPECT_EQ(r->y, c.y) << c.text;
    }
}

// A word that would end exactly at the right edge (column 320) goes to the next line; one
// column less and it stays. A space at the edge breaks the line instead of being drawn.
TEST(Help, AWordEndingAtTheRightEdgeGoesToTheNextLine) {
    struct Case {
        const char* word;
        int end;  // the column the word would end at on the first line
        bool wraps;
    } cases[] = {
        {"W", 320, true}, {"W", 319, false}, {"edge", 320, true}, {"edge", 319, false},
        {"kHz.", 320, true}, {"kHz.", 318, false}, {"maximp", 320, true}, {"maximp", 319, false},
    };
    hardwareConfig.BoardVariant = board_standard;
    for (const Case& c : cases) {
        select_font(1);
        char shown[64];
        std::strcpy(shown, c.word);
        expandPlaceholder(shown);  // a placeholder counts with its value's width
        const int width = text_width(shown);
        const std::string text = "\t" + std::to_string(c.end - width) + c.word;
        call_with_keys([&] { renderHelpText(text.c_str()); }, "WAIT:10", 500);
        const auto runs = shown_runs();
        ASSERT_EQ(runs.size(), 1u) << c.word << " to " << c.end;
        EXPECT_EQ(runs[0].x, c.wraps ? 18 : c.end - width) << c.word << " to " << c.end;
        EXPECT_EQ(runs[0].y, c.wraps ? 16 : 4) << c.word << " to " << c.end;
    }
    // Two spaces at column 317: the first breaks the line, the second is drawn on the next.
    call_with_keys([] { renderHelpText("\t317  next"); }, "WAIT:10", 500);
    const auto r = find_run(shown_runs(), "next");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 18 + 3);
    EXPECT_EQ(r->y, 16);
}

TEST(Help, LongTextsWrapInsideTheScreen) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "word" + std::to_string(i) + " ";
    call_with_keys([&] { renderHelpText(text.c_str()); }, "WAIT:10", 500);
    const auto runs = shown_runs();
    ASSERT_EQ(runs.size(), 60u);
    int row = 4;
    for (const ShownRun& r : runs) {
        EXPECT_LT(r.x + text_width(r.text.c_str()), 320) << r.text;
        EXPECT_GE(r.y, row) << r.text;
        row = r.y;
    }
    EXPECT_GT(row, 4);
}

struct Placeholder {
    std::int32_t upper;
    std::uint8_t board;
    const char* text;
    const char* shown;
};

TEST(Help, PlaceholdersTakeThisInstrumentsValues) {
    const Placeholder cases[] = {
        {2200, board_standard, "2.1", "2.2"},  {2200, board_standard, "2100", "2200"},
        {2000, board_older, "2.1", "2"},       {2100, board_operator, "2100", "2100"},
        {2200, board_standard, "minlev", "-24"}, {2000, board_older, "minlev", "-6"},
        {2200, board_standard, "maximp", "150"}, {2000, board_older, "maximp", "135"},
        {2200, board_standard, "KORA+", "KORAXT"}, {2200, board_standard, "2.10", "2.10"},
    };
    for (const Placeholder& c : cases) {
        call_with_keys(
            [&] {
                hardwareConfig.UpperFrequencyLimit = c.upper;
                hardwareConfig.BoardVariant = c.board;
                std::strcpy(hardwareConfig.EditionName, "KORAXT");
                std::string t = std::string("up to ") + c.text + " here";
                renderHelpText(t.c_str());
            },
            "WAIT:10", 500);
        EXPECT_TRUE(shows(c.shown)) << c.text << " on " << c.upper;
    }
}

TEST(Help, EveryPageDrawsAndEveryLinkLeadsSomewhere) {
    int pages = 0, pictures_only = 0;
    for (const HelpPage* p = helpPages; p->page != 0; ++p, ++pages) {
        if (p->text == 0) ++pictures_only;
        if (p->text != 0) {
            language = 0;
            EXPECT_NE(helpText(p->text), nullptr) << p->page;
            language = 1;
            EXPECT_NE(helpText(p->text), nullptr) << p->page;
            language = 0;
        }
        for (int k = 0; k < 6; ++k) {
            if (p->softKeyLink[k] == 0) continue;
            EXPECT_NE(p->softKeyLabel[k], 0u) << p->page;
            bool found = p->softKeyLink[k] < 0;
            for (const HelpPage* q = helpPages; q->page != 0; ++q) found = found || q->page == std::uint32_t(p->softKeyLink[k]);
            EXPECT_TRUE(found) << p->page << " F" << k + 1;
        }
    }
    EXPECT_EQ(pages, help_page_count);
    EXPECT_EQ(pictures_only, 19);
    // Every index entry leads to an index or a page.
    for (std::int32_t topic = -7; topic <= -1; ++topic) {
        const HelpIndexEntry* index = helpIndex(topic);
        ASSERT_NE(index, nullptr);
        for (const HelpIndexEntry* e = index; e->text != 0; ++e) {
            EXPECT_STRNE(catalogue_text(e->text, 0), "") << topic;
            if (!e->selectable) continue;
            bool found = e->target < 0 && helpIndex(e->target) != nullptr;
            for (const HelpPage* q = helpPages; q->page != 0; ++q) found = found || q->page == std::uint32_t(e->target);
            EXPECT_TRUE(found) << topic << " -> " << e->target;
        }
    }
}

TEST(Help, OperatorEditionWithTheMultimeterHasItsOwnIndex) {
    hardwareConfig.BoardVariant = board_operator;
    hardwareConfig.OptionCard = option_multimeter;
    bool has_adapter = false, has_tdr = false;
    for (const HelpIndexEntry* e = helpIndex(-1); e->text != 0; ++e) {
        has_adapter = has_adapter || e->target == 2133;
        has_tdr = has_tdr || e->target == -4;
    }
    EXPECT_TRUE(has_adapter);
    EXPECT_FALSE(has_tdr);
    hardwareConfig.BoardVariant = board_standard;
    hardwareConfig.OptionCard = option_bridge;
    for (const HelpIndexEntry* e = helpIndex(-1); e->text != 0; ++e) EXPECT_NE(e->target, 2133);
}

TEST(Help, EveryPageRendersInBothLanguagesWithinTheScreen) {
    for (int lang : {0, 1}) {
        for (const HelpPage* p = helpPages; p->page != 0; ++p) {
            HeadlessOptions o = script_options("WAIT:10", 500);
            o.language = lang;
            const std::int32_t page = static_cast<std::int32_t>(p->page);
            headless_call(
                [&] {
                    language = static_cast<std::uint8_t>(lang);
                    drawHelpPage(page);
                },
                o);
            for (const ShownRun& r : shown_runs()) {
                if (r.y == softkey_row) continue;
                EXPECT_LE(r.y + 9, 222) << "page " << p->page << " lang " << lang << ": " << r.text;
            }
        }
    }
}

}  // namespace

namespace {

TEST(Help, GivesTheScreenBackItsLayerFontAndCursor) {
    const DrawState screens[] = {{layer_overlay, 0, 2, 17, 33}, {layer_inverse, 0, 0, 250, 212}};
    for (const DrawState& s : screens) {
        DrawState after{};
        call_with_keys(
            [&] {
                draw_layer = s.layer;
                select_font(s.font);
                text_x = s.x;
                text_y = s.y;
                showHelp(2068);
                after = draw_state_save();
            },
            "DOWN ESC", 500);
        EXPECT_EQ(after, s) << "layer " << s.layer;
        EXPECT_EQ(panel_state().display.page(), 0);
    }
}

TEST(Help, TextTestStepsThroughThePagesAndRestoresTheLanguage) {
    // The first page, then ten on from the second: the twelfth page of the table.
    call_with_keys([] { helpTextTest(); }, "DOWN 0", 500);
    const std::string shown = text_transcript();
    const std::int32_t twelfth = static_cast<std::int32_t>(helpPages[11].page);
    call_with_keys([=] { showHelp(twelfth); }, "WAIT:10", 500);
    EXPECT_EQ(shown, text_transcript());
    bool returned = false;
    call_with_keys(
        [&] {
            language = 0;
            helpTextTest();
            returned = language == 0 && last_key == 0;
        },
        "RIGHT RIGHT RIGHT MINUS MINUS UP ESC", 500);
    EXPECT_TRUE(returned);
}

}  // namespace
