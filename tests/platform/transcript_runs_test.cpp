// The text transcript: which runs are still on the shown page, their position, font and
// UTF-8 text, and the highlight mark; and kora-headless --text end to end.
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

#include "platform/catalogue.h"
#include "platform/cold_start.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/layout.h"
#include "platform/text.h"
#include "frontpanel/text_runs.h"
#include "frontpanel/transcript.h"
#include "support/headless_fixture.h"

namespace {

// Runs body on the panel, with language 0 for English or 1 for Russian. The run table is emptied
// first so that earlier runs cannot appear, and the transcript is read inside the same on_panel
// call.
std::string transcript_of(const std::function<void()>& body, int lang = 0) {
    std::string t;
    on_panel(
        [&] {
            text_runs_reset();
            body();
            t = text_transcript();
        },
        lang);
    return t;
}

// x_mode carries more than a column: the expected lines show 3160 centring on 160, 2100 ending at
// 100 and 10020 starting at 20 in font 0, while a plain 133 is a left edge.
constexpr LayoutPosition at(std::uint32_t x_mode, std::uint8_t row) { return {x_mode, row}; }

// A small static screen: a centred title, a right-aligned label with a value after it, two
// columns whose Russian positions differ, a small note.
constexpr Layout known_layout[] = {
    {{at(3160, 13), at(3160, 13), at(3160, 13)}, 533},
    {{at(2100, 40), at(2100, 40), at(2100, 40)}, 717},
    {{at(133, 53), at(133, 53), at(133, 53)}, 705},
    {{at(182, 53), at(173, 70), at(182, 53)}, 706},
    {{at(10020, 100), at(10020, 100), at(10020, 100)}, 1441},
    {},
};

// print_text(41) gets no position of its own, so it must start where the number ended, at 110 plus
// the width of "120".
void known_screen() {
    draw_layout(known_layout);
    text_x = 110;
    text_y = 40;
    lcd_printf("%d", 120);
    print_text(41);  // right after the number
    softkey_label(1, 1708);
    softkey_label(6, 1710);
}

TEST(Transcript, KnownLayoutInEnglishAndRussian) {
    std::string en, ru;
    int w_title_en = 0, w_title_ru = 0, w_z_en = 0, w_z_ru = 0, w120 = 0;
    // The transcript itself is ignored here; the call only provides a panel in the right language,
    // on which the width of a numbered text depends.
    transcript_of([&] {
        w_title_en = text_width(533u);
        w_z_en = text_width(717u);
        w120 = text_width("120");
    });
    transcript_of(
        [&] {
            w_title_ru = text_width(533u);
            w_z_ru = text_width(717u);
        },
        1);
    en = transcript_of(known_screen);
    ru = transcript_of(known_screen, 1);
    // A title 80 wide starts at 160 - (40 - 1) = 121.
    auto title = [](int w) { return std::to_string(160 - (w / 2 - 1)); };
    // Column 100 is the last one used, so a text 36 wide starts at 100 - 35 = 65.
    auto right = [](int w) { return std::to_string(100 - (w - 1)); };
    int back_en = 0, menu_en = 0, back_ru = 0, menu_ru = 0;
    transcript_of([&] { back_en = text_width(1708u), menu_en = text_width(1710u); });
    transcript_of([&] { back_ru = text_width(1708u), menu_ru = text_width(1710u); }, 1);
    // Keys are 53 columns apart and a label is centred in 51 of them. A label 24 wide starts at 3
    // + 27 / 2 = 16 on key 1, the half rounded down, and at 265 + 16 = 281 on key 6.
    auto key = [](int k, int w) { return std::to_string(53 * (k - 1) + 3 + (51 - w) / 2); };
    EXPECT_EQ(en, title(w_title_en) + " 13 1 CABLE LIBRARY\n" +            //
                      right(w_z_en) + " 40 1 Z LINE\n" +                   //
                      "110 40 1 120\n" +                                   //
                      std::to_string(110 + w120) + " 40 1 600\n" +         //
                      "133 53 1 DOWN\n182 53 1 UP\n20 100 0 DMM RESULTS\n" +  //
                      key(1, back_en) + " 227 1 BACK\n" + key(6, menu_en) + " 227 1 MENU\n");
    EXPECT_EQ(ru, title(w_title_ru) + " 13 1 БИБЛИОТЕКА КАБЕЛЕЙ\n" +        //
                      right(w_z_ru) + " 40 1 Z ЛИНИИ\n" +                  //
                      "110 40 1 120\n" +                                   //
                      std::to_string(110 + w120) + " 40 1 600\n" +         //
                      "133 53 1 ВНИЗ\n173 70 1 ВВЕРХ\n20 100 0 РЕЗУЛЬТАТЫ МУЛЬТИМЕТРА\n" +  //
                      key(1, back_ru) + " 227 1 НАЗАД\n" + key(6, menu_ru) + " 227 1 МЕНЮ\n");
}

TEST(Transcript, OverwrittenClearedAndBlankRunsDropOut) {
    const std::string t = transcript_of([] {
        text_x = 10, text_y = 10;
        print_text(705);  // DOWN, then partly overwritten by a number
        // Column 14 lies inside DOWN, which starts at 10. Losing some of its pixels drops the
        // whole run, not just the letters hit.
        text_x = 14, text_y = 10;
        lcd_printf("7");
        text_x = 10, text_y = 30;
        print_text(706);  // UP, then written again in the same place: listed once
        text_x = 10, text_y = 30;
        print_text(706);
        text_x = 10, text_y = 50;
        print_text(491);  // OFF, then erased with spacers
        text_x = 10, text_y = 50;
        // One spacer for each letter of OFF; the spacers show nothing and so get no line
        // themselves.
        lcd_printf("\x08\x08\x08");
        text_x = 10, text_y = 70;
        print_text(492);  // ON, then its band cleared
        clear_band(69);
        text_x = 100, text_y = 90;
        lcd_printf("   ");  // blanks only
    });
    EXPECT_EQ(t, "14 10 1 7\n10 30 1 UP\n");
}

// A glyph that draws no ink is listed nowhere, neither where it was written nor after the
// screen was cleared (its cells then still match what it wrote).
TEST(Transcript, GlyphsWithoutInkShowNothing) {
    int inkless = -1;
    for (int code = 9; code < 256 && inkless < 0; ++code) {
        const FontRecord& f = font_records[1];
        if (code == ' ') continue;  // a code the font has no glyph for has no width and no ink
        bool ink = false;
        for (int r = 0; r < f.height; ++r) ink = ink || glyph_row(f, static_cast<std::uint8_t>(code), r) != 0;
        if (!ink) inkless = code;
    }
    // Stops here rather than printing -1 as a character.
    ASSERT_GE(inkless, 0) << "the normal font draws every code";
    const std::string t = transcript_of([&] {
        text_x = 40, text_y = 20;
        lcd_printf("%c", inkless);
        text_x = 40, text_y = 40;
        // After the clear the A no longer matches the screen but the empty cells of the second
        // glyph do, so matching pixels alone must not count as visible.
        lcd_printf("A%c", inkless);
        clear_layer(layer_base);
        // B shows that text written after the clear is still listed, so an empty transcript cannot
        // pass.
        text_x = 10, text_y = 60;
        lcd_printf("B");
    });
    EXPECT_EQ(t, "10 60 1 B\n");
}

TEST(Transcript, RunsAreNeverMergedAndGlyphsStandAlone) {
    const std::string t = transcript_of([] {
        text_x = 20, text_y = 100;
        put_char(16);  // the menu pointer
        text_x = 30;
        print_text(1441);
        lcd_printf(" %d", 5);
        text_x = 0, text_y = 150;
        // Codes outside ASCII must come out as UTF-8, and \003 as a blank. The degree sign is
        // written in octal because such an escape ends after three digits; a hex escape would
        // swallow the C after it.
        lcd_printf("25\003\206C 3\003k\202 \030\031\032\033 \021\020 \200\201\203\204\205 \x0d\x0f");
    });
    std::istringstream lines(t);
    std::string pointer, text, number, symbols;
    std::getline(lines, pointer);
    std::getline(lines, text);
    std::getline(lines, number);
    std::getline(lines, symbols);
    EXPECT_EQ(pointer, "20 100 1 ▶");
    EXPECT_EQ(text, "30 100 1 DMM RESULTS");
    // The column depends on the width of the text before, so the line is compared from its first
    // blank on. Of the two blanks before the 5, one is the separator and one belongs to the run.
    EXPECT_EQ(number.substr(number.find(' ')), " 100 1  5") << "the leading blank stays";
    EXPECT_EQ(symbols, "0 150 1 25 °C 3 kΩ ↑↓→← ◀▶ µδΔφ≈ ██");
}

// Codes \x0d and \x0f read back as blocks in font 1, so the character must be chosen by font as
// well as by code.
TEST(Transcript, LargeFontChecksAndCrosses) {
    const std::string t = transcript_of([] {
        select_font(2);
        text_x = 40, text_y = 60;
        lcd_printf("\x0d\x0e\x0f");
    });
    EXPECT_EQ(t, "40 60 2 ✓✔✗\n");
}

TEST(Transcript, HighlightedRunsAreMarked) {
    const std::string t = transcript_of([] {
        text_x = 160, text_y = 46;
        print_text(1441);
        text_x = 160, text_y = 58;
        print_text(513);
        highlight_bar(160, 58, text_width(513u) + 2);
        // The tabs are inverse like a highlight bar, yet must not earn the star.
        softkey_frame(layer_inverse);
        softkey_label(2, 1709);
    });
    std::istringstream lines(t);
    std::string l1, l2, l3;
    std::getline(lines, l1);
    std::getline(lines, l2);
    std::getline(lines, l3);
    EXPECT_EQ(l1, "160 46 1 DMM RESULTS");
    EXPECT_EQ(l2, "*160 58 1 DMM TESTS");
    // The label starts at 56 + (51 - w) / 2, which is 60 to 69 for widths from 43 down to 24; a
    // mark would put '*' first instead.
    EXPECT_EQ(l3.front(), '6') << "soft-key labels on their tabs are not highlights: " << l3;
}

TEST(Transcript, OnlyTheShownPageCounts) {
    const std::string second = transcript_of([] {
        text_x = 10, text_y = 10;
        print_text(1708);
        second_page_on();
        text_x = 50, text_y = 20;
        print_text(1709);
    });
    EXPECT_EQ(second, "50 20 1 HELP\n");
    // The same writes, but back on the first page at the end: BACK is listed again, so runs on a
    // page that is not shown must be kept, not discarded.
    const std::string first = transcript_of([] {
        text_x = 10, text_y = 10;
        print_text(1708);
        second_page_on();
        text_x = 50, text_y = 20;
        print_text(1709);
        second_page_off();
    });
    EXPECT_EQ(first, "10 10 1 BACK\n");
}

TEST(Transcript, RunWrappingPastTheRightEdgeIsStillReadBack) {
    const std::string t = transcript_of([] {
        // Only 20 of the 320 columns are left from here, too few for the whole word.
        text_x = 300, text_y = 120;
        print_text(1710);
    });
    EXPECT_EQ(t, "300 120 1 MENU\n");
}

// Writes three times as many runs as the table holds. Positions repeat after 7 * 19 = 133 writes,
// so later numbers also land on earlier ones; only the bound and a non-empty result are checked.
TEST(Transcript, TableStaysBoundedUnderManyRuns) {
    const std::string t = transcript_of([] {
        for (int i = 0; i < 3 * text_run_capacity; ++i) {
            text_x = static_cast<std::uint32_t>(i % 7) * 40;
            // The largest row is 18 * 11 = 198, which fits the 8-bit text_y.
            text_y = static_cast<std::uint8_t>(i % 19 * 11);
            lcd_printf("%d", i);
        }
    });
    EXPECT_LE(text_run_count, text_run_capacity);
    EXPECT_FALSE(t.empty());
}

TEST(Transcript, HeadlessRunnerPrintsTheTranscriptOnly) {
    const char* headless = std::getenv("KORA_HEADLESS");
    if (!headless) GTEST_SKIP() << "KORA_HEADLESS is not set";
    for (const char* lang : {"en", "ru"}) {
        const std::string cmd = std::string(headless) + " --lang " + lang + " --clock 2026-12-18T10:00:00 --keys POWER --run-ms 3000 --text";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[4096];
        // Reads to the end of the output before pclose, so the program cannot block on a full
        // pipe.
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        EXPECT_EQ(pclose(p), 0) << lang;
        EXPECT_FALSE(out.empty()) << lang;
        // An optional star, column, row, font 0 to 3, then text that does not end in a blank. The
        // whole line has to match, so any other message on standard output fails the test.
        const std::regex line(R"(\*?\d+ \d+ [0-3] .*[^ ])");
        std::istringstream lines(out);
        for (std::string l; std::getline(lines, l);) EXPECT_TRUE(std::regex_match(l, line)) << lang << ": " << l;
    }
}

}  // namespace
