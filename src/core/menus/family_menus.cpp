// The family menus of the master mode. Moving the pointer onto a system loads it and draws
// its band picture; ENTER starts the automatic test with it.
#include "core/core_texts.h"
#include "core/menus/menus.h"
#include "platform/keypad.h"

namespace {

// The text id is a template argument because a MenuAction takes no parameters: each id gets a
// function of its own with the id built in. Equal ids therefore share one action, wherever they
// appear.
template <std::uint32_t Text>
constexpr MenuItem system_item(MenuPlace place) {
    // One placement serves all languages, and the select hook stays null, so moving the pointer
    // onto such an item calls nothing.
    return menuItem(place, Text, placeholderAction<Text>);
}

// Used by the ADSL and the SHDSL tables alike, so both families flip the same byte, and a standard
// chosen in one is also recorded for the other.
std::uint8_t adsl_standard_switch() { return switchVariant(standardsVariant); }
// Flips the wire count alone; standardsVariant keeps its value, so the standard survives the
// change.
std::uint8_t wires_switch() { return switchVariant(wiresVariant); }

}  // namespace

// The title stands last although it is drawn on top: the navigable items end at the first label,
// so a label placed first would leave nothing to select. The rows are 60, 72 and, while the
// conditional item is available, 84.
const MenuItem localSystemsMenu[] = {
    menuItem({60, 60}, txt_adsl_over_isdn, subMenuAction<adslOverIsdnRatesMenu>),
    menuItem({60, next_row}, txt_adsl2plus_over_isdn_b, subMenuAction<adsl2PlusOverIsdnRatesMenu>),
    menuItem({60, next_row}, txt_uk_systems, placeholderAction<txt_uk_systems>, MenuKind::Conditional),
    menuLabel({100, 20}, txt_local_systems),
    menuEnd,
};

// Seven rows from one absolute start: 46, 58 and so on to 46 + 6 * 12 = 118. Changing the first
// place moves the whole list.
const MenuItem adslOverIsdnRatesMenu[] = {
    system_item<txt_kbps_6656>({110, 46}),
    system_item<txt_kbps_3456>({110, next_row}),
    system_item<txt_kbps_2304>({110, next_row}),
    system_item<txt_kbps_1728>({110, next_row}),
    system_item<txt_kbps_1184>({110, next_row}),
    system_item<txt_kbps_864>({110, next_row}),
    system_item<txt_kbps_448>({110, next_row}),
    menuLabel({90, 16}, txt_itu_g9921_b),
    menuEnd,
};

// Nine rows, 46 to 142. The soft keys follow the list because they end the navigable part, and
// they take no row. F5 shows a label text other than the one its action uses: label and action are
// independent.
const MenuItem adsl2PlusOverIsdnRatesMenu[] = {
    system_item<txt_kbps_17696>({110, 46}),
    system_item<txt_kbps_12096>({110, next_row}),
    system_item<txt_kbps_6656>({110, next_row}),
    system_item<txt_kbps_3456>({110, next_row}),
    system_item<txt_kbps_2304>({110, next_row}),
    system_item<txt_kbps_1728>({110, next_row}),
    system_item<txt_kbps_1184>({110, next_row}),
    system_item<txt_kbps_864>({110, next_row}),
    system_item<txt_kbps_448>({110, next_row}),
    softKeyItem(4, KEY_F4, txt_dpbo, placeholderAction<txt_dpbo>),
    softKeyItem(5, KEY_F5, txt_empty, placeholderAction<txt_esel_measurement>),
    menuLabel({90, 16}, txt_adsl2plus_over_isdn_b),
    menuEnd,
};

// Twelve items in two groups of six, at rows 48 to 108 and 143 to 203; the absolute 143 starts the
// second group. Both groups use the same text ids and so the same actions, which means that only
// the table index, 0..5 or 6..11, tells them apart.
#define KORA_ADSL_ITEMS                                                              \
    system_item<txt_ec_6>({100, 48}), system_item<txt_ec_4>({100, next_row}),        \
        system_item<txt_ec_2>({100, next_row}), system_item<txt_fdd_6>({100, next_row}), \
        system_item<txt_fdd_4>({100, next_row}), system_item<txt_fdd_2>({100, next_row}), \
        system_item<txt_ec_6>({100, 143}), system_item<txt_ec_4>({100, next_row}),   \
        system_item<txt_ec_2>({100, next_row}), system_item<txt_fdd_6>({100, next_row}), \
        system_item<txt_fdd_4>({100, next_row}), system_item<txt_fdd_2>({100, next_row})

// F5 names the standard it switches to, not the one on display. The group headings stand at fixed
// rows, 14 above their first items (34 and 48, 129 and 143), and have to be moved along with them.
const MenuItem adslItuMenu[] = {
    KORA_ADSL_ITEMS,
    softKeyItem(5, KEY_F5, txt_etsi, adsl_standard_switch),
    menuLabel({40, 14}, txt_adsl_itu_title),
    menuLabel({10, 34}, txt_over_isdn),
    menuLabel({10, 129}, txt_over_pots),
    menuEnd,
};

