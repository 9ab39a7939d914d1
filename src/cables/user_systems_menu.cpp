/*
 * Connects menu entries with the actions for user systems. The test actions are plain functions
 * for use from outside, while create, modify and delete are templates: each instance fixes its
 * group or kind at compile time, which gives the table a function without parameters.
 */
#include "cables/user_systems_menu.h"

#include "autotest/system_params.h"
#include "cables/system_editor.h"
#include "cables/user_system_list.h"
#include "data/text_ids.h"

namespace {

template <std::uint8_t Group>
std::uint8_t delete_action() {
    return deleteUserSystem(Group);
}

// Takes the editor's kind, unlike modify and delete, which take the stored group number.
template <EditorKind Kind>
std::uint8_t create_action() {
    return createUserSystem(Kind);
}

template <std::uint8_t Group>
std::uint8_t modify_action() {
    return modifyUserSystem(Group);
}

}  // namespace

std::uint8_t userAdslTestAction() { return runUserSystemTest(group_adsl); }
std::uint8_t userOnePairTestAction() { return runUserSystemTest(group_one_pair); }
std::uint8_t userTwoPairTestAction() { return runUserSystemTest(group_two_pair); }
// Voice systems can be run from here, but the table below has no create, modify or delete entry
// for them.
std::uint8_t userVoiceTestAction() { return runUserSystemTest(group_voice); }

// The five ADSL entries in the create column share one action, so the editor is not told which was
// picked.
const MenuItem userSystemsMenu[] = {
    menuItem({30, 48}, txt_adsl, create_action<EditorKind::Adsl>),
    menuItem({30, next_row}, txt_adsl2, create_action<EditorKind::Adsl>),
    menuItem({30, next_row}, txt_adsl2plus, create_action<EditorKind::Adsl>),
    menuItem({30, next_row}, txt_readsl2, create_action<EditorKind::Adsl>),
    menuItem({30, next_row}, txt_adsl_glite, create_action<EditorKind::Adsl>),
    menuItem({30, next_row}, txt_dsl_1_pair, create_action<EditorKind::OnePair>),
    menuItem({30, next_row}, txt_dsl_2_pair, create_action<EditorKind::TwoPair>),
    menuItem({190, 48}, txt_adsl_dmt, modify_action<group_adsl>),
    menuItem({190, next_row}, txt_dsl_1_pair, modify_action<group_one_pair>),
    menuItem({190, next_row}, txt_dsl_2_pair, modify_action<group_two_pair>),
    menuItem({190, 120}, txt_adsl_dmt, delete_action<group_adsl>),
    menuItem({190, next_row}, txt_dsl_1_pair, delete_action<group_one_pair>),
    menuItem({190, next_row}, txt_dsl_2_pair, delete_action<group_two_pair>),
    menuLabel({90, 11}, txt_us_menu_title),
    menuLabel({20, 34}, txt_se_create),
    menuLabel({180, 34}, txt_se_modify),
    menuLabel({180, 106}, txt_us_delete),
    menuEnd,
};
