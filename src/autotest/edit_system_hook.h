// The parameter-editing mode: while it is on, a system chosen for a test opens the system
// parameter editor on its parameters and limits (to be stored as a new user-defined system)
// in place of the program screen. The editor lives above this layer; the shell registers it.
#pragma once

#include <cstdint>

// The editor for a store group; false when the group has no editor (the program screen opens).
using EditSystemHook = bool (*)(std::uint8_t group);

void setEditSystemHook(EditSystemHook hook);
EditSystemHook editSystemHook();

extern bool parameterEditingMode;
