// Text output: the cursor, glyph writing and its wrap, spacers, formatted output, alignment,
// clipping, text cells and the soft-key labels.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "frontpanel/front_panel.h"
#include "platform/catalogue.h"
#include "platform/cold_start.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/text.h"
#include "frontpanel/text_runs.h"
#include "support/headless_fixture.h"

namespace {

bool base(int x, int y) { return plane_pixel(0, x, y); }

// The first code with the given advance width in a font record, or 0.
std::uint8_t code_of_width(int record, int width) {
    for (int c = 33; c < 127; ++c)
        if (glyph_width(font_records[record], static_cast<std::uint8_t>(c)) == width) return static_cast<std::uint8_t>(c);
    return 0;
}

// A glyph row is a 16-bit word with column 0 in the top bit, so column 2 is found by shifting
// right by 13.
bool ink(int record, std::uint8_t code, int row, int col) { return (glyph_row(font_records[record], code, row) >> (15 - col)) & 1; }

TEST(TextOutput, GlyphAtColumn318ContinuesOneRowLowerAtTheLeftEdge) {
    const std::uint8_t code = code_of_width(1, 5);
    ASSERT_NE(code, 0);
    std::uint32_t end_x = 0;
    std::uint8_t end_y = 0;
    on_panel([&] {
        fill_box(0, 40, 320, 30, 1);  // the glyph is opaque: its blank pixels clear
        // No font is selected here: the test relies on on_panel starting in font 1, the record the
        // glyph was chosen from.
        text_x = 318;
        text_y = 50;
        put_char(code);
        end_x = text_x;
        end_y = text_y;
    });
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 5; ++k) {
            // Columns 0 and 1 of the glyph land on 318 and 319; columns 2 to 4 continue at 0 to 2,
            // one row lower. The spacing column takes 3, which leaves the cursor at 4.
            const int px = k < 2 ? 318 + k : k - 2;
            const int py = 50 + r + (k < 2 ? 0 : 1);
            EXPECT_EQ(base(px, py), ink(1, code, r, k)) << "row " << r << " column " << k;
        }
    EXPECT_FALSE(base(3, 51)) << "the spacing column is cleared too";
    EXPECT_TRUE(base(4, 51));
    EXPECT_EQ(end_x, 3u + 1u);  // plus font 1's spacing
    EXPECT_EQ(end_y, 51);
}

