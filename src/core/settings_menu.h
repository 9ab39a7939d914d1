// The SETTINGS menu: clock, operator's name, language, power-off time, key sound and the
// level display mode, each value shown beside its item and kept fresh while the menu waits.
#pragma once

#include <cstdint>

#include "core/menu.h"
#include "platform/widgets.h"

// The lists the items choose from (value, text).
extern const ListEntry languageList[];
extern const ListEntry powerOffTimeList[];
extern const ListEntry keySoundList[];
extern const ListEntry displayModeList[];

// The level display mode lives with the settings of the single tests (0 dBm, 1 dB); the shell
// points this at it. Unregistered (a test of the core alone) it is a setting of the menu's own.
extern std::int16_t* levelUnitSetting;

// The refresher's next full redraw, in ticks; 0 redraws everything at the next call.
extern std::uint32_t settingsRefreshDue;

extern const MenuItem settingsMenu[];
// The select hook of every item: the date and time, and all values once a second.
void settingsValueRefresher();
std::uint8_t settingsAction();
