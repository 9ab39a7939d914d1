// The menu tree of the instrument: the main menu and every menu reached from it.
#pragma once

#include <cstdint>

#include "core/menu.h"

extern const MenuItem mainMenu[];
extern const MenuItem singleTestsMenu[];
extern const MenuItem tdrMenu[];
extern const MenuItem bridgeTestsMenu[];
extern const MenuItem faultLocationMenu[];
extern const MenuItem dmmTestsMenu[];
extern const MenuItem masterModeMenu[];
extern const MenuItem calibrationMenu[];
extern const MenuItem yearlyCalibrationMenu[];

// The family menus of the master mode.
extern const MenuItem localSystemsMenu[];
extern const MenuItem adslOverIsdnRatesMenu[];
extern const MenuItem adsl2PlusOverIsdnRatesMenu[];
extern const MenuItem adslItuMenu[];
extern const MenuItem adslEtsiMenu[];
extern const MenuItem adsl2Menu[];
extern const MenuItem adsl2PlusMenu[];
extern const MenuItem readsl2Menu[];
extern const MenuItem gliteMenu[];
extern const MenuItem hdslMenu[];
extern const MenuItem shdslItu2WireMenu[];
extern const MenuItem shdslItu4WireMenu[];
extern const MenuItem shdslEtsi2WireMenu[];
extern const MenuItem shdslEtsi4WireMenu[];
extern const MenuItem isdnMenu[];
extern const MenuItem voiceFrequencyMenu[];

// Variant bytes of the twin menus; they keep their value while the program runs.
extern std::uint8_t standardsVariant;  // bit 0: 0 ITU-T ADSL / ETSI SHDSL, 1 ETSI ADSL / ITU-T SHDSL
extern std::uint8_t wiresVariant;      // bit 0: 1 two-wire SHDSL

// Availability of the conditional items, by text id, from the hardware configuration.
bool menuAvailability(std::uint32_t textId);

// Actions that live with the menus.
std::uint8_t telephoneAction();
std::uint8_t toneAction();
std::uint8_t remoteResetAction();
std::uint8_t pcControlAction();
std::uint8_t helpMenuAction();
std::uint8_t yearlyCalibrationAction();
std::uint8_t serviceCodeAction();

// A screen for an action whose mode is not built yet: the item's name and "PRESS ESC";
// returns 0 on ESC.
std::uint8_t placeholderScreen(std::uint32_t textId);
template <std::uint32_t Text>
std::uint8_t placeholderAction() {
    return placeholderScreen(Text);
}

// Runs a sub-menu as an action.
template <const MenuItem* Table>
std::uint8_t subMenuAction() {
    return runMenu(Table);
}
