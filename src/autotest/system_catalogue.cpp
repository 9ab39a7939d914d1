/*
 * Turns a standard system's id, plus the choices of rate, mask and EC or FDD, into a current
 * program: system parameters, cable limits and a name. loadStandardSystem looks the id up in
 * constant tables and hands what it finds to the multi-tone or single-carrier loader; both end in
 * installSystem, which overwrites the program's blocks. The choices are plain globals that the
 * step and toggle functions change, and a change reaches the program at the next load. Records,
 * limits and ids are tied together by table position, so the tables have to be edited in step.
 */
#include "autotest/system_catalogue.h"

#include <cstdio>
#include <cstring>

#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/text.h"

const std::uint32_t systemImpedanceTexts[system_impedance_count] = {txt_se_ohm_100, txt_se_ohm_120, txt_se_ohm_135,
                                                                    txt_se_ohm_150};
// The numbers have gaps (1 and 6 are absent), so a number is not a position: filter 5 sits at
// position 4, where systemFilterTexts has its text. Both arrays must keep the same order.
const std::int16_t systemFilterNumbers[system_filter_count] = {0, 2, 3, 4, 5, 7};
const std::uint32_t systemFilterTexts[system_filter_count] = {txt_se_filter_none,        txt_se_filter_e_isdn,
                                                              txt_se_filter_f_hdsl,      txt_se_filter_f_e_hdsl_2p,
                                                              txt_se_filter_f1_e_hdsl_1p, txt_se_filter_g2_e_isdn};

std::uint8_t rateChoice = 1;
// 0 to 8; each step adds four upstream tones to the 32 of mask 0, for the selector cases with a
// mask rule.
std::uint8_t maskChoice = 0;
bool ecSelected = false;
// Set by loadStandardSystem and loadFreeSequence; calling loadMultiToneSystem or
// loadSingleCarrierSystem directly leaves the old kind in place.
std::uint8_t loadedProgramKind = 0;

