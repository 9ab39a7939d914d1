// Service flags: toggled by service codes, cleared or copied at every power-on.
#pragma once

extern bool ServiceFlag;        // main menu's service soft keys; line L2 in the single tests
extern bool RawDisplayService;  // set from ServiceFlag at every power-on
