#include "platform/font.h"

#include "frontpanel/front_panel.h"
#include "platform/display.h"
#include "platform/font_data.h"
#include "platform/text.h"

namespace {

// Sets and clears count columns of a cell row in the current drawing layer.
void glyph_cell_row(std::uint32_t x, int y, std::uint32_t bits, int count) {
    cell_row_segments(x, y, bits, count, [](int column, int row, std::uint32_t piece, int n) {
        put_bits(column, static_cast<std::uint8_t>(row), piece, n);
    });
}

// The glyph's columns, as many of its width as the writer's rows hold, then its spacing
// columns cleared: one row write where the two meet, so that a glyph row is one pass.
void write_glyph(const FontRecord& font, std::uint8_t code, int width, int row_columns, int spacing) {
    const int drawn = width <= row_columns ? width : row_columns;
    for (int r = 0; r < font.height; ++r) {
        const std::uint32_t bits = cell_glyph_bits(glyph_row(font, code, r), drawn);
        if (drawn == width) {
            glyph_cell_row(text_x, text_y + r, bits, width + spacing);
        } else {
            glyph_cell_row(text_x, text_y + r, bits, drawn);
            glyph_cell_row(text_x + static_cast<std::uint32_t>(width), text_y + r, 0, spacing);
        }
    }
}

// Both writers read their own row size through glyph_row; they stay two entries so that a
// record names the writer that fits its rows.
void write_glyph8(const FontRecord& font, std::uint8_t code, int width, int spacing) { write_glyph(font, code, width, 8, spacing); }
void write_glyph16(const FontRecord& font, std::uint8_t code, int width, int spacing) { write_glyph(font, code, width, 16, spacing); }

}  // namespace

int glyph_width(const FontRecord& font, std::uint8_t code) {
    return code < 192 ? font.low_widths[code] : font.high_widths[code - 192];
}

std::uint16_t glyph_row(const FontRecord& font, std::uint8_t code, int row) {
    const int index = (code < 192 ? code : code - 192) * font.height + row;
    const void* glyphs = code < 192 ? font.low_glyphs : font.high_glyphs;
    if (font.renderer == write_glyph16) return static_cast<const std::uint16_t*>(glyphs)[index];
    return static_cast<std::uint16_t>(static_cast<const std::uint8_t*>(glyphs)[index] << 8);
}

#define KORA_FONT_RECORD(n, set, writer) \
    {font##n##_low_glyphs, font##n##_##set##_glyphs, font##n##_low_widths, font##n##_##set##_widths, font##n##_rows, font##n##_spacing, writer}

const FontRecord font_records[2 * font_count] = {
    KORA_FONT_RECORD(0, western, write_glyph8),  KORA_FONT_RECORD(1, western, write_glyph8),
    KORA_FONT_RECORD(2, western, write_glyph16), KORA_FONT_RECORD(3, western, write_glyph8),
    KORA_FONT_RECORD(0, cyrillic, write_glyph8), KORA_FONT_RECORD(1, cyrillic, write_glyph8),
    KORA_FONT_RECORD(2, cyrillic, write_glyph16), KORA_FONT_RECORD(3, cyrillic, write_glyph8),
};

#undef KORA_FONT_RECORD
