// The automatic tests' part of the instrument's cold start.
#pragma once

// The current program, the stored programs' directory and the family menus' choices as a
// new program run has them.
void autotest_cold_start();