// A glyph goes to the display a row at a time; each of its pixels still lands where the
// pixel rule puts it: column x + k of row y + r, past column 319 one row lower at the left
// edge, nothing past column 639 or row 239, the spacing columns cleared, and the columns an
// 8-column writer cannot hold left as they were.
TEST(TextOutput, GlyphCellsLandWhereThePixelRulePutsThem) {
    // The columns probe both edges of the wrap: 320 lands on column 0 one row lower, 636 reaches
    // 639, and 640 shows nothing. The last value is 6 below 2^32, so from glyph column 6 on the
    // sum overflows to column 0 and is drawn without a change of row.
    const std::uint32_t xs[] = {0, 60, 62, 250, 312, 318, 319, 320, 323, 636, 640, 4294967290u};
    const int ys[] = {0, 100, 230, 239, 240};
    for (int font = 0; font < font_count; ++font) {
        const FontRecord& f = font_records[font];
        const int held = font == 2 ? 16 : 8;  // columns the font's writer holds
        std::uint8_t widest = 'W';
        for (int c = 33; c < 256; ++c)
            if (glyph_width(f, static_cast<std::uint8_t>(c)) > glyph_width(f, widest)) widest = static_cast<std::uint8_t>(c);
        // Three kinds of code: the font's widest glyph, the 8-column spacer, which has no spacing
        // after it, and one from the upper half of the set.
        for (const std::uint8_t code : {widest, std::uint8_t{8}, std::uint8_t{0xC4}})
            for (const std::uint32_t x : xs)
                for (const int y : ys) {
                    const std::string where = "font " + std::to_string(font) + " code " + std::to_string(code) + " at " +
                                              std::to_string(x) + "," + std::to_string(y);
                    bool changed = false;
                    Plane before, after;
                    on_panel([&] {
                        select_font(font);
                        for (int py = 0; py < 240; py += 2) lcd_fill(0, 0, py, 320, py + 1, 1);  // set and clear rows
                        before = panel_state().display.plane(0);
                        // Setting up the stripes marks the display as changed. The pump clears
                        // that mark, so the flag read after put_char tells only what the glyph
                        // did.
                        panel_pump();
                        text_x = x;
                        text_y = static_cast<std::uint8_t>(y);
                        put_char(code);
                        changed = panel_state().display_changed;
                        after = panel_state().display.plane(0);
                    });
                    // What each pixel of the cell rows (and the row a wrap reaches) must be.
                    const int first_row = y, rows = f.height + 1;
                    // One row more than the font's height, because a wrapped glyph reaches one row
                    // lower. The index is relative to the glyph's first row, so it holds for rows
                    // near the bottom too.
                    std::vector<int> want(static_cast<std::size_t>(320 * rows), -1);  // -1: as before
                    const int w = glyph_width(f, code), spacing = code >= 32 ? f.spacing : 0;
                    int drawn = 0;
                    for (int r = 0; r < f.height; ++r)
                        for (int k = 0; k < w + spacing; ++k) {
                            // Unsigned arithmetic is part of the rule: a column past 639 is still
                            // above 319 after the subtraction below and is skipped, while a sum
                            // that overflows 32 bits comes back at the left edge.
                            std::uint32_t px = x + static_cast<std::uint32_t>(k);
                            int py = y + r;
                            if (px > 319) px -= 320, ++py;
                            // Columns the writer cannot hold are skipped only inside the glyph (k
                            // < w); the spacing columns after them are still expected to be
                            // cleared.
                            if (px > 319 || py > 239 || (k >= held && k < w)) continue;
                            want[static_cast<std::size_t>((py - first_row) * 320 + static_cast<int>(px))] = k < w && ink(font, code, r, k);
                            ++drawn;
                        }
                    int differing = 0;
                    for (int py = 0; py < 240; ++py) {
                        // Rows outside the cell are compared a word at a time, since they must be
                        // identical; the rows the glyph can reach need the test for each pixel.
                        if (py < first_row || py >= first_row + rows) {  // the other rows stay as they were
                            for (int i = 0; i < plane_row_words; ++i)
                                differing += after.words[static_cast<std::size_t>(py * plane_row_words + i)] !=
                                             before.words[static_cast<std::size_t>(py * plane_row_words + i)];
                            continue;
                        }
                        for (int px = 0; px < 320; ++px) {
                            const int v = want[static_cast<std::size_t>((py - first_row) * 320 + px)];
                            differing += after.test(px, py) != (v < 0 ? before.test(px, py) : v == 1);
                        }
                    }
                    EXPECT_EQ(differing, 0) << where;
                    // Only what lands on the display marks it changed (and wakes the pump).
                    EXPECT_EQ(changed, drawn > 0) << where;
                }
    }
}

TEST(TextOutput, SpacersAdvanceExactlyTheirWidthAndClearThatMany) {
    for (int font = 0; font < font_count; ++font)
        for (std::uint8_t n = 1; n <= 8; ++n) {
            std::uint32_t end_x = 0;
            std::uint8_t height = 0;
            on_panel([&] {
                select_font(font);
                height = font_height();
                // The filled block reaches past the spacer on every side, so clearing too much
                // shows as well as clearing too little.
                fill_box(90, 20, 30, 20, 1);
                text_x = 100;
                text_y = 25;
                put_char(n);
                end_x = text_x;
            });
            // Codes 1 to 8 move the cursor by their own value, without the font's spacing: code 3
            // ends at 103.
            EXPECT_EQ(end_x, 100u + n) << "font " << font << " spacer " << int(n);
            for (int r = 0; r < height; ++r) {
                for (int k = 0; k < n; ++k) EXPECT_FALSE(base(100 + k, 25 + r)) << "font " << font << " spacer " << int(n);
                EXPECT_TRUE(base(100 + n, 25 + r)) << "font " << font << " spacer " << int(n) << " cleared too far";
            }
            EXPECT_TRUE(base(100, 25 + height)) << "cleared below the font's height";
        }
}

TEST(TextOutput, WidthsIncludeSpacingOnlyFromCode32) {
    on_panel([] {
        for (int font = 0; font < font_count; ++font) {
            select_font(font);
            const FontRecord& f = font_records[font];
            EXPECT_EQ(char_width(5), 5);
            EXPECT_EQ(char_width('A'), glyph_width(f, 'A') + f.spacing);
            // The \003 adds exactly 3 columns, while A and B each bring the font's spacing with
            // them.
            EXPECT_EQ(text_width("AB\003"), char_width('A') + char_width('B') + 3);
        }
    });
}

