// The service test menus behind the service codes and the main menu's TestMnu key, and their
// screens of the keypad, the lamps and the display.
#pragma once

#include <cstdint>

#include "core/menu.h"

extern const MenuItem testModeMenu[];
extern const MenuItem secondTestMenu[];
extern const MenuItem textTestMenu[];

std::uint8_t testModeMenuAction();
std::uint8_t secondTestMenuAction();
std::uint8_t textTestMenuAction();

// The key names of the keypad test; the test ends after three ESC or F1 in a row.
std::uint8_t keyboardLedTest();
// A chequerboard of 40 x 30 fields until ESC.
std::uint8_t displayTest();
// The character table of a font; UP and DOWN change the font, F1 the language.
std::uint8_t codepageScreen();
// Keys 1..4 switch the supplies, the soft keys speaker, microphone, buzzer and the relays.
std::uint8_t powerSpeakerRelayTest();
// The select hook of RECEIVING: the states of the four service flags on the soft keys.
void serviceFlagStates();

// The menu tables "Menu texts" pages through; the shell registers them.
struct MenuTextTables {
    const MenuItem* const* tables;
    int count;
};
extern MenuTextTables menuTextTables;
// Each table drawn in turn: DOWN the next, UP the previous, RIGHT the second language, LEFT
// English; ESC returns with the language restored.
std::uint8_t menuTextsScreen();
