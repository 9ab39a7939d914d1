// The multimeter page of the automatic test results: the pair's capacitance, the three
// insulation values and the loop resistance as the multimeter screens show them, with "*"
// beside the values outside their limits.
#pragma once

#include "autotest/dmm_page_hook.h"

void drawDmmResultPage(const DmmPageValues& values);
