/*
 * Holds the service test menus as constant tables together with the small screens and switches
 * they start. An entry's action is a plain function whose return value tells the menu how to go
 * on; templates wrap screens of other shapes into that form. The four service flags are global
 * switches: the soft keys of the first menu flip them, and serviceFlagStates paints their present
 * state. Screens that change shared display state, such as the language or the highlight bar, put
 * it back before they return.
 */
#include "core/test_menus.h"

#include "core/battery_service.h"
#include "core/help.h"
#include "core/identification.h"
#include "core/menu_actions.h"
#include "core/service_entry.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "hwlink/status.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

// Lets a table list an entry that has no screen of its own.
std::uint8_t returnZero() { return menu_stay; }

// Turns a screen that returns nothing into a menu action. The screen is a template argument, so
// the table still holds an ordinary function pointer.
template <void (*Screen)()>
std::uint8_t screenAction() {
    Screen();
    return menu_stay;
}

// The soft key items in the table carry txt_empty, so the menu does not know the flag's caption;
// each of the four toggles repaints the states itself after the change.
std::uint8_t toggleRawDisplay() {
    RawDisplayService = !RawDisplayService;
    serviceFlagStates();
    return menu_keep;
}

std::uint8_t toggleCalMode() {
    toggleCalibrationMode();
    serviceFlagStates();
    return menu_keep;
}

std::uint8_t toggleDump() {
    ResultDumpFlag = !ResultDumpFlag;
    serviceFlagStates();
    return menu_keep;
}

std::uint8_t toggleSlaveDebug() {
    SlaveDebugFlag = !SlaveDebugFlag;
    serviceFlagStates();
    return menu_keep;
}

// A screen of a higher layer, reached through the service hooks; the placeholder while none
// is registered.
template <MenuAction ServiceHooks::*Hook, std::uint32_t Text>
std::uint8_t serviceScreen() {
    // The hook is read when the entry is chosen, not when the table is built, so a screen
    // registered later is still found.
    const MenuAction screen = serviceHooks.*Hook;
    return screen ? screen() : placeholderScreen(Text);
}

std::uint8_t helpTexts() {
    showHelp(-1);
    return menu_stay;
}

}  // namespace

// The header declares the table without a size, so menuEnd must stay the last element. The first
// entry carries serviceFlagStates as its hook, which puts the captions on the soft keys.
const MenuItem testModeMenu[] = {
    menuItem({100, 22}, txt_receiving, serviceScreen<&ServiceHooks::receivingScreen, txt_receiving>, MenuKind::Plain,
             serviceFlagStates),
    menuItem({100, next_row}, txt_gain_check, serviceScreen<&ServiceHooks::gainCheck, txt_gain_check>),
    menuItem({100, next_row}, txt_atb40_set, serviceScreen<&ServiceHooks::atb40Set, txt_atb40_set>),
    menuItem({100, next_row}, txt_keyboard_led, keyboardLedTest),
    menuItem({100, next_row}, txt_power_speaker_relay, powerSpeakerRelayTest),
    menuItem({100, next_row}, txt_tel, serviceScreen<&ServiceHooks::listeningScreen, txt_tel>),
    menuItem({100, next_row}, txt_prelltest, returnZero),
    menuItem({100, next_row}, txt_keyboard_test, returnZero),
    menuItem({100, next_row}, txt_battery_info, screenAction<batteryInfo>),
    menuItem({100, next_row}, txt_battery_test, screenAction<batteryTest>),
    menuItem({100, next_row}, txt_rbu_2xt_test, placeholderAction<txt_rbu_2xt_test>),
    menuItem({100, next_row}, txt_rbu_2xt_relay_test, placeholderAction<txt_rbu_2xt_relay_test>),
    menuItem({100, next_row}, txt_tdr_delay_line_test, placeholderAction<txt_tdr_delay_line_test>),
    menuItem({100, next_row}, txt_dmm_hardware_test,
             serviceScreen<&ServiceHooks::dmmHardwareTest, txt_dmm_hardware_test>, MenuKind::Conditional),
    menuItem({100, next_row}, txt_dmm_eeprom, serviceScreen<&ServiceHooks::dmmEeprom, txt_dmm_eeprom>,
             MenuKind::Conditional),
    menuItem({100, next_row}, txt_identification, identificationScreen),
    softKeyItem(1, KEY_F1, txt_empty, toggleRawDisplay),
    softKeyItem(2, KEY_F2, txt_empty, toggleCalMode),
    softKeyItem(5, KEY_F5, txt_empty, toggleDump),
    softKeyItem(6, KEY_F6, txt_empty, toggleSlaveDebug),
    menuLabel({90, 2}, txt_test_mode_menu),
    menuEnd,
};

const MenuItem secondTestMenu[] = {
    menuItem({100, 56}, txt_keyboard_led, keyboardLedTest),
    menuItem({100, next_row}, txt_prelltest, returnZero),
    menuItem({100, next_row}, txt_keyboard_test, returnZero),
    menuItem({100, next_row}, txt_display_test, displayTest),
    menuLabel({90, 26}, txt_test_mode_menu),
    menuEnd,
};

const MenuItem textTestMenu[] = {
    menuItem({100, 46}, txt_menu_texts, menuTextsScreen),
    menuItem({100, next_row}, txt_other_texts, returnZero),
    menuItem({100, next_row}, txt_help_texts, helpTexts),
    menuItem({100, next_row}, txt_codepage, codepageScreen),
    menuLabel({90, 16}, txt_test_mode_menu),
    menuEnd,
};

// With a count of 0 menuTextsScreen returns at once and does not touch the null table pointer.
MenuTextTables menuTextTables{nullptr, 0};

