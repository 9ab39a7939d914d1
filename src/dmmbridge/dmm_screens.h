// The multimeter card's measurements on the one measurement screen, by their menu items.
#pragma once

#include <cstdint>

std::uint8_t dmmVoltageAction();
std::uint8_t dmmCurrentAction();
std::uint8_t dmmCapacitanceAction();
std::uint8_t dmmInsulationAction();
std::uint8_t dmmLoopResistanceAction();

// The screen of a stored multimeter type, or null.
struct MeterScreen;
const MeterScreen* dmmScreenOfType(std::uint8_t type);
