// The reflectometer: single pairs, pair comparison, crosstalk and the stored traces.
#include "tdr/tdr_menu.h"

#include "data/text_ids.h"
#include "tdr/tdr_screen.h"

namespace {

// The entry code is a template argument, so each code gets its own function without parameters for
// the table to hold.
template <int Entry>
std::uint8_t open_tdr() {
    return tdr_open(Entry);
}

}  // namespace

// The codes are those of tdr_open and do not follow the rows: the third row opens 7, the L1
// envelope.
const MenuItem tdrMenu[] = {
    menuItem({110, 78}, txt_l1, open_tdr<1>),
    menuItem({110, next_row}, txt_l2, open_tdr<2>),
    menuItem({110, next_row}, txt_l1_lt, open_tdr<7>),
    menuItem({110, next_row}, txt_l2_lt, open_tdr<8>),
    menuItem({110, next_row}, txt_l1_and_l2, open_tdr<3>),
    menuItem({110, next_row}, txt_tdrxtalk, open_tdr<4>),
    menuItem({110, next_row}, txt_l1_and_m, open_tdr<5>),
    menuItem({110, next_row}, txt_l1_minus_m, open_tdr<6>),
    menuLabel({65, 36}, txt_tdr_tests_menu),
    menuEnd,
};
