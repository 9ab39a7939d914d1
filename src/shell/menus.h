// The menus of the shell: the main menu, the master mode menu that gathers the automatic
// modes with the line actions, and the availability rules of every conditional item.
#pragma once

#include <cstdint>

#include "core/menu.h"

extern const MenuItem mainMenu[];
extern const MenuItem masterModeMenu[];
extern const MenuItem storedResultsMenu[];

// Availability of the conditional items, by text id, from the hardware configuration.
bool menuAvailability(std::uint32_t textId);

// Actions that live with the menus.
std::uint8_t telephoneAction();
std::uint8_t toneAction();
// The test mode menu's TEL: listening on L1 or L2 at a volume of 1..8.
std::uint8_t listeningAction();
std::uint8_t remoteResetAction();
std::uint8_t pcControlAction();
std::uint8_t helpMenuAction();
std::uint8_t storedResultsAction();
