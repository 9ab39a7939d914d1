// The reflectometer: single pairs, pair comparison, crosstalk and the stored traces.
#include "tdr/tdr_menu.h"

#include "core/menu_actions.h"
#include "data/text_ids.h"

// Each row names its text twice, as the label and as the template argument of its action, so
// change both together. The header declares no size, so the closing menuEnd row has to stay last.
const MenuItem tdrMenu[] = {
    menuItem({110, 78}, txt_l1, placeholderAction<txt_l1>),
    menuItem({110, next_row}, txt_l2, placeholderAction<txt_l2>),
    menuItem({110, next_row}, txt_l1_lt, placeholderAction<txt_l1_lt>),
    menuItem({110, next_row}, txt_l2_lt, placeholderAction<txt_l2_lt>),
    menuItem({110, next_row}, txt_l1_and_l2, placeholderAction<txt_l1_and_l2>),
    menuItem({110, next_row}, txt_tdrxtalk, placeholderAction<txt_tdrxtalk>),
    menuItem({110, next_row}, txt_l1_and_m, placeholderAction<txt_l1_and_m>),
    menuItem({110, next_row}, txt_l1_minus_m, placeholderAction<txt_l1_minus_m>),
    menuLabel({65, 36}, txt_tdr_tests_menu),
    menuEnd,
};