TEST(TextOutput, CentringAndRightAlignment) {
    struct Case {
        const char* text;
        std::uint32_t at;
        bool centred;
        std::uint32_t start;
    };
    on_panel([] {
        // A right-aligned start is at - (w - 1) and a centred one at - (w / 2 - 1), both in
        // unsigned arithmetic. A start left of column 0 therefore becomes a huge number, for which
        // the text begins at column 0.
        const int w = text_width("MENU");
        const Case cases[] = {
            {"MENU", 200, false, 200u - static_cast<std::uint32_t>(w - 1)},
            {"MENU", 200, true, 200u - static_cast<std::uint32_t>(w / 2 - 1)},
            {"MENU", 5, false, 0},  // does not fit: starts at column 0
            {"", 150, true, 0},     // the empty text: width 0 gives a huge move, so column 0
            {"", 150, false, 0},
            {"\001", 150, true, 0},  // width 1 halves to 0, minus 1 is huge too
        };
        for (const Case& c : cases) {
            text_x = c.at;
            text_y = 30;
            if (c.centred) print_str_centred(c.text);
            else print_str_right(c.text);
            // The start column is not read directly: the cursor ends at start plus width, so a
            // wrong start shifts the end by the same amount.
            EXPECT_EQ(text_x, c.start + static_cast<std::uint32_t>(text_width(c.text)))
                << '"' << c.text << "\" at " << c.at << (c.centred ? " centred" : " right");
        }
        // A right-aligned text ends, trailing spacing included, on the given column.
        text_x = 200;
        print_str_right("MENU");
        EXPECT_EQ(text_x, 201u);
        // Catalogue texts follow the same rules; text 0 is empty.
        text_x = 150;
        print_text_centred(0);
        EXPECT_EQ(text_x, 0u);
        text_x = 200;
        print_text_right(1710);
        EXPECT_EQ(text_x, 201u);
    });
}

TEST(TextOutput, SmallAndLargeTextsKeepTheCurrentFont) {
    on_panel([] {
        for (int font = 0; font < font_count; ++font) {
            select_font(font);
            const std::uint8_t height = font_height();
            // These calls print in a font of their own choice and must put the caller's back. The
            // height is checked along with the number, so that the selected record is known to
            // match it.
            print_text_small(1710);
            EXPECT_EQ(current_font, font);
            EXPECT_EQ(font_height(), height);
            print_text_large(1710);
            EXPECT_EQ(current_font, font);
            EXPECT_EQ(font_height(), height);
        }
    });
}

TEST(TextOutput, FontHeightsAndSpacings) {
    const int heights[] = {9, 10, 12, 9}, spacings[] = {1, 1, 2, 0};
    for (int lang = 0; lang < 2; ++lang)
        for (int font = 0; font < font_count; ++font) {
            const FontRecord& f = font_records[font_record_index(font, lang)];
            EXPECT_EQ(f.height, heights[font]);
            EXPECT_EQ(f.spacing, spacings[font]);
            // The records give codes 1 to 8 a width equal to the code, which is what lets put_char
            // use them as spacers.
            for (int c = 1; c <= 8; ++c) EXPECT_EQ(glyph_width(f, static_cast<std::uint8_t>(c)), c);
            EXPECT_GE(glyph_width(f, 0), 6);
            EXPECT_LE(glyph_width(f, 0), 8);
            // No glyph may be wider than its font's writer can hold, 16 columns for font 2 and 8
            // for the others; the columns beyond would not be drawn.
            const int max = font == 2 ? 16 : 8;
            for (int c = 0; c < 256; ++c) EXPECT_LE(glyph_width(f, static_cast<std::uint8_t>(c)), max);
        }
    // Font 3 keeps a near-constant pitch.
    for (int c = 33; c < 127; ++c) {
        const int w = glyph_width(font_records[3], static_cast<std::uint8_t>(c));
        EXPECT_TRUE(w == 5 || w == 6) << "code " << c << " width " << w;
    }
}

