// Power-on: settings, identity and configuration, start picture, self test.
#pragma once

// Steps up to the end of the self test; instrumentMain then runs the top-level loop.
void startUp();
