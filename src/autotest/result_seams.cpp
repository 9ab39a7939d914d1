#include "autotest/result_seams.h"

#include "core/menu_actions.h"
#include "data/text_ids.h"

void showEselResult(bool) { placeholderScreen(txt_sf_title); }
void showQuickCrosstalkResult(bool) { placeholderScreen(txt_sf_title); }
void showDmmResultPage(int) { placeholderScreen(txt_sf_row_dmm); }
void showProgramParameterPages() { placeholderScreen(txt_key_param); }