namespace {

// Takes each band as a minimum and maximum pair but stores both minima before both maxima. The
// margin of 600 is the same for all multi-tone records.
constexpr MultiToneRecord mt(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t down_min,
                             std::int16_t down_max, std::int16_t up_min, std::int16_t up_max, std::int16_t bits_down,
                             std::int16_t bits_up, std::int16_t gain, std::uint8_t code) {
    return MultiToneRecord{{a, b, c}, down_min, up_min, down_max, up_max, bits_down, bits_up, 600, gain, code, 255, {0, 0, 0, 0}};
}

// Catalogue order; the EC record of a pair always precedes its FDD record.
enum : int {
    // EC records have even positions and FDD records odd ones, and record_is_ec counts on it. A
    // new pair must go in whole, with its two rows at the same place in records.
    r_adsl2p_isdn_ec, r_adsl2p_isdn_fdd, r_adsl2p_pots_ec, r_adsl2p_pots_fdd,
    r_adsl2pd_adsl_pots_ec, r_adsl2pd_adsl_pots_fdd, r_adsl2pd_adsl_isdn_ec, r_adsl2pd_adsl_isdn_fdd,
    r_adsl2pd_pots_ec, r_adsl2pd_pots_fdd,
    r_adsl2_isdn_ec, r_adsl2_isdn_fdd, r_adsl2_pots_ec, r_adsl2_pots_fdd,
    r_adsl2d_adsl_pots_ec, r_adsl2d_adsl_pots_fdd, r_adsl2d_adsl_isdn_ec, r_adsl2d_adsl_isdn_fdd,
    r_adsl2d_pots_ec, r_adsl2d_pots_fdd,
    r_adsl_isdn_ec, r_adsl_isdn_fdd, r_adsl_pots_ec, r_adsl_pots_fdd,
    r_glite_ec, r_glite_fdd, r_glite2_ec, r_glite2_fdd,
    r_readsl2_wide_ec, r_readsl2_wide_fdd, r_readsl2_narrow_ec, r_readsl2_narrow_fdd,
    r_etsi_isdn_ec, r_etsi_isdn_fdd, r_etsi_pots_ec, r_etsi_pots_fdd,
    record_count
};

// One row for each enumerator above, in the same order. Within a pair just the first downstream
// tone differs: ADSL over ISDN starts at 33 for EC, where the upstream band 33 to 64 starts too,
// and at 65 for FDD, right after it.
constexpr MultiToneRecord records[record_count] = {
    mt(txt_adsl2plus, txt_np_over_isdn, 0, 33, 511, 33, 64, 15, 12, 450, code_adsl2plus),
    mt(txt_adsl2plus, txt_np_over_isdn, 0, 65, 511, 33, 64, 15, 12, 450, code_adsl2plus),
    mt(txt_adsl2plus, txt_np_over_pots, 0, 6, 511, 6, 32, 15, 12, 450, code_adsl2plus),
    mt(txt_adsl2plus, txt_np_over_pots, 0, 33, 511, 6, 32, 15, 12, 450, code_adsl2plus),
    mt(txt_np_adsl2plus_d, txt_np_adsl_pots, 0, 1, 511, 1, 32, 15, 12, 450, code_adsl2plus),
    mt(txt_np_adsl2plus_d, txt_np_adsl_pots, 0, 33, 511, 1, 32, 15, 12, 450, code_adsl2plus),
    mt(txt_np_adsl2plus_d, txt_np_adsl_isdn, 0, 1, 511, 1, 32, 15, 12, 450, code_adsl2plus_jm),
    mt(txt_np_adsl2plus_d, txt_np_adsl_isdn, 0, 65, 511, 1, 32, 15, 12, 450, code_adsl2plus_jm),
    mt(txt_np_adsl2plus_d, txt_np_over_pots, 0, 6, 511, 6, 32, 15, 12, 450, code_adsl2plus_jm),
    mt(txt_np_adsl2plus_d, txt_np_over_pots, 0, 65, 511, 6, 32, 15, 12, 450, code_adsl2plus_jm),
    mt(txt_np_adsl2, txt_np_over_isdn, 0, 33, 255, 33, 64, 15, 12, 450, code_adsl2),
    mt(txt_np_adsl2, txt_np_over_isdn, 0, 65, 255, 33, 64, 15, 12, 450, code_adsl2),
    mt(txt_np_adsl2, txt_np_over_pots, 0, 6, 255, 6, 32, 15, 12, 450, code_adsl2),
    mt(txt_np_adsl2, txt_np_over_pots, 0, 33, 255, 6, 32, 15, 12, 450, code_adsl2),
    mt(txt_np_adsl2_d, txt_np_adsl_pots, 0, 1, 255, 1, 32, 15, 12, 450, code_adsl2),
    mt(txt_np_adsl2_d, txt_np_adsl_pots, 0, 33, 255, 1, 32, 15, 12, 450, code_adsl2),
    mt(txt_np_adsl2_d, txt_np_adsl_isdn, 0, 1, 255, 1, 32, 15, 12, 450, code_adsl2_jm),
    mt(txt_np_adsl2_d, txt_np_adsl_isdn, 0, 65, 255, 1, 32, 15, 12, 450, code_adsl2_jm),
    mt(txt_np_adsl2_d, txt_np_over_pots, 0, 6, 255, 6, 32, 15, 12, 450, code_adsl2_jm),
    mt(txt_np_adsl2_d, txt_np_over_pots, 0, 65, 255, 6, 32, 15, 12, 450, code_adsl2_jm),
    mt(txt_np_adsl, txt_np_over_isdn, 0, 33, 255, 33, 64, 12, 10, 450, code_adsl),
    mt(txt_np_adsl, txt_np_over_isdn, 0, 65, 255, 33, 64, 12, 10, 450, code_adsl),
    mt(txt_np_adsl, txt_np_over_pots, 0, 6, 255, 6, 32, 12, 10, 450, code_adsl),
    mt(txt_np_adsl, txt_np_over_pots, 0, 33, 255, 6, 32, 12, 10, 450, code_adsl),
    mt(txt_np_adsl, txt_np_glite, 0, 6, 128, 6, 32, 8, 4, 450, code_glite),
    mt(txt_np_adsl, txt_np_glite, 0, 33, 128, 6, 32, 8, 4, 450, code_glite),
    mt(txt_np_adsl2, txt_np_glite_pots, 0, 1, 128, 1, 32, 8, 6, 450, code_glite),
    mt(txt_np_adsl2, txt_np_glite_pots, 0, 33, 128, 1, 32, 8, 6, 450, code_glite),
    mt(txt_np_readsl2, txt_np_wide_up, 0, 6, 128, 6, 24, 8, 6, 450, code_readsl2_wide),
    mt(txt_np_readsl2, txt_np_wide_up, 0, 33, 128, 6, 24, 8, 6, 450, code_readsl2_wide),
    mt(txt_np_readsl2, txt_np_narrow_up, 0, 6, 128, 6, 14, 8, 6, 450, code_readsl2_narrow),
    mt(txt_np_readsl2, txt_np_narrow_up, 0, 33, 128, 6, 14, 8, 6, 450, code_readsl2_narrow),
    mt(txt_np_adsl_isdn, txt_np_ts101388, 0, 29, 255, 29, 63, 12, 10, 0, code_adsl),
    mt(txt_np_adsl_isdn, txt_np_ts101388, 0, 60, 255, 29, 63, 12, 10, 0, code_adsl),
    mt(txt_np_adsl_pots, txt_np_ts101388, 0, 6, 255, 6, 32, 12, 10, 0, code_adsl),
    mt(txt_np_adsl_pots, txt_np_ts101388, 0, 33, 255, 6, 32, 12, 10, 0, code_adsl),
};

// The EC and FDD records are neighbours; the fourth name part says which one was loaded.
bool record_is_ec(const MultiToneRecord& record) {
    // Compares addresses, not contents, so the record must be an element of this table, as
    // multiToneRecord and selectorRecord return it; a copy would be taken for FDD.
    for (int i = 0; i < record_count; i += 2)
        if (&record == &records[i]) return true;
    return false;
}

// Impedance limits shared by band, ohm.
constexpr ImpedanceLimits z_adsl{{98, 64, 60, 60, 60, 60, 60, 0}, {450, 450, 250, 162, 162, 162, 162, 0}};
constexpr ImpedanceLimits z_adsl2plus{{98, 60, 60, 60, 60, 60, 0, 0}, {450, 450, 162, 162, 162, 162, 0, 0}};
constexpr ImpedanceLimits z_glite{{98, 88, 63, 60, 60, 60, 0, 0}, {-21000, -21000, 199, 168, 162, 162, 0, 0}};

// A tone of 0 marks an unused column. loadMultiToneSystem copies it as it is and gives such a
// column no LCL minimum.
#define ADSL_TONES {1, 48, 102, 150, 204, 255, 0, 0}
#define ADSL2P_TONES {1, 96, 204, 300, 408, 511, 0, 0}
#define GLITE_TONES {1, 24, 51, 75, 102, 128, 0, 0}
#define ETSI_ISDN_TONES {24, 72, 102, 138, 174, 210, 255, 0}

// LOSS maxima by band and rate, 0.01 dB.
enum : int {
    l_adsl_6, l_adsl_4, l_adsl_2, l_adsl_8,
    l_adsl_6656, l_adsl_3456, l_adsl_2304, l_adsl_1728, l_adsl_1184, l_adsl_864, l_adsl_448,
    l_etsi_isdn_6, l_etsi_isdn_4, l_etsi_isdn_2,
    l_adsl2p_1, l_adsl2p_2, l_adsl2p_3, l_adsl2p_high,
    l_glite_15, l_glite_10, l_glite_08,
    l_readsl2_15, l_readsl2_10, l_readsl2_08,
    limit_count
};

// Rows follow the enumerators above one for one. A faster rate allows less loss: at tone 255 the
// l_adsl_8 row ends at 6120, or 61.2 dB, and the l_adsl_2 row at 9630, or 96.3 dB.
constexpr MultiToneLimits limits[limit_count] = {
    {ADSL_TONES, {2520, 3900, 4920, 5700, 6480, 7170, 0, 0}, &z_adsl},
    {ADSL_TONES, {2950, 4560, 5750, 6660, 7580, 8380, 0, 0}, &z_adsl},
    {ADSL_TONES, {3390, 5240, 6610, 7660, 8710, 9630, 0, 0}, &z_adsl},
    {ADSL_TONES, {2150, 3330, 4200, 4870, 5530, 6120, 0, 0}, &z_adsl},
    {ADSL_TONES, {2400, 3710, 4680, 5420, 6160, 6820, 0, 0}, &z_adsl},
    {ADSL_TONES, {2850, 4400, 5550, 6430, 7310, 8090, 0, 0}, &z_adsl},
    {ADSL_TONES, {3290, 5080, 6410, 7430, 8450, 9340, 0, 0}, &z_adsl},
    {ADSL_TONES, {3560, 5500, 6940, 8040, 9140, 10110, 0, 0}, &z_adsl},
    {ADSL_TONES, {3850, 5950, 7500, 8700, 9890, 10930, 0, 0}, &z_adsl},
    {ADSL_TONES, {4080, 6300, 7950, 9210, 10480, 11580, 0, 0}, &z_adsl},
    {ADSL_TONES, {4500, 6950, 8770, 10160, 11560, 12780, 0, 0}, &z_adsl},
    {ETSI_ISDN_TONES, {3110, 4380, 4920, 5500, 6020, 6540, 7170, 0}, &z_adsl},
    {ETSI_ISDN_TONES, {3650, 5130, 5750, 6440, 7050, 7650, 8380, 0}, &z_adsl},
    {ETSI_ISDN_TONES, {4200, 5900, 6610, 7400, 8100, 8800, 9630, 0}, &z_adsl},
    {ADSL2P_TONES, {1950, 3750, 5040, 6000, 7010, 7880, 0, 0}, &z_adsl2plus},
    {ADSL2P_TONES, {1400, 2690, 3620, 4310, 5030, 5650, 0, 0}, &z_adsl2plus},
    {ADSL2P_TONES, {1010, 1940, 2610, 3110, 3630, 4080, 0, 0}, &z_adsl2plus},
    {ADSL2P_TONES, {810, 1560, 2100, 2500, 2920, 3280, 0, 0}, &z_adsl2plus},
    {GLITE_TONES, {3600, 4500, 5400, 6100, 6800, 7400, 0, 0}, &z_glite},
    {GLITE_TONES, {4100, 5130, 6150, 6950, 7750, 8430, 0, 0}, &z_glite},
    {GLITE_TONES, {4500, 5630, 6750, 7630, 8500, 9250, 0, 0}, &z_glite},
    {GLITE_TONES, {4600, 5750, 6900, 7800, 8700, 9470, 0, 0}, &z_glite},
    {GLITE_TONES, {5200, 6500, 7800, 8800, 9830, 10700, 0, 0}, &z_glite},
    {GLITE_TONES, {5700, 7130, 8550, 9650, 10780, 11730, 0, 0}, &z_glite},
};

#undef ADSL_TONES
#undef ADSL2P_TONES
#undef GLITE_TONES
#undef ETSI_ISDN_TONES

// How an item finds its data: item_fixed carries record, limit and rates itself; item_selector
// leaves them to the selector case and the current choices, except selector 38, which carries its
// own; item_single is an index into the single-carrier tables.
enum : std::uint8_t { item_fixed, item_selector, item_single };

struct StandardItem {
    std::uint8_t how;
    std::uint8_t selector;  // ADSL2 and ADSL2+ cases 21..38
    std::uint8_t record;    // multi-tone record, or single-carrier index
    std::uint8_t limit;
    std::int16_t down, up;  // kbit/s
};

constexpr StandardItem fixed(int record, int limit, int down, int up) {
    return {item_fixed, 0, static_cast<std::uint8_t>(record), static_cast<std::uint8_t>(limit),
            static_cast<std::int16_t>(down), static_cast<std::int16_t>(up)};
}
constexpr StandardItem chosen(int selector) { return {item_selector, static_cast<std::uint8_t>(selector), 0, 0, 0, 0}; }
// Selector 38 has no row in selector_cases, so these items keep their own limit and rates, on the
// ADSL2+ over ISDN FDD record whatever ecSelected says.
constexpr StandardItem local2p(int limit, int down, int up) {
    return {item_selector, 38, r_adsl2p_isdn_fdd, static_cast<std::uint8_t>(limit),
            static_cast<std::int16_t>(down), static_cast<std::int16_t>(up)};
}
constexpr StandardItem single(int index) { return {item_single, 0, static_cast<std::uint8_t>(index), 0, 0, 0}; }

// Six items of one ADSL table: EC 6, 4, 2 then FDD 6, 4, 2 Mbit/s.
#define SIX_RATES(ec, fdd, l6, l4, l2)                                                              \
    fixed(ec, l6, 6144, 640), fixed(ec, l4, 4096, 384), fixed(ec, l2, 2048, 256),                   \
        fixed(fdd, l6, 6144, 640), fixed(fdd, l4, 4096, 384), fixed(fdd, l2, 2048, 256)
// Unlike SIX_RATES this lists FDD before EC and the rates from low to high, and the ids depend on
// that order.
#define THREE_LOW(ec, fdd, l08, l10, l15, d08, u08, d10, u10, d15, u15)                             \
    fixed(fdd, l08, d08, u08), fixed(fdd, l10, d10, u10), fixed(fdd, l15, d15, u15),                \
        fixed(ec, l08, d08, u08), fixed(ec, l10, d10, u10), fixed(ec, l15, d15, u15)

// The id is the position in this list, so an insertion renumbers everything after it. Ids 0 to 23
// are the six-rate tables, 24 to 30 ADSL over ISDN FDD at other rates, 31 to 39 selector 38, 40 to
// 49 the selector cases, 50 to 73 the low-rate tables and 74 to 82 the single-carrier systems. Id
// 1, for example, is ADSL over ISDN EC at 4096/384 kbit/s with the l_adsl_4 limits.
constexpr StandardItem items[standard_system_count] = {
    SIX_RATES(r_adsl_isdn_ec, r_adsl_isdn_fdd, l_adsl_6, l_adsl_4, l_adsl_2),
    SIX_RATES(r_adsl_pots_ec, r_adsl_pots_fdd, l_adsl_6, l_adsl_4, l_adsl_2),
    SIX_RATES(r_etsi_isdn_ec, r_etsi_isdn_fdd, l_etsi_isdn_6, l_etsi_isdn_4, l_etsi_isdn_2),
    SIX_RATES(r_etsi_pots_ec, r_etsi_pots_fdd, l_adsl_6, l_adsl_4, l_adsl_2),
    fixed(r_adsl_isdn_fdd, l_adsl_6656, 6656, 640), fixed(r_adsl_isdn_fdd, l_adsl_3456, 3456, 448),
    fixed(r_adsl_isdn_fdd, l_adsl_2304, 2304, 224), fixed(r_adsl_isdn_fdd, l_adsl_1728, 1728, 224),
    fixed(r_adsl_isdn_fdd, l_adsl_1184, 1184, 160), fixed(r_adsl_isdn_fdd, l_adsl_864, 864, 160),
    fixed(r_adsl_isdn_fdd, l_adsl_448, 448, 96),
    local2p(l_adsl2p_2, 17696, 1184), local2p(l_adsl2p_1, 12096, 832), local2p(l_adsl_6656, 6656, 640),
    local2p(l_adsl_3456, 3456, 448), local2p(l_adsl_2304, 2304, 224), local2p(l_adsl_1728, 1728, 224),
    local2p(l_adsl_1184, 1184, 160), local2p(l_adsl_864, 864, 160), local2p(l_adsl_448, 448, 96),
    chosen(21), chosen(22), chosen(23), chosen(24), chosen(25),
    chosen(31), chosen(32), chosen(33), chosen(34), chosen(35),
    THREE_LOW(r_readsl2_wide_ec, r_readsl2_wide_fdd, l_readsl2_08, l_readsl2_10, l_readsl2_15, 768, 384, 1024, 416, 1536, 448),
    THREE_LOW(r_readsl2_narrow_ec, r_readsl2_narrow_fdd, l_readsl2_08, l_readsl2_10, l_readsl2_15, 768, 192, 1024, 192, 1536, 192),
    THREE_LOW(r_glite_ec, r_glite_fdd, l_glite_08, l_glite_10, l_glite_15, 768, 160, 1024, 192, 1536, 256),
    THREE_LOW(r_glite2_ec, r_glite2_fdd, l_glite_08, l_glite_10, l_glite_15, 768, 384, 1024, 512, 1536, 640),
    single(0), single(1), single(2), single(3), single(4), single(5), single(6), single(7), single(8),
};

#undef SIX_RATES
#undef THREE_LOW

// Selector cases 21..25 and 31..35: records (EC, FDD) and the upstream rule.
enum : std::uint8_t { up_by_choice, up_mask_j, up_mask_m };
struct SelectorCase {
    std::uint8_t selector;
    std::uint8_t ec, fdd;
    bool plus;  // ADSL2+ rates and limits
    // up_by_choice takes the upstream rate by rateChoice; the two mask rules take it by
    // maskChoice, which also sets the last upstream tone.
    std::uint8_t upstream;
};
// Every selector given to chosen() needs a row here, since loadStandardSystem counts on find_case
// finding it.
constexpr SelectorCase selector_cases[] = {
    {21, r_adsl2_isdn_ec, r_adsl2_isdn_fdd, false, up_by_choice},
    {22, r_adsl2_pots_ec, r_adsl2_pots_fdd, false, up_by_choice},
    {23, r_adsl2d_pots_ec, r_adsl2d_pots_fdd, false, up_mask_m},
    {24, r_adsl2d_adsl_isdn_ec, r_adsl2d_adsl_isdn_fdd, false, up_mask_j},
    {25, r_adsl2d_adsl_pots_ec, r_adsl2d_adsl_pots_fdd, false, up_by_choice},
    {31, r_adsl2p_isdn_ec, r_adsl2p_isdn_fdd, true, up_by_choice},
    {32, r_adsl2p_pots_ec, r_adsl2p_pots_fdd, true, up_by_choice},
    {33, r_adsl2pd_pots_ec, r_adsl2pd_pots_fdd, true, up_mask_m},
    {34, r_adsl2pd_adsl_isdn_ec, r_adsl2pd_adsl_isdn_fdd, true, up_mask_j},
    {35, r_adsl2pd_adsl_pots_ec, r_adsl2pd_adsl_pots_fdd, true, up_by_choice},
};

// Selectors 0 and 38 get nullptr, which is how items with their own rates get nothing from
// selectorRates.
const SelectorCase* find_case(int selector) {
    for (const SelectorCase& c : selector_cases)
        if (c.selector == selector) return &c;
    return nullptr;
}

constexpr std::int16_t adsl2_down[3] = {4096, 6144, 8192};
constexpr std::int16_t adsl2_up[3] = {768, 1024, 1248};
constexpr std::int16_t adsl2plus_down[3] = {8192, 16384, 24576};
constexpr std::int16_t adsl2plus_isdn_up[3] = {1024, 1280, 1536};
constexpr std::int16_t adsl2plus_pots_up[3] = {1024, 1168, 1296};
// Indexed by mask_index. Each step of four upstream tones adds 256 kbit/s in the mask_j tables,
// 228 in mask_m2 and 224 in mask_m2plus.
constexpr std::int16_t mask_j2[9] = {768, 1024, 1280, 1536, 1792, 2048, 2304, 2560, 2816};
constexpr std::int16_t mask_m2[9] = {768, 996, 1224, 1452, 1680, 1908, 2136, 2364, 2592};
constexpr std::int16_t mask_j2plus[9] = {1024, 1280, 1536, 1792, 2048, 2304, 2560, 2816, 3072};
constexpr std::int16_t mask_m2plus[9] = {1024, 1248, 1472, 1696, 1920, 2144, 2368, 2592, 2816};

// Same index as the downstream tables, so that the loss limits go with the chosen rate: rateChoice
// 2 pairs 6144 kbit/s with l_adsl_6.
constexpr int adsl2_limits[3] = {l_adsl_4, l_adsl_6, l_adsl_8};
constexpr int adsl2plus_limits[3] = {l_adsl2p_1, l_adsl2p_2, l_adsl2p_3};

// rateChoice counts from 1, so 3 gives index 2; a value outside 1 to 3 falls back to the first
// entry and cannot run past the tables.
int choice_index() { return rateChoice >= 1 && rateChoice <= 3 ? rateChoice - 1 : 0; }
int mask_index() { return maskChoice <= 8 ? maskChoice : 0; }

// Single-carrier systems: parameters, compact limits and, for two pairs, the full block.
constexpr SingleCarrierRecord sc(std::int16_t kind, std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t rate,
                                 std::int16_t fmin, std::int16_t fmax, std::int16_t level, std::int16_t gain,
                                 std::int16_t margin, std::int16_t z, std::int16_t filter) {
    return SingleCarrierRecord{kind, {a, b, c}, rate, fmin, fmax, level, gain, margin, z, filter, 0, 0, 0};
}

// Same index as single_limits and the single() items. loadStandardSystem picks out rows 2 and 3 by
// number for their full limit blocks, so moving a row means a change there too.
constexpr SingleCarrierRecord single_records[9] = {
    sc(group_one_pair, txt_np_hdsl1_2b1q, txt_np_g9911, 0, 2320, 0, 485, 1300, 0, 300, 2, 5),
    sc(group_one_pair, txt_np_hdsl1_cap, txt_np_g9911, 0, 2320, 33, 420, 1550, 0, 300, 2, 5),
    sc(group_two_pair, txt_np_hdsl2_2b1q, txt_np_g9911, 0, 1168, 0, 292, 1300, 0, 300, 2, 4),
    sc(group_two_pair, txt_np_hdsl2_cap, txt_np_g9911, 0, 1168, 22, 255, 1350, 0, 300, 2, 4),
    sc(group_one_pair, txt_np_isdn_basic, txt_np_etr080, 0, 160, 10, 50, 1300, 0, 300, 2, 2),
    sc(group_two_pair, txt_np_isdn_primary, txt_np_g962, 0, 2048, 0, 2048, 1400, 0, 600, 1, 7),
    sc(group_voice, txt_np_pots_or, txt_np_modem, txt_np_v26, 240, 300, 3500, -1200, 0, 300, 4, 0),
    sc(group_voice, txt_np_fax_modem, txt_np_v17, 0, 1440, 600, 3000, -1200, 400, 300, 4, 0),
    sc(group_voice, txt_np_analogue, txt_np_modem, txt_np_v92, 5600, 0, 4000, -1200, 540, 0, 4, 0),
};

// Each row holds the line code, then frequency, loss maximum, impedance minimum and maximum and
// LCL minimum, column by column. A frequency of 0 marks an unused column: the 2B1Q two-pair row
// has seven points, the CAP one six.
constexpr CompactLimits single_limits[9] = {
    {3, {20, 50, 100, 150, 200, 300, 400, 490}, {1300, 1672, 1933, 2196, 2423, 2834, 3153, 3376},
     {130, 108, 89, 75, 65, 60, 60, 60}, {500, 300, 200, 180, 170, 162, 162, 162},
     {4250, 4250, 4250, 4250, 4250, 4250, 4250, 4250}},
    {3, {30, 50, 100, 150, 200, 250, 300, 420}, {1545, 1752, 2026, 2301, 2539, 2762, 2969, 3356},
     {115, 108, 89, 75, 65, 60, 60, 60}, {400, 240, 200, 180, 170, 165, 162, 162},
     {4250, 4250, 4250, 4250, 4250, 4250, 4250, 4250}},
    {3, {20, 50, 100, 150, 200, 250, 300, 0}, {1813, 2056, 2377, 2701, 2979, 3241, 3485, 0},
     {130, 108, 89, 75, 65, 60, 60, 0}, {500, 300, 200, 180, 170, 165, 162, 0},
     {4250, 4250, 4250, 4250, 4250, 4250, 4250, 0}},
    {3, {20, 50, 100, 150, 200, 260, 0, 0}, {1820, 2360, 2729, 3100, 3420, 3776, 0, 0},
     {120, 108, 89, 75, 65, 60, 0, 0}, {400, 240, 200, 180, 170, 164, 0, 0},
     {4250, 4250, 4250, 4250, 4250, 4250, 0, 0}},
    {3, {10, 20, 30, 40, 49, 0, 0, 0}, {2340, 2920, 3350, 3600, 3780, 0, 0, 0},
     {130, 120, 115, 112, 108, 0, 0, 0}, {400, 347, 311, 276, 240, 0, 0, 0},
     {4550, 4550, 4550, 4550, 4300, 0, 0, 0}},
    {3, {40, 120, 320, 640, 1000, 1520, 2080, 0}, {950, 1100, 1480, 2000, 2500, 3180, 4000, 0},
     {110, 90, 80, 80, 80, 80, 80, 0}, {250, 180, 160, 160, 160, 160, 160, 0},
     {3600, 3600, 3600, 3600, 3600, 3600, 3600, 0}},
    {3, {300, 1000, 2000, 3000, 3500, 0, 0, 0}, {620, 710, 900, 1100, 1200, 0, 0, 0},
     {580, 300, 300, 300, 300, 0, 0, 0}, {2400, 1600, 1100, 800, 700, 0, 0, 0},
     {4000, 4000, 4000, 4000, 4000, 0, 0, 0}},
    {3, {600, 1200, 1800, 2400, 2900, 0, 0, 0}, {650, 740, 860, 980, 1080, 0, 0, 0},
     {580, 300, 300, 300, 300, 0, 0, 0}, {2400, 1600, 1200, 1000, 800, 0, 0, 0},
     {4000, 4000, 4000, 4000, 4000, 0, 0, 0}},
    {3, {200, 1000, 2000, 3000, 3800, 0, 0, 0}, {620, 710, 900, 1100, 1250, 0, 0, 0},
     {600, 300, 300, 300, 300, 0, 0, 0}, {2400, 1600, 1100, 800, 700, 0, 0, 0},
     {4000, 4000, 4000, 4000, 4000, 0, 0, 0}},
};

// The two-pair HDSL systems bring whole limit blocks with their NEXT minima.
constexpr CableParameters two_pair_block(const CompactLimits& c, const std::int16_t (&next)[8]) {
    CableParameters p{};
    p.line_code = 3;
    for (auto& row : p.rows)
        for (auto& v : row) v = value_unset;
    for (int i = 0; i < 8; ++i) {
        p.rows[row_frequency][i] = c.frequency[i];
        p.rows[row_loss_max][i] = c.loss_max[i];
        p.rows[row_impedance_min][i] = c.impedance_min[i];
        p.rows[row_impedance_max][i] = c.impedance_max[i];
        p.rows[row_lcl_min][i] = c.lcl_min[i];
        // An unused column gets an unset NEXT minimum rather than 0: the CAP block has six
        // frequencies, so its columns 6 and 7 stay unset.
        p.rows[row_next_min][i] = c.frequency[i] > 0 ? next[i] : value_unset;
    }
    p.loop_r_limit = float_unset;
    p.insul_limit = float_unset;
    return p;
}
// Goes column by column with the frequencies of single_limits[2], so 5300 belongs to 20 and 4500
// to 300; next_cap goes with single_limits[3] in the same way.
constexpr std::int16_t next_2b1q[8] = {5300, 5250, 5200, 5100, 4800, 4600, 4500, 0};
constexpr std::int16_t next_cap[8] = {5280, 5250, 5200, 5100, 4800, 4650, 0, 0};
constexpr CableParameters hdsl2_2b1q_block = two_pair_block(single_limits[2], next_2b1q);
constexpr CableParameters hdsl2_cap_block = two_pair_block(single_limits[3], next_cap);

void set_all(std::int16_t* values, int n, std::int16_t v) {
    for (int i = 0; i < n; ++i) values[i] = v;
}

// Joins number and unit without adding a space and takes at most 8 characters of the unit, so the
// result, 15 and 8 characters at most, fits its buffer.
void show_rate_key(int key, int kbps) {
    char number[16];
    const std::uint32_t unit = formatRate(kbps, number);
    softkey_clear(key);
    softkey_label(key, txt_mt_rate);
    char line[text_buffer_size];
    copy_text(unit, line);
    char both[40];
    std::snprintf(both, sizeof both, "%s%.8s", number, line);
    softKeyValue(key, both);
}

void show_multi_tone_keys(int selector) {
    // Items with their own rates come with selector 0 or 38 and get no keys, as the choices do not
    // change them.
    if (selector < 21 || selector > 35) return;
    // The rates are read back from the current program, so this has to run after installSystem.
    const SystemParameters& s = currentProgram.system_block.system;
    show_rate_key(2, s.multi.rate[0]);
    show_rate_key(4, s.multi.rate[1]);
    softkey_clear(6);
    softkey_label(6, txt_mt_spectr);
    char spectrum[text_buffer_size];
    copy_text(static_cast<std::uint32_t>(ecSelected ? txt_np_ec : txt_np_fdd), spectrum);
    softKeyValue(6, spectrum);
}

}  // namespace

