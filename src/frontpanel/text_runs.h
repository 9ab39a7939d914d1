// What the text output wrote, run by run: one catalogue text, one formatted string or one
// glyph. The table is bounded; the oldest runs give way first, and a run written wholly
// over older ones removes them. The PC side reads it to list the texts still on the display.
// The instrument's text output tells the table every glyph it writes, with what the table
// needs to find the glyph's pixels again: the table knows no font of its own.
#pragma once

#include <cstdint>

inline constexpr int text_run_capacity = 512;
inline constexpr int text_run_bytes = 64;  // longer output continues in a run of its own

// Font records 0..3 are the fonts with the Western upper half, 4..7 the same with Cyrillic.
inline constexpr int text_run_fonts = 4;

// Row r of a glyph of a font record, left-aligned in 16 bits (bit 15 is the leftmost column).
using GlyphRows = std::uint16_t (*)(int font_record, std::uint8_t code, int row);

// One glyph as the text output writes it at its cursor.
struct RunGlyph {
    std::int8_t plane;          // display plane (3 * page + layer); below 0 it is not recorded
    std::uint8_t font_record;   // 0..7
    std::uint8_t height;        // glyph rows of the font
    std::uint32_t x;            // the cursor
    std::uint8_t y;
    std::uint8_t code;
    std::uint8_t width;         // the glyph's columns
    std::uint8_t spacing;       // blank columns after it
    GlyphRows rows;
};

struct TextRun {
    std::int8_t plane;   // display plane the run was written to (3 * page + layer)
    std::uint8_t font;   // font record 0..7
    std::uint8_t height;  // glyph rows
    std::uint8_t y;      // text row of the first glyph
    std::uint8_t length;
    std::uint32_t x;     // column of the first glyph
    std::uint32_t advance;  // columns from x to the cursor after the last glyph
    GlyphRows rows;
    std::uint8_t bytes[text_run_bytes];
    std::uint8_t widths[text_run_bytes];
    std::uint8_t spacings[text_run_bytes];
};

extern TextRun text_runs[text_run_capacity];
extern int text_run_count;

// A run groups every glyph written between open and close; a glyph outside is a run alone.
void text_run_open();
void text_run_close();
// Called by the text output before it writes a glyph.
void text_run_glyph(const RunGlyph& glyph);
void text_runs_reset();
