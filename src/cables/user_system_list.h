// The user-defined systems: their list, the test run with one of them and deleting one.
#pragma once

#include <cstdint>

inline constexpr int user_list_none = -1;

// The list of a group's systems (10 ADSL-type, 2, 3, 6); the select key (ENTER, or F4 in the
// delete list) returns the chosen position, ESC and the power key user_list_none. In append
// mode a row for a new entry follows the stored ones.
int userSystemList(std::uint8_t group, std::uint8_t select_key, int start, bool append);

// The group's list with a new row at its end, where the name is typed (33 characters);
// true with the name on ENTER, false on ESC or the power key.
bool nameNewUserSystem(std::uint8_t group, char* name);

// The automatic-test menu's user systems: the chosen one becomes the current program and
// the runner starts; the list comes back until ESC.
std::uint8_t runUserSystemTest(std::uint8_t group);
// The delete list: F4 and the question delete the chosen system; the list comes back.
std::uint8_t deleteUserSystem(std::uint8_t group);