// An index outside the table gives record 0, so the reference always points at a table element.
const MultiToneRecord& multiToneRecord(int index) {
    return records[index >= 0 && index < record_count ? index : 0];
}
int multiToneRecordCount() { return record_count; }

// Returns a pointer into the table, which record_is_ec needs, or nullptr for a selector with no
// case. Selector 38 has a single record and ignores ec.
const MultiToneRecord* selectorRecord(int selector, bool ec) {
    if (selector == 38) return &records[r_adsl2p_isdn_fdd];
    const SelectorCase* c = find_case(selector);
    if (!c) return nullptr;
    return &records[ec ? c->ec : c->fdd];
}

// Zeroes all three results first, so a selector with no case yields 0 for each. An up_max_tone of
// 0 tells loadMultiToneSystem to keep the record's last upstream tone.
void selectorRates(int selector, int& down, int& up, int& up_max_tone) {
    down = up = 0;
    up_max_tone = 0;
    const SelectorCase* c = find_case(selector);
    if (!c) return;
    const int k = choice_index();
    down = c->plus ? adsl2plus_down[k] : adsl2_down[k];
    switch (c->upstream) {
    case up_mask_j:
        up = (c->plus ? mask_j2plus : mask_j2)[mask_index()];
        // Mask 3 gives 32 + 12 = 44 and mask 8 gives 64. On selector 24, mask 3 also means 1536
        // kbit/s up.
        up_max_tone = 32 + 4 * mask_index();
        break;
    case up_mask_m:
        up = (c->plus ? mask_m2plus : mask_m2)[mask_index()];
        up_max_tone = 32 + 4 * mask_index();
        break;
    default:
        up = c->plus ? (selector == 32 ? adsl2plus_pots_up[k] : adsl2plus_isdn_up[k]) : adsl2_up[k];
        break;
    }
}

