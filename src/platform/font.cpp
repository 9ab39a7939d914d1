#include "platform/font.h"

#include "frontpanel/front_panel.h"
#include "platform/display.h"
#include "platform/font_data.h"
#include "platform/text.h"

namespace {

void write_glyph(const FontRecord& font, std::uint8_t code, int width) {
    for (int r = 0; r < font.height; ++r) {
        const std::uint16_t bits = glyph_row(font, code, r);
        for (int k = 0; k < width; ++k) glyph_cell_pixel(static_cast<std::uint32_t>(k), r, (bits >> (15 - k)) & 1);
    }
}

// Both writers read their own row size through glyph_row; they stay two entries so that a
// record names the writer that fits its rows.
void write_glyph8(const FontRecord& font, std::uint8_t code, int width) { write_glyph(font, code, width <= 8 ? width : 8); }
void write_glyph16(const FontRecord& font, std::uint8_t code, int width) { write_glyph(font, code, width <= 16 ? width : 16); }

}  // namespace

void glyph_cell_pixel(std::uint32_t k, int r, bool ink) {
    std::uint32_t px = text_x + k;
    int py = text_y + r;
    wrap_past_right_edge(px, py);
    if (px > 319 || py > 239) return;
    if (ink) pixel_on(static_cast<int>(px), static_cast<std::uint8_t>(py));
    else pixel_off(static_cast<int>(px), static_cast<std::uint8_t>(py));
}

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
