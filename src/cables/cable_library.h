// The cable library screen: the groups as a table, the current cable chosen with ENTER, the
// user's cables edited and deleted, a measured value stored as a user cable.
#pragma once

#include <cstdint>

// Returns with last_key ENTER when a cable was chosen or a value stored, ESC otherwise.
// single_cable_only keeps the multi-section cable out; store opens on the user group and
// stores the value of the purpose (velocity as PVF, resistance at the cable temperature).
void cable_library(std::uint8_t group, std::uint8_t index, std::uint8_t purpose, bool single_cable_only,
                   bool store, float velocity_to_store, float resistance_to_store);

// The main menu's CABLE LIBRARY: the current cable's group and index, browsing, one cable.
std::uint8_t cableLibraryAction();

// The group NEXT (direction 1) or PREV. (-1) shows after group; last_standard is the
// standard group NEXT comes back to.
std::uint8_t cable_next_group(std::uint8_t group, int direction, std::uint8_t last_standard, std::uint8_t purpose,
                              bool single_cable_only);
