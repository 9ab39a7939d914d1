// The instrument's cold start: its whole state as a new program run has it. A power-on
// forgets only the screens that were open; the non-volatile memory (settings, identity,
// stored results, user systems) outlives it and is lost only with the program.
#pragma once

// The screens open at power-off: the drawing state, the highlight bar, the menu levels and
// the last key. startUp begins with it.
void powerOnReset();
// Every layer's state at its first value, the non-volatile memory cleared as a new program
// run finds it, then powerOnReset. The test programs start every test from it.
void instrumentColdStart();
