// The calibration menu and the code entry in front of the yearly calibration.
#include "calibration/calibration_menus.h"

#include <cstdlib>

#include "calibration/bridge_self_calibration.h"
#include "calibration/test_leads.h"
#include "calibration/meter_menus.h"
#include "calibration/meter_service.h"
#include "calibration/self_calibration.h"
#include "calibration/yearly_calibration.h"
#include "core/menu_actions.h"
#include "core/service_entry.h"
#include "core/service_flags.h"
#include "core/settings.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

// Width of the entry field; the largest number of six digits, 999999, fits the 32 bits that
// entered_code returns.
constexpr int code_digits = 6;

// The number typed into the hidden field; an empty field gives 0, which is never a code.
std::uint32_t entered_code() { return static_cast<std::uint32_t>(std::strtoul(entry_buffer, nullptr, 10)); }

}  // namespace

// The table does no code check itself: yearlyCalibrationAction does it before running this menu.
// No length goes with the array, so menuEnd has to stay the last entry.
const MenuItem yearlyCalibrationMenu[] = {
    menuItem({80, 46}, txt_xdsl_yearly_cal, xdslYearlyCalibration),
    menuItem({80, next_row}, txt_bridge_yearly_cal, bridgeYearlyCalibration, MenuKind::Conditional),
    menuItem({80, next_row}, txt_dmm_yearly_cal, dmmYearlyCalibration, MenuKind::Conditional),
    menuLabel({80, 16}, txt_yearly_calibration),
    menuEnd,
};

// Returns menu_stay when the entry is given up or the code does not match; otherwise the result is
// whatever runMenu hands back from the yearly menu.
std::uint8_t yearlyCalibrationAction() {
    clear_screen();
    print_text_centred_at(160, 20, txt_yearly_calibration);
    print_text_centred_at(160, 80, txt_enter_code);
    // A false result leaves at once, before entry_buffer is read and without an error text.
    if (!number_entry(140, 110, code_digits, entry_hidden)) return menu_stay;
    if (isAccessCode(entered_code(), settings.calibration_code)) return runMenu(yearlyCalibrationMenu);
    // Set before the message is printed, so that the text lands on the base layer.
    draw_layer = layer_base;
    print_text_centred_at(160, 150, txt_invalid_code);
    // Keeps the message on screen until the delay ends or a key comes; otherwise the return to the
    // menu would follow immediately.
    delay_or_key(1000);
    return menu_stay;
}

// The yearly row leads to yearlyCalibrationAction and not straight to yearlyCalibrationMenu, which
// keeps the code question in between.
const MenuItem calibrationMenu[] = {
    menuItem({80, 46}, txt_xdsl_self_cal, xdslSelfCalibration),
    menuItem({80, next_row}, txt_bridge_self_cal, bridgeSelfCalibration, MenuKind::Conditional),
    menuItem({80, next_row}, txt_bridge_cal_leads, testLeadsCalibration, MenuKind::Conditional),
    menuItem({80, next_row}, txt_dmm_self_cal, dmmSelfCalibrationScreen, MenuKind::Conditional),
    menuItem({80, rows_below(2)}, txt_yearly_calibration, yearlyCalibrationAction),
    softKeyItem(6, KEY_F6, txt_empty, serviceCodeEntry),
    menuLabel({100, 16}, txt_calibration),
    menuEnd,
};