// The buffer must hold 16 characters. The returned id is the unit to print after the number: 8192
// stays 8192 in kbit/s, while 24576 becomes 24.6 in Mbit/s.
std::uint32_t formatRate(int kbps, char* text) {
    if (kbps < 10000) {
        std::snprintf(text, 16, "%3d", kbps);
        return txt_mt_kbps;
    }
    std::snprintf(text, 16, "%3.1f", kbps / 1000.0);
    return txt_mt_mbps;
}

SystemParameters systemTemplate(int which) {
    SystemParameters s;
    // 22 values make 44 bytes, and the copy below reads sizeof s of them, so SystemParameters must
    // not grow beyond that.
    std::int16_t all[22];
    set_all(all, 22, value_unset);
    std::memcpy(&s, all, sizeof s);
    switch (which) {
    case template_one_pair:
        s.kind = group_one_pair;
        s.single.impedance = 2;
        s.single.filter = 3;
        break;
    case template_voice:
        s.kind = group_voice;
        s.single.impedance = 4;
        s.single.filter = 0;
        break;
    case template_free_sequence:
        s.kind = group_free_sequence;
        break;
    default:
        s.kind = group_adsl_old;
        break;
    }
    for (int i = 0; i < 3; ++i) s.name_id[i] = 0;
    s.name_id4 = 0;
    if (which != template_multi_tone) {
        s.single.max_bits_per_hz = 0;
        std::memset(s.single.reserved, 0, sizeof s.single.reserved);
    }
    s.system_code = 0;
    s.esel = 0;
    return s;
}

