// What the text output wrote, run by run: one catalogue text, one formatted string or one
// glyph. The table is bounded; the oldest runs give way first, and a run written wholly
// over older ones removes them. The PC side reads it to list the texts still on the display.
#pragma once

#include <cstdint>

inline constexpr int text_run_capacity = 512;
inline constexpr int text_run_bytes = 64;  // longer output continues in a run of its own

struct TextRun {
    std::int8_t plane;   // display plane the run was written to (3 * page + layer)
    std::uint8_t font;   // font record 0..7
    std::uint8_t y;      // text row of the first glyph
    std::uint8_t length;
    std::uint32_t x;     // column of the first glyph
    std::uint32_t advance;  // columns from x to the cursor after the last glyph
    std::uint8_t bytes[text_run_bytes];
};

extern TextRun text_runs[text_run_capacity];
extern int text_run_count;

// A run groups every glyph written between open and close; a glyph outside is a run alone.
void text_run_open();
void text_run_close();
// Called by put_char before it writes the glyph at the cursor.
void text_run_glyph(std::uint8_t code);
void text_runs_reset();
