// The eight font records: fonts 0..3 with the Western upper half, then the same four with
// the Cyrillic upper half (language 1). Only codes 192..255 differ between the two.
#pragma once

#include <cstdint>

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

// Row r of a glyph, left-aligned in 16 bits (bit 15 is the leftmost column).
std::uint16_t glyph_row(const FontRecord& font, std::uint8_t code, int row);