TEST(TextOutput, BusyPhasesShareOneWidthSoTheyOverwriteEachOther) {
    for (int font = 0; font < font_count; ++font) {
        const FontRecord& f = font_records[font];
        // Glyphs are opaque, so one of equal width covers the one before it completely. A narrower
        // one would leave columns of the old glyph standing.
        for (int c = 138; c <= 140; ++c) EXPECT_EQ(glyph_width(f, static_cast<std::uint8_t>(c)), glyph_width(f, 137)) << font;
        // Digits line up in columns: one width for all.
        for (int d = '1'; d <= '9'; ++d) EXPECT_EQ(glyph_width(f, static_cast<std::uint8_t>(d)), glyph_width(f, '0')) << font;
    }
}

TEST(TextOutput, LanguageOneChangesOnlyTheUpperHalf) {
    for (int font = 0; font < font_count; ++font) {
        const FontRecord& west = font_records[font_record_index(font, 0)];
        const FontRecord& cyr = font_records[font_record_index(font, 1)];
        int differing = 0;
        for (int c = 0; c < 256; ++c) {
            const auto code = static_cast<std::uint8_t>(c);
            bool same = glyph_width(west, code) == glyph_width(cyr, code);
            for (int r = 0; r < west.height; ++r) same = same && glyph_row(west, code, r) == glyph_row(cyr, code, r);
            // Codes below 192 must match in width and in every row, so ASCII texts look and
            // measure the same in both languages.
            if (c < 192) EXPECT_TRUE(same) << "font " << font << " code " << c;
            else if (!same) ++differing;
        }
        // The upper range has 64 codes, so at most 3 of them may look alike in both languages.
        EXPECT_GT(differing, 60) << "font " << font;
    }
    // On the display: ASCII written in language 1 looks as in language 0; 192..255 do not.
    auto draw = [](int lang, const char* s) {
        Plane p;
        // Both runs print at the same place on a new panel, so whole planes can be compared.
        on_panel(
            [&] {
                select_font(1);
                text_x = 10;
                text_y = 10;
                lcd_printf("%s", s);
            },
            lang);
        p = panel_state().display.plane(0);
        return p;
    };
    EXPECT_EQ(draw(0, "LINE 12.5 dBm"), draw(1, "LINE 12.5 dBm"));
    EXPECT_NE(draw(0, "\xc0\xc1\xc2"), draw(1, "\xc0\xc1\xc2"));
}

TEST(TextOutput, FormattedOutputWritesAtMost63Characters) {
    on_panel([] {
        select_font(3);
        text_x = 0;
        text_y = 0;
        const std::string long_text(100, 'W');
        EXPECT_EQ(lcd_printf("%s", long_text.c_str()), 63);
        // The cursor wraps at column 320 while printing, hence the remainder: at 6 columns a
        // character, 63 characters take 378 and end at 58.
        EXPECT_EQ(text_x, static_cast<std::uint32_t>(63 * char_width('W')) % 320);
        text_x = 0;
        EXPECT_EQ(lcd_printf("%d kHz", 12), 6);
        EXPECT_EQ(text_x, static_cast<std::uint32_t>(text_width("12 kHz")));
    });
}

TEST(TextOutput, ClippedStringStopsAtTheFirstCharacterThatWouldReachTheLimit) {
    on_panel([] {
        // With w = 6, limit 29 lets three characters through, ending at 28. Limit 28 lets only two
        // through, because the third would end exactly on it. Limit 10 is the starting column, so
        // nothing is printed.
        const int w = char_width('0');
        struct Case {
            std::uint32_t limit;
            std::uint32_t end;
        } cases[] = {
            {static_cast<std::uint32_t>(10 + 3 * w + 1), static_cast<std::uint32_t>(10 + 3 * w)},
            {static_cast<std::uint32_t>(10 + 3 * w), static_cast<std::uint32_t>(10 + 2 * w)},  // reaching it is too far
            {10, 10},
            {300, static_cast<std::uint32_t>(10 + 5 * w)},
        };
        for (const Case& c : cases) {
            text_x = 10;
            text_y = 0;
            print_str_clipped("00000", c.limit);
            EXPECT_EQ(text_x, c.end) << "limit " << c.limit;
        }
    });
}

