// What the two text generators (catalogue and help) read and write alike: the {name}
// escapes and characters of the UTF-8 sources, the codes the fonts draw, and the instrument's
// bytes as C string literals.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "frontpanel/charset.h"

namespace text_source {

struct Failure {
    std::string message;
};

using charset::Cyrillic;
using charset::Set;
using charset::Western;

// The codes each set of the fonts draws, from the font generator's font_charset.txt.
using Drawable = std::array<std::set<int>, 2>;

inline Drawable read_drawable(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw Failure{"cannot read " + path};
    Drawable drawable;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string set;
        int code;
        if (line.empty() || line[0] == '#' || !(s >> set >> code)) continue;
        drawable[set == "C" ? Cyrillic : Western].insert(code);
    }
    return drawable;
}

inline const char* set_name(Set set) { return set == Western ? "the Western set" : "the Cyrillic set"; }
inline const char* language_name(Set set) { return set == Western ? "English" : "Russian"; }

// The code itself when the fonts of the set draw it.
inline int drawn_code(int code, Set set, const Drawable& drawable) {
    if (code < 1 || code > 255 || !drawable[set].count(code))
        throw Failure{"no font draws code " + std::to_string(code) + " in " + set_name(set)};
    return code;
}

// The code of an escape's name: a symbol ({sp3}, {deg}, ...), {lbrace} for '{' or {c:NNN}.
inline int escape_code(const std::string& name, Set set, const Drawable& drawable) {
    int code;
    if (name.rfind("c:", 0) == 0) {
        const char* digits = name.c_str() + 2;
        const auto [end, error] = std::from_chars(digits, name.c_str() + name.size(), code);
        if (error != std::errc{} || end != name.c_str() + name.size() || end == digits) throw Failure{"bad code {" + name + "}"};
    }
    else if (name == "lbrace") code = '{';
    else if ((code = charset::code_named(name)) < 0) throw Failure{"unknown name {" + name + "}"};
    return drawn_code(code, set, drawable);
}

// The code of the escape at i ('{' ... '}'), advancing i past it.
inline int read_escape(const std::string& body, std::size_t& i, Set set, const Drawable& drawable) {
    const std::size_t end = body.find('}', i);
    if (end == std::string::npos) throw Failure{"unclosed {"};
    const std::string name = body.substr(i + 1, end - i - 1);
    i = end + 1;
    return escape_code(name, set, drawable);
}

// The code of the UTF-8 character at i, advancing i past it.
inline int read_character(const std::string& body, std::size_t& i, Set set, const Drawable& drawable) {
    const auto c = charset::next_utf8(body, i);
    if (!c) throw Failure{"bad UTF-8"};
    const int code = charset::code_of(*c, set);
    if (code < 0 || !drawable[set].count(code)) {
        char cp[16];
        std::snprintf(cp, sizeof cp, "U+%04X", static_cast<unsigned>(*c));
        throw Failure{std::string("no font draws ") + cp + " in " + language_name(set)};
    }
    return code;
}

// The bytes as a C string literal, non-ASCII in octal; with a width, broken into pieces of
// about that many columns on lines of their own.
inline std::string c_literal(const std::string& bytes, int width = 0) {
    std::string out = "\"";
    int column = 0;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (width > 0 && column > width) {
            out += "\"\n    \"";
            column = 0;
        }
        if (c >= 32 && c < 127 && c != '"' && c != '\\' && c != '?') {
            out.push_back(static_cast<char>(c));
            ++column;
        } else {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
            column += 4;
        }
    }
    return out + "\"";
}

}  // namespace text_source
