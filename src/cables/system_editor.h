// The SYSTEM PARAMETER EDITOR and the CABLE PARAMETER EDITOR of the user-defined systems.
#pragma once

#include <cstdint>

#include "cables/system_editor_data.h"

// Runs the editor on the fields until ESC; SAVE stores a copy each time it is used.
void runSystemEditor(EditorFields& fields);

// CREATE: every field empty. MODIFY: a stored system chosen from its group's list.
std::uint8_t createUserSystem(EditorKind kind);
std::uint8_t modifyUserSystem(std::uint8_t group);
// The current test program's system and limits edited as a new user-defined system.
std::uint8_t editCurrentSystem(EditorKind kind);
// The same for a store group (1 and 10 ADSL-type, 2 one pair, 3 two pairs); false, and no
// editor, for any other group.
bool editCurrentSystemOfGroup(std::uint8_t group);
