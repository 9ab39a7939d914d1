// The family menus of the master mode. Moving the pointer onto a system loads it and draws
// its band picture; ENTER opens the test program screen with it.
#include "autotest/family_menus.h"

#include "autotest/band_plans.h"
#include "autotest/esel_items.h"
#include "autotest/shdsl_systems.h"
#include "autotest/system_catalogue.h"
#include "autotest/test_program.h"
#include "core/menu_actions.h"
#include "data/text_ids.h"
#include "platform/keypad.h"

// One byte serves two families: F5 in the ADSL tables and F3 in the SHDSL tables both pass it to
// switchVariant, so a change of standard in one family carries over to the other. The sense is
// opposite, since at the starting 0 ADSL is ITU-T but SHDSL is ETSI.
std::uint8_t standardsVariant = 0;
// Together with standardsVariant this picks one of four SHDSL tables. The starting values 1 here
// and 0 there mean two-wire ETSI.
std::uint8_t wiresVariant = 1;

namespace {

// A system of the standard catalogue: selecting the item loads it. Items without a
// catalogue entry (Id -1) only show their name.
template <std::uint32_t Text, int Id = -1>
constexpr MenuItem system_item(MenuPlace place) {
    // The test must be if constexpr: the branch not taken is discarded, so selectSystemWithSketch
    // is never instantiated with -1. The ENTER action carries no id, so it depends on the
    // selection hook having loaded the system first.
    if constexpr (Id < 0) return menuItem(place, Text, placeholderAction<Text>);
    else return menuItem(place, Text, testProgramAction, MenuKind::Plain, selectSystemWithSketch<Id>);
}

// An SHDSL item, at the left so that its band sketch stands beside it: selecting it loads the rate (and the gauge) of its family and wire count.
template <std::uint32_t Text, ShdslFamily Family, bool FourWire, int Item>
constexpr MenuItem shdsl_item(MenuPlace place) {
    // Item counts from 0 again for each pair of family and wire count, and nothing ties it to
    // Text. A wrong pair still compiles and loads another rate than the row shows.
    return menuItem(place, Text, testProgramAction, MenuKind::Plain, selectShdslSystem<Family, FourWire, Item>);
}

// The soft-key entries take an action without arguments, so these two wrappers bind the variant
// byte and pass on the result of switchVariant.
std::uint8_t adsl_standard_switch() { return switchVariant(standardsVariant); }
std::uint8_t wires_switch() { return switchVariant(wiresVariant); }

}  // namespace

// The first two rows name tables defined further down. This works because the header declares them
// extern, which also gives these const arrays external linkage. The header gives no lengths
// either, so each table has to finish with menuEnd.
const MenuItem localSystemsMenu[] = {
    menuItem({60, 60}, txt_adsl_over_isdn, subMenuAction<adslOverIsdnRatesMenu>),
    menuItem({60, next_row}, txt_adsl2plus_over_isdn_b, subMenuAction<adsl2PlusOverIsdnRatesMenu>),
    menuItem({60, next_row}, txt_uk_systems, placeholderAction<txt_uk_systems>, MenuKind::Conditional),
    menuLabel({100, 20}, txt_local_systems),
    menuEnd,
};

// Each row names its own catalogue entry, so rows can move without changing what they load. The
// rates of the ADSL2+ table below are template arguments instead.
const MenuItem adslOverIsdnRatesMenu[] = {
    system_item<txt_kbps_6656, std_local_adsl_6656>({110, 46}),
    system_item<txt_kbps_3456, std_local_adsl_3456>({110, next_row}),
    system_item<txt_kbps_2304, std_local_adsl_2304>({110, next_row}),
    system_item<txt_kbps_1728, std_local_adsl_1728>({110, next_row}),
    system_item<txt_kbps_1184, std_local_adsl_1184>({110, next_row}),
    system_item<txt_kbps_864, std_local_adsl_864>({110, next_row}),
    system_item<txt_kbps_448, std_local_adsl_448>({110, next_row}),
    menuLabel({90, 16}, txt_itu_g9921_b),
    menuEnd,
};

