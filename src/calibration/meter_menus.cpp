/*
 * Runs the yearly calibration menus of the bridge and the multimeter, and the entry of the
 * re-adjustment code. Each opening function first resets the shared calibration state and then
 * runs its menu, whose items start the common procedure with the kind fixed as a template
 * argument. The multimeter's way in also reads the card and has a never calibrated one set up
 * before its menu appears. The code screen leaves its verdict in meterCalibration.state, where the
 * procedures look it up when they decide about STORE.
 */
#include "calibration/meter_menus.h"

#include <cmath>
#include <cstring>

#include "calibration/check_screens.h"
#include "calibration/meter_calibration.h"
#include "calibration/meter_procedure.h"
#include "core/menu_actions.h"
#include "data/text_ids.h"
#include "hwlink/dmm_card_memory.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

constexpr int code_digits = 5;
constexpr int cell_x = 138;
constexpr int cell_pitch = 7;
constexpr std::uint8_t prompt_row = 176;
constexpr std::uint8_t cell_row = 188;
constexpr std::uint8_t cell_empty = 143;
constexpr std::uint8_t cell_typed = 144;

// Only the count of typed digits is drawn, never the digits: with typed = 2 the first two of five
// cells are filled. The box cleared first is 5 * 7 + 2 = 37 pixels wide.
void show_cells(int typed) {
    fill_box(cell_x, cell_row, code_digits * cell_pitch + 2, font_height(), 0);
    for (int i = 0; i < code_digits; ++i) {
        text_at(cell_x + cell_pitch * i, cell_row);
        put_char(i < typed ? cell_typed : cell_empty);
    }
}

// One strip, rows 174 to 201, takes in both the prompt row and the cell row, so the menu above it
// stays on the screen.
void clear_code_area() { fill_box(0, prompt_row - 2, 320, 2 * 12 + 4, 0); }

std::uint8_t dc_voltage_ranges() {
    // Listed by rising voltage, whereas the kind numbers begin with 10 V (5) and have 200 mV at 8;
    // an item must therefore name its kind and not count from its place.
    static const MenuItem ranges[] = {
        menuItem({120, 46}, txt_mc_range_200mv, calibrationProcedure<kind_dmm_200mv>),
        menuItem({120, next_row}, txt_mc_range_2v, calibrationProcedure<kind_dmm_2v>),
        menuItem({120, next_row}, txt_mc_range_3v, calibrationProcedure<kind_dmm_3v>),
        menuItem({120, next_row}, txt_mc_range_10v, calibrationProcedure<kind_dmm_10v>),
        menuItem({120, next_row}, txt_mc_range_100v, calibrationProcedure<kind_dmm_100v>),
        menuItem({120, next_row}, txt_mc_range_180v, calibrationProcedure<kind_dmm_180v>),
        menuLabel({80, 16}, txt_mc_calibrate_dc_voltage),
        menuEnd,
    };
    return runMenu(ranges);
}

std::uint8_t capacitances() {
    static const MenuItem items[] = {
        menuItem({120, 46}, txt_mc_cap_100nf, calibrationProcedure<kind_dmm_100nf>),
        menuItem({120, next_row}, txt_mc_cap_500nf, calibrationProcedure<kind_dmm_500nf>),
        menuLabel({80, 16}, txt_calibrate_capacitance),
        menuEnd,
    };
    return runMenu(items);
}

constexpr int card_type_typed = 11;
constexpr std::uint8_t message_row = 76;

// A screen of its own with a message on rows 76 and 90.
void show_message(std::uint32_t first, std::uint32_t second) {
    clear_screen();
    draw_layer = layer_base;
    print_text_centred_at(160, message_row, first);
    print_text_centred_at(160, message_row + 14, second);
}

// The message until a key; false when the key was ESC (or the power key).
bool message(std::uint32_t first, std::uint32_t second) {
    show_message(first, second);
    const std::uint8_t key = get_key();
    return key != KEY_ESC && key != KEY_POWER;
}

bool constants_usable(const DmmCardMemory& m) {
    // One bad constant is enough to fail. A NaN would slip through the comparison with 0, which is
    // false for it, hence the separate test for finite numbers.
    for (int i = 0; i < dmm_constant_count; ++i) {
        const float c = dmmConstant(m, i);
        if (!std::isfinite(c) || c <= 0.0f) return false;
    }
    return true;
}

// The card type of a card never calibrated: the typed text after the maker's prefix. The new
// memory gets nominal constants and a valid checksum, so that the calibrations can start from
// numbers. False when left with ESC.
bool enter_card_type() {
    show_message(txt_dmm_not_calibrated_yet, txt_dmm_enter_card_type);
    const int prefix_width = text_width(dmm_card_type_prefix);
    // Centres the prefix and the field as one block, with 8 pixels for each of 11 characters: a
    // prefix 40 pixels wide gives 160 - (40 + 88) / 2 = 96.
    const int x = 160 - (prefix_width + 8 * card_type_typed) / 2;
    text_at(x, message_row + 28);
    lcd_printf("%s", dmm_card_type_prefix);
    // Emptied beforehand because 11 bytes are copied out below whatever the length typed; the
    // twelfth byte of typed stays 0 and ends the text.
    std::memset(entry_buffer, 0, sizeof entry_buffer);
    text_entry(x + prefix_width, message_row + 28, card_type_typed + 1, multitap_letters);
    highlight_bar(0, 0, 0);
    if (last_key != KEY_ENTER) return false;
    char typed[card_type_typed + 1] = {};
    std::memcpy(typed, entry_buffer, card_type_typed);
    // A failed write gives false as well, and the caller then goes back without opening the menu.
    return dmm_card_write(firstCardMemory(typed));
}

