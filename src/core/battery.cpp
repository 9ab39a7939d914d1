/*
 * Fetches the power controller's readings, turns charge and capacity into a level in percent,
 * prints it and runs the battery check at start-up. The readings pass through the shared
 * battery_readings: the read functions fill it and batteryLevelOf judges what it is given, so
 * status, capacity and charge have to be read before a level is worked out. A level worked out for
 * display is also kept in batteryLevel for later users.
 */
#include "core/battery.h"

#include "core/status_bar.h"
#include "data/text_ids.h"
#include "hwlink/power_controller.h"
#include "platform/text.h"

std::uint8_t batteryLevel = battery_level_unknown;
bool batteryDischargeRunning = false;

namespace {

void centred_message(std::uint32_t id) { print_text_centred_at(160, 130, id); }

}  // namespace

std::uint8_t batteryStatus() {
    battery_read_status();
    return battery_readings.status;
}

std::uint32_t batteryCharge() {
    battery_read_charge();
    return battery_readings.charge;
}

std::uint32_t batteryCapacity() {
    battery_read_capacity();
    return battery_readings.capacity;
}

void batterySimulationStart() {
    power_controller_power_on();
    battery_read_status();
    battery_read_capacity();
    battery_read_charge();
    battery_read_version();
}


std::uint8_t batteryLevelOf(const BatteryReadings& b) {
    // A controller that reports no capacity has no level either (and must not divide by 0).
    const bool known = !(b.status & (battery_undefined | battery_bad_offset | battery_bad_current)) &&
                       (b.status & battery_connected) && b.capacity != 0;
    if (!known) return battery_level_unknown;
    // Multiplying first keeps the fraction in integer arithmetic: charge 870 of 1000 gives 87,
    // while dividing first would give 0.
    const std::uint32_t percent = b.charge * 100 / b.capacity;
    // More charge than capacity would fill past the gauge's frame.
    return static_cast<std::uint8_t>(percent > 100 ? 100 : percent);
}

// Integer division drops the units: 88 gives 90 / 10 * 10 = 90, and 7 gives 9 / 10 * 10 = 0.
int roundedBatteryLevel(int percent) { return percent >= 95 ? 100 : (percent + 2) / 10 * 10; }

void showBatteryLevel() {
    const std::uint8_t status = batteryStatus();
    if (status & (battery_undefined | battery_regenerate | battery_bad_current | battery_bad_offset)) {
        lcd_printf(" ???");
        return;
    }
    // Called for their effect on battery_readings, which batteryLevelOf uses next; the returned
    // values are not needed.
    batteryCapacity();
    batteryCharge();
    batteryLevel = batteryLevelOf(battery_readings);
    if (batteryLevel == battery_level_unknown) {
        lcd_printf(" ???");
        return;
    }
    printBatteryLevel(batteryLevel);
}

// The three forms are each five characters wide, so a new level covers the one before it. 8 %
// rounds to 10 and prints as such; 7 % rounds to 0 and prints as below 10.
void printBatteryLevel(int percent) {
    const int rounded = roundedBatteryLevel(percent);
    if (rounded == 100) lcd_printf(" >95%%");
    else if (rounded >= 10) lcd_printf("%4d%%", rounded);
    else lcd_printf(" <10%%");
}

// The tests run from the gravest state down, and the first that applies decides. The level is
// printed only when none of the faults, charging or regeneration applies.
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
    // Read again, so the charge and regeneration tests use the controller's present state.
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