// The DPBO items: each loads the ESEL system with its rates; F4 toggles the back-off, F5
// edits the ESEL value while it is on.
namespace {
// These rows have no catalogue id. The label and both rates go to the selection hook as template
// arguments, so a new rate needs just a new row.
template <std::uint32_t Text, int Down, int Up>
constexpr MenuItem esel_item(MenuPlace place) {
    // ENTER runs the same action as for catalogue systems, so here too the hook has to put the
    // system in place before the test program opens.
    return menuItem(place, Text, testProgramAction, MenuKind::Plain, selectEselItem<Text, Down, Up>);
}
}  // namespace

// Down repeats the number in the label, while Up shows nowhere in the row and has to be checked by
// hand. The row for 12096, for example, loads 12096 down and 832 up, and the rows for 2304 and
// 1728 share 224 up.
const MenuItem adsl2PlusOverIsdnRatesMenu[] = {
    esel_item<txt_kbps_17696, 17696, 1184>({110, 46}),
    esel_item<txt_kbps_12096, 12096, 832>({110, next_row}),
    esel_item<txt_kbps_6656, 6656, 640>({110, next_row}),
    esel_item<txt_kbps_3456, 3456, 448>({110, next_row}),
    esel_item<txt_kbps_2304, 2304, 224>({110, next_row}),
    esel_item<txt_kbps_1728, 1728, 224>({110, next_row}),
    esel_item<txt_kbps_1184, 1184, 160>({110, next_row}),
    esel_item<txt_kbps_864, 864, 160>({110, next_row}),
    esel_item<txt_kbps_448, 448, 96>({110, next_row}),
    softKeyItem(4, KEY_F4, txt_dpbo, toggleDpboAction),
    softKeyItem(5, KEY_F5, txt_empty, eselEntryAction),
    menuLabel({90, 16}, txt_adsl2plus_over_isdn_b),
    menuEnd,
};

// Over ISDN, then over POTS: EC 6, 4, 2 and FDD 6, 4, 2, twelve catalogue items from `first`.
#define KORA_ADSL_ITEMS(first)                                                                              \
    system_item<txt_ec_6, first>({100, 48}), system_item<txt_ec_4, first + 1>({100, next_row}),            \
        system_item<txt_ec_2, first + 2>({100, next_row}), system_item<txt_fdd_6, first + 3>({100, next_row}), \
        system_item<txt_fdd_4, first + 4>({100, next_row}), system_item<txt_fdd_2, first + 5>({100, next_row}), \
        system_item<txt_ec_6, first + 6>({100, 143}), system_item<txt_ec_4, first + 7>({100, next_row}),      \
        system_item<txt_ec_2, first + 8>({100, next_row}), system_item<txt_fdd_6, first + 9>({100, next_row}), \
        system_item<txt_fdd_4, first + 10>({100, next_row}), system_item<txt_fdd_2, first + 11>({100, next_row})

// The macro adds 0 to 11 to the first id, so the catalogue must keep these twelve entries together
// and in this order: offset 0 is EC 6 over ISDN, offset 6 is EC 6 over POTS, offset 11 is FDD 2
// over POTS. An entry inserted among them would shift the later rows without a compile error. The
// soft key names the standard it leads to, not the one on show.
const MenuItem adslItuMenu[] = {
    KORA_ADSL_ITEMS(std_adsl_isdn_ec6),
    softKeyItem(5, KEY_F5, txt_etsi, adsl_standard_switch),
    menuLabel({40, 14}, txt_adsl_itu_title),
    menuLabel({10, 34}, txt_over_isdn),
    menuLabel({10, 129}, txt_over_pots),
    menuEnd,
};

// Built from the same macro with another first id, so a row stands for the same mode and rate at
// the same place as in the ITU-T table. Keep the two alike in layout, because F5 swaps one for the
// other.
const MenuItem adslEtsiMenu[] = {
    KORA_ADSL_ITEMS(std_etsi_isdn_ec6),
    softKeyItem(5, KEY_F5, txt_itu_t, adsl_standard_switch),
    menuLabel({50, 14}, txt_adsl_etsi_title),
    menuLabel({10, 34}, txt_over_isdn),
    menuLabel({10, 129}, txt_over_pots),
    menuEnd,
};
#undef KORA_ADSL_ITEMS