// A block with no limits: its rows are unset, not 0. The line code of 224 stays for multi-tone and
// free-sequence systems, while single-carrier ones replace it.
CableParameters blankCableParameters() {
    CableParameters c;
    std::memset(&c, 0, sizeof c);
    for (int r = 0; r < limit_rows; ++r)
        for (int k = 0; k < limit_columns; ++k) c.rows[r][k] = value_unset;
    c.line_code = 224;
    c.loop_r_limit = float_unset;
    c.insul_limit = float_unset;
    return c;
}

// A rate above 0 from the caller wins over the selector's; 0 asks for the selector's. The record
// has to be an element of records, or the name will say FDD.
void loadMultiToneSystem(int selector, const MultiToneRecord& record, const MultiToneLimits& limit,
                         int down_rate, int up_rate, bool show_keys) {
    SystemParameters s = systemTemplate(template_multi_tone);
    s.kind = kind_multi_tone;
    for (int i = 0; i < 3; ++i) s.name_id[i] = record.name_id[i];
    s.name_id4 = record_is_ec(record) ? txt_np_ec : txt_np_fdd;
    s.multi.min_tone[0] = record.min_tone_down;
    s.multi.min_tone[1] = record.min_tone_up;
    s.multi.max_tone[0] = record.max_tone_down;
    s.multi.max_tone[1] = record.max_tone_up;
    s.multi.max_bits[0] = record.max_bits_down;
    s.multi.max_bits[1] = record.max_bits_up;
    s.multi.margin[0] = s.multi.margin[1] = record.margin;
    s.multi.coding_gain[0] = s.multi.coding_gain[1] = record.coding_gain;
    s.system_code = record.system_code;
    s.multi.tx_level[0] = -365;
    s.multi.tx_level[1] = -165;

    int down = 0, up = 0, up_max_tone = 0;
    selectorRates(selector, down, up, up_max_tone);
    // With a mask rule the last upstream tone comes from the mask: selector 24 with mask 3 ends at
    // 44 instead of the record's 32.
    if (up_max_tone > 0) s.multi.max_tone[1] = static_cast<std::int16_t>(up_max_tone);
    s.multi.rate[0] = static_cast<std::int16_t>(down_rate > 0 ? down_rate : down);
    s.multi.rate[1] = static_cast<std::int16_t>(up_rate > 0 ? up_rate : up);

    CableParameters c = blankCableParameters();
    for (int k = 0; k < 8; ++k) {
        c.rows[row_frequency][k] = limit.tone[k];
        c.rows[row_loss_max][k] = limit.loss_max[k];
        if (limit.impedance) {
            c.rows[row_impedance_min][k] = limit.impedance->minimum[k];
            c.rows[row_impedance_max][k] = limit.impedance->maximum[k];
        }
    }
    // The LCL minimum goes just to columns with a tone: with the ADSL tones these are columns 0 to
    // 5, while 6 and 7 stay unset.
    for (int k = 0; k < limit_columns; ++k)
        if (c.rows[row_frequency][k] > 0) c.rows[row_lcl_min][k] = 4000;

    installSystem(s, c, group_adsl, 0);
    if (show_keys) show_multi_tone_keys(selector);
}

