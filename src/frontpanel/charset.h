// The instrument's character set as the PC side sees it: the Unicode character each code
// stands for, and the names the text sources write for the codes that are not letters. The
// font generator takes glyphs by these characters, the text generators read them, and the
// transcript writes them. It knows nothing of the instrument beyond the codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace charset {

// The two sets differ only in codes 192..255: Latin-1 letters in the Western set (English),
// Cyrillic letters at their Windows-1251 positions in the Cyrillic set (Russian).
enum Set { Western = 0, Cyrillic = 1 };

struct Symbol {
    std::uint8_t code;
    const char* name;       // the source's {name} for the code, or null
    char32_t look;          // the Unicode character it stands for
    char32_t large_look;    // font 2's own shape where it differs, else 0
    bool from_font_source;  // the fonts take the glyph of `look` from the bitmap font sources
};

// Every code below 32 and from 127 to 140 but 135; codes without an entry read as '?'. The
// spacers look blank, the busy indicator's phases like the ASCII they imitate.
inline constexpr Symbol symbols[] = {
    {0, nullptr, U' ', 0, false},
    {1, "sp1", U' ', 0, false},
    {2, "sp2", U' ', 0, false},
    {3, "sp3", U' ', 0, false},
    {4, "sp4", U' ', 0, false},
    {5, "sp5", U' ', 0, false},
    {6, "sp6", U' ', 0, false},
    {7, "sp7", U' ', 0, false},
    {8, "sp8", U' ', 0, false},
    {9, "block", U'█', 0, false},
    {10, nullptr, U'█', 0, false},
    {11, nullptr, U'█', 0, false},
    {12, nullptr, U'█', 0, false},
    {13, "check", U'█', U'✓', false},
    {14, "heavycheck", U'█', U'✔', false},
    {15, "cross", U'█', U'✗', false},
    {16, "rtri", U'▶', 0, false},
    {17, "ltri", U'◀', 0, false},
    {18, "ring", U'◦', 0, true},
    {19, "vbar", U'│', 0, true},
    {20, "dash", U'─', 0, true},
    {21, "plus", U'┼', 0, true},
    {22, "ltee", U'├', 0, true},
    {23, "rtee", U'┤', 0, true},
    {24, "up", U'↑', 0, true},
    {25, "down", U'↓', 0, true},
    {26, "right", U'→', 0, true},
    {27, "left", U'←', 0, true},
    {28, "laquo", U'«', 0, true},
    {29, "raquo", U'»', 0, true},
    {30, "circle", U'○', 0, true},
    {31, "disc", U'●', 0, true},
    {127, "fblock", U'█', 0, false},
    {128, "mu", U'µ', 0, true},
    {129, "delta", U'δ', 0, true},
    {130, "ohm", U'\u03A9', 0, true},
    {131, "Delta", U'Δ', 0, true},
    {132, "phi", U'φ', 0, true},
    {133, "approx", U'≈', 0, true},
    {134, "deg", U'°', 0, true},
    {136, "sqdot", U'▪', 0, true},
    {137, "busy1", U'/', 0, false},
    {138, "busy2", U'-', 0, false},
    {139, "busy3", U'\\', 0, false},
    {140, "busy4", U'|', 0, false},
};

// Other spellings of the signs that a text source may use.
struct Spelling {
    char32_t c;
    std::uint8_t code;
};
inline constexpr Spelling other_spellings[] = {{U'μ', 128}, {U'\u2126', 130}, {U'⌀', 132}};

inline const Symbol* symbol(std::uint8_t code) {
    for (const Symbol& s : symbols)
        if (s.code == code) return &s;
    return nullptr;
}

// The code of a named symbol ({sp3}, {deg}, ...), or -1.
inline int code_named(std::string_view name) {
    for (const Symbol& s : symbols)
        if (s.name != nullptr && name == s.name) return s.code;
    return -1;
}

// What a code looks like in a set; font 2 draws check marks and a cross where the others
// draw blocks.
inline char32_t character(std::uint8_t code, Set set, bool large_font = false) {
    if (code >= 32 && code < 127) return code;
    if (code >= 192) return set == Cyrillic ? char32_t{0x0410} + (code - 192) : char32_t{code};
    if (const Symbol* s = symbol(code)) return large_font && s->large_look != 0 ? s->large_look : s->look;
    return U'?';
}

// The code that writes a character in a set, or -1 when the set has none.
inline int code_of(char32_t c, Set set) {
    if (c >= 32 && c < 127) return static_cast<int>(c);
    if (set == Western && c >= 0xC0 && c <= 0xFF) return static_cast<int>(c);
    if (set == Cyrillic && c >= 0x410 && c <= 0x44F) return static_cast<int>(c - 0x410 + 192);
    // The first code that looks like it: a block is code 9.
    for (const Symbol& s : symbols)
        if (s.look == c || s.large_look == c) return s.code;
    for (const Spelling& s : other_spellings)
        if (s.c == c) return s.code;
    return -1;
}

inline void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One UTF-8 character of s at i, advancing i; nothing for a broken sequence.
inline std::optional<char32_t> next_utf8(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (n < 0) return std::nullopt;
    char32_t c = n == 0 ? b : b & (0x3F >> n);
    ++i;
    for (int k = 0; k < n; ++k, ++i) {
        if (i >= s.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(s[i]);
        if ((next >> 6) != 2) return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}

}  // namespace charset