// Two groups, each heading 16 above its first row: 44 over 60 and 144 over 160. The ids are
// written out, so unlike in the macro tables their order in the catalogue does not matter here.
const MenuItem adsl2Menu[] = {
    system_item<txt_adsl2_isdn_b, std_adsl2_b>({80, 60}),
    system_item<txt_adsl2_pots_a, std_adsl2_a>({80, next_row}),
    system_item<txt_adsl2_pots_m, std_adsl2_m>({80, next_row}),
    system_item<txt_adsl2_isdn_j, std_adsl2_j>({80, 160}),
    system_item<txt_adsl2_pots_i, std_adsl2_i>({80, next_row}),
    softKeyItem(2, KEY_F2, txt_empty, stepRateChoice),
    softKeyItem(4, KEY_F4, txt_empty, stepMaskChoice),
    softKeyItem(6, KEY_F6, txt_empty, toggleSpectrum),
    menuLabel({130, 16}, txt_adsl2),
    menuLabel({40, 44}, txt_paralel_with),
    menuLabel({40, 144}, txt_all_digital),
    menuEnd,
};

// Same layout and keys as the ADSL2 table. F2, F4 and F6 run the very same actions there, and
// nothing in the table tells them which menu is open, so a change to one of them affects both
// menus.
const MenuItem adsl2PlusMenu[] = {
    system_item<txt_adsl2p_isdn_b, std_adsl2p_b>({80, 60}),
    system_item<txt_adsl2p_pots_a, std_adsl2p_a>({80, next_row}),
    system_item<txt_adsl2p_pots_m, std_adsl2p_m>({80, next_row}),
    system_item<txt_adsl2p_isdn_j, std_adsl2p_j>({80, 160}),
    system_item<txt_adsl2p_pots_i, std_adsl2p_i>({80, next_row}),
    softKeyItem(2, KEY_F2, txt_empty, stepRateChoice),
    softKeyItem(4, KEY_F4, txt_empty, stepMaskChoice),
    softKeyItem(6, KEY_F6, txt_empty, toggleSpectrum),
    menuLabel({130, 16}, txt_adsl2plus),
    menuLabel({40, 44}, txt_paralel_with),
    menuLabel({40, 144}, txt_all_digital),
    menuEnd,
};

// FDD 0.8, 1.0, 1.5 and EC 0.8, 1.0, 1.5 Mbit/s in two blocks: twelve catalogue items from `id`.
#define KORA_LITE_ITEMS(first, second, id)                                                                   \
    system_item<txt_fdd_0_8, id>({100, first}), system_item<txt_fdd_1_0, id + 1>({100, next_row}),          \
        system_item<txt_fdd_1_5, id + 2>({100, next_row}), system_item<txt_ec_0_8, id + 3>({100, next_row}), \
        system_item<txt_ec_1_0, id + 4>({100, next_row}), system_item<txt_ec_1_5, id + 5>({100, next_row}),  \
        system_item<txt_fdd_0_8, id + 6>({100, second}), system_item<txt_fdd_1_0, id + 7>({100, next_row}),  \
        system_item<txt_fdd_1_5, id + 8>({100, next_row}), system_item<txt_ec_0_8, id + 9>({100, next_row}), \
        system_item<txt_ec_1_0, id + 10>({100, next_row}), system_item<txt_ec_1_5, id + 11>({100, next_row})

// The first six ids from the base fill the wide block at 48 and the next six the narrow block at
// 143. EC 1.0 in the narrow block, for example, is the base plus 10, so the catalogue must keep
// the twelve in the order of the macro.
const MenuItem readsl2Menu[] = {
    KORA_LITE_ITEMS(48, 143, std_readsl2_wide_fdd08),
    menuLabel({50, 14}, txt_readsl2_title),
    menuLabel({10, 34}, txt_wide_up),
    menuLabel({10, 129}, txt_narrow_up),
    menuEnd,
};

