/*
 * Keeps one editor callback, null until registered, beside the parameter-editing mode flag.
 */
#include "autotest/edit_system_hook.h"

namespace {
EditSystemHook edit_system_hook = nullptr;
}

bool parameterEditingMode = false;

void setEditSystemHook(EditSystemHook hook) { edit_system_hook = hook; }

EditSystemHook editSystemHook() { return edit_system_hook; }
