// The service code entry and the service functions its codes start.
#pragma once

#include <cstdint>

#include "core/menu.h"

// The functions of the modes above the core, registered by the shell; null does nothing.
struct ServiceHooks {
    MenuAction reloadCalibration;    // the calibration values into the signal processor again
    MenuAction writeDefaultPrograms;  // the ten default test programs again
    void (*resetModeSettings)();      // the modes' settings to a new instrument's zeros
    MenuAction listeningScreen;       // TEL of the test mode menu: listening on the line
    MenuAction receivingScreen;       // RECEIVING of the test mode menu: the service level meter
    MenuAction gainCheck;             // GAIN CHECK: the receiver's gain steps
    MenuAction atb40Set;              // ATB40 set: the attenuation box
    MenuAction dmmHardwareTest;       // DMM HARDWARE TEST: the card left to the technician
    MenuAction dmmEeprom;             // DMM EEPROM: the card's memory
};
extern ServiceHooks serviceHooks;

// Runs the function of a code, or does nothing for another number; returns the function's
// result (0 for none).
std::uint8_t runServiceCode(std::uint32_t typed);
// The hidden 6-digit field at (273, 212), in English whatever the language, then the code's
// function.
std::uint8_t serviceCodeEntry();

// The factory reset: the settings (access codes kept) and the modes' settings to a new
// instrument's zeros, validated at the next power-on; then the instrument switches off.
std::uint8_t factoryReset();
