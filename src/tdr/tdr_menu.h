// The menu of the reflectometer.
#pragma once

#include "core/menu.h"

extern const MenuItem tdrMenu[];
