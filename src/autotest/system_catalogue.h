// The catalogue of standard systems the master menus offer, and loading one of them into the
// current test program.
#pragma once

#include <cstdint>

#include "autotest/system_params.h"

#pragma pack(push, 1)

// A multi-tone system of the catalogue.
struct MultiToneRecord {
    std::int16_t name_id[3];
    std::int16_t min_tone_down, min_tone_up;
    std::int16_t max_tone_down, max_tone_up;
    std::int16_t max_bits_down, max_bits_up;
    std::int16_t margin;
    std::int16_t coding_gain;
    std::uint8_t system_code;
    std::uint8_t marker;  // 255
    std::uint8_t zero[4];
};

// The 28 meaningful bytes of a single-carrier system's parameters.
struct SingleCarrierRecord {
    std::int16_t kind;
    std::int16_t name_id[3];
    std::int16_t bit_rate, f_min, f_max, level, coding_gain, margin, impedance, filter, additional_noise;
    std::uint8_t max_bits_per_hz;
    std::uint8_t reserved;
};

// The limits a single-carrier system brings: eight columns of its limit rows.
struct CompactLimits {
    std::uint8_t line_code;
    std::int16_t frequency[8];
    std::int16_t loss_max[8];
    std::int16_t impedance_min[8];
    std::int16_t impedance_max[8];
    std::int16_t lcl_min[8];
};

#pragma pack(pop)

static_assert(sizeof(MultiToneRecord) == 28);
static_assert(sizeof(SingleCarrierRecord) == 28);
static_assert(sizeof(CompactLimits) == 81);

struct ImpedanceLimits {
    std::int16_t minimum[8];
    std::int16_t maximum[8];
};

// Limits of a multi-tone item: columns by tone number.
struct MultiToneLimits {
    std::int16_t tone[8];
    std::int16_t loss_max[8];
    const ImpedanceLimits* impedance;
};

// The items of the family menus, in menu order within each family.
enum StandardSystemId : std::uint8_t {
    // ADSL, ITU-T G.992.1: over ISDN, then over POTS; EC 6, 4, 2 and FDD 6, 4, 2 Mbit/s
    std_adsl_isdn_ec6, std_adsl_isdn_ec4, std_adsl_isdn_ec2, std_adsl_isdn_fdd6, std_adsl_isdn_fdd4, std_adsl_isdn_fdd2,
    std_adsl_pots_ec6, std_adsl_pots_ec4, std_adsl_pots_ec2, std_adsl_pots_fdd6, std_adsl_pots_fdd4, std_adsl_pots_fdd2,
    // ADSL, ETSI TS 101 388, the same items
    std_etsi_isdn_ec6, std_etsi_isdn_ec4, std_etsi_isdn_ec2, std_etsi_isdn_fdd6, std_etsi_isdn_fdd4, std_etsi_isdn_fdd2,
    std_etsi_pots_ec6, std_etsi_pots_ec4, std_etsi_pots_ec2, std_etsi_pots_fdd6, std_etsi_pots_fdd4, std_etsi_pots_fdd2,
    // local systems: ADSL over ISDN FDD rate profiles, then ADSL2+ over ISDN (B) rates
    std_local_adsl_6656, std_local_adsl_3456, std_local_adsl_2304, std_local_adsl_1728, std_local_adsl_1184,
    std_local_adsl_864, std_local_adsl_448,
    std_local_adsl2p_17696, std_local_adsl2p_12096, std_local_adsl2p_6656, std_local_adsl2p_3456,
    std_local_adsl2p_2304, std_local_adsl2p_1728, std_local_adsl2p_1184, std_local_adsl2p_864, std_local_adsl2p_448,
    // ADSL2 and ADSL2+ annex items B, A, M, J, I
    std_adsl2_b, std_adsl2_a, std_adsl2_m, std_adsl2_j, std_adsl2_i,
    std_adsl2p_b, std_adsl2p_a, std_adsl2p_m, std_adsl2p_j, std_adsl2p_i,
    // READSL2 wide upstream, then narrow upstream: FDD 0.8, 1.0, 1.5 and EC 0.8, 1.0, 1.5 Mbit/s
    std_readsl2_wide_fdd08, std_readsl2_wide_fdd10, std_readsl2_wide_fdd15,
    std_readsl2_wide_ec08, std_readsl2_wide_ec10, std_readsl2_wide_ec15,
    std_readsl2_narrow_fdd08, std_readsl2_narrow_fdd10, std_readsl2_narrow_fdd15,
    std_readsl2_narrow_ec08, std_readsl2_narrow_ec10, std_readsl2_narrow_ec15,
    // ADSL G.lite, then ADSL2 G.lite, in the same order
    std_glite_fdd08, std_glite_fdd10, std_glite_fdd15, std_glite_ec08, std_glite_ec10, std_glite_ec15,
    std_glite2_fdd08, std_glite2_fdd10, std_glite2_fdd15, std_glite2_ec08, std_glite2_ec10, std_glite2_ec15,
    // single-carrier systems
    std_hdsl1_2b1q, std_hdsl1_cap, std_hdsl2_2b1q, std_hdsl2_cap,
    std_isdn_basic, std_isdn_primary,
    std_v26, std_v17, std_v92,
    standard_system_count
};