// Takes the compact limits or, when full is not null, that block alone, in which case limit is
// ignored.
void loadSingleCarrierSystem(const SingleCarrierRecord& record, const CompactLimits& limit, const CableParameters* full) {
    SystemParameters s = systemTemplate(record.kind == group_voice ? template_voice : template_one_pair);
    // Lays the record's bytes over the start of the parameters, so SingleCarrierRecord must keep
    // the same layout as SystemParameters. What lies beyond the record keeps the template's
    // values.
    std::memcpy(&s, &record, sizeof record);
    CableParameters c = blankCableParameters();
    if (full) {
        c = *full;
    } else {
        c.line_code = limit.line_code;
        for (int k = 0; k < 8; ++k) {
            c.rows[row_frequency][k] = limit.frequency[k];
            c.rows[row_loss_max][k] = limit.loss_max[k];
            c.rows[row_impedance_min][k] = limit.impedance_min[k];
            c.rows[row_impedance_max][k] = limit.impedance_max[k];
            c.rows[row_lcl_min][k] = limit.lcl_min[k];
        }
    }
    installSystem(s, c, static_cast<std::uint8_t>(record.kind), record.kind == group_two_pair ? 2 : 0);
}

void loadFreeSequence(std::int16_t impedance) {
    SystemParameters s = systemTemplate(template_free_sequence);
    s.single.impedance = impedance;
    installSystem(s, blankCableParameters(), group_free_sequence, 0);
    loadedProgramKind = program_kind_free_sequence;
}