std::uint8_t menuTextsScreen() {
    if (menuTextTables.count == 0) return menu_stay;
    // RIGHT and LEFT write the global language, so the user's choice is kept here and put back
    // after the loop.
    const std::uint8_t saved = language;
    int shown = 0;
    for (;;) {
        // Selected again on every pass because the last key may have changed the language; the
        // same is done once more after the language is restored.
        select_font(current_font);
        drawMenu(menuTextTables.tables[shown]);
        const std::uint8_t key = wait_keys(4, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT);
        if (key == KEY_ESC) break;
        // Paging stops at both ends. With three tables shown stays within 0 to 2, and DOWN on
        // table 2 draws the same table again.
        if (key == KEY_DOWN && shown + 1 < menuTextTables.count) ++shown;
        if (key == KEY_UP && shown > 0) --shown;
        if (key == KEY_RIGHT) language = 1;
        if (key == KEY_LEFT) language = 0;
    }
    language = saved;
    select_font(current_font);
    return menu_stay;
}

std::uint8_t testModeMenuAction() { return runMenu(testModeMenu); }
std::uint8_t secondTestMenuAction() { return runMenu(secondTestMenu); }
std::uint8_t textTestMenuAction() { return runMenu(textTestMenu); }

void serviceFlagStates() {
    // Clears 52 columns around x before printing, so the shorter of the two words leaves nothing
    // of the longer one. For x = 27 the box covers columns 1 to 52.
    const auto state = [](int x, bool on) {
        fill_box(x - 26, 210, 52, 12, 0);
        print_text_centred_at(x, 212, on ? txt_on : txt_off);
    };
    softkey_label(1, txt_hires);
    softkey_label(2, txt_calmode);
    state(27, RawDisplayService);
    state(80, CalibrationModeFlag);
    softkey_label(5, txt_dump);
    softkey_label(6, txt_dspdbg);
    state(239, ResultDumpFlag);
    state(292, SlaveDebugFlag);
}

namespace {

// The names the keypad test prints; digits and the soft keys are printed from their codes.
struct KeyName {
    std::uint8_t key;
    const char* name;
};
constexpr KeyName key_names[] = {
    {KEY_LIGHT, "LIGHT"}, {KEY_HELP, "HELP "},  {KEY_MINUS, "MINUS"}, {KEY_UP, "UP"},       {KEY_DOWN, "DOWN"},
    {KEY_LEFT, "LEFT"},   {KEY_RIGHT, "RIGHT"}, {KEY_ENTER, "ENTER"}, {KEY_ESC, "ESC"},     {KEY_START, "START"},
    {KEY_XUP, "XUP"},     {KEY_XDOWN, "XDOWN"}, {KEY_XLEFT, "XLEFT"}, {KEY_XRIGHT, "XRIGHT"},
};

// Looks for the key in the name table first, then treats digits and soft keys by range. A digit's
// code is its own character, F3 is found as KEY_F3 - KEY_F1 + 1 = 3, and a code that fits nowhere
// is shown in hexadecimal.
void printKeyName(std::uint8_t key) {
    highlight_bar(80, 50, 60);
    // Wipes the previous name, which may have been longer than the new one.
    fill_box(80, 50, 60, font_height(), 0);
    text_at(80, 50);
    for (const KeyName& k : key_names)
        if (k.key == key) {
            lcd_printf("%s", k.name);
            return;
        }
    if (key >= KEY_0 && key <= KEY_9) lcd_printf("%c", key);
    else if (key >= KEY_F1 && key <= KEY_F6) lcd_printf("F%d", key - KEY_F1 + 1);
    else lcd_printf("?%2X?", key);
}

}  // namespace

std::uint8_t keyboardLedTest() {
    clear_screen();
    print_text_centred_at(140, 12, txt_keyboard_led);
    print_text_at(20, 90, txt_exit_3_esc_or_f1);
    print_text_at(40, 50, txt_key_);
    print_text_at(10, 162, txt_f1_meas_led);
    print_text_at(10, 174, txt_f2_remote_led);
    int run = 0;
    while (run < 3) {
        const std::uint8_t key = get_key();
        printKeyName(key);
        // The present state is taken from the port image, so each press inverts the lamp whatever
        // switched it before.
        if (key == KEY_F1) meas_lamp((lamp_port_image & lamp_meas) == 0);
        if (key == KEY_F2) remote_lamp((lamp_port_image & lamp_remote_bit) == 0);
        // ESC and F1 count together: ESC, F1, ESC ends the test, while ESC, ESC, 5 starts again
        // from 0. F1 still switches its lamp while it counts.
        run = key == KEY_ESC || key == KEY_F1 ? run + 1 : 0;
        // The power key ends every screen.
        if (key == KEY_POWER) break;
    }
    // Replaces the bar that printKeyName has set with one of no width.
    highlight_bar(0, 0, 0);
    return menu_stay;
}

std::uint8_t displayTest() {
    clear_all_layers();
    draw_layer = layer_inverse;
    // Covers rows 222 to 239 in the inverse layer; softkey_frame puts that layer's soft key row
    // back after the wait.
    fill_box(0, 222, 320, 18, 1);
    draw_layer = layer_base;
    // Eight bands of 30 rows fill the 240 rows. Even bands start their fields at columns 0, 80,
    // 160 and 240, odd ones 40 further right, which gives the chequerboard.
    for (int band = 0; band < 8; ++band)
        for (int k = 0; k < 4; ++k)
            fill_box(80 * k + (band % 2 ? 40 : 0), static_cast<std::uint8_t>(30 * band), 40, 30, 1);
    wait_keys(0);
    softkey_frame(layer_inverse);
    return menu_stay;
}
