#include "shell/hooks.h"

#include "core/status_bar.h"

void installInstrumentHooks() { statusBarStart(); }
