// The family menus of the master mode: the standard systems, one menu per family.
#pragma once

#include <cstdint>

#include "core/menu.h"

extern const MenuItem localSystemsMenu[];
extern const MenuItem adslOverIsdnRatesMenu[];
extern const MenuItem adsl2PlusOverIsdnRatesMenu[];
extern const MenuItem adslItuMenu[];
extern const MenuItem adslEtsiMenu[];
extern const MenuItem adsl2Menu[];
extern const MenuItem adsl2PlusMenu[];
extern const MenuItem readsl2Menu[];
extern const MenuItem gliteMenu[];
extern const MenuItem hdslMenu[];
extern const MenuItem shdslItu2WireMenu[];
extern const MenuItem shdslItu4WireMenu[];
extern const MenuItem shdslEtsi2WireMenu[];
extern const MenuItem shdslEtsi4WireMenu[];
extern const MenuItem isdnMenu[];
extern const MenuItem voiceFrequencyMenu[];

// Variant bytes of the twin menus; they keep their value while the program runs.
extern std::uint8_t standardsVariant;  // bit 0: 0 ITU-T ADSL / ETSI SHDSL, 1 ETSI ADSL / ITU-T SHDSL
extern std::uint8_t wiresVariant;      // bit 0: 1 two-wire SHDSL
