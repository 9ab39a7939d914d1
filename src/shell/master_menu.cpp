// The master mode: the standard systems by family, the system-independent tests and the
// user-defined systems.
#include "autotest/edit_system_hook.h"
#include "autotest/esel_measurement.h"
#include "autotest/family_menus.h"
#include "autotest/free_sequence.h"
#include "autotest/quick_xtalk.h"
#include "cables/user_systems_menu.h"
#include "core/menu_actions.h"
#include "data/text_ids.h"
#include "platform/keypad.h"
#include "shell/menus.h"

namespace {

constexpr const MenuItem* adsl_tables[2] = {adslItuMenu, adslEtsiMenu};
// By the standards byte, then the wires byte.
constexpr const MenuItem* shdsl_tables[2][2] = {{shdslEtsi4WireMenu, shdslEtsi2WireMenu},
                                                {shdslItu4WireMenu, shdslItu2WireMenu}};

// One menu item stands for two tables: runTwinMenu gets both, along with the variable that tells
// which is current.
std::uint8_t adsl_action() { return runTwinMenu(standardsVariant, adsl_tables); }
std::uint8_t shdsl_action() { return runTwinMenu(standardsVariant, wiresVariant, shdsl_tables); }

// F2 "EDIT": the master menu again, where a system chosen opens the system parameter editor
// on its parameters and limits, to be saved as a user-defined system; ESC ends the mode.
std::uint8_t parameter_editing_action() {
    // The menu opened below is this same table with the same F2 item. Without this test a second
    // F2 would nest another master menu, and leaving that one would clear the flag while the outer
    // editing menu was still open.
    if (parameterEditingMode) return 0;
    parameterEditingMode = true;
    // Returns only when the nested menu ends, so the flag holds for everything chosen in it. The
    // result is kept until the flag is cleared and then goes to the menu F2 was pressed in.
    const std::uint8_t result = runMenu(masterModeMenu);
    parameterEditingMode = false;
    return result;
}

}  // namespace

// Two columns, at x 30 and x 215, with rows fixed by hand where a group starts. The first item
// stands 12 rows under its heading: 44 and 56 on the left, 172 and 184 for the system-independent
// tests, and 56 and 68 on the right under the heading's second line. A heading and its first item
// must therefore move together. Reset is entered for both F3 and F4 at soft-key place 4 with one
// action, so a change to it belongs in both entries.
const MenuItem masterModeMenu[] = {
    menuItem({30, 25}, txt_local_systems, subMenuAction<localSystemsMenu>, MenuKind::Conditional),
    menuItem({30, 56}, txt_adsl, adsl_action),
    menuItem({30, next_row}, txt_adsl2, subMenuAction<adsl2Menu>),
    menuItem({30, next_row}, txt_adsl2plus, subMenuAction<adsl2PlusMenu>, MenuKind::Conditional),
    menuItem({30, next_row}, txt_readsl2, subMenuAction<readsl2Menu>),
    menuItem({30, next_row}, txt_adsl_glite, subMenuAction<gliteMenu>),
    menuItem({30, next_row}, txt_hdsl_systems, subMenuAction<hdslMenu>),
    menuItem({30, next_row}, txt_shdsl_systems, shdsl_action),
    menuItem({30, next_row}, txt_isdn_systems, subMenuAction<isdnMenu>),
    menuItem({30, next_row}, txt_voice_fr_systems, subMenuAction<voiceFrequencyMenu>),
    menuItem({30, 184}, txt_test_sequence, testSequenceAction),
    menuItem({30, next_row}, txt_esel_measurement, eselMeasurementAction),
    menuItem({30, next_row}, txt_quick_xtalk, quickXtalkAction),
    menuItem({215, 68}, txt_adsl_dmt, userAdslTestAction),
    menuItem({215, 80}, txt_dsl_1_pair, userOnePairTestAction),
    menuItem({215, 92}, txt_dsl_2_pair, userTwoPairTestAction),
    menuItem({215, 104}, txt_voice_freq, userVoiceTestAction),
    softKeyItem(1, KEY_F1, txt_us_sk_user_systems, subMenuAction<userSystemsMenu>),
    softKeyItem(2, KEY_F2, txt_cl_sk_edit, parameter_editing_action),
    softKeyItem(5, KEY_F5, txt_tel, telephoneAction),
    softKeyItem(6, KEY_F6, txt_tone, toneAction),
    softKeyItem(4, KEY_F3, txt_reset, remoteResetAction, MenuKind::EditionSoftKey),
    softKeyItem(4, KEY_F4, txt_reset, remoteResetAction, MenuKind::EditionSoftKey),
    menuLabel({90, 11}, txt_master_mode_menu),
    menuLabel({20, 44}, txt_standard_systems),
    menuLabel({20, 172}, txt_system_independent),
    menuLabel({204, 44}, txt_user_defined),
    menuLabel({217, 56}, txt_systems),
    menuItem({144, 212}, txt_slave_rbu2xt, noAction, MenuKind::EditionOnly),
    menuEnd,
};