// The same items at the same indices as in the ITU table. A switch still puts the pointer back on
// the first item, since runMenu starts each table afresh.
const MenuItem adslEtsiMenu[] = {
    KORA_ADSL_ITEMS,
    softKeyItem(5, KEY_F5, txt_itu_t, adsl_standard_switch),
    menuLabel({50, 14}, txt_adsl_etsi_title),
    menuLabel({10, 34}, txt_over_isdn),
    menuLabel({10, 129}, txt_over_pots),
    menuEnd,
};
#undef KORA_ADSL_ITEMS

// Two groups, at rows 60 to 84 and 160 to 172, each with its heading 16 above. F2, F4 and F6 all
// run the same action. A key is matched by its code, not by its label, but the label's id must not
// be 0, which would end the table there.
const MenuItem adsl2Menu[] = {
    system_item<txt_adsl2_isdn_b>({80, 60}),
    system_item<txt_adsl2_pots_a>({80, next_row}),
    system_item<txt_adsl2_pots_m>({80, next_row}),
    system_item<txt_adsl2_isdn_j>({80, 160}),
    system_item<txt_adsl2_pots_i>({80, next_row}),
    softKeyItem(2, KEY_F2, txt_empty, placeholderAction<txt_adsl2>),
    softKeyItem(4, KEY_F4, txt_empty, placeholderAction<txt_adsl2>),
    softKeyItem(6, KEY_F6, txt_empty, placeholderAction<txt_adsl2>),
    menuLabel({130, 16}, txt_adsl2),
    menuLabel({40, 44}, txt_paralel_with),
    menuLabel({40, 144}, txt_all_digital),
    menuEnd,
};

// The layout and key codes repeat those of adsl2Menu; just the text ids differ, so a change in
// placement belongs in both tables.
const MenuItem adsl2PlusMenu[] = {
    system_item<txt_adsl2p_isdn_b>({80, 60}),
    system_item<txt_adsl2p_pots_a>({80, next_row}),
    system_item<txt_adsl2p_pots_m>({80, next_row}),
    system_item<txt_adsl2p_isdn_j>({80, 160}),
    system_item<txt_adsl2p_pots_i>({80, next_row}),
    softKeyItem(2, KEY_F2, txt_empty, placeholderAction<txt_adsl2plus>),
    softKeyItem(4, KEY_F4, txt_empty, placeholderAction<txt_adsl2plus>),
    softKeyItem(6, KEY_F6, txt_empty, placeholderAction<txt_adsl2plus>),
    menuLabel({130, 16}, txt_adsl2plus),
    menuLabel({40, 44}, txt_paralel_with),
    menuLabel({40, 144}, txt_all_digital),
    menuEnd,
};

// The arguments are the absolute rows of the two groups; the five items after each follow at steps
// of 12. With 48 and 143 the groups end at 108 and 203, so the second argument must be at least 72
// above the first to keep them apart.
#define KORA_LITE_ITEMS(first, second)                                                     \
    system_item<txt_fdd_0_8>({100, first}), system_item<txt_fdd_1_0>({100, next_row}),     \
        system_item<txt_fdd_1_5>({100, next_row}), system_item<txt_ec_0_8>({100, next_row}), \
        system_item<txt_ec_1_0>({100, next_row}), system_item<txt_ec_1_5>({100, next_row}),  \
        system_item<txt_fdd_0_8>({100, second}), system_item<txt_fdd_1_0>({100, next_row}),  \
        system_item<txt_fdd_1_5>({100, next_row}), system_item<txt_ec_0_8>({100, next_row}), \
        system_item<txt_ec_1_0>({100, next_row}), system_item<txt_ec_1_5>({100, next_row})

// The headings do not follow the macro's arguments: 34 and 129 are 14 above 48 and 143 and need
// changing with them. Without soft keys in the table, F1 to F6 find no action and the menu stays
// as it is.
const MenuItem readsl2Menu[] = {
    KORA_LITE_ITEMS(48, 143),
    menuLabel({50, 14}, txt_readsl2_title),
    menuLabel({10, 34}, txt_wide_up),
    menuLabel({10, 129}, txt_narrow_up),
    menuEnd,
};

// Has the same item ids as readsl2Menu and hence the same action functions, so an action cannot
// tell from its text id which of the two menus called it.
const MenuItem gliteMenu[] = {
    KORA_LITE_ITEMS(48, 143),
    menuLabel({60, 14}, txt_glite_title),
    menuLabel({10, 34}, txt_adsl_glite),
    menuLabel({10, 129}, txt_adsl2_glite),
    menuEnd,
};
#undef KORA_LITE_ITEMS

// All rows are absolute, in two pairs: 74 and 86, then 110 and 122. The gap between the pairs
// stays put when an item is hidden or added, but a third item in the first pair needs a row of its
// own, 98.
const MenuItem hdslMenu[] = {
    system_item<txt_hdsl_1_2b1q>({90, 74}),
    system_item<txt_hdsl_1_cap>({90, 86}),
    system_item<txt_hdsl_2_2b1q>({90, 110}),
    system_item<txt_hdsl_2_cap>({90, 122}),
    menuLabel({110, 30}, txt_hdsl_systems),
    menuEnd,
};

