#include "autotest/result_pages.h"

#include "autotest/result_seams.h"
#include "core/menu_actions.h"
#include "data/text_ids.h"

std::int32_t resultKindHelp(int kind) {
    switch (kind) {
    case 1:
    case 18: return 2006;
    case 2:
    case 19:
    case 21: return 2005;
    case 3:
    case 20:
    case 22: return 2009;
    case 4:
    case 5:
    case 23:
    case 24: return 2004;
    case 6:
    case 25: return 2010;
    case 7: return 2012;
    case 8: return 2011;
    case kind_dmm_page: return 2132;
    default: return 0;
    }
}

void showResultRow(int kind, int pair) {
    if (kind == kind_dmm_page) return showDmmResultPage(pair);
    placeholderScreen(txt_sf_title);
}
