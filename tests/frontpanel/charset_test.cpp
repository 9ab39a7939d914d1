// The character set the font generator, the text generators and the transcript share: what
// the transcript writes for a code reads back as a code that looks the same.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontpanel/charset.h"

namespace {

TEST(Charset, WhatACodeLooksLikeReadsBackAsThatCode) {
    // Only the filled blocks and the codes that look like ASCII (blank and the spacers, the
    // busy phases, '?' for a code without a symbol) share a look: they read as block 9 and
    // as the ASCII code.
    for (charset::Set set : {charset::Western, charset::Cyrillic})
        for (bool large : {false, true})
            for (int code = 0; code < 256; ++code) {
                const char32_t look = charset::character(static_cast<std::uint8_t>(code), set, large);
                const int want = look >= 32 && look < 127 ? static_cast<int>(look) : look == U'█' ? 9 : code;
                EXPECT_EQ(charset::code_of(look, set), want) << code << " in set " << set << (large ? " (font 2)" : "");
            }
}

TEST(Charset, NamesAndSpellingsOfTheSigns) {
    std::set<std::string> names;
    for (const charset::Symbol& s : charset::symbols) {
        if (s.name == nullptr) continue;
        EXPECT_TRUE(names.insert(s.name).second) << s.name << " names two codes";
        EXPECT_EQ(charset::code_named(s.name), s.code) << s.name;
    }
    EXPECT_EQ(charset::code_named("sp3"), 3);
    EXPECT_EQ(charset::code_named("deg"), 134);
    EXPECT_EQ(charset::code_named("nosuch"), -1);
    // The Greek mu, the ohm sign and the diameter sign are the instrument's micro, omega, phi.
    EXPECT_EQ(charset::code_of(U'μ', charset::Western), 128);
    EXPECT_EQ(charset::code_of(U'µ', charset::Western), 128);
    EXPECT_EQ(charset::code_of(U'\u2126', charset::Cyrillic), 130);
    EXPECT_EQ(charset::code_of(U'⌀', charset::Western), 132);
    // A block is code 9, font 2's marks are 13..15.
    EXPECT_EQ(charset::code_of(U'█', charset::Western), 9);
    EXPECT_EQ(charset::code_of(U'✗', charset::Western), 15);
}

TEST(Charset, TheUpperHalfHoldsTheLettersOfItsSetOnly) {
    EXPECT_EQ(charset::code_of(U'Ä', charset::Western), 0xC4);
    EXPECT_EQ(charset::code_of(U'Я', charset::Cyrillic), 223);
    EXPECT_EQ(charset::code_of(U'а', charset::Cyrillic), 224);
    EXPECT_EQ(charset::code_of(U'Я', charset::Western), -1);
    EXPECT_EQ(charset::code_of(U'Ä', charset::Cyrillic), -1);
    EXPECT_EQ(charset::code_of(U'Ё', charset::Cyrillic), -1);  // the fonts have no Ё
    EXPECT_EQ(charset::character(223, charset::Cyrillic), U'Я');
    EXPECT_EQ(charset::character(223, charset::Western), U'ß');
}

TEST(Charset, Utf8BothWays) {
    for (char32_t c : {U'A', U'°', U'Я', U'█', U'\U0001F600'}) {
        std::string s;
        charset::append_utf8(s, c);
        std::size_t i = 0;
        EXPECT_EQ(charset::next_utf8(s, i), c);
        EXPECT_EQ(i, s.size());
    }
    for (const char* broken : {"\xC3", "\xC3(", "\xFF"}) {
        std::size_t i = 0;
        EXPECT_FALSE(charset::next_utf8(broken, i)) << broken;
    }
}

}  // namespace