TEST(TextOutput, TextCellsAreEightColumnsWideAndTwoRowsTallerThanTheFont) {
    on_panel([] {
        select_font(1);
        // The row pitch is the font's height plus 2: row 4 in font 1 is 4 * 12 = 48, and row 2 in
        // font 2 is 2 * 14 = 28. The column pitch is 8, so column 3 starts at 24.
        text_cell(3, 4);
        EXPECT_EQ(text_x, 24u);
        EXPECT_EQ(text_y, 48);
        select_font(2);
        text_cell(0, 2);
        EXPECT_EQ(text_y, 28);
    });
}

TEST(TextOutput, SoftkeyLabelsAreCentredOnTheirTabs) {
    // Labels of several widths, one wider than a tab (halved arithmetically, so it starts
    // left of its tab), on every key.
    for (std::uint32_t id : {1708u, 1709u, 1710u, 1441u})
        for (int key = 1; key <= 6; ++key) {
            std::uint32_t start = 0;
            int width = 0;
            on_panel([&] {
                text_runs_reset();
                // A cursor far off the display shows that the label sets its own position and does
                // not start from the current one.
                text_x = 999;
                softkey_label(key, id);
                width = text_width(id);
                ASSERT_EQ(text_run_count, 1);
                start = text_runs[0].x;
                EXPECT_EQ(text_runs[0].y, softkey_row);
            });
            // Halves the free space of a 51-column tab, rounding down below zero as well. Plain
            // division rounds towards zero: a label 56 wide has -5 left over, which must give -3,
            // not -2.
            const int half = 51 - width >= 0 ? (51 - width) / 2 : -((width - 51 + 1) / 2);
            // A label that would start left of the display starts at column 0.
            const int expected = std::max(0, 53 * (key - 1) + 3 + half);
            EXPECT_EQ(start, static_cast<std::uint32_t>(expected)) << "id " << id << " key " << key;
        }
}

TEST(TextOutput, SoftkeyLabelFortyPixelsWideOnKeyThreeStartsAt114) {
    // "ENGLISH" is seven glyphs of 5 columns plus spacing in font 1: 40 pixels.
    int width = 0;
    std::uint32_t start = 0;
    on_panel([&] {
        width = text_width(99u);
        text_runs_reset();
        softkey_label(3, 99);
        start = text_runs[0].x;
    });
    ASSERT_EQ(width, 40);
    // Key 3 starts at 53 * 2 + 3 = 109, and half of the 51 - 40 = 11 free columns adds 5.
    EXPECT_EQ(start, 114u);
    EXPECT_EQ(text_y, softkey_row);
}

TEST(TextOutput, SoftkeyClearErasesExactlyTheKeysBand) {
    // The bands cover columns 0 to 319 without a hole. Column 215 belongs to both key 4 and key 5,
    // so clearing either one erases it.
    const int first[] = {0, 56, 109, 162, 215, 268}, last[] = {55, 108, 161, 215, 267, 319};
    for (int key = 1; key <= 6; ++key) {
        std::uint8_t font_after = 0;
        on_panel([&] {
            fill_box(0, 225, 320, 14, 1);
            // Font 2 is a caller's font that differs in height from the ten rows erased, 227 to
            // 236; the band must not grow with it.
            select_font(2);
            softkey_clear(key);
            font_after = current_font;
        });
        EXPECT_EQ(font_after, 2) << "the previous font comes back";
        for (int x = 0; x < 320; ++x) {
            const bool in_band = x >= first[key - 1] && x <= last[key - 1];
            // Inside the band the fill must be gone, outside it must remain; rows 226 and 237 fix
            // the upper and lower edge.
            for (int y = 227; y <= 236; ++y) ASSERT_EQ(base(x, y), !in_band) << "key " << key << " x " << x << " y " << y;
            ASSERT_TRUE(base(x, 226));
            ASSERT_TRUE(base(x, 237));
        }
    }
}

TEST(TextOutput, KeysOutsideOneToSixAreIgnored) {
    on_panel([] {
        fill_box(0, 225, 320, 14, 1);
        text_x = 7;
        softkey_clear(0);
        softkey_clear(7);
        softkey_label(0, 1710);
        softkey_label(7, 1710);
        // An ignored key must not move the cursor either, and the filled row 230 read below shows
        // that nothing was erased or printed there.
        EXPECT_EQ(text_x, 7u);
    });
    for (int x = 0; x < 320; ++x) EXPECT_TRUE(base(x, 230));
}

}  // namespace
