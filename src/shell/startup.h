// Power-on: settings, identity and configuration, start picture, self test.
#pragma once

// Steps up to the end of the self test; instrumentMain then runs the top-level loop.
void startUp();
// The instrument's entry, handed to the front panel's power cycle: brings the instrument up
// and runs the top-level loop until the user switches it off.
void instrumentMain();
// Forgets the language the front panel handed over, as a new program run has it.
void startUpColdStart();
