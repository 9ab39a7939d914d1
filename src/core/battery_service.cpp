/*
 * Shows the battery's raw and converted readings, times a discharge, and runs the discharge that
 * ends with the instrument off. The info screen reads everything into battery_readings and then
 * converts the raw bytes while drawing. The discharge time is counted into three copies, and each
 * display of it goes through dischargeTime, which takes the majority and mends the odd copy. Both
 * discharges poll the controller for the end and, when they stop without a switch-off, put it back
 * to normal operation.
 */
#include "core/battery_service.h"

#include <cmath>

#include "core/battery.h"
#include "core/message_screen.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "hwlink/power_controller.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

std::uint32_t dischargeTimeCopies[3] = {0, 0, 0};

// The raw byte's top value 255 stands for about 17.6 V here, 12.24 V for the battery and 4 V for
// the offset.
double mainsVolts(std::uint8_t raw) { return raw * 0.06904; }
double batteryVolts(std::uint8_t raw) { return raw * 0.048; }
double offsetVolts(std::uint8_t raw) { return raw * 4.0 / 255.0; }

double batteryMilliamps(std::uint8_t offset_raw, std::uint8_t current_raw) {
    if (current_raw <= 1) return 0;
    return (offset_raw - current_raw) * 15.6862;
}

// A 10 kilohm thermistor with B = 4300 K referred to 298 K, in a divider read by the controller.
double batteryCelsius(std::uint8_t raw) {
    // The limits keep out raw 0, which would divide by zero, and raw 255, where the resistance is
    // 0 and has no logarithm.
    if (raw < 3 || raw > 239) return -100.0;
    // Equals 22 * (255 / raw - 1), a divider with 22 kilohm. Raw 175 gives about 10.06 kilohm,
    // which comes out near 25 degrees.
    const double r = 5610.0 / raw - 22.0;  // kilohm
    const double x = (298.0 / 4300.0) * std::log(r / 10.0);
    // The B equation gives 298 / (1 + x) kelvin; taking off 273 over the same denominator leaves
    // this form.
    return (25.0 - 273.0 * x) / (1.0 + x);
}

std::uint32_t dischargeTime() {
    std::uint32_t* c = dischargeTimeCopies;
    // Two equal copies outvote the third: 120, 120, 119 becomes 120 throughout. Each branch leaves
    // the result in c[0].
    if (c[0] == c[1]) c[2] = c[0];
    else if (c[1] == c[2]) c[0] = c[1];
    else if (c[0] == c[2]) c[1] = c[0];
    else c[0] = c[1] = c[2] = 0;
    return c[0];
}

namespace {

// A raw reading's label, the cursor left where its value goes.
void rawLine(std::uint8_t y, std::uint32_t label, int x) {
    print_text_at(30, y, label);
    text_at(x, y);
}

void rawByte(std::uint8_t y, std::uint8_t raw) {
    text_at(150, y);
    lcd_printf("%.2X", raw);
}

// All reads come before the drawing, since b refers to the shared readings and not to a copy.
// Capacity and charge are read and shown only with a battery connected.
void drawInfo() {
    const std::uint8_t status = batteryStatus();
    const bool present = status & battery_connected;
    if (present) {
        batteryCapacity();
        batteryCharge();
    }
    battery_read_raw();
    battery_read_version();
    const BatteryReadings& b = battery_readings;
    clear_layer(layer_base);
    print_text_at(25, 3, txt_battery_info);
    print_text_at(170, 3, txt_ver_);
    lcd_printf(" %c  %02d%02d%02d%02d%02d", b.version_letter, b.version[0], b.version[1], b.version[2], b.version[3], b.version[4]);
    print_text_at(10, 50, txt_status_);
    lcd_printf(" %.2X", status);
    print_text_at(40, 63, status & battery_mains ? txt_mains_ok : txt_mains_error);
    if (present) {
        print_text_at(40, 75, txt_battery_connected);
        print_text_at(10, 23, txt_level_);
        text_at(70, 23);
        // Unlike batteryLevelOf, this percentage is not limited to 100.
        if (b.capacity == 0) lcd_printf("???");  // nothing to measure the charge against
        else lcd_printf("%3ld%%  %.6lX", static_cast<long>(b.charge * 100 / b.capacity), static_cast<unsigned long>(b.charge));
        text_at(70, 35);
        lcd_printf("100%%  %.6lX", static_cast<unsigned long>(b.capacity));
    } else {
        print_text_at(40, 75, txt_no_battery);
    }
    if (status & battery_undefined) print_text_at(40, 87, txt_battery_undef);
    // Both charge texts use row 99, so standard charge wins if both bits are set.
    if (status & battery_standard_charge) print_text_at(40, 99, txt_standard_charge);
    else if (status & battery_fast_charge) print_text_at(40, 99, txt_fast_charge);
    if (status & battery_regenerate) print_text_at(40, 111, txt_please_regenerate);
    if (status & battery_bad_offset) print_text_at(40, 123, txt_bad_discharge_offset);
    if (status & battery_bad_current) print_text_at(40, 135, txt_bad_charge_current);
    rawLine(146, txt_umains, 80);
    lcd_printf("%6.2fV", mainsVolts(b.raw_mains));
    rawByte(146, b.raw_mains);
    rawLine(158, txt_ubatt, 80);
    lcd_printf("%6.2fV", batteryVolts(b.raw_battery));
    rawByte(158, b.raw_battery);
    rawLine(170, txt_uoffs, 80);
    lcd_printf("%6.2fV", offsetVolts(b.raw_offset));
    rawByte(170, b.raw_offset);
    rawLine(182, txt_ibatt, 86);
    lcd_printf("%5.0fmA", batteryMilliamps(b.raw_offset, b.raw_current));
    rawByte(182, b.raw_current);
    rawLine(194, txt_tbatt, 94);
    // The literal is split because a hex escape takes in every hex digit after it: joined, the C
    // would become part of the character code.
    lcd_printf("%4.1f\x86" "C", batteryCelsius(b.raw_temperature));
    rawByte(194, b.raw_temperature);
}

void showDischargeTime(bool running) {
    const std::uint32_t t = dischargeTime();
    // 0 means no time is known, or that the three copies all differed; nothing is printed then.
    // 3725 seconds print as 01:02:05.
    if (t == 0) return;
    print_text_centred_at(160, 130, running ? txt_discharging_time : txt_last_discharging_time);
    text_at(135, 145);
    lcd_printf("%02ld:%02ld:%02ld", static_cast<long>(t / 3600), static_cast<long>(t / 60 % 60), static_cast<long>(t % 60));
}

void levelLine() {
    print_text_centred_at(140, 90, txt_battery_level_);
    showBatteryLevel();
}

}  // namespace