void installSystem(const SystemParameters& system, const CableParameters& cable, std::uint8_t group,
                   std::uint8_t pair_mode) {
    // Both blocks are cleared before the copy, so nothing of the previous system remains in them;
    // the arguments must therefore not refer into currentProgram.
    std::memset(&currentProgram.system_block, 0, sizeof currentProgram.system_block);
    currentProgram.system_block.system = system;
    std::memset(&currentProgram.cable_block, 0, sizeof currentProgram.cable_block);
    currentProgram.cable_block.cable = cable;
    TestProgramHeader& h = currentProgram.header;
    h.group = group;
    h.pair_mode = pair_mode;
    // Built from the parameters just stored, so the copy above has to come first.
    buildSystemName(currentProgram.system_block.system, h.system_name);
}

// The value fields are 53 pixels apart with key 1 at the left edge, so key 6 clears x 265 to 317
// in rows 213 to 222.
void clearSoftKeyValue(int key) { fill_box(53 * (key - 1), 213, 53, 10, 0); }

void softKeyValue(int key, const char* text) {
    const std::uint8_t previous = current_font;
    draw_layer = layer_base;
    clearSoftKeyValue(key);
    select_font(0);
    // Centres the text in the key's field: a 31 pixel text on key 2 starts at 53 + 3 + 10 = 66.
    // The width is taken after select_font(0), in the font used for drawing.
    const int x = 53 * (key - 1) + 3 + (51 - text_width(text)) / 2;
    text_at(x < 0 ? 0 : x, 214);
    // Printed through %s so that a percent sign in the text is not read as a format.
    lcd_printf("%s", text);
    select_font(previous);
}

