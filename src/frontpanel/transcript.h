// The text transcript of the shown page: one line "X Y FONT TEXT" per text run still intact
// on the display, sorted by row then column, TEXT in UTF-8, and a leading '*' when the run
// lies under the inverse layer's highlight. Read on the PC side (the headless runner's
// --text, the window's "Copy text").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string text_transcript();

// Rows from here down hold the soft-key tabs, the frame of every screen: the inverse layer
// set there marks no highlight.
inline constexpr int transcript_frame_row = 223;

// A run of the transcript with its geometry, for checks of a screen's layout.
struct TranscriptRun {
    int plane;  // 3 * page + layer
    int font;   // font record
    std::uint32_t x;
    int y;
    int height;                // the font's cell height
    std::uint32_t advance;     // columns from x to the cursor after the last glyph
    int ink_left, ink_right;   // columns of its leftmost and rightmost ink, counted on past 319
    int ink_top, ink_bottom;   // rows of its top and bottom ink
    bool highlighted;
    std::string text;          // as the transcript shows it
};
// The runs the transcript lists, in its order.
std::vector<TranscriptRun> transcript_runs();

// A run that a later one was written across: where the later run's cells lie it is gone,
// everywhere else it still shows, so the display shows both on top of each other.
struct OverwrittenRun {
    std::string text, later;
    std::uint32_t x;
    int y;
};
std::vector<OverwrittenRun> overwritten_runs();

// One instrument code as UTF-8 in a font record's character set (spacers read as blanks,
// symbols as their Unicode look-alikes).
std::string text_code_utf8(std::uint8_t code, int font_record);
