/*
 * Measures a resistance, a capacitance or a voltage between the wires and shows it without
 * touching a calibration constant. Each screen is a MeterScreen built by check_screen from a
 * layout, a measure and a draw function, and runMeterScreen drives them. The measure functions
 * leave their readings in the shared frontEndResults.values, from which the draw functions take
 * them, so a draw shows whatever the latest measurement left there.
 */
#include "calibration/check_screens.h"

#include <cmath>
#include <cstdio>

#include "calibration/text_format.h"
#include "data/text_ids.h"
#include "dmmbridge/meter_screen.h"
#include "dmmbridge/value_print.h"
#include "hwlink/front_end.h"
#include "platform/display.h"
#include "platform/text.h"

namespace {

constexpr std::uint8_t type_check_resistance = 52;
constexpr std::uint8_t type_check_capacitance = 53;
constexpr std::uint8_t type_check_voltage = 54;
constexpr std::uint8_t connect_row = 96;
constexpr std::uint8_t value_row = 132;
constexpr double largest_resistance = 11000.0;
constexpr double common_mode_limit = 4.0;  // volt
constexpr float not_measurable = -2000000.0f;  // the common mode from 4 V between the wires on

const float* v() { return frontEndResults.values; }

// Clears 38 pixel rows from 131 on, enough for the three value lines at 132, 144 and 156. Each
// draw starts with it, so that a shorter text leaves no remains of the previous reading.
void clear_values() { fill_box(0, value_row - 1, 320, 3 * 12 + 2, 0); }

// "MEASURED: " and a symbol with the value as the bridge screens print it, centred.
void measured_line(std::uint8_t y, const char* symbol, double value, int width, int decimals, Unit unit) {
    char number[32];
    formatValue(number, sizeof number, value, width, decimals, unit);
    char shown[48];
    std::snprintf(shown, sizeof shown, "%s%s", symbol, number);
    printTextFormatCentred(160, y, txt_mc_measured_reading, shown);
}

void resistance_layout() { print_text_centred_at(160, connect_row, txt_mc_connect_resistance_ab); }
int resistance_measure() { return bridgeMeasure(1); }
void resistance_draw() {
    clear_values();
    // The message replaces the number only above 11000 ohm, so a reading of 10500 ohm still
    // appears as a value.
    if (v()[0] > largest_resistance) return print_text_centred_at(160, value_row, txt_mc_greater_than_10k);
    measured_line(value_row, "R", v()[0], 7, 1, Unit::Ohm);
}

void capacitance_layout() { print_text_centred_at(160, connect_row, txt_mc_connect_capacitance_ab); }
int capacitance_measure() { return bridgeMeasure(6); }
void capacitance_draw() {
    clear_values();
    measured_line(value_row, "C", v()[0], 5, 1, Unit::Farad);
    text_at(160, value_row + 12);
    char line[32];
    std::snprintf(line, sizeof line, "tan\201=%.4f", v()[2]);
    print_str_centred(line);
}

void voltage_layout() { print_text_centred_at(160, connect_row, txt_mc_connect_voltage_ab); }
// The pair's difference voltage (test 11: AC in [0], DC with its sign in [1]) and its DC
// common-mode voltage (test 19, into [3]), which is not measurable from 4 V between the wires on.
int voltage_measure() {
    // Test 11 has to run first, as its readings decide whether test 19 may follow. An outcome
    // other than front_end_measured is handed back at once.
    const int difference = bridgeMeasure(11);
    if (difference != front_end_measured) return difference;
    float* x = frontEndResults.values;
    // Either voltage reaching 4 V in magnitude is enough. The result stays front_end_measured,
    // because the difference voltages are good and are to be shown; only [3] carries the marker.
    if (std::fabs(x[0]) >= common_mode_limit || std::fabs(x[1]) >= common_mode_limit) {
        x[3] = not_measurable;
        return difference;
    }
    return bridgeMeasure(19);
}
// A voltage with its sign, "???" when not measurable.
void voltage_line(std::uint8_t y, const char* label, double value, const char* kind) {
    // The marker is compared for equality, which holds because -2000000 is exact in both float and
    // double and is passed on unchanged.
    char number[32] = "=???";
    if (value != not_measurable) formatValue(number, sizeof number, value, 6, 2, Unit::Volt);
    const char* sign = value != not_measurable && value < 0.0 ? "-" : "";
    char line[64];
    // The label already ends in "=", so number + 1 skips the one at the head of the formatted
    // text; the sign goes between them.
    std::snprintf(line, sizeof line, "%s%s%s %s", label, sign, number + 1, kind);
    text_at(160, y);
    print_str_centred(line);
}
// DC is printed first although it sits in [1], behind the AC value in [0].
void voltage_draw() {
    clear_values();
    voltage_line(value_row, "Vab=Vdiff=", v()[1], "DC");
    voltage_line(value_row + 12, "Vab=Vdiff=", v()[0], "AC");
    voltage_line(value_row + 24, "Vcommon=", v()[3], "DC");
}

// A check screen: one reading after another until START, saved like any bridge result.
constexpr MeterScreen check_screen(std::uint32_t title, std::uint8_t type, void (*layout)(), int (*measure)(),
                                   void (*draw)()) {
    // The initialisers go by position, so a change to the field order of MeterScreen must be
    // followed here.
    return MeterScreen{title, type, 0, Prompt::None, true, layout, measure, nullptr, draw, nullptr,
                       false, 0, 0, nullptr, nullptr, nullptr, false, nullptr, nullptr};
}

constexpr MeterScreen resistance_screen =
    check_screen(txt_mc_measure_resistance, type_check_resistance, resistance_layout, resistance_measure, resistance_draw);
constexpr MeterScreen capacitance_screen = check_screen(txt_mc_measure_capacitance, type_check_capacitance,
                                                        capacitance_layout, capacitance_measure, capacitance_draw);
constexpr MeterScreen voltage_screen =
    check_screen(txt_mc_measure_voltage, type_check_voltage, voltage_layout, voltage_measure, voltage_draw);

}  // namespace

std::uint8_t measureResistanceCheck() { return runMeterScreen(resistance_screen); }
std::uint8_t measureCapacitanceCheck() { return runMeterScreen(capacitance_screen); }
std::uint8_t measureVoltageCheck() { return runMeterScreen(voltage_screen); }