std::uint8_t loadStandardSystem(int id, bool show_keys) {
    // An unknown id returns 0 and leaves the current program and loadedProgramKind as they were.
    if (id < 0 || id >= standard_system_count) return 0;
    const StandardItem& item = items[id];
    switch (item.how) {
    case item_fixed:
        // Selector 0 has no case and no keys, so the item's own rates are used and show_keys has
        // no effect.
        loadMultiToneSystem(0, records[item.record], limits[item.limit], item.down, item.up, show_keys);
        loadedProgramKind = program_kind_multi_tone;
        break;
    case item_selector:
        if (item.selector == 38) {
            loadMultiToneSystem(38, records[item.record], limits[item.limit], item.down, item.up, show_keys);
        } else {
            const SelectorCase* c = find_case(item.selector);
            // One index serves the limits here and the rates in selectorRates, which the two zeros
            // below ask for. With rateChoice 3, selector 21 gets 8192 kbit/s down and the l_adsl_8
            // limits.
            const int k = choice_index();
            const int l = c->plus ? adsl2plus_limits[k] : adsl2_limits[k];
            loadMultiToneSystem(item.selector, records[ecSelected ? c->ec : c->fdd], limits[l], 0, 0, show_keys);
        }
        loadedProgramKind = program_kind_multi_tone;
        break;
    default: {
        const int i = item.record;
        // Just rows 2 and 3, the two-pair HDSL systems, have full blocks; row 5 is a two-pair
        // system too but uses its compact limits.
        const CableParameters* full = i == 2 ? &hdsl2_2b1q_block : i == 3 ? &hdsl2_cap_block : nullptr;
        loadSingleCarrierSystem(single_records[i], single_limits[i], full);
        const std::int16_t kind = single_records[i].kind;
        loadedProgramKind = kind == group_voice      ? program_kind_voice
                            : kind == group_two_pair ? program_kind_two_pair
                                                     : program_kind_one_pair;
        break;
    }
    }
    return loadedProgramKind;
}

// Goes 1, 2, 3 and back to 1; a value out of range also restarts at 1. The current program keeps
// its rates until the next load.
std::uint8_t stepRateChoice() {
    rateChoice = rateChoice >= 3 || rateChoice < 1 ? 1 : static_cast<std::uint8_t>(rateChoice + 1);
    return 0;
}

// Goes from 0 to 8 and back to 0, nine masks in all, matching the length of the mask tables.
std::uint8_t stepMaskChoice() {
    maskChoice = maskChoice >= 8 ? 0 : static_cast<std::uint8_t>(maskChoice + 1);
    return 0;
}

// Matters to the selector items other than 38; the rest name their EC or FDD record themselves.
std::uint8_t toggleSpectrum() {
    ecSelected = !ecSelected;
    return 0;
}
