// The eight font records: fonts 0..3 with the Western upper half, then the same four with
// the Cyrillic upper half (language 1). Only codes 192..255 differ between the two.
#pragma once

#include <cstdint>

#include "frontpanel/front_panel.h"

struct FontRecord;
// Writes one glyph of the given width at the text cursor into the current drawing layer and
// clears the spacing columns that follow it.
using GlyphWriter = void (*)(const FontRecord& font, std::uint8_t code, int width, int spacing);

struct FontRecord {
    const void* low_glyphs;           // codes 0..191
    const void* high_glyphs;          // codes 192..255
    const std::uint8_t* low_widths;   // 192 advance widths
    const std::uint8_t* high_widths;  // 64 advance widths
    std::uint8_t height;
    std::uint8_t spacing;  // blank columns after every code of 32 and above
    GlyphWriter renderer;  // the 8-column or the 16-column writer
};

inline constexpr int font_count = 4;
extern const FontRecord font_records[2 * font_count];

// The record number that font n has in a language: n + 4 for language 1, else n.
constexpr int font_record_index(int font, int lang) { return font + (lang == 1 ? font_count : 0); }

// The record select_font loaded last; put_char writes with it.
extern std::uint8_t active_font_record;

int glyph_width(const FontRecord& font, std::uint8_t code);

// Where count columns (at most 32) of a glyph cell's row, starting at column x of row y, lie on
// the display: past column 319 the row continues at the left edge one row lower, as the
// display memory runs on, and what falls outside the display is left out. Calls
// segment(column, row, bits, n) for the one or two pieces on the display, with the piece's
// bits taken from bits (bit 31 the cell row's first column) and moved up to bit 31.
template <typename Segment>
void cell_row_segments(std::uint32_t x, int y, std::uint32_t bits, int count, Segment segment) {
    if (count <= 0) return;
    // Columns count in 32 bits, as the cursor does: columns that pass 2^32 start again at 0,
    // and the ones before lie far off the display.
    const std::uint64_t past_top = std::uint64_t{1} << 32;
    if (x + static_cast<std::uint64_t>(count) > past_top) {
        const int skipped = static_cast<int>(past_top - x);
        cell_row_segments(0, y, bits << skipped, count - skipped, segment);
        return;
    }
    const std::uint64_t first = x;
    const std::uint64_t end = first + static_cast<std::uint64_t>(count);
    if (first < 320 && y <= 239) segment(static_cast<int>(first), y, bits, static_cast<int>((end < 320 ? end : 320) - first));
    // The part past column 319 goes on one row lower; what lies past column 639 even then is
    // not drawn.
    const std::uint64_t wrapped = first > 320 ? first : 320;
    const std::uint64_t wrapped_end = end < 640 ? end : 640;
    if (wrapped >= wrapped_end) return;
    std::uint32_t column = static_cast<std::uint32_t>(wrapped);
    int row = y;
    wrap_past_right_edge(column, row);
    if (row <= 239) segment(static_cast<int>(column), row, bits << (wrapped - first), static_cast<int>(wrapped_end - wrapped));
}

// The columns a writer sets of glyph row r in a cell of the given width: the glyph's row
// from bit 31, nothing past the width.
inline std::uint32_t cell_glyph_bits(std::uint16_t glyph_row_bits, int width) {
    const std::uint32_t columns = width <= 0 ? 0 : ~std::uint32_t{0} << (32 - (width < 32 ? width : 32));
    return (std::uint32_t{glyph_row_bits} << 16) & columns;
}
// Row r of a glyph, left-aligned in 16 bits (bit 15 is the leftmost column).
std::uint16_t glyph_row(const FontRecord& font, std::uint8_t code, int row);
