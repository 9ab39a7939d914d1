// The battery processes: the mains check, fast charging, initialization and regeneration, and
// the switch-off that ends each of them while the power controller goes on charging.
#include "core/battery.h"
#include "core/message_screen.h"
#include "core/status_bar.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "hwlink/power_controller.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

// Shared by the mains checks, which put their own F3 label under it. The entry with text id 0 ends
// the list.
const MessageLine mains_missing[] = {{80, txt_charging_voltage_missing}, {100, txt_check_mains_adapter}, {0, 0}};

// Waits in steps of ms for ESC (F3 counts as ESC); a step without a key switches off.
// True when the instrument was switched off.
bool chargeUntilEscOrOff(std::uint32_t ms) {
    for (;;) {
        // Each key other than ESC starts the full wait again, so the switch-off comes only after
        // ms without a key.
        const std::uint8_t key = waitOrKey(ms, true);
        if (key == 0) {
            switchOff();
            return true;
        }
        if (key == KEY_ESC) return false;
    }
}

// Waits until mains are present (true) or ESC (false), the message already shown.
bool waitForMains() {
    for (;;) {
        // Mains are tested before each wait of 500 ms, so plugging in the adapter ends the loop
        // without a key.
        if (batteryStatus() & battery_mains) return true;
        if (waitOrKey(500, true) == KEY_ESC) return false;
    }
}

void measuringOff() {
    power_set(0);
    dsp_stop();
}

}  // namespace

// The state lives in last_key alone. Code that clears last_key must ask this first, or the screens
// above it carry on as if the instrument were still on.
bool switchedOff() { return last_key == KEY_POWER; }

void switchOff() {
    for (int i = 0; i < 5; ++i) buzzer_short();
    power_command(power_switch_off);
    // The controller removes the power: the screens unwind behind the power key.
    while (get_key() != KEY_POWER) {
    }
    last_key = KEY_POWER;
}

// With mains present it returns at once and leaves last_key as it was. Callers test last_key for
// ESC afterwards, so an ESC from an earlier screen must not still be standing there.
void checkMains() {
    if (batteryStatus() & battery_mains) return;
    messageScreen(mains_missing, 3, txt_abort);
    if (!waitForMains()) {
        last_key = KEY_ESC;
        return;
    }
    last_key = 0;
}

// Waits for mains, starts the charge and then lets chargeUntilEscOrOff decide: no key for 8
// seconds switches off, ESC puts the controller back to normal.
void batteryFastChargingScreen() {
    checkMains();
    if (last_key == KEY_ESC) {
        power_command(power_normal);
        last_key = 0;
        batteryCharge();
        return;
    }
    clear_layer(layer_base);
    // An undefined battery gets no charge command here. batteryStartCheck opens this screen for
    // one when the controller already reports fast charging, so the screen only tells what is
    // running.
    if (batteryStatus() & battery_undefined) {
        print_text_centred_at(160, 60, txt_initialization_in_progress);
    } else {
        print_text_centred_at(160, 60, txt_fast_charging_in_progress);
        print_text_centred_at(148, 90, txt_battery_level);
        showBatteryLevel();
        power_command(power_fast_charge);
    }
    const MessageLine lines[] = {{120, txt_will_be_switched_off}, {140, txt_to_check_battery_level}, {160, txt_turn_on}, {0, 0}};
    for (const MessageLine* l = lines; l->textId != 0; ++l) print_text_centred_at(160, l->row, l->textId);
    softkey_label(3, txt_abort);
    // Returns before the lines below, which would clear the power key from last_key and send the
    // controller another command.
    if (chargeUntilEscOrOff(8000)) return;
    last_key = 0;
    power_command(power_normal);
}