// The selection variables of the multi-tone menus; they keep their values until power-off.
extern std::uint8_t rateChoice;  // 1..3
extern std::uint8_t maskChoice;  // 0..8, annex J and M upstream masks
extern bool ecSelected;          // echo-cancelled rather than frequency-division spectrum

// Program kinds the loaded item starts the automatic program with.
enum : std::uint8_t {
    program_kind_voice = 6,
    program_kind_free_sequence = 7,
    program_kind_multi_tone = 11,
    program_kind_one_pair = 18,
    program_kind_two_pair = 19,
    program_kind_user = 100,
};

// Loads a menu item's system into the current program and, when asked, shows its choices
// on the soft keys. Returns the program kind for the automatic program; 0 for an unknown item.
std::uint8_t loadStandardSystem(int id, bool show_keys = true);
// The program kind of the item last loaded.
extern std::uint8_t loadedProgramKind;

// The select hook of a family menu item.
template <int Id>
void selectStandardSystem() {
    loadStandardSystem(Id);
}

// Fills the current program's parameters and limits from a multi-tone catalogue record. The
// selector is 0 for fixed-rate items or 21..38 for the items with a choice of rate; rates of 0
// come from the choice.
void loadMultiToneSystem(int selector, const MultiToneRecord& record, const MultiToneLimits& limits,
                         int down_rate, int up_rate, bool show_keys = true);
// The same for an HDSL, ISDN or voice-frequency system; a full limit block, when given,
// replaces the compact one.
void loadSingleCarrierSystem(const SingleCarrierRecord& record, const CompactLimits& limits,
                             const CableParameters* full);
// The free test sequence with the impedance chosen on its screen.
void loadFreeSequence(std::int16_t impedance);
// Puts a system and its limits into the current program, the rest of both blocks cleared, with
// the group, the pair mode and the name built from the system.
void installSystem(const SystemParameters& system, const CableParameters& cable, std::uint8_t group,
                   std::uint8_t pair_mode);

// The labels of a system's line impedance index 0..3 (100, 120, 135 and 150 ohm).
inline constexpr int system_impedance_count = 4;
extern const std::uint32_t systemImpedanceTexts[system_impedance_count];
// The line filters a system may name: their filter numbers and labels.
inline constexpr int system_filter_count = 6;
extern const std::int16_t systemFilterNumbers[system_filter_count];
extern const std::uint32_t systemFilterTexts[system_filter_count];

// Templates of the parameter records.
enum : int { template_one_pair, template_voice, template_free_sequence, template_multi_tone };
SystemParameters systemTemplate(int which);
CableParameters blankCableParameters();

// A value in the band above soft key 1..6, in the small font of the base layer; the band is
// cleared first, as the menus' pointer reloads the system at every move.
void softKeyValue(int key, const char* text);
// Clears that band in the current layer.
void clearSoftKeyValue(int key);

// The rate written on the soft keys: "%3d" KBPS below 10000 kbit/s, else "%3.1f" MBPS.
// Returns the unit's text id and writes the number into text (at least 16 bytes).
std::uint32_t formatRate(int kbps, char* text);

// The catalogue, for the records' tests and the editors.
const MultiToneRecord& multiToneRecord(int index);
int multiToneRecordCount();
// The record an ADSL2 or ADSL2+ selector case picks with the spectrum flag; null for others.
const MultiToneRecord* selectorRecord(int selector, bool ec);
// Down and up rate a selector case gives with the current choices.
void selectorRates(int selector, int& down, int& up, int& up_max_tone);

// Soft-key actions of the ADSL2 and ADSL2+ menus: F2 steps the rate choice 1, 2, 3, 1 ...,
// F4 the upstream-mask choice 0..8, F6 toggles EC and FDD. The menu then reloads the
// selected item through its select hook.
std::uint8_t stepRateChoice();
std::uint8_t stepMaskChoice();
std::uint8_t toggleSpectrum();