// Eight rows, 46 to 130. F3 and F4 change one variant byte each, so any of the four SHDSL
// combinations is at most two key presses away.
const MenuItem shdslItu2WireMenu[] = {
    system_item<txt_tc2w_256>({90, 46}),
    system_item<txt_tc2w_512>({90, next_row}),
    system_item<txt_tc2w_768>({90, next_row}),
    system_item<txt_tc2w_1024>({90, next_row}),
    system_item<txt_tc2w_1280>({90, next_row}),
    system_item<txt_tc2w_1536>({90, next_row}),
    system_item<txt_tc2w_2048>({90, next_row}),
    system_item<txt_tc2w_2304>({90, next_row}),
    softKeyItem(3, KEY_F3, txt_etsi, adsl_standard_switch),
    softKeyItem(4, KEY_F4, txt_wires_2_4, wires_switch),
    menuLabel({20, 16}, txt_shdsl_itu_2w),
    menuEnd,
};

// Going by the ids, each row doubles the number in the same row of the 2-wire table, from 256 and
// 512 to 2304 and 4608. Keep the two lists in the same order.
const MenuItem shdslItu4WireMenu[] = {
    system_item<txt_tc4w_512>({90, 46}),
    system_item<txt_tc4w_1024>({90, next_row}),
    system_item<txt_tc4w_1536>({90, next_row}),
    system_item<txt_tc4w_2048>({90, next_row}),
    system_item<txt_tc4w_2560>({90, next_row}),
    system_item<txt_tc4w_3072>({90, next_row}),
    system_item<txt_tc4w_4096>({90, next_row}),
    system_item<txt_tc4w_4608>({90, next_row}),
    softKeyItem(3, KEY_F3, txt_etsi, adsl_standard_switch),
    softKeyItem(4, KEY_F4, txt_wires_2_4, wires_switch),
    menuLabel({20, 16}, txt_shdsl_itu_4w),
    menuEnd,
};

// The items are not in ascending order: the ids run 512 to 3848 and then start again at 768,
// without a gap on the screen. F5 is answered in the two ETSI tables and does nothing in the ITU
// ones.
const MenuItem shdslEtsi2WireMenu[] = {
    system_item<txt_uc2w_512>({90, 46}),
    system_item<txt_uc2w_1024>({90, next_row}),
    system_item<txt_uc2w_2048>({90, next_row}),
    system_item<txt_uc2w_3848>({90, next_row}),
    system_item<txt_uc2w_768>({90, next_row}),
    system_item<txt_uc2w_1536>({90, next_row}),
    system_item<txt_uc2w_3840>({90, next_row}),
    system_item<txt_uc2w_5696>({90, next_row}),
    softKeyItem(3, KEY_F3, txt_itu_t, adsl_standard_switch),
    softKeyItem(4, KEY_F4, txt_wires_2_4, wires_switch),
    softKeyItem(5, KEY_F5, txt_gauge, placeholderAction<txt_gauge>),
    menuLabel({15, 16}, txt_shdsl_etsi_2w),
    menuEnd,
};

// Row for row the doubled numbers of the 2-wire ETSI table, 3848 becoming 7696 and 5696 becoming
// 11392, in the same unsorted order.
const MenuItem shdslEtsi4WireMenu[] = {
    system_item<txt_uc4w_1024>({90, 46}),
    system_item<txt_uc4w_2048>({90, next_row}),
    system_item<txt_uc4w_4096>({90, next_row}),
    system_item<txt_uc4w_7696>({90, next_row}),
    system_item<txt_uc4w_1536>({90, next_row}),
    system_item<txt_uc4w_3072>({90, next_row}),
    system_item<txt_uc4w_7680>({90, next_row}),
    system_item<txt_uc4w_11392>({90, next_row}),
    softKeyItem(3, KEY_F3, txt_itu_t, adsl_standard_switch),
    softKeyItem(4, KEY_F4, txt_wires_2_4, wires_switch),
    softKeyItem(5, KEY_F5, txt_gauge, placeholderAction<txt_gauge>),
    menuLabel({15, 16}, txt_shdsl_etsi_4w),
    menuEnd,
};

// Each item has its own heading 14 rows above it, 80 over 94 and 114 over 128. The headings still
// come after both items, because a label between them would make the second one unreachable.
const MenuItem isdnMenu[] = {
    system_item<txt_basic_rate>({100, 94}),
    system_item<txt_primary_rate>({100, 128}),
    menuLabel({110, 30}, txt_isdn_systems),
    menuLabel({100, 80}, txt_etsi_etr080),
    menuLabel({100, 114}, txt_itu_g962),
    menuEnd,
};

// Rows 70, 82 and 94; with three navigable items, DOWN on the last returns to the first.
const MenuItem voiceFrequencyMenu[] = {
    system_item<txt_v26>({130, 70}),
    system_item<txt_v17>({130, next_row}),
    system_item<txt_v92>({130, next_row}),
    menuLabel({70, 30}, txt_voice_title),
    menuEnd,
};
