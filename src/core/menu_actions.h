// Actions that menu tables of every mode use: a sub-menu, and the screen that stands for a
// mode not built yet.
#pragma once

#include <cstdint>

#include "core/menu.h"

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
