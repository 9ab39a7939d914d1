#include "autotest/result_seams.h"

#include "autotest/dmm_result_screen.h"
#include "core/menu_actions.h"
#include "data/text_ids.h"

void showDmmResultPage(int pair) { showDmmPage(pair); }
void showProgramParameterPages() { placeholderScreen(txt_key_param); }
