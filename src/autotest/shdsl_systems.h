// The SHDSL systems of the standard menus: single-carrier systems whose band, level and limits
// follow the line rate and, for the UC-PAM items, the wire gauge.
#pragma once

#include <cstdint>

enum ShdslFamily : std::uint8_t { shdsl_tc_pam, shdsl_uc_pam };

inline constexpr int shdsl_items = 8;  // per family and wire count
inline constexpr int shdsl_gauges = 4;  // 0.4, 0.5, 0.6, 0.9 mm

// The wire gauge of the UC-PAM items, 0..3; kept until power-off.
extern std::uint8_t shdslGauge;

// Loads item 0..7 of a family and wire count (the 4-wire items carry the same rate per pair)
// into the current program, and draws its band plan.
void loadShdslSystem(ShdslFamily family, bool four_wire, int item);
// The menu's GAUGE key: the next gauge, and the highlighted item loaded again with it.
std::uint8_t stepShdslGauge();

// The select hook of an SHDSL menu item.
template <int Family, bool FourWire, int Item>
void selectShdslSystem() {
    loadShdslSystem(static_cast<ShdslFamily>(Family), FourWire, Item);
}
