// The glyph and width tables of the four fonts, made at build time from data/fonts.
// Glyph rows stand character after character, top row first, most significant bit leftmost;
// font 2 has 16-bit rows, the others 8-bit rows.
#pragma once

#include <cstdint>

inline constexpr int font0_rows = 9;
inline constexpr int font1_rows = 10;
inline constexpr int font2_rows = 12;
inline constexpr int font3_rows = 9;
inline constexpr int font0_spacing = 1;
inline constexpr int font1_spacing = 1;
inline constexpr int font2_spacing = 2;
inline constexpr int font3_spacing = 0;

#define KORA_FONT_TABLES(n, row_type)                                  \
    extern const row_type font##n##_low_glyphs[192 * font##n##_rows];     \
    extern const std::uint8_t font##n##_low_widths[192];                  \
    extern const row_type font##n##_western_glyphs[64 * font##n##_rows];  \
    extern const std::uint8_t font##n##_western_widths[64];               \
    extern const row_type font##n##_cyrillic_glyphs[64 * font##n##_rows]; \
    extern const std::uint8_t font##n##_cyrillic_widths[64];

KORA_FONT_TABLES(0, std::uint8_t)
KORA_FONT_TABLES(1, std::uint8_t)
KORA_FONT_TABLES(2, std::uint16_t)
KORA_FONT_TABLES(3, std::uint8_t)

#undef KORA_FONT_TABLES
