#include "cables/user_systems_menu.h"

#include "autotest/system_params.h"
#include "cables/user_system_list.h"
#include "data/text_ids.h"

namespace {

template <std::uint8_t Group>
std::uint8_t delete_action() {
    return deleteUserSystem(Group);
}

}  // namespace

std::uint8_t userAdslTestAction() { return runUserSystemTest(group_adsl); }
std::uint8_t userOnePairTestAction() { return runUserSystemTest(group_one_pair); }
std::uint8_t userTwoPairTestAction() { return runUserSystemTest(group_two_pair); }
std::uint8_t userVoiceTestAction() { return runUserSystemTest(group_voice); }

const MenuItem userSystemsMenu[] = {
    menuItem({110, 60}, txt_adsl_dmt, delete_action<group_adsl>),
    menuItem({110, next_row}, txt_dsl_1_pair, delete_action<group_one_pair>),
    menuItem({110, next_row}, txt_dsl_2_pair, delete_action<group_two_pair>),
    menuLabel({100, 11}, txt_us_menu_title),
    menuLabel({100, 40}, txt_us_delete),
    menuEnd,
};
