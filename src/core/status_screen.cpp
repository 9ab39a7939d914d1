/*
 * Draws three text pages: the instrument's own status, the remote unit's status and the software
 * information. The status page runs as a loop that is drawn again after each visit to the remote
 * page, and the shared last_key carries the key that closed the remote page back to that loop.
 * Calibration dates and the link to the remote unit come in through the function pointers defined
 * here, whose defaults let the pages be drawn before anything has been registered.
 */
#include "core/status_screen.h"

#include <cstring>

#include "core/battery.h"
#include "core/hardware_config.h"
#include "core/message_screen.h"
#include "core/screen.h"
#include "core/settings.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

std::uint32_t noDate() { return 0; }
const char* noStatusText() { return ""; }
const char* noDateText() { return ""; }

// Prints at the current text position, so the caller places the text first.
void printDate(std::uint32_t seconds) {
    const ClockFields f = clock_to_fields(seconds);
    lcd_printf("%02d-%02d-%04d", f.day, f.month, f.year);
}

constexpr int label_end = 175;
constexpr int value_x = 190;

// The label ends at column 175 and the value starts at 190. The value goes through "%s", so a
// percent sign inside it is printed and not taken as a format.
void valueLine(std::uint8_t y, std::uint32_t label, const char* value) {
    print_text_right_at(label_end, y, label);
    text_at(value_x, y);
    lcd_printf("%s", value);
}

void drawStatus() {
    clear_all_layers();
    print_text_centred_at(160, 10, txt_status);
    print_text_right_at(label_end, 26, txt_last_adjustment);
    text_at(value_x, 26);
    // Read once because all the branches below need it. With the bridge an absent date (0) is
    // replaced by the build date of the software; with the multimeter the later of the two dates
    // is shown, so a meter calibrated after the xDSL table decides the line.
    const std::uint32_t xdsl = calibrationInfo.xdslDate();
    if (hardwareConfig.OptionCard == option_bridge) {
        if (xdsl == 0) lcd_printf("%s", software_build_date);
        else printDate(xdsl);
    } else if (hardwareConfig.OptionCard == option_multimeter) {
        const std::uint32_t meter = calibrationInfo.multimeterDate();
        printDate(meter > xdsl ? meter : xdsl);
    } else {
        printDate(xdsl);
    }
    valueLine(38, txt_software_version, softwareVersion);
    print_text_right_at(label_end, 50, txt_hardware_version);
    text_at(value_x, 50);
    lcd_printf("%s", instrumentIdentity.hardware_version);
    // The suffix follows the version directly, at the text position the line before has left. A
    // version that already contains "+5DBM" gets none.
    if (!textContains(instrumentIdentity.hardware_version, "+5DBM")) lcd_printf("%s", hardwareConfig.LevelSuffix);
    if (!textContains(hardwareConfig.EditionName, "XT")) {
        if (hardwareConfig.OptionCard == option_multimeter) print_text_at(value_x, 62, txt_with_dmm_option);
        if (hardwareConfig.OptionCard == option_bridge) print_text_at(value_x, 62, txt_with_bridge_option);
    }
    valueLine(74, txt_serial_number, instrumentIdentity.serial_number);
    select_font(1);
    softkey_label(1, txt_slave);
}

}  // namespace

// The order follows the structure: xDSL date, xDSL status text, bridge text, multimeter date. The
// pages call these pointers without a null check, so whoever replaces one must supply a function.
CalibrationInfo calibrationInfo{noDate, noStatusText, noDateText, noDate};

bool (*remoteStatusLink)(RemoteStatus& status, std::uint32_t timeout_ms) = nullptr;

bool askRemoteStatus(RemoteStatus& status, std::uint32_t timeout_ms) {
    // Cleared before the link is tried, so an unanswered request leaves empty strings and not the
    // answer of an earlier one.
    status = RemoteStatus{};
    return remoteStatusLink != nullptr && remoteStatusLink(status, timeout_ms);
}

void remoteStatusScreen() {
    clear_all_layers();
    print_text_at(100, 10, txt_slave);
    print_text_at(170, 10, txt_status);
    RemoteStatus remote{};
    if (askRemoteStatus(remote, 2000)) {
        print_text_right_at(label_end, 30, txt_ready);
        print_text_right_at(label_end, 44, txt_last_adjustment);
        valueLine(56, txt_software_version, remote.softwareVersion);
        valueLine(68, txt_hardware_version, remote.hardwareVersion);
        valueLine(80, txt_serial_number, remote.serialNumber);
        valueLine(92, txt_device_name, remote.deviceName);
    } else {
        print_text_right_at(label_end, 30, txt_not_ready);
    }
    // The function returns nothing, so the closing key is handed over in last_key; statusScreen
    // reads it to tell the power key from the others.
    last_key = wait_keys(0);
}

