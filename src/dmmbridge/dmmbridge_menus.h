// The menus of the option cards: the bridge tests with the fault location, and the
// multimeter tests.
#pragma once

#include "core/menu.h"

extern const MenuItem bridgeTestsMenu[];
extern const MenuItem faultLocationMenu[];
extern const MenuItem dmmTestsMenu[];
