// The text catalogue's three tables, generated at build time from data/texts/catalogue.txt.
#pragma once

#include <cstdint>

struct TextPair {
    const char* text[2];  // English, Russian (Windows-1251); both null: the id is not in use
};

inline constexpr std::uint32_t text_range0_size = 869;  // ids 0..868
inline constexpr std::uint32_t text_range1_first = 1000;
inline constexpr std::uint32_t text_range1_size = 936;  // ids 1000..1935
inline constexpr std::uint32_t text_range2_first = 2000;
inline constexpr std::uint32_t text_range2_size = 2;  // ids 2000..2001

extern const TextPair text_range0[text_range0_size];
extern const TextPair text_range1[text_range1_size];
extern const TextPair text_range2[text_range2_size];
