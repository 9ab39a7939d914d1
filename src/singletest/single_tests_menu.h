// The menu of the single tests.
#pragma once

#include "core/menu.h"

extern const MenuItem singleTestsMenu[];
