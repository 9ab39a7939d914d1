#include "autotest/result_seams.h"

#include "core/menu_actions.h"
#include "data/text_ids.h"

void showDmmResultPage(int) { placeholderScreen(txt_sf_row_dmm); }
void showProgramParameterPages() { placeholderScreen(txt_key_param); }