// The same twelve offsets, but here the split at 6 separates ADSL G.lite from ADSL2 G.lite. A
// change to the macro therefore alters the RE-ADSL2 menu as well.
const MenuItem gliteMenu[] = {
    KORA_LITE_ITEMS(48, 143, std_glite_fdd08),
    menuLabel({60, 14}, txt_glite_title),
    menuLabel({10, 34}, txt_adsl_glite),
    menuLabel({10, 129}, txt_adsl2_glite),
    menuEnd,
};
#undef KORA_LITE_ITEMS

// The rows have fixed heights instead of next_row because they form two pairs: 12 apart within a
// pair, 24 between the pairs.
const MenuItem hdslMenu[] = {
    system_item<txt_hdsl_1_2b1q, std_hdsl1_2b1q>({90, 74}),
    system_item<txt_hdsl_1_cap, std_hdsl1_cap>({90, 86}),
    system_item<txt_hdsl_2_2b1q, std_hdsl2_2b1q>({90, 110}),
    system_item<txt_hdsl_2_cap, std_hdsl2_cap>({90, 122}),
    menuLabel({110, 30}, txt_hdsl_systems),
    menuEnd,
};

// The last argument is the index of the rate within the TC-PAM two-wire set and has to follow the
// labels, 0 for 256 up to 7 for 2304. F3 and F4 each change one variant byte, so the other choice
// is kept. There is no gauge key here, as in the four-wire ITU-T table.
const MenuItem shdslItu2WireMenu[] = {
    shdsl_item<txt_tc2w_256, shdsl_tc_pam, false, 0>({12, 46}),
    shdsl_item<txt_tc2w_512, shdsl_tc_pam, false, 1>({12, next_row}),
    shdsl_item<txt_tc2w_768, shdsl_tc_pam, false, 2>({12, next_row}),
    shdsl_item<txt_tc2w_1024, shdsl_tc_pam, false, 3>({12, next_row}),
    shdsl_item<txt_tc2w_1280, shdsl_tc_pam, false, 4>({12, next_row}),
    shdsl_item<txt_tc2w_1536, shdsl_tc_pam, false, 5>({12, next_row}),
    shdsl_item<txt_tc2w_2048, shdsl_tc_pam, false, 6>({12, next_row}),
    shdsl_item<txt_tc2w_2304, shdsl_tc_pam, false, 7>({12, next_row}),
    softKeyItem(3, KEY_F3, txt_etsi, adsl_standard_switch),
    softKeyItem(4, KEY_F4, txt_wires_2_4, wires_switch),
    menuLabel({20, 16}, txt_shdsl_itu_2w),
    menuEnd,
};

// Each index stands for twice the two-wire rate of the same index: 0 is 512 against 256, and 7 is
// 4608 against 2304. Keep the rows of both tables in step so that F4 leads to the matching rate.
const MenuItem shdslItu4WireMenu[] = {
    shdsl_item<txt_tc4w_512, shdsl_tc_pam, true, 0>({12, 46}),
    shdsl_item<txt_tc4w_1024, shdsl_tc_pam, true, 1>({12, next_row}),
    shdsl_item<txt_tc4w_1536, shdsl_tc_pam, true, 2>({12, next_row}),
    shdsl_item<txt_tc4w_2048, shdsl_tc_pam, true, 3>({12, next_row}),
    shdsl_item<txt_tc4w_2560, shdsl_tc_pam, true, 4>({12, next_row}),
    shdsl_item<txt_tc4w_3072, shdsl_tc_pam, true, 5>({12, next_row}),
    shdsl_item<txt_tc4w_4096, shdsl_tc_pam, true, 6>({12, next_row}),
    shdsl_item<txt_tc4w_4608, shdsl_tc_pam, true, 7>({12, next_row}),
    softKeyItem(3, KEY_F3, txt_etsi, adsl_standard_switch),
    softKeyItem(4, KEY_F4, txt_wires_2_4, wires_switch),
    menuLabel({20, 16}, txt_shdsl_itu_4w),
    menuEnd,
};

