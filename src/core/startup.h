// Power-on: settings, identity and configuration, start picture, self test.
#pragma once

// Steps up to the end of the self test; instrumentMain then runs the top-level loop.
void startUp();
// Forgets the language the front panel handed over, as a new program run has it.
void startUpColdStart();