std::uint8_t statusScreen() {
    for (;;) {
        drawStatus();
        const std::uint8_t key = wait_keys(1, KEY_F1);
        last_key = key;
        if (key != KEY_F1) return 0;  // ESC, or the power key behind its escapes
        remoteStatusScreen();
        // The power key has to end this page too; after another key the loop draws the status
        // again, since the remote page has cleared all layers.
        if (last_key == KEY_POWER) return 0;
    }
}

void showSoftwareInfo(bool wait) {
    clear_layer(0);
    clear_layer(1);
    // A slave-only unit gets cleared layers and returns at once, without waiting and without
    // touching last_key.
    if (hardwareConfig.UnitRole == unit_slave_only) return;
    select_font(0);
    const InstrumentIdentity& id = instrumentIdentity;
    const auto line = [](int x, std::uint8_t y, const char* value) {
        text_at(x, y);
        lcd_printf("%s", value);
    };
    line(80, 0, hardwareConfig.EditionName);
    print_text_at(140, 0, txt_software_info);
    print_text_at(10, 9, txt_cpu_);
    line(90, 9, softwareVersion);
    text_at(150, 9);
    lcd_printf("%s  %s", software_build_date, software_build_time);
    battery_read_version();
    // A reference to the shared readings, taken after battery_read_version has been called for the
    // letter and digits printed below.
    const BatteryReadings& b = battery_readings;
    print_text_at(10, 36, txt_pic_);
    text_at(90, 36);
    lcd_printf("%c", b.version_letter);
    text_at(150, 36);
    lcd_printf("%02d%02d%02d%02d%02d", b.version[0], b.version[1], b.version[2], b.version[3], b.version[4]);
    print_text_at(10, 45, txt_device_name);
    line(150, 45, id.device_name);
    print_text_at(10, 54, txt_subversion_);
    line(150, 54, id.subversion);
    print_text_at(10, 63, txt_serial_number);
    line(150, 63, id.serial_number);
    print_text_at(10, 72, txt_cpu_card_num);
    line(150, 72, id.cpu_card);
    print_text_at(255, 72, hardwareConfig.TdrPresent ? txt_tdr_hw_ok : txt_tdr_hw_bad);
    print_text_at(10, 81, txt_tdr_card_num);
    line(150, 81, id.tdr_card);
    if (hardwareConfig.OptionCard == option_bridge || hardwareConfig.OptionCard == option_multimeter) {
        print_text_at(10, 90, hardwareConfig.OptionCard == option_bridge ? txt_bridge_card_num : txt_dmm_card_num);
        line(150, 90, id.option_card);
    }
    print_text_at(10, 99, txt_hardware_version);
    line(150, 99, id.hardware_version);
    print_text_at(10, 108, txt_language_info);
    text_at(150, 108);
    // Flag 0 gives txt_english and flag 1 the text id right after it, so those two ids must stay
    // neighbours. A flag of 2 or more falls back to txt_english.
    print_text(txt_english + (id.language_flag > 1 ? 0 : id.language_flag));
    print_text_at(10, 117, txt_level_cal);
    text_at(80, 117);
    const ClockFields cal = clock_to_fields(calibrationInfo.xdslDate());
    lcd_printf("%02d-%02d-%04d %s", cal.day, cal.month, cal.year, calibrationInfo.xdslStatusText());
    if (hardwareConfig.OptionCard == option_bridge) {
        print_text_at(10, 126, txt_bridge_cal);
        line(130, 126, calibrationInfo.bridgeDateText());
    } else if (hardwareConfig.OptionCard == option_multimeter) {
        print_text_at(10, 126, txt_dmm_cal);
        text_at(80, 126);
        printDate(calibrationInfo.multimeterDate());
    }
    select_font(1);
    if (wait) get_key();
    else waitOrKey(2000);
    softkey_frame(layer_base);
    // Unlike remoteStatusScreen, this page leaves no key behind for its caller to act on.
    last_key = 0;
}
