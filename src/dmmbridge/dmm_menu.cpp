// The multimeter tests of the multimeter option.
#include "core/menu_actions.h"
#include "data/text_ids.h"
#include "dmmbridge/dmm_screens.h"
#include "dmmbridge/dmmbridge_menus.h"

// New items go before menuEnd, which closes the table. The first item sets the top row at 60 and
// the others take next_row; only mutual capacitance is of the Conditional kind.
const MenuItem dmmTestsMenu[] = {
    menuItem({80, 60}, txt_dc_voltage, dmmVoltageAction),
    menuItem({80, next_row}, txt_insulation_resistance, dmmInsulationAction),
    menuItem({80, next_row}, txt_loop_resistance, dmmLoopResistanceAction),
    menuItem({80, next_row}, txt_dc_current, dmmCurrentAction),
    menuItem({80, next_row}, txt_dmm_mutual_capacitance, dmmCapacitanceAction,
             MenuKind::Conditional),
    menuLabel({100, 20}, txt_dmm_tests_menu),
    menuEnd,
};
