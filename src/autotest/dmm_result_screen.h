// The DMM row's page of the automatic test results: the pair's multimeter values of the
// current program on the multimeter screens' result page, with the limit marks.
#pragma once

#include "autotest/dmm_page_hook.h"
#include "autotest/system_params.h"

// The values of a pair (0 or 1) of the program's measured data with their "*" marks:
// insulation below the INSUL limit, loop resistance at or above the LOOP R limit; a limit of
// -20000 (or a LOOP R limit of 0) marks nothing; where a limit applies an unmeasured value
// is marked, as it fails the qualification.
DmmPageValues dmmPageValues(const TestProgram& program, int pair);
// Shows the page for the pair of currentProgram until ESC (HELP: the page's help).
void showDmmPage(int pair);