void batteryInfo() {
    print_text_at(140, 110, txt_read);
    for (;;) {
        drawInfo();
        if (waitOrKey(1500) == KEY_ESC) return;
    }
}

// Shows the level and the last time, and START begins a discharge if a battery is connected. The
// time is counted until ESC or the controller reports the end; the closing steps run even if no
// discharge was started.
void batteryTest() {
    clear_layer(layer_base);
    print_text_centred_at(160, 20, txt_battery_manager);
    levelLine();
    print_text_centred_at(160, 200, txt_press_start_stop);
    showDischargeTime(false);
    const std::uint8_t key = wait_keys(1, KEY_START);
    if (key == KEY_START && (batteryStatus() & battery_connected)) {
        clear_layer(layer_base);
        print_text_centred_at(160, 40, txt_will_be_discharged);
        levelLine();
        power_command(power_discharge);
        // Clears all three together, so the old time is gone and the copies stay equal while they
        // count up.
        for (std::uint32_t& c : dischargeTimeCopies) c = 0;
        // The time counts the clock's seconds, however many keys arrive meanwhile.
        const std::uint32_t started = ticks();
        std::uint32_t counted = 0;
        for (;;) {
            const std::uint8_t k = waitOrKey(987);
            // The clock runs at 20 ticks a second: 50 ticks make 2 whole seconds. The loop below
            // adds the seconds not yet counted, so a long wait catches up and a short one adds
            // nothing.
            const std::uint32_t seconds = (ticks() - started) / 20;
            while (counted < seconds) {
                for (std::uint32_t& c : dischargeTimeCopies) ++c;
                ++counted;
            }
            // The level is refreshed only during the first minute; the time is shown on every
            // pass.
            if (counted < 60) levelLine();
            showDischargeTime(true);
            if (k == KEY_ESC || power_discharge_finished()) break;
        }
        power_command(power_normal);
    }
    power_set(0);
    dsp_stop();
    last_key = 0;
}

// Polls for the end of the discharge every 200 ms. When it is reached the instrument switches off
// and last_key keeps the power key; ESC or F3 returns the controller to normal and waits for a
// key.
void dischargeAndDisconnect() {
    clear_layer(layer_base);
    if (!(batteryStatus() & battery_connected)) {
        print_text_centred_at(160, 100, txt_there_is_no_battery);
        waitOrKey(2000);
        last_key = 0;
        return;
    }
    power_command(power_discharge_disconnect);
    print_text_centred_at(160, 100, txt_discharge_then_disconnect);
    softkey_label(3, txt_abort);
    for (;;) {
        if (power_discharge_finished()) {
            switchOff();
            return;
        }
        // F3 aborts; the power key (its escapes first) leaves as well.
        const std::uint8_t k = waitOrKey(200, true);
        if (k == KEY_ESC) break;
    }
    power_command(power_normal);
    power_set(0);
    clear_layer(layer_base);
    print_text_centred_at(160, 100, txt_press_any_key);
    get_key();
    last_key = 0;
}
