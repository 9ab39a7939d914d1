// Service flags: toggled by service codes and the service soft keys. ServiceFlag and
// RawDisplayService are set again at every power-on; the others keep their state across power
// cycles until the program starts again.
#pragma once

#include <cstdint>

extern bool ServiceFlag;        // main menu's service soft keys; line L2 in the single tests
extern bool RawDisplayService;  // set from ServiceFlag at every power-on
extern bool CalibrationModeFlag;  // the signal processor's calibration mode; read by the yearly calibration
extern bool ResultDumpFlag;       // results dumped with the automatic tests and the ESEL screens
extern bool SlaveDebugFlag;       // the slave mode's debug display
extern std::uint8_t EselModeByte;  // ESEL display mode 0, 1 or 2

// Toggles the calibration mode and sends it to the signal processor.
void toggleCalibrationMode();
// Every flag at its first value, as a new program run has them.
void serviceFlagsColdStart();
