// The instrument's character set as the text sources write it: UTF-8, with named escapes
// for spacers and symbols. Shared by the catalogue and help generators.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace charset {

enum Column { English = 0, Russian = 1 };

// {name} escapes: spacers of 1..8 columns and the symbol codes.
inline const std::map<std::string, int> named_codes = {
    {"sp1", 1}, {"sp2", 2}, {"sp3", 3}, {"sp4", 4}, {"sp5", 5}, {"sp6", 6}, {"sp7", 7}, {"sp8", 8},
    {"block", 9}, {"check", 13}, {"heavycheck", 14}, {"cross", 15}, {"rtri", 16}, {"ltri", 17},
    {"ring", 18}, {"vbar", 19}, {"dash", 20}, {"plus", 21}, {"ltee", 22}, {"rtee", 23},
    {"up", 24}, {"down", 25}, {"right", 26}, {"left", 27}, {"laquo", 28}, {"raquo", 29},
    {"circle", 30}, {"disc", 31}, {"fblock", 127}, {"mu", 128}, {"delta", 129}, {"ohm", 130},
    {"Delta", 131}, {"phi", 132}, {"approx", 133}, {"deg", 134}, {"sqdot", 136},
    {"busy1", 137}, {"busy2", 138}, {"busy3", 139}, {"busy4", 140}, {"lbrace", '{'},
};

// Symbols written directly in the source, by code point.
inline const std::map<char32_t, int> symbol_code_points = {
    {U'µ', 128}, {U'μ', 128}, {U'δ', 129}, {U'\u03A9', 130}, {U'\u2126', 130}, {U'Δ', 131}, {U'φ', 132},
    {U'⌀', 132}, {U'≈', 133}, {U'°', 134}, {U'↑', 24}, {U'↓', 25}, {U'→', 26}, {U'←', 27},
    {U'«', 28}, {U'»', 29}, {U'▶', 16}, {U'◀', 17}, {U'█', 9}, {U'✓', 13}, {U'✗', 15},
};

// One UTF-8 code point from s at i, advancing i; nothing for a broken sequence.
inline std::optional<char32_t> next_code_point(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (n < 0) return std::nullopt;
    char32_t cp = n == 0 ? b : b & (0x3F >> n);
    ++i;
    for (int k = 0; k < n; ++k, ++i) {
        if (i >= s.size()) return std::nullopt;
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c >> 6) != 2) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

// The instrument code of a code point in a column, or -1. The upper half holds Latin-1
// letters in the English column and Cyrillic at their Windows-1251 positions in the Russian.
inline int encode(char32_t cp, Column column) {
    if (cp >= 32 && cp < 127) return static_cast<int>(cp);
    if (auto it = symbol_code_points.find(cp); it != symbol_code_points.end()) return it->second;
    if (column == English && cp >= 0xC0 && cp <= 0xFF) return static_cast<int>(cp);
    if (column == Russian && cp >= 0x410 && cp <= 0x44F) return static_cast<int>(cp - 0x410 + 192);
    return -1;
}

inline std::string describe(char32_t cp) {
    std::ostringstream s;
    s << "U+" << std::hex << std::uppercase << static_cast<unsigned>(cp);
    return s.str();
}

}  // namespace charset
