// The instrument's 28 keys, declared once. The front panel takes positions, pictures,
// repeat modes and PC keys from here; the keypad layer takes the instrument codes; the
// headless runner takes the script names.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class KeyRepeat : std::uint8_t { Single, Fast };

// PC keys without tying the table to a toolkit; each backend maps its own key events.
enum class PcKey : std::uint8_t { None, F1, F2, F3, F4, F5, F6, F12, Up, Down, Left, Right, Backspace, Enter, Escape };

enum class KeyColour : std::uint8_t { Red, Yellow, Green, Cyan, Grey };

struct KeyDef {
    std::uint8_t index;          // queue code of a press
    std::string_view name;       // headless script word
    std::int16_t left, top;      // panel client position, every key 36 x 36
    KeyRepeat repeat;
    PcKey pc_key[2];
    char pc_char[2];
    std::uint8_t code;           // instrument key code (0: none, handled below the firmware)
    std::uint8_t held_code;      // code of a held arrow (fast queue code index + 100), else 0
    KeyColour colour;
    std::string_view label;      // what the key picture shows ("\n" separates two lines)
};

inline constexpr int key_count = 28;
inline constexpr int key_size = 36;
inline constexpr int fast_code_offset = 100;  // queue code of a held arrow: index + 100
inline constexpr int fast_from_report = 8;    // reports 1..7 give the plain code

inline constexpr std::array<KeyDef, key_count> key_table{{
    {0, "POWER", 20, 290, KeyRepeat::Single, {PcKey::F12, PcKey::None}, {0, 0}, 64, 0, KeyColour::Red, "power"},
    {1, "F1", 90, 290, KeyRepeat::Single, {PcKey::F1, PcKey::None}, {0, 0}, 65, 0, KeyColour::Yellow, "F1"},
    {2, "F2", 143, 290, KeyRepeat::Single, {PcKey::F2, PcKey::None}, {0, 0}, 66, 0, KeyColour::Yellow, "F2"},
    {3, "F3", 196, 290, KeyRepeat::Single, {PcKey::F3, PcKey::None}, {0, 0}, 67, 0, KeyColour::Yellow, "F3"},
    {4, "F4", 250, 290, KeyRepeat::Single, {PcKey::F4, PcKey::None}, {0, 0}, 68, 0, KeyColour::Yellow, "F4"},
    {5, "F5", 303, 290, KeyRepeat::Single, {PcKey::F5, PcKey::None}, {0, 0}, 69, 0, KeyColour::Yellow, "F5"},
    {6, "F6", 355, 290, KeyRepeat::Single, {PcKey::F6, PcKey::None}, {0, 0}, 70, 0, KeyColour::Yellow, "F6"},
    {7, "CONTRAST", 430, 20, KeyRepeat::Single, {PcKey::None, PcKey::None}, {0, 0}, 0, 0, KeyColour::Green, "contrast"},
    {8, "LIGHT", 475, 20, KeyRepeat::Single, {PcKey::None, PcKey::None}, {0, 0}, 0, 0, KeyColour::Green, "light"},
    {9, "HELP", 520, 20, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'?', 0}, 33, 0, KeyColour::Yellow, "?"},
    {10, "1", 430, 65, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'1', 0}, '1', 0, KeyColour::Cyan, "1"},
    {11, "2", 475, 65, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'2', 0}, '2', 0, KeyColour::Cyan, "ABC\n2"},
    {12, "3", 520, 65, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'3', 0}, '3', 0, KeyColour::Cyan, "DEF\n3"},
    {13, "4", 430, 110, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'4', 0}, '4', 0, KeyColour::Cyan, "GHI\n4"},
    {14, "5", 475, 110, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'5', 0}, '5', 0, KeyColour::Cyan, "JKL\n5"},
    {15, "6", 520, 110, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'6', 0}, '6', 0, KeyColour::Cyan, "MNO\n6"},
    {16, "7", 430, 155, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'7', 0}, '7', 0, KeyColour::Cyan, "PQRS\n7"},
    {17, "8", 475, 155, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'8', 0}, '8', 0, KeyColour::Cyan, "TUV\n8"},
    {18, "9", 520, 155, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'9', 0}, '9', 0, KeyColour::Cyan, "WXYZ\n9"},
    {19, "0", 430, 200, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'0', 0}, '0', 0, KeyColour::Cyan, "0"},
    {20, "UP", 475, 200, KeyRepeat::Fast, {PcKey::Up, PcKey::None}, {0, 0}, 35, 163, KeyColour::Yellow, "up"},
    {21, "MINUS", 520, 200, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'-', '.'}, 34, 0, KeyColour::Cyan, "-/."},
    {22, "LEFT", 430, 245, KeyRepeat::Fast, {PcKey::Left, PcKey::Backspace}, {0, 0}, 37, 165, KeyColour::Yellow, "left"},
    {23, "ENTER", 475, 245, KeyRepeat::Single, {PcKey::Enter, PcKey::None}, {0, 0}, 39, 0, KeyColour::Yellow, "ENTER"},
    {24, "RIGHT", 520, 245, KeyRepeat::Fast, {PcKey::Right, PcKey::None}, {0, 0}, 38, 166, KeyColour::Yellow, "right"},
    {25, "ESC", 430, 290, KeyRepeat::Single, {PcKey::Escape, PcKey::None}, {0, 0}, 40, 0, KeyColour::Yellow, "ESC"},
    {26, "DOWN", 475, 290, KeyRepeat::Fast, {PcKey::Down, PcKey::None}, {0, 0}, 36, 164, KeyColour::Yellow, "down"},
    {27, "START", 520, 290, KeyRepeat::Single, {PcKey::None, PcKey::None}, {'S', 's'}, 41, 0, KeyColour::Yellow, "START\nSTOP"},
}};

inline constexpr int power_key_index = 0;
inline constexpr int contrast_key_index = 7;
inline constexpr int light_key_index = 8;
inline constexpr int esc_key_index = 25;

// Index of the key a script word names, or -1.
constexpr int key_index_by_name(std::string_view name) {
    for (const KeyDef& k : key_table)
        if (k.name == name) return k.index;
    return -1;
}

// The first key entry, in index order, that lists this PC key or character; -1 for none.
// Each window backend maps its own key events to these.
constexpr int key_index_for_pc_key(PcKey key) {
    if (key == PcKey::None) return -1;
    for (const KeyDef& k : key_table)
        if (k.pc_key[0] == key || k.pc_key[1] == key) return k.index;
    return -1;
}

constexpr int key_index_for_char(char c) {
    if (c == 0) return -1;
    for (const KeyDef& k : key_table)
        if (k.pc_char[0] == c || k.pc_char[1] == c) return k.index;
    return -1;
}

static_assert([] {
    for (int i = 0; i < key_count; ++i)
        if (key_table[i].index != i) return false;
    return true;
}(), "key table entries must stand in index order");
