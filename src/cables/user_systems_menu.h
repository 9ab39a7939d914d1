// The menus of the user-defined systems: the master menu's four USER DEFINED items and the
// menu its F1 opens, where they are deleted.
#pragma once

#include <cstdint>

#include "core/menu.h"

extern const MenuItem userSystemsMenu[];

std::uint8_t userAdslTestAction();
std::uint8_t userOnePairTestAction();
std::uint8_t userTwoPairTestAction();
std::uint8_t userVoiceTestAction();