// Offers the initialization until ESC or F3 skips it or the instrument switches off. After an
// interrupted charge the loop waits for a key again, so START or F1 can begin anew.
void batteryInitializationDialog() {
    const MessageLine recommend[] = {{60, txt_battery_level_unknown}, {100, txt_a_battery_initialization}, {120, txt_process_is_recommended}, {0, 0}};
    messageScreen(recommend, 1, txt_initial);
    softkey_label(3, txt_skip);
    for (;;) {
        std::uint8_t key = get_key();
        // F1 and F3 are turned into START and ESC before last_key is set, so the tests below and
        // the callers see just the two.
        if (key == KEY_F1) key = KEY_START;
        if (key == KEY_F3) key = KEY_ESC;
        last_key = key;
        if (key == KEY_ESC) return;
        if (key != KEY_START) continue;
        if (!(batteryStatus() & battery_mains)) {
            messageScreen(mains_missing, 3, txt_skip);
            if (!waitForMains()) return;
        }
        const MessageLine running[] = {{60, txt_initialization_in_progress}, {100, txt_will_be_fast_charged}, {120, txt_and_switched_off}, {140, txt_charging_time_max}, {0, 0}};
        messageScreen(running, 3, txt_abort);
        power_command(power_fast_charge);
        if (chargeUntilEscOrOff(8000)) return;
        power_command(power_normal);
        const MessageLine interrupted[] = {{100, txt_initialization_interrupted}, {0, 0}};
        messageScreen(interrupted);
    }
}

// Discharges the battery fully, then fast charges it. Does nothing for an undefined battery and
// returns if ESC is pressed while mains are missing. batteryDischargeRunning is set from the
// discharge command until the function ends, charging included.
void batteryRegeneration() {
    if (batteryStatus() & battery_undefined) return;
    checkMains();
    if (last_key == KEY_ESC) return;
    const MessageLine discharging[] = {{60, txt_regeneration_in_progress}, {80, txt_will_be_discharged}, {120, txt_please_wait}, {140, txt_do_not_disconnect}, {0, 0}};
    messageScreen(discharging, 3, txt_abort);
    power_command(power_discharge);
    batteryDischargeRunning = true;
    bool escaped = false;
    // Asks the controller every 500 ms, or sooner when a key arrives; only ESC ends the discharge
    // early.
    while (!power_discharge_finished()) {
        if (waitOrKey(500, true) == KEY_ESC) {
            escaped = true;
            break;
        }
    }
    // Runs after a finished and an aborted discharge alike, before the controller gets its next
    // command.
    measuringOff();
    if (escaped) {
        power_command(power_normal);
        delay_or_key(500);
        last_key = 0;
    } else {
        // The adapter may have been unplugged during the discharge, so mains are checked again
        // before charging.
        checkMains();
        if (last_key == KEY_ESC) {
            power_command(power_normal);
            last_key = 0;
        } else {
            const MessageLine charging[] = {{60, txt_regeneration_in_progress}, {100, txt_will_be_fast_charged}, {120, txt_and_switched_off}, {160, txt_to_check_battery_level}, {180, txt_turn_on}, {0, 0}};
            messageScreen(charging, 3, txt_abort);
            power_command(power_fast_charge);
            if (chargeUntilEscOrOff(10000)) {
                // This return skips the reset at the end, so the flag has to be cleared here too.
                batteryDischargeRunning = false;
                return;
            }
            last_key = 0;
            power_command(power_normal);
        }
    }
    batteryDischargeRunning = false;
}

void batteryRegenerationDialog() {
    const MessageLine recommend[] = {{60, txt_battery_level_unknown}, {80, txt_a_battery_regeneration}, {100, txt_including_discharging}, {120, txt_is_recommended}, {0, 0}};
    messageScreen(recommend, 1, txt_regen);
    softkey_label(3, txt_skip);
    const std::uint8_t key = wait_keys(3, KEY_START, KEY_F1, KEY_F3);
    if (key == KEY_START || key == KEY_F1) {
        batteryRegeneration();
        // Keeps the power key in last_key after a switch-off; otherwise the key is used up below.
        if (switchedOff()) return;
    }
    last_key = 0;
}
