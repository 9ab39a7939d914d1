// BATTERY MANAGER of the main menu, and the battery screens of the slave-only unit.
#include "core/battery.h"
#include "core/help.h"
#include "core/message_screen.h"
#include "core/menu.h"
#include "core/status_bar.h"
#include "data/text_ids.h"
#include "frontpanel/front_panel.h"
#include "hwlink/power_controller.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr std::int32_t battery_manager_help = 2074;
// Indexed by choice: 0 is fast charging, 1 is regenerating. The texts and the pointer both take
// their rows from here.
constexpr std::uint8_t choice_rows[2] = {160, 172};
constexpr int pointer_x = 92;
constexpr std::uint8_t pointer_glyph = 0x10;

// The level is printed at the cursor the label leaves behind, so nothing may be printed between
// the two calls.
void levelLine(int x, std::uint8_t y) {
    print_text_centred_at(x, y, txt_battery_level);
    showBatteryLevel();
}

// Drawing a space as the glyph erases the pointer at that row.
void drawPointer(int choice, std::uint8_t glyph) {
    text_at(pointer_x, choice_rows[choice]);
    put_char(glyph);
}

}  // namespace

// The outer loop reads the status and builds the whole screen; the inner one handles keys until a
// process has run, then the outer loop starts over with the battery's new state. A battery that is
// faulty, missing or undefined never reaches the choice.
std::uint8_t batteryManager() {
    for (;;) {
        const std::uint8_t status = batteryStatus();
        last_key = 0;
        clear_layer(layer_base);
        if (status & (battery_bad_current | battery_bad_offset)) {
            print_text_centred_at(160, 120, txt_battery_charger_error);
            waitOrKey(3000);
            return 1;
        }
        if (!(status & battery_connected)) {
            const MessageLine none[] = {{80, txt_there_is_no_battery}, {100, txt_in_this_kora}, {160, txt_press_any_key}, {0, 0}};
            messageScreen(none);
            get_key();
            last_key = 0;
            return 1;
        }
        if (status & battery_undefined) {
            batteryInitializationDialog();
            // Must come before last_key is cleared: switchedOff looks only at last_key, and the
            // callers further out need to see the power key as well.
            if (switchedOff()) return 0;
            last_key = 0;
            return 1;
        }
        print_text_centred_at(160, 30, txt_battery_manager);
        levelLine(140, 80);
        print_text_at(100, 130, txt_charging_mode);
        print_text_at(100, choice_rows[0], txt_fast_charging);
        print_text_at(100, choice_rows[1], txt_regenerating);
        print_text_at(50, 210, txt_select_and_enter);
        int choice = 0;
        drawPointer(choice, pointer_glyph);
        for (;;) {
            // A wait that ends without a key falls through to levelLine, which keeps the level on
            // the screen current.
            const std::uint8_t key = waitOrKey(1000);
            if (key == KEY_UP || key == KEY_DOWN || key == KEY_XUP || key == KEY_XDOWN) {
                drawPointer(choice, ' ');
                // With two choices, up and down do the same: 0 becomes 1 and 1 becomes 0.
                choice ^= 1;
                drawPointer(choice, pointer_glyph);
            }
            if (key == KEY_HELP) showHelp(battery_manager_help);
            if (key == KEY_ESC) {
                last_key = 0;
                return 0;
            }
            if (key == KEY_ENTER) {
                if (choice == 0) batteryFastChargingScreen();
                else batteryRegeneration();
                if (switchedOff()) return 0;
                last_key = 0;
                // Leaves only the key loop; the status is read and the screen drawn afresh.
                break;
            }
            levelLine(140, 80);
        }
    }
}

// Prints the battery's state and then signals it with the lamps. From 88 % on, with nothing
// recommended, the remote lamp lights at once; otherwise a lamp blinks first. Both ways end with
// the remote lamp lit.
void slaveBatteryDisplay() {
    busyIndicatorAt(0, 0);
    std::uint8_t status = batteryStatus();
    if (status & (battery_bad_current | battery_bad_offset)) print_text_centred_at(160, 130, txt_battery_charger_error);
    power_command(power_normal);
    meas_lamp(false);
    remote_lamp(false);
    bool attention = false;
    if (!(status & battery_connected)) print_text_centred_at(160, 130, txt_battery_not_present);
    if (status & battery_undefined) {
        const MessageLine lines[] = {{60, txt_battery_level_unknown}, {100, txt_a_battery_initialization}, {120, txt_process_is_recommended}, {0, 0}};
        for (const MessageLine* l = lines; l->textId != 0; ++l) print_text_centred_at(160, l->row, l->textId);
        attention = true;
    }
    // Read again after the command for normal operation, so the charge and regeneration messages
    // follow the controller's present state.
    status = batteryStatus();
    if (status & battery_fast_charge) {
        const MessageLine lines[] = {{60, txt_fast_charging_in_progress}, {120, txt_will_be_switched_off}, {140, txt_to_check_battery_level}, {160, txt_turn_on}, {0, 0}};
        for (const MessageLine* l = lines; l->textId != 0; ++l) print_text_centred_at(160, l->row, l->textId);
    }
    if (status & battery_regenerate) {
        const MessageLine lines[] = {{60, txt_battery_level_unknown}, {80, txt_a_battery_regeneration}, {100, txt_including_discharging}, {120, txt_is_recommended}, {0, 0}};
        for (const MessageLine* l = lines; l->textId != 0; ++l) print_text_centred_at(160, l->row, l->textId);
        attention = true;
    }
    print_text_centred_at(140, 130, txt_battery_level_);
    showBatteryLevel();
    // battery_level_unknown is 200 and would round to 100, a full battery. Taking it as 0 puts an
    // unknown level in the lowest group instead.
    const int rounded = batteryLevel == battery_level_unknown ? 0 : roundedBatteryLevel(batteryLevel);
    if (rounded >= 90 && !attention) {
        remote_lamp(true);
        return;
    }
    // Nine blinks, the lamp chosen by the rounded level. Rounded 0 or 10 (up to 17 %) or a
    // recommended process blinks the remote lamp, 20 to 50 (18 to 57 %) the measuring lamp, and 60
    // to 80 takes the direct port write.
    for (int i = 0; i < 9; ++i) {
        if (attention || rounded < 11) remote_lamp(true);
        else if (rounded <= 50) meas_lamp(true);
        else port_write(port_lamps, 64);
        panel_delay(300);
        meas_lamp(false);
        remote_lamp(false);
        panel_delay(300);
    }
    remote_lamp(true);
}

// Does nothing without both battery and mains. Once charging has started, a wait without a key
// switches the unit off, ESC returns to normal operation, and another key just starts a new wait.
void slaveChargeShortcut() {
    const std::uint8_t status = batteryStatus();
    if (!(status & battery_connected) || !(status & battery_mains)) return;
    power_command(power_fast_charge);
    for (;;) {
        const std::uint8_t key = waitOrKey(2000);
        if (key == 0) {
            switchOff();
            // last_key keeps the power key here; clearing it would hide the switch-off from the
            // callers.
            return;
        }
        if (key == KEY_ESC) break;
    }
    last_key = 0;
    power_command(power_normal);
}
