// The core's part of the instrument's cold start. A power-on forgets only the screens that
// were open; the non-volatile memory (settings, identity, stored results, user systems)
// outlives it and is lost only with the program.
#pragma once

// The screens open at power-off: the drawing state, the highlight bar, the menu levels and
// the last key. The start-up begins with it.
void powerOnReset();
// The core's state as a new program run has it: settings, identity and configuration, the
// service flags, the menu levels, the result banks, the battery level and the status bar.
void core_cold_start();