// Before the menu: the card's memory read and, where it needs one, made usable; fresh tells
// that it had never been calibrated.
bool card_ready(bool& fresh) {
    fresh = false;
    clear_screen();
    draw_layer = layer_base;
    print_text_centred_at(160, message_row, txt_please_wait);
    DmmCardMemory m{};
    if (!dmm_card_read(m)) {
        message(txt_mb_no_dmm_card, txt_mb_press_any_key);
        return false;
    }
    if (!dmmCalibrated(m)) {
        if (!enter_card_type()) return false;
        fresh = true;
        // Read again because m still holds the contents from before the card was written, and the
        // constants are judged from m.
        dmm_card_read(m);
    }
    // Unusable constants are a warning and no bar: any key but ESC or the power key goes on to the
    // menu, where the ranges can be calibrated.
    if (!constants_usable(m)) return message(txt_dmm_missing_cal_data, txt_mb_press_any_key);
    return true;
}

}  // namespace

std::uint8_t calibrationCodeScreen() {
    draw_layer = layer_base;
    clear_code_area();
    print_text_centred_at(160, prompt_row, txt_mc_enter_code);
    std::uint32_t number = 0;
    int typed = 0;
    bool escaped = false;
    for (;;) {
        show_cells(typed);
        const std::uint8_t key = get_key();
        const std::int8_t digit = digit_value(key);
        // A sixth digit matches no branch and is ignored, so number stays at or below 99999. LEFT
        // takes back the last digit by division: 1, 2, 3, LEFT gives 123 / 10 = 12. ENTER closes
        // the entry at any length.
        if (digit >= 0 && typed < code_digits) {
            number = number * 10 + static_cast<std::uint32_t>(digit);
            ++typed;
        } else if (key == KEY_LEFT && typed > 0) {
            number /= 10;
            --typed;
        } else if (is_leave_key(key)) {
            escaped = true;
            break;
        } else if (key == KEY_ENTER) {
            break;
        }
    }
    takeReadjustmentCode(escaped ? 0 : number, escaped);
    // The verdict is read back from the shared state instead of being worked out here, so the
    // message agrees with what the procedures will act on.
    const bool correct = meterCalibration.state == cal_state_code_correct;
    clear_code_area();
    print_text_centred_at(160, prompt_row, correct ? txt_mc_code_correct : txt_mc_code_wrong);
    print_text_centred_at(160, cell_row, correct ? txt_mc_readjust_enabled : txt_mc_readjust_disabled);
    delay_or_key(5000);
    return 0;
}

const MenuItem bridgeYearlyCalibrationMenu[] = {
    menuItem({80, 46}, txt_mc_calibration_code, calibrationCodeScreen),
    menuItem({80, next_row}, txt_mc_calibrate_resistance, calibrationProcedure<kind_bridge_resistance>),
    menuItem({80, next_row}, txt_calibrate_capacitance, calibrationProcedure<kind_bridge_capacitance>),
    menuItem({80, next_row}, txt_mc_calibrate_ac_voltage, calibrationProcedure<kind_bridge_ac_voltage>),
    menuItem({80, next_row}, txt_mc_calibrate_dc_voltage, calibrationProcedure<kind_bridge_dc_voltage>),
    menuItem({80, next_row}, txt_mc_calibrate_common_mode, calibrationProcedure<kind_bridge_common_mode>),
    menuItem({80, next_row}, txt_mc_measure_resistance, measureResistanceCheck),
    menuItem({80, next_row}, txt_mc_measure_capacitance, measureCapacitanceCheck),
    menuItem({80, next_row}, txt_mc_measure_voltage, measureVoltageCheck),
    menuLabel({60, 16}, txt_bridge_yearly_cal),
    menuEnd,
};

const MenuItem dmmYearlyCalibrationMenu[] = {
    menuItem({40, 46}, txt_mc_calibration_code, calibrationCodeScreen),
    menuItem({40, next_row}, txt_mc_calibrate_dc_voltage, dc_voltage_ranges),
    menuItem({40, next_row}, txt_mc_calibrate_current, calibrationProcedure<kind_dmm_current>),
    menuItem({40, next_row}, txt_mc_calibrate_loop, calibrationProcedure<kind_dmm_loop>),
    menuItem({40, next_row}, txt_mc_calibrate_insulation, calibrationProcedure<kind_dmm_insulation>),
    menuItem({40, next_row}, txt_calibrate_capacitance, capacitances, MenuKind::Conditional),
    menuLabel({60, 16}, txt_dmm_yearly_cal),
    menuEnd,
};

std::uint8_t bridgeYearlyCalibration() {
    // Has to come before the menu: it withdraws the code and the two bridge flags of an earlier
    // session, which would otherwise still count towards STORE.
    openBridgeYearlyCalibration();
    return runMenu(bridgeYearlyCalibrationMenu);
}

std::uint8_t dmmYearlyCalibration() {
    bool fresh = false;
    // The card comes first because fresh decides the process kind. When the card is missing or the
    // type entry is left, the calibration state is not touched.
    if (!card_ready(fresh)) return 0;
    openDmmYearlyCalibration(fresh);
    return runMenu(dmmYearlyCalibrationMenu);
}
