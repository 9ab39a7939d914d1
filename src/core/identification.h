// The service screen that shows the instrument's identity and, behind the identification
// code, edits and saves it.
#pragma once

#include <cstdint>

std::uint8_t identificationScreen();
