#include "core/battery.h"

#include "core/startup_seams.h"
#include "data/text_ids.h"
#include "platform/text.h"

std::uint8_t batteryLevel = battery_level_unknown;

namespace {

void centred_message(std::uint32_t id) { print_text_centred_at(160, 130, id); }

}  // namespace

int roundedBatteryLevel(int percent) { return percent >= 95 ? 100 : (percent + 2) / 10 * 10; }

void showBatteryLevel() {
    const std::uint8_t status = batteryStatus();
    if (status & (battery_undefined | battery_regenerate | battery_bad_current | battery_bad_offset)) {
        lcd_printf(" ???");
        return;
    }
    const std::uint32_t capacity = batteryCapacity();
    // A controller that reports no capacity has no level to show.
    const std::uint32_t percent = capacity == 0 ? 0 : batteryCharge() * 100 / capacity;
    batteryLevel = static_cast<std::uint8_t>(percent > 100 ? 100 : percent);
    const int rounded = roundedBatteryLevel(batteryLevel);
    if (rounded == 100) lcd_printf(" >95%%");
    else if (rounded >= 10) lcd_printf("%4d%%", rounded);
    else lcd_printf(" <10%%");
}

bool batteryStartCheck() {
    std::uint8_t status = batteryStatus();
    if (status & (battery_bad_current | battery_bad_offset)) {
        centred_message(txt_battery_charger_error);
        batteryLevel = battery_level_unknown;
        return true;
    }
    if (!(status & battery_connected)) {
        centred_message(txt_battery_not_present);
        batteryLevel = battery_level_unknown;
        return true;
    }
    if (status & battery_undefined) {
        busyIndicatorAt(0, 0);
        batteryLevel = battery_level_unknown;
        if (status & battery_fast_charge) batteryFastChargingScreen();
        else batteryInitializationDialog();
        return false;
    }
    status = batteryStatus();
    if (status & battery_fast_charge) {
        busyIndicatorAt(0, 0);
        batteryFastChargingScreen();
        return false;
    }
    if (!(status & battery_regenerate)) {
        print_text_centred_at(140, 130, txt_battery_level_);
        showBatteryLevel();
        return true;
    }
    busyIndicatorAt(0, 0);
    batteryRegenerationDialog();
    return false;
}
