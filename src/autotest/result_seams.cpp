/*
 * Forwards the pair unchanged to showDmmPage, which does the work.
 */
#include "autotest/result_seams.h"

#include "autotest/dmm_result_screen.h"

void showDmmResultPage(int pair) { showDmmPage(pair); }
