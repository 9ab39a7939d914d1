// The window's toolkit-free helpers: PC keys to instrument keys, the instrument's character
// set in message boxes.
#include <gtest/gtest.h>

#include <Qt>

#include "frontpanel/qt/pc_keys.h"
#include "frontpanel/text_codec.h"
#include "frontpanel/key_table.h"

namespace {

// Each Qt key goes through pc_key_from_qt and then key_index_for_pc_key, and must land on the
// index the key table gives for the expected name. Several PC keys may share one instrument key:
// Left and Backspace both give LEFT, Return and Enter both give ENTER.
TEST(PcKeys, QtKeysReachTheirInstrumentKeys) {
    struct Case {
        int qt_key;
        const char* key;  // nullptr: no instrument key
    };
    const Case cases[] = {
        {Qt::Key_F12, "POWER"},   {Qt::Key_F1, "F1"},       {Qt::Key_F2, "F2"},     {Qt::Key_F3, "F3"},
        {Qt::Key_F4, "F4"},       {Qt::Key_F5, "F5"},       {Qt::Key_F6, "F6"},     {Qt::Key_Up, "UP"},
        {Qt::Key_Down, "DOWN"},   {Qt::Key_Left, "LEFT"},   {Qt::Key_Backspace, "LEFT"},
        {Qt::Key_Right, "RIGHT"}, {Qt::Key_Return, "ENTER"}, {Qt::Key_Enter, "ENTER"}, {Qt::Key_Escape, "ESC"},
        {Qt::Key_F7, nullptr},    {Qt::Key_F11, nullptr},   {Qt::Key_A, nullptr},   {Qt::Key_Tab, nullptr},
        {Qt::Key_Delete, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qt_key);
        // A null name is never looked up; such a key must give -1.
        EXPECT_EQ(key_index_for_pc_key(pc_key_from_qt(c.qt_key)), c.key ? key_index_by_name(c.key) : -1);
    }
}

TEST(PcKeys, CharactersReachTheirInstrumentKeys) {
    struct Case {
        char c;
        const char* key;
    };
    // '-' and '.' share MINUS, and 'S' and 's' both give START, so case does not matter there.
    const Case cases[] = {{'?', "HELP"}, {'1', "1"},     {'5', "5"},     {'9', "9"},     {'0', "0"},
                          {'-', "MINUS"}, {'.', "MINUS"}, {'S', "START"}, {'s', "START"}, {'x', nullptr},
                          {'+', nullptr}, {' ', nullptr}, {'\r', nullptr}, {'\0', nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(key_index_for_char(c.c), c.key ? key_index_by_name(c.key) : -1);
    }
}

// Every PC key the key table names must come from some Qt key, or the PC key is dead.
TEST(PcKeys, EveryPcKeyOfTheTableHasAQtKey) {
    for (const KeyDef& k : key_table)
        for (const PcKey pc : k.pc_key) {
            if (pc == PcKey::None) continue;
            bool found = false;
            // Escape to F35 is Qt's block of non-printing keys; letters and digits have codes
            // below it and are not tried. The scan stops at the first match.
            for (int q = Qt::Key_Escape; q <= Qt::Key_F35 && !found; ++q) found = pc_key_from_qt(q) == pc;
            EXPECT_TRUE(found) << k.name;
        }
}

TEST(TextCodec, Windows1251BecomesUtf8) {
    struct Case {
        std::string in, out;
    };
    // Bytes C0 to FF map in order to U+0410 to U+044F, so E0 becomes U+0430. The fourth case takes
    // characters outside that run, such as B9 to U+2116, and ASCII passes unchanged.
    const Case cases[] = {
        {"MAIN MENU 12%", "MAIN MENU 12%"},
        {"\xC3\xCB\xC0\xC2\xCD\xCE\xC5 \xCC\xC5\xCD\xDE", "ГЛАВНОЕ МЕНЮ"},
        {"\xE0\xFF", "ая"},
        {"\xA8\xB8\xB9\xB0", "Ёё№°"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(cp1251_to_utf8(c.in), c.out);
}

}  // namespace
