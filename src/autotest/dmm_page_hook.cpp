/*
 * Holds one page function; a later registration replaces the earlier one.
 */
#include "autotest/dmm_page_hook.h"

namespace {
DmmPageHook dmm_page_hook = nullptr;
}

void setDmmPageHook(DmmPageHook hook) { dmm_page_hook = hook; }

DmmPageHook dmmPageHook() { return dmm_page_hook; }