// The rates do not rise throughout: indices 0 to 3 run from 512 to 3848, then 4 to 7 start again
// at 768 and end at 5696. If the rows are sorted, each must keep its index. F5 steps the gauge, a
// key the ITU-T tables lack.
const MenuItem shdslEtsi2WireMenu[] = {
    shdsl_item<txt_uc2w_512, shdsl_uc_pam, false, 0>({12, 46}),
    shdsl_item<txt_uc2w_1024, shdsl_uc_pam, false, 1>({12, next_row}),
    shdsl_item<txt_uc2w_2048, shdsl_uc_pam, false, 2>({12, next_row}),
    shdsl_item<txt_uc2w_3848, shdsl_uc_pam, false, 3>({12, next_row}),
    shdsl_item<txt_uc2w_768, shdsl_uc_pam, false, 4>({12, next_row}),
    shdsl_item<txt_uc2w_1536, shdsl_uc_pam, false, 5>({12, next_row}),
    shdsl_item<txt_uc2w_3840, shdsl_uc_pam, false, 6>({12, next_row}),
    shdsl_item<txt_uc2w_5696, shdsl_uc_pam, false, 7>({12, next_row}),
    softKeyItem(3, KEY_F3, txt_itu_t, adsl_standard_switch),
    softKeyItem(4, KEY_F4, txt_wires_2_4, wires_switch),
    softKeyItem(5, KEY_F5, txt_gauge, stepShdslGauge),
    menuLabel({15, 16}, txt_shdsl_etsi_2w),
    menuEnd,
};

// Again twice the two-wire rate at each index, in the same unsorted order: 3 is 7696 against 3848,
// and 7 is 11392 against 5696.
const MenuItem shdslEtsi4WireMenu[] = {
    shdsl_item<txt_uc4w_1024, shdsl_uc_pam, true, 0>({12, 46}),
    shdsl_item<txt_uc4w_2048, shdsl_uc_pam, true, 1>({12, next_row}),
    shdsl_item<txt_uc4w_4096, shdsl_uc_pam, true, 2>({12, next_row}),
    shdsl_item<txt_uc4w_7696, shdsl_uc_pam, true, 3>({12, next_row}),
    shdsl_item<txt_uc4w_1536, shdsl_uc_pam, true, 4>({12, next_row}),
    shdsl_item<txt_uc4w_3072, shdsl_uc_pam, true, 5>({12, next_row}),
    shdsl_item<txt_uc4w_7680, shdsl_uc_pam, true, 6>({12, next_row}),
    shdsl_item<txt_uc4w_11392, shdsl_uc_pam, true, 7>({12, next_row}),
    softKeyItem(3, KEY_F3, txt_itu_t, adsl_standard_switch),
    softKeyItem(4, KEY_F4, txt_wires_2_4, wires_switch),
    softKeyItem(5, KEY_F5, txt_gauge, stepShdslGauge),
    menuLabel({15, 16}, txt_shdsl_etsi_4w),
    menuEnd,
};

// Each label names the standard of the one row below it and stands 14 above that row, so the two
// have to be moved together.
const MenuItem isdnMenu[] = {
    system_item<txt_basic_rate, std_isdn_basic>({100, 94}),
    system_item<txt_primary_rate, std_isdn_primary>({100, 128}),
    menuLabel({110, 30}, txt_isdn_systems),
    menuLabel({100, 80}, txt_etsi_etr080),
    menuLabel({100, 114}, txt_itu_g962),
    menuEnd,
};

// Plain catalogue rows without soft keys; no variant byte affects this table.
const MenuItem voiceFrequencyMenu[] = {
    system_item<txt_v26, std_v26>({130, 70}),
    system_item<txt_v17, std_v17>({130, next_row}),
    system_item<txt_v92, std_v92>({130, next_row}),
    menuLabel({70, 30}, txt_voice_title),
    menuEnd,
};
