// PC keyboard input for the panel: which instrument key a PC key or character stands for.
#pragma once

#include "frontpanel/key_table.h"

// The table's PC key for a Qt key code (Qt::Key), or PcKey::None.
PcKey pc_key_from_qt(int qt_key);

// The first key entry, in index order, that lists this PC key or character; -1 for none.
int key_index_for_pc_key(PcKey key);
int key_index_for_char(char c);
