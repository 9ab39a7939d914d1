// The bridge tests and the fault location methods of the bridge option.
#include "core/menu_actions.h"
#include "data/text_ids.h"
#include "dmmbridge/bridge_screens.h"
#include "dmmbridge/dmmbridge_menus.h"
#include "dmmbridge/fault_location.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

// Measurements that apply a voltage of their own read wrong over a foreign voltage.
void voltage_warning() {
    // The base layer stays selected afterwards; the previous selection is not restored.
    draw_layer = layer_base;
    // Clears rows 182 to 217, which hold the three lines at 182, 194 and 206. clear_warning wipes
    // the same rectangle, so a change of size or place has to be made in both.
    fill_box(0, 182, 320, 36, 0);
    const std::uint32_t lines[] = {txt_warning_inaccurate, txt_warning_illegal_voltage, txt_warning_check_voltages};
    std::uint8_t row = 182;
    for (std::uint32_t id : lines) {
        print_text_centred_at(160, row, id);
        row = static_cast<std::uint8_t>(row + 12);
    }
}

// The hook for entries that need no warning. It removes the text an entry visited before may have
// left.
void clear_warning() {
    draw_layer = layer_base;
    fill_box(0, 182, 320, 36, 0);
}

}  // namespace

// Each method can be reached twice, from the list and from a soft key, with the same action behind
// both; a method that is exchanged must be changed in both places.
const MenuItem faultLocationMenu[] = {
    menuItem({90, 60}, txt_murray, murrayAction),
    menuItem({90, next_row}, txt_kupfmuller, kupfmullerAction),
    menuItem({90, next_row}, txt_break_without_leakage, breakWithoutLeakageAction),
    menuItem({90, next_row}, txt_break_with_leakage, breakWithLeakageAction),
    softKeyItem(1, KEY_F1, txt_sk_murray, murrayAction),
    softKeyItem(2, KEY_F2, txt_sk_kupfm, kupfmullerAction),
    softKeyItem(5, KEY_F5, txt_sk_break, breakWithoutLeakageAction),
    softKeyItem(6, KEY_F6, txt_sk_break_leak, breakWithLeakageAction),
    menuLabel({90, 26}, txt_fault_location),
    menuEnd,
};

// The last argument of an entry is its hook, which puts up or removes the voltage warning under
// the list. Fault location shows the warning here, before its own menu opens. That menu is bound
// as a template argument, so its table must be declared ahead of this one.
const MenuItem bridgeTestsMenu[] = {
    menuItem({90, 48}, txt_voltage, voltageAction, MenuKind::Plain, clear_warning),
    menuItem({90, next_row}, txt_insulation_resistance, insulationAction,
             MenuKind::Plain, voltage_warning),
    menuItem({90, next_row}, txt_loop_resistance, loopResistanceAction, MenuKind::Plain,
             voltage_warning),
    menuItem({90, next_row}, txt_resistance_2wire_gnd, twoWireGroundAction,
             MenuKind::Plain, voltage_warning),
    menuItem({90, next_row}, txt_search_short_strap, searchShortAction,
             MenuKind::Plain, clear_warning),
    menuItem({90, next_row}, txt_resistance_difference, resistanceDifferenceAction,
             MenuKind::Plain, voltage_warning),
    menuItem({90, next_row}, txt_mutual_capacitance, mutualCapacitanceAction,
             MenuKind::Plain, clear_warning),
    menuItem({90, next_row}, txt_capacitive_unbalance, capacitiveUnbalanceAction),
    menuItem({90, next_row}, txt_cable_temperature, cableTemperatureAction, MenuKind::Plain,
             clear_warning),
    menuItem({90, next_row}, txt_fault_location, subMenuAction<faultLocationMenu>, MenuKind::Plain,
             voltage_warning),
    menuLabel({105, 26}, txt_bridge_tests_menu),
    menuEnd,
};
