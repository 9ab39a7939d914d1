// PC keyboard input for the panel: which instrument key a PC key or character stands for.
#pragma once

#include "frontpanel/key_table.h"

// The table's PC key for a Qt key code (Qt::Key), or PcKey::None.
PcKey pc_key_from_qt(int qt_key);
