/*
 * Defines the bridge option's measuring screens. Each is a MeterScreen record of functions that
 * lay out the page, measure, check the reading, draw it and serve extra keys, and the actions at
 * the end pass such a record to runMeterScreen. The steps work on one shared result array, whose
 * slots mean something different for each test; some checks write derived values into free slots
 * for the draw step. Cable data in bridgeData outlives a screen, so a temperature taken over on
 * one page is used on others.
 */
#include "dmmbridge/bridge_screens.h"

#include <cmath>

#include "cables/cable_data.h"
#include "core/measurement.h"
#include "data/text_ids.h"
#include "dmmbridge/bridge_settings.h"
#include "dmmbridge/cable_block.h"
#include "dmmbridge/connection_diagram.h"
#include "dmmbridge/fault_location.h"
#include "dmmbridge/meter_values.h"
#include "dmmbridge/value_print.h"
#include "hwlink/front_end.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

const UnbalanceReadings demonstrationUnbalance{0.9896091f, 100e-9f, 102.1e-9f};

namespace {

// Returns the shared array itself, not a copy: what a check writes through it is what the draw
// step reads, and another measurement may overwrite it.
float* v() { return frontEndResults.values; }

constexpr double longest_loop = 11000.0;  // ohm: a longer loop is an open strap
constexpr double probe_r0 = 1000.0;       // ohm at 0 degrees
constexpr double probe_r100 = 1385.0;     // ohm at 100 degrees
// Only a wire diameter within these two limits lets loop_length keep its result as a cable to
// store.
constexpr double smallest_diameter = 0.29;
constexpr double largest_diameter = 1.4;
constexpr std::uint8_t ohm_km_dot = 136;  // the small dot between ohm and km


// LOOP RESISTANCE: test 1, RL in [0]; the distance to the strap along the cable.

void loop_layout() {
    drawConnectionDiagram(60, 85, 134, 0);
    print_text_at(108, 107, txt_mb_resistance);
    print_text_right_at(232, 107, txt_mb_rl);
    print_text_right_at(232, 119, txt_mb_dts);
    print_text_at(98, 143, txt_cl_temperature);
    print_text_right_at(232, 143, txt_mb_letter_t);
}

int loop_measure() { return bridgeMeasure(1); }

// The cable is asked for only after the reading has passed, so an open strap does not lead to
// questions about a cable.
bool loop_check() {
    if (v()[0] > longest_loop) {
        meterMessage(txt_mb_attention, txt_mb_strap_open);
        return false;
    }
    meterMessage(0, 0);
    ensureCableDefined();
    return true;
}

void loop_draw() {
    valueAt(v()[0], 234, 107, 5, 2, Unit::Ohm);
    // The current runs out on one wire and back on the other, so one wire has half the loop
    // resistance: a loop of 100 ohm gives the distance for 50 ohm.
    printDistance(v()[0] * 0.5, 234, 119);
    printTemperature(bridgeData.CableTemperature, 234, 143);
    drawCableBlock(98, 232, 234, 155);
    // Withdraws a value that loop_length derived from an earlier reading.
    meterView.cableToStore = 0;
}

// Works the other way round from loop_draw: the length is entered, and the resistance per metre
// and the wire diameter follow from it. A cable of several sections has no single diameter, so
// nothing is done for it.
void loop_length() {
    if (bridgeData.currentCable.group == multi_section_group) return;
    draw_layer = layer_base;
    clearValue(98, 155);
    clearValue(234, 119);
    print_text_at(98, 155, txt_cl_sk_length);
    lengthEntry(154, 155);
    clearValue(146, 155);
    printValue(bridgeData.CableLength * 1000.0, 146, 155, 5, 3, Unit::Kilometre);
    const double t = bridgeData.CableTemperature;
    // CableLength is in kilometres, so this is ohm per metre of one wire. A loop of 168 ohm over
    // 0.5 km gives 84 / 500 = 0.168.
    const double r = v()[0] * 0.5 / (bridgeData.CableLength * 1000.0);
    // The resistance is first converted from the cable temperature by r20_of, and the diameter is
    // taken from that result.
    const double d = diameter_of(r20_of(r, t));
    print_text_right_at(232, 155, txt_cl_sk_diameter);
    text_at(234, 155);
    lcd_printf("=%3.2f", d);
    char text[24];
    clearValue(234, 167);
    format_per_metre(text, sizeof text, r, PerMetre::Resistance);
    text_at(234, 167);
    lcd_printf("=%s", text);
    print_text(txt_cl_sk_ohm_per_m);
    clearValue(234, 179);
    format_per_metre(text, sizeof text, 1 / r, PerMetre::Inverse);
    text_at(234, 179);
    lcd_printf("=%s", text);
    print_text(txt_cl_sk_m_per_ohm);
    printTemperature(t, 234, 143);
    // Keeps r as measured, not the converted value. A diameter of 0.5 stores r; one of 1.5 lies
    // outside the limits and stores 0.
    meterView.cableToStore = d >= smallest_diameter && d <= largest_diameter ? static_cast<float>(r) : 0.0f;
}

constexpr MeterScreen loop_screen{txt_loop_resistance, type_bridge_loop, 2124, Prompt::FarEndsJoined, true,
                                  loop_layout, loop_measure, loop_check, loop_draw, loop_length, true, 242, 143,
                                  nullptr, nullptr, nullptr, false, nullptr, nullptr};

// RESISTANCE DIFFERENCE: test 17, [0] Ra+Rb and [1] Ra-Rb signed; Ra, Rb in [7], [8], the
// ratio in [4] and the signed difference in [5].

void difference_layout() {
    drawConnectionDiagram(60, 85, 391, 0);
    print_text_at(101, 95, txt_mb_resistance);
    print_text_at(111, 107, txt_mb_difference);
    print_text_right_at(232, 131, txt_mb_ra_plus_rb);
    print_text_right_at(232, 143, txt_mb_ra_minus_rb);
    print_text_right_at(232, 160, txt_mb_lx_l);
    // The factor 2, the two labels and the one-row bar further down are set by hand to look like a
    // fraction, so they have to be moved together.
    text_at(185, 182);
    lcd_printf("2");
    print_text_right_at(232, 177, txt_mb_ra_minus_rb);
    print_text_right_at(232, 189, txt_mb_ra_plus_rb);
    draw_layer = layer_base;
    fill_box(192, 187, 43, 1, 1);
}

int difference_measure() { return bridgeMeasure(17); }

constexpr int difference_disturbing_limit = 1300;

bool difference_check() {
    float* x = v();
    // Must come first, since both resistances are worked out from the sum below.
    x[0] = std::fabs(x[0]);
    // Sum and difference give the single wires: a sum of 100 and a difference of 4 make Ra = 52
    // and Rb = 48.
    const float ra = (x[0] + x[1]) / 2;
    const float rb = (x[0] - x[1]) / 2;
    x[7] = ra;
    x[8] = rb;
    x[5] = x[1];
    // Both branches divide the larger resistance by half the sum, so the ratio does not depend on
    // which wire is the larger. With 52 and 48 it is 52 / (52 - 2) = 1.04, and with 48 and 52 it
    // is 52 / (-2 + 52) = 1.04.
    x[4] = ra <= rb ? rb / (x[1] / 2 + rb) : ra / (ra - x[1] / 2);
    if (x[4] < 1) x[5] = -std::fabs(x[1]);
    if (x[0] > longest_loop) {
        meterMessage(txt_mb_attention, txt_mb_strap_open);
        return false;
    }
    // A sum below the size of the difference cannot come from two resistances.
    if (x[0] < std::fabs(x[1])) {
        meterMessage(0, txt_mb_check_connection);
        return false;
    }
    meterMessage(0, 0);
    // Reached only by an accepted reading; the two rejections above return before it.
    meterDisturbingVoltageCheck(difference_disturbing_limit);
    return true;
}

void difference_draw() {
    const float* x = v();
    valueAt(x[0], 236, 131, 5, 2, Unit::Ohm);
    clearValue(234, 143);
    text_at(234, 143);
    lcd_printf("%c%c", 133, x[5] < 0 ? '-' : '+');
    char text[48];
    formatValue(text, sizeof text, x[5], 5, 2, Unit::Ohm);
    lcd_printf("%s", text + 1);  // the sign stands in place of the "="
    valueAt(x[4], 234, 160, 5, 3, Unit::None);
    clearValue(234, 182);
    text_at(234, 182);
    // The difference relative to the mean of both wires, in percent: 52 and 48 give 2 * 4 / 100 =
    // 8 %.
    const double unbalance = std::fabs(2 * (x[7] - x[8]) / (x[7] + x[8])) * 100;
    lcd_printf("%c%3.1f%%", 133, unbalance);
    meterView.state = state_difference;
}

constexpr MeterScreen difference_screen{txt_mb_title_difference, type_difference, 2078, Prompt::AbAndGround, false,
                                        difference_layout, difference_measure, difference_check, difference_draw,
                                        nullptr, false, 0, 0, nullptr, nullptr, nullptr, false, nullptr, nullptr};

// CAPACITIVE UNBALANCE: test 7, the bridge ratio in [0]; ratio', sign and unbalance in [5],
// [4] and [3].

void unbalance_layout() {
    drawConnectionDiagram(60, 85, 7, 0);
    print_text_at(104, 97, txt_mb_unbalance);
    print_text_right_at(232, 97, txt_mb_lx_l);
    text_at(174, 119);
    lcd_printf("2");
    print_text_right_at(230, 114, txt_mb_ca0_minus_cb0);
    print_text_right_at(230, 126, txt_mb_ca0_plus_cb0);
    draw_layer = layer_base;
    // The bar of the fraction whose numerator and denominator are the labels at rows 114 and 126.
    fill_box(181, 124, 52, 1, 1);
}

int unbalance_measure() { return bridgeMeasure(7); }

bool unbalance_check() {
    float* x = v();
    // A ratio above 2 would turn negative when it is folded below, so it is refused first as a
    // wrong connection.
    if (x[0] > 2.0f) {
        meterMessage(0, txt_mb_check_connection);
        return false;
    }
    meterMessage(0, 0);
    x[0] = demonstrationUnbalance.ratio;
    x[1] = demonstrationUnbalance.ca0;
    x[2] = demonstrationUnbalance.cb0;
    float ratio = std::fabs(x[0]);
    float sign = 0;
    if (ratio < 1) sign = -1;
    // Folds a ratio above 1 back below it and remembers the side in the sign, so both directions
    // give the same percentage: 1.04 becomes 0.96 with sign 1.
    if (ratio > 1) {
        sign = 1;
        ratio = 2 - ratio;
    }
    x[5] = ratio;
    x[4] = sign;
    // Twice the distance from 1, in percent: 0.96 gives 8 %.
    x[3] = std::fabs((1 - ratio) * 2) * 100;
    return true;
}

void unbalance_draw() {
    const float* x = v();
    valueAt(x[0], 234, 97, 5, 3, Unit::None);
    clearValue(234, 119);
    text_at(234, 119);
    lcd_printf("=%3.1f%%", x[3]);
    clearValue(200, 143);
    print_text_right_at(232, 143, txt_mb_ca0);
    text_at(234, 143);
    // The sign is stored as a float of -1, 0 or 1, so it is compared against the halves between
    // these values and not for equality.
    lcd_printf("%c", x[4] <= -0.5f ? '<' : (x[4] > 0.5f ? '>' : '='));
    print_text(txt_mb_cb0);
}

constexpr MeterScreen unbalance_screen{txt_capacitive_unbalance, type_unbalance, 2079, Prompt::FarEndsOpen, false,
                                       unbalance_layout, unbalance_measure, unbalance_check, unbalance_draw,
                                       nullptr, false, 0, 0, nullptr, nullptr, nullptr, false, nullptr, nullptr};

// CABLE TEMPERATURE: test 1, the probe's resistance in [0]; the temperature in [1].

double probe_temperature(double r) { return 100.0 / (probe_r100 - probe_r0) * (r - probe_r0); }

void temperature_layout() {
    drawConnectionDiagram(60, 85, 6, 0);
    print_text_at(101, 95, txt_cl_temperature);
    print_text_at(226, 95, txt_mb_letter_t);
}

int temperature_measure() { return bridgeMeasure(1); }

// Also called by temperature_check for values out of range. takeOver is false then, so the
// temperature appears without the offer to take it over.
void temperature_draw() {
    const float* x = v();
    printTemperature(probe_temperature(x[0]), 234, 95);
    // A recalled result stops here; the rows with the offer belong to a live measurement.
    if (meterView.recalled) return;
    draw_layer = layer_base;
    fill_box(0, 198, 320, 24, 0);
    if (meterView.takeOver) {
        print_text_centred_at(160, 198, txt_mb_set_temperature);
        print_text_centred_at(160, 210, txt_mb_by_f3);
    }
}

bool temperature_check() {
    // The probe is taken as linear between its two points: 1200 ohm gives 100 / 385 * 200 = 51.9
    // degrees.
    const double t = probe_temperature(v()[0]);
    // Reset before any return, so a good reading from before cannot be taken over after a bad one.
    meterView.takeOver = false;
    // Tested before the range, because an open input reads as a very high temperature and would
    // otherwise be reported as too hot. The limit corresponds to 2155 ohm.
    if (t > 300) {
        meterMessage(txt_mb_no_probe, txt_mb_is_connected);
        return false;
    }
    if (t < -20 || t > 60) {
        meterMessage(t < -20 ? txt_mb_too_low : txt_mb_too_high, t < -20 ? txt_mb_below_minus_20 : txt_mb_over_60);
        temperature_draw();  // shown, but neither saved nor taken over
        return false;
    }
    meterMessage(0, 0);
    meterView.takeOver = true;
    return true;
}

void temperature_take_over() {
    // Calculated again from the result slot and not from the rounded text on the display. The loop
    // and two-wire screens read this setting.
    bridgeData.CableTemperature = probe_temperature(v()[0]);
    draw_layer = layer_base;
    fill_box(0, 198, 320, 24, 0);
    print_text_centred_at(160, 198, txt_mb_temperature_set);
    print_text_centred_at(160, 210, txt_mb_measured_value);
}

constexpr MeterScreen temperature_screen{txt_mb_title_temperature, type_temperature, 2120, Prompt::Probe, false,
                                         temperature_layout, temperature_measure, temperature_check,
                                         temperature_draw, nullptr, false, 0, 0, temperature_take_over, nullptr,
                                         nullptr, false, nullptr, nullptr};


// VOLTAGE: test 11 ([0] AC Vab, [1] DC Vab signed), then test 19 ([2] AC and [3] DC common
// mode) while both Vab stay below 4 V; the highest AC common mode in [4].

constexpr float not_measurable = -2000000.0f;  // |Vab| of 4 V or more
// Like not_measurable, a mark stored in place of a voltage.
constexpr float overloaded = -5000000.0f;      // the common mode after an overload
// Lies above both marks and below the voltages they replace, so one comparison tells a reading
// from either mark.
constexpr float voltage_present = -1000000.0f;
constexpr double common_mode_limit = 4.0;      // volt

void voltage_layout() {
    drawConnectionDiagram(60, 73, 7, 0);
    print_text_at(108, 53, txt_mb_dc_voltages);
    print_text_right_at(218, 53, txt_mb_vab);
    print_text_right_at(218, 65, txt_mb_va0);
    print_text_right_at(218, 77, txt_mb_vb0);
    print_text_at(108, 99, txt_mb_ac_voltages);
    print_text_right_at(218, 99, txt_mb_vab);
    print_text_right_at(218, 111, txt_mb_va0);
    print_text_right_at(218, 123, txt_mb_vb0);
    print_text_at(108, 145, txt_mb_ac_common_mode);
    print_text_right_at(218, 157, txt_mb_vcom);
    print_text_right_at(218, 169, txt_mb_max_vcom);
}

// The mark is lower than any magnitude, so the first common mode reading replaces it as the
// maximum.
void voltage_start() { v()[4] = not_measurable; }

int voltage_measure() {
    float* x = v();
    int result = bridgeMeasure(11);
    if (result == front_end_measured) {
        // The AC value counts as a magnitude and must lose its sign before it is compared with the
        // limit.
        x[0] = std::fabs(x[0]);
        // Both parts must be below the limit: 3 V DC with 1 V AC goes on to the common mode test,
        // while 5 V DC with no AC stores the marks.
        if (std::fabs(x[1]) < common_mode_limit && x[0] < common_mode_limit) {
            result = bridgeMeasure(19);
            if (result == front_end_measured) {
                x[2] = std::fabs(x[2]);
                // The maximum is not reset between readings, only by voltage_start, so it covers
                // the whole run.
                if (x[2] > x[4]) x[4] = x[2];
            }
        } else {
            x[2] = x[3] = not_measurable;
        }
    }
    // An overload marks the common mode not measurable, and the measurement goes on.
    if (result == front_end_failed) {
        x[2] = x[3] = overloaded;
        return front_end_measured;
    }
    return result;
}

// A voltage at x with a mark in place of the "=": its sign, or the sign for "about".
void marked_at(char mark, double value, int x, std::uint8_t y) {
    char text[48];
    formatValue(text, sizeof text, value, 5, 2, Unit::Volt);
    text[0] = mark;
    clearValue(x, y);
    text_at(x, y);
    lcd_printf("%s", text);
}

void signed_at(double value, int x, std::uint8_t y) { marked_at(value < 0 ? '-' : '+', value, x, y); }
void approx_at(double value, int x, std::uint8_t y) { marked_at(static_cast<char>(133), value, x, y); }

void voltage_draw() {
    const float* x = v();
    signed_at(x[1], 220, 53);
    valueAt(x[0], 220, 99, 5, 2, Unit::Volt);
    draw_layer = layer_base;
    // Cleared on each draw, so the explanation below disappears once the common mode can be
    // measured again.
    fill_box(160, 187, 160, 36, 0);
    if (x[2] >= voltage_present) {
        valueAt(x[2], 220, 157, 5, 2, Unit::Volt);
        // Half the voltage between the wires lies on each side of the common mode. With Vab = 2 V
        // and a common mode of 1 V, Va0 is 2 V and Vb0 is 0 V.
        signed_at(x[1] / 2 + x[3], 220, 65);
        signed_at(x[3] - x[1] / 2, 220, 77);
        // The AC values are magnitudes without phase, so their sum and difference are only
        // estimates; they carry the sign for "about".
        approx_at(std::fabs(x[0] / 2 + x[2]), 220, 111);
        approx_at(std::fabs(x[2] - x[0] / 2), 220, 123);
    } else {
        // The rows that depend on the common mode. The maximum at row 169 is handled separately
        // below.
        for (std::uint8_t row : {65, 77, 111, 123, 157}) {
            clearValue(220, row);
            text_at(220, row);
            lcd_printf("=???");
        }
        print_text_centred_at(240, 187, txt_mb_vab_above_4v);
        print_text_centred_at(240, 199, txt_mb_unable);
        print_text_centred_at(240, 211, txt_mb_vcommon);
    }
    clearValue(220, 169);
    // A maximum found earlier stays on display while the present reading is not possible; with
    // none yet, the row stays blank.
    if (x[4] >= voltage_present) printValue(x[4], 220, 169, 5, 2, Unit::Volt);
}

constexpr MeterScreen voltage_screen{txt_voltage, type_voltage, 2119, Prompt::None, true, voltage_layout,
                                     voltage_measure, nullptr, voltage_draw, nullptr, false, 0, 0, nullptr,
                                     voltage_start, nullptr, false, nullptr, nullptr};

// RESISTANCE 2 WIRE & GND: test 29, [0] Ra, [1] Rb, [2] R0; the wire lengths along the cable.

void two_wire_layout() {
    drawConnectionDiagram(60, 85, 391, 0);
    print_text_at(98, 97, txt_mb_resistances);
    print_text_right_at(232, 97, txt_mb_ra);
    print_text_right_at(232, 109, txt_mb_rb);
    print_text_right_at(232, 121, txt_mb_r0);
    print_text_at(98, 143, txt_cl_temperature);
    print_text_right_at(232, 143, txt_mb_letter_t);
    print_text_at(language == 2 ? 63 : 98, 195, txt_mb_wire_lengths);
    print_text_right_at(232, 195, txt_mb_la);
    print_text_right_at(232, 207, txt_mb_lb);
}

int two_wire_measure() { return bridgeMeasure(29); }

bool two_wire_check() {
    const float* x = v();
    // Each pair of the three conductors forms a loop, and each loop has to stay under the limit.
    // Two wires of 6000 ohm are refused, because together they make 12000.
    if (x[0] + x[1] > longest_loop || x[0] + x[2] > longest_loop || x[1] + x[2] > longest_loop) {
        meterMessage(txt_mb_attention, txt_mb_strap_open);
        return false;
    }
    meterMessage(0, 0);
    ensureCableDefined();
    return true;
}

void two_wire_draw() {
    const float* x = v();
    // Rows 97, 109 and 121, matching the three labels set by two_wire_layout.
    for (int i = 0; i < 3; ++i) valueAt(x[i], 234, static_cast<std::uint8_t>(97 + 12 * i), 5, 2, Unit::Ohm);
    printTemperature(bridgeData.CableTemperature, 234, 143);
    drawCableBlock(98, 232, 234, 155);
    // Here the value already belongs to a single wire, so it is not halved as in loop_draw.
    printDistance(x[0], 234, 195);
    printDistance(x[1], 234, 207);
}

constexpr MeterScreen two_wire_screen{txt_resistance_2wire_gnd, type_two_wire_ground, 2077, Prompt::AbAndGround,
                                      true, two_wire_layout, two_wire_measure, two_wire_check, two_wire_draw,
                                      nullptr, true, 242, 143, nullptr, nullptr, nullptr, false, nullptr, nullptr};

// MUTUAL CAPACITANCE: test 28, [0] Cab, [6] Ca0, [3] Cb0 with their loss factors in [2], [8]
// and [5]; Cm = Ca0 Cb0 / (Ca0 + Cb0) + Cab.

double mutual_capacitance() {
    const float* x = v();
    // Added in double, as is the product below, to keep the precision of the small farad values.
    const double sum = static_cast<double>(x[6]) + x[3];
    // Ca0 and Cb0 lie in series through earth, with Cab parallel to them. 40 nF and 40 nF give 20
    // nF, and with 30 nF between the wires Cm is 50 nF. A sum of 0 skips the division and leaves
    // Cab alone.
    return (sum > 0 ? static_cast<double>(x[6]) * x[3] / sum : 0.0) + x[0];
}

// A capacitor between two leads: its plates across the lead, 4 columns or rows apart.
void capacitor_across_row(int x, std::uint8_t y) {
    // Seven rows centred on the lead, from y - 3 to y + 3.
    vline(x, static_cast<std::uint8_t>(y - 3), 7, 1);
    vline(x + 4, static_cast<std::uint8_t>(y - 3), 7, 1);
}

void capacitor_across_column(int x, std::uint8_t y) {
    hline(x - 4, y, 9, 1);
    hline(x - 4, static_cast<std::uint8_t>(y + 4), 9, 1);
}

// The pair's capacitances: Cm and Cab between the wires, Ca0 and Cb0 from each wire to earth.
constexpr int wire_a_x = 126;
constexpr int wire_b_x = 158;
constexpr std::uint8_t cm_row = 125;
constexpr std::uint8_t cab_row = 158;
constexpr std::uint8_t to_earth_row = 170;
constexpr std::uint8_t earth_row = 180;
// The middle between the wires is column 142, so the plates stand at 140 and 144.
constexpr int plates_x = (wire_a_x + wire_b_x) / 2 - 2;

void capacitor_between_wires(std::uint8_t row) {
    hline(wire_a_x, row, plates_x - wire_a_x, 1);
    capacitor_across_row(plates_x, row);
    // Starts on the right plate at column 144 and runs 15 columns, so it includes wire b at 158.
    hline(plates_x + 4, row, wire_b_x - plates_x - 3, 1);
}

// Cm's label and the letters of the wires.
void cm_and_wire_labels() {
    print_text_at(136, 114, txt_mb_cm);
    text_at(117, 141);
    put_char('a');
    text_at(162, 141);
    put_char('b');
}

void capacitance_network() {
    draw_layer = layer_base;
    for (std::uint8_t row : {cm_row, cab_row}) capacitor_between_wires(row);
    for (int x : {wire_a_x, wire_b_x}) {
        // Each wire runs down to the upper plate of its capacitor to earth, and the rest of the
        // lead goes on from the lower plate to the earth line.
        vline(x, cm_row, to_earth_row - cm_row, 1);
        capacitor_across_column(x, to_earth_row);
        vline(x, to_earth_row + 4, earth_row - to_earth_row - 4, 1);
    }
    // Extends 8 columns beyond each wire, from 118 to 166.
    hline(wire_a_x - 8, earth_row, wire_b_x - wire_a_x + 17, 1);
    print_text_at(133, 164, txt_mb_cab);
    print_text_at(113, 183, txt_mb_ca0);
    print_text_at(171, 183, txt_mb_cb0);
    cm_and_wire_labels();
}

void capacitance_layout() {
    drawConnectionDiagram(60, 85, 7, 0);
    capacitance_network();
    print_text_at(103, 85, txt_mb_capacitance);
    // The order must match capacitance_draw: Cm at row 85, then each capacitance followed by its
    // loss factor, 12 rows apart.
    const std::uint32_t labels[] = {txt_mb_cm, txt_mb_cab, txt_mb_tan_delta, txt_mb_ca0,
                                    txt_mb_tan_delta, txt_mb_cb0, txt_mb_tan_delta};
    for (int i = 0; i < 7; ++i) print_text_right_at(224, static_cast<std::uint8_t>(85 + 12 * i), labels[i]);
}

int capacitance_measure() { return bridgeMeasure(28); }

void capacitance_draw() {
    const float* x = v();
    valueAt(mutual_capacitance(), 226, 85, 5, 2, Unit::Farad);
    // The slots of Cab, Ca0 and Cb0 in the order of the labels; the loss factors below use the
    // same order. For i = 1, Ca0 comes from slot 6 to row 121 and its loss factor from slot 8 to
    // row 133.
    const int capacitances[3] = {0, 6, 3};
    const int losses[3] = {2, 8, 5};
    for (int i = 0; i < 3; ++i) {
        valueAt(x[capacitances[i]], 226, static_cast<std::uint8_t>(97 + 24 * i), 5, 2, Unit::Farad);
        valueAt(x[losses[i]], 226, static_cast<std::uint8_t>(109 + 24 * i), 6, 4, Unit::None);
    }
}

// "/km" after a value.
void per_km_at(double value, int x, std::uint8_t y) {
    clearValue(x, y);
    printValue(value, x, y, 5, 2, Unit::Farad);
    print_text(txt_mb_per_km);
}

void capacitance_per_km() {
    draw_layer = layer_base;
    // capacitance_length clears the same two rows, so the result of one key replaces that of the
    // other.
    fill_box(0, 181, 320, 24, 0);
    print_text_right_at(224, 181, txt_mb_cm);
    text_at(226, 181);
    lcd_printf("=%6.1f", bridgeData.NominalCapacitance);
    print_text(txt_mb_nf_per_km);
    // A recalled result is shown with the stored nominal value and asks for no entry.
    if (!meterView.recalled) {
        const double entered = valueEntry(bridgeData.NominalCapacitance, 4, 1, 233, 181, 0.1, 9999.9);
        // A result below the smallest permitted entry leaves the stored value as it was, which
        // also keeps such an entry out of the division below.
        if (entered >= 0.1) bridgeData.NominalCapacitance = entered;
    }
    per_km_at(bridgeData.NominalCapacitance * 1e-9, 226, 181);
    print_text_right_at(224, 193, txt_cl_sk_length);
    // The nominal value is in nF per km: 50 nF at 40 nF per km gives 1.25 km, shown as 1250 m.
    valueAt(mutual_capacitance() / (bridgeData.NominalCapacitance * 1e-9) * 1000.0, 226, 193, 5, 2, Unit::Metre);
}

void capacitance_length() {
    draw_layer = layer_base;
    fill_box(0, 181, 320, 24, 0);
    print_text_right_at(224, 181, txt_cl_sk_length);
    lengthEntry(233, 181);
    clearValue(0, 181);
    print_text_right_at(224, 181, txt_mb_cm);
    // Capacitance per kilometre: 25 nF over 0.5 km gives 50 nF per km.
    per_km_at(mutual_capacitance() / bridgeData.CableLength, 226, 181);
}

// C I: the three measured capacitances of the pair; C II: the one between the wires that
// they amount to.
void capacitance_circuit(int which) {
    clear_all_layers();
    draw_layer = layer_base;
    print_text_centred_at(160, 13, txt_mutual_capacitance);
    const float* x = v();
    if (which == 1) {
        // Draws the full network and then takes Cm out of it, so the picture stays the same as on
        // the measuring page.
        capacitance_network();
        draw_layer = layer_base;
        fill_box(wire_a_x - 12, 110, wire_b_x - wire_a_x + 24, 11, 0);  // Cm is their result, not one of them
        // Covers columns 127 to 157 and rows 121 to 129: the Cm capacitor with its leads, but not
        // the two wires at 126 and 158.
        fill_box(wire_a_x + 1, cm_row - 4, wire_b_x - wire_a_x - 1, 9, 0);
        const std::uint32_t labels[3] = {txt_mb_cab, txt_mb_ca0, txt_mb_cb0};
        const int slots[3] = {0, 6, 3};
        for (int i = 0; i < 3; ++i) {
            const auto row = static_cast<std::uint8_t>(60 + 12 * i);
            print_text_right_at(224, row, labels[i]);
            valueAt(x[slots[i]], 226, row, 5, 2, Unit::Farad);
        }
        return;
    }
    draw_layer = layer_base;
    vline(wire_a_x, cm_row, 20, 1);
    vline(wire_b_x, cm_row, 20, 1);
    capacitor_between_wires(cm_row);
    cm_and_wire_labels();
    print_text_right_at(224, 60, txt_mb_cm);
    valueAt(mutual_capacitance(), 226, 60, 5, 2, Unit::Farad);
}

// A function, so that circuit can be set by name after the positional values.
MeterScreen capacitance_screen_of() {
    MeterScreen s{txt_mutual_capacitance, type_bridge_capacitance, 2121, Prompt::FarEndsOpen, true,
                  capacitance_layout, capacitance_measure, nullptr, capacitance_draw, capacitance_length, false, 0,
                  0, nullptr, nullptr, capacitance_per_km, false, nullptr, nullptr};
    s.circuit = capacitance_circuit;
    return s;
}
const MeterScreen capacitance_screen = capacitance_screen_of();

// INSULATION RESISTANCE: Rins (test 3, [2]), RAE (test 21, [0]) and RBE (test 22, [1]) in
// turn, each up to three readings; test 23 discharges the cable. A value never measured keeps
// its mark -20000.

constexpr float insulation_not_measured = -20000.0f;
// Just above the mark, so a single "greater than" separates a reading from a value that was not
// measured.
constexpr float insulation_present = -19999.0f;
constexpr int insulation_readings = 3;

// One measured value: which test yields it, where the result lies, where it is shown and what is
// recorded when it is skipped.
struct InsulationValue {
    std::uint8_t test;
    int slot;
    std::uint8_t row;
    std::uint32_t label;
    std::uint8_t skippedFlag;
    float filterOhms;  // the filter's series resistance
};
// The order of the table is the order of measuring and of the rows. The slots differ from it: Rins
// is measured first but lies in slot 2.
constexpr InsulationValue insulation_values[3] = {
    {3, 2, 95, txt_mb_rins, flag_rins_skipped, 400000.0f},
    {21, 0, 107, txt_mb_rae, flag_rae_skipped, 1200000.0f},
    {22, 1, 119, txt_mb_rbe, flag_rbe_skipped, 1200000.0f},
};

void filter_line() {
    draw_layer = layer_base;
    // Cleared before the test for the filter, so the row ends up empty when there is none.
    fill_box(0, 208, 320, 12, 0);
    if (!FilterPresent) return;
    // The width of both texts and the 4 columns between them, so the pair is centred on column 133
    // whichever word follows.
    const int width = text_width(txt_mb_filter_is) + 4 + text_width(FilterOn ? txt_on : txt_off);
    print_text_at(133 - width / 2, 208, txt_mb_filter_is);
    text_x += 4;
    print_text(FilterOn ? txt_on : txt_off);
}

void insulation_layout() {
    drawConnectionDiagram(60, 85, 7, 0);
    print_text_at(100, 95, txt_mb_insulation);
    for (const InsulationValue& i : insulation_values) print_text_right_at(227, i.row, i.label);
    if (!FilterPresent) return;
    filter_line();
    softkey_label(3, txt_se_filter);
}

void insulation_toggle_filter() {
    if (!FilterPresent) return;
    FilterOn = FilterOn ? 0 : 1;
    filter_line();
}

// Marks the three slots as not measured and starts the flags afresh, which also drops the skip
// marks of the run before. The state of the filter is recorded here for the later display.
void insulation_start() {
    for (const InsulationValue& i : insulation_values) v()[i.slot] = insulation_not_measured;
    meterView.flags = FilterOn ? flag_filter_on : 0;
    draw_layer = layer_base;
    fill_box(0, 208, 320, 12, 0);
    softkey_clear(3);
}

void hints(std::uint32_t bottom) {
    draw_layer = layer_base;
    // A call with 0 ends after this and so just removes the hints. The hint about ENTER is added
    // only while a value is measured, not during the discharge.
    fill_box(60, 174, 260, 42, 0);  // right of the connection picture
    if (bottom == txt_slave_measuring) {
        print_text_centred_at(160, 174, txt_mb_press_enter_jump);
        print_text_centred_at(160, 186, txt_mb_next_parameter);
    }
    if (bottom != 0) print_text_centred_at(160, 204, bottom);
}

int discharge() {
    hints(txt_mb_discharging);
    const int result = bridgeMeasure(23);
    hints(0);
    return result;
}

void insulation_value_at(const InsulationValue& i) {
    // Cleared in either case, so a value that was not measured leaves an empty field.
    clearValue(229, i.row);
    if (v()[i.slot] > insulation_present) printInsulation(v()[i.slot], 229, i.row);
}

void skipped_mark(const InsulationValue& i) {
    text_at(187, i.row);
    put_char('E');
}

constexpr int insulation_disturbing_limit = 1200;

int insulation_measure() {
    bool any = false;
    // The cable is discharged before the first value; the result of this step is judged at the top
    // of the loop like that of a measurement.
    int result = discharge();
    for (const InsulationValue& i : insulation_values) {
        // Judges the outcome of the step before: an escape leaves at once, while a stop or a
        // failure ends only the series.
        if (result == front_end_escaped) return result;
        if (result == front_end_stopped || result == front_end_failed) break;
        draw_layer = layer_inverse;
        fill_box(190, i.row, 5, 8, 1);  // the value being measured
        draw_layer = layer_base;
        hints(txt_slave_measuring);
        bool measured = false;
        for (int n = 0; n < insulation_readings; ++n) {
            // Kept because an attempt that does not finish may have changed the slot. If the third
            // reading is skipped, the second is put back and stays as the value.
            const float before = v()[i.slot];
            result = front_end_measure_skippable(i.test);
            if (result != front_end_measured) {
                v()[i.slot] = before;
                break;
            }
            float reading = v()[i.slot];
            if (FilterPresent && FilterOn) {
                reading = std::fabs(reading);
                // The filter lies in series with the insulation, so its resistance is taken off:
                // 1400000 ohm measured for Rins leaves 1000000.
                if (reading >= i.filterOhms) reading -= i.filterOhms;
                if (reading < 0) reading = 0;
                v()[i.slot] = reading;
            }
            measured = any = true;
            // Shown after each reading, so the display follows the value while the remaining ones
            // are taken.
            insulation_value_at(i);
        }
        draw_layer = layer_inverse;
        fill_box(190, i.row, 5, 8, 0);
        draw_layer = layer_base;
        if (result == front_end_skipped) {
            // The mark belongs to a value cut short after at least one reading; a value skipped
            // before that stays blank and gets no mark.
            if (measured) {
                meterView.flags = static_cast<std::uint8_t>(meterView.flags | i.skippedFlag);
                skipped_mark(i);
            }
            // A skip ends only this value. Set back to measured, it lets the loop go on to the
            // next one.
            result = front_end_measured;
        }
    }
    hints(0);
    if (result == front_end_escaped || result == front_end_failed) return result;
    // The closing discharge is also made after a stop. An escape during it counts for the whole
    // measurement.
    if (discharge() == front_end_escaped) return front_end_escaped;
    if (any) meterDisturbingVoltageCheck(insulation_disturbing_limit);
    // One value is enough for a result, even when the series was stopped before the others.
    return any ? front_end_measured : front_end_stopped;
}

bool insulation_any() {
    for (const InsulationValue& i : insulation_values)
        if (v()[i.slot] > insulation_present) return true;
    return false;
}

void insulation_draw() {
    for (const InsulationValue& i : insulation_values) {
        insulation_value_at(i);
        // The marks are drawn from the stored flags, so a later redraw shows them as the
        // measurement did.
        if ((meterView.flags & i.skippedFlag) != 0) skipped_mark(i);
    }
    clearValue(0, 131);
    // The wording follows the flag stored at the start and not FilterOn, which the key may have
    // switched since.
    if (FilterPresent && insulation_any())
        print_text_centred_at(229, 131, (meterView.flags & flag_filter_on) != 0 ? txt_mb_with_filter : txt_mb_without_filter);
}

// LENGTH: each value times the length, in ohm kilometres.
void insulation_length() {
    draw_layer = layer_base;
    fill_box(96, 150, 224, 48, 0);
    print_text_right_at(227, 150, txt_cl_sk_length);
    text_at(229, 150);
    lcd_printf("=");
    lengthEntry(237, 150);
    clearValue(229, 150);
    printValue(bridgeData.CableLength * 1000.0, 229, 150, 5, 3, Unit::Kilometre);
    for (int n = 0; n < 3; ++n) {
        const InsulationValue& i = insulation_values[n];
        const std::uint8_t row = static_cast<std::uint8_t>(162 + 12 * n);
        print_text_right_at(227, row, i.label);
        // The label stays and the value is left out, so the rows of the other values keep their
        // places.
        if (v()[i.slot] <= insulation_present) continue;
        // Insulation falls as the cable gets longer, so the length multiplies it: 200 megohm over
        // 0.5 km is 100 megohm kilometres.
        printInsulation(v()[i.slot] * bridgeData.CableLength, 229, row);
        put_char(ohm_km_dot);
        print_text(txt_mb_km);
    }
}

constexpr MeterScreen insulation_screen{txt_insulation_resistance, type_bridge_insulation, 2122, Prompt::FarEndsOpen,
                                        false, insulation_layout, insulation_measure, insulation_any,
                                        insulation_draw, insulation_length, false, 0, 0, nullptr,
                                        insulation_start, nullptr, false, nullptr, insulation_toggle_filter};

// BREAK WITHOUT LEAKAGE: test 7, [0] the ratio measured from wire a, [1] Ca0, [2] Cb0. BREAK
// WITH LEAKAGE: test 8, [0] the ratio, [1] Fa0, [2] Fb0 (leakage to earth), [3] Ca0, [4] Cb0.
// A ratio up to 1 puts the break on wire a at ratio x L, above 1 on wire b at (2 - ratio) x L.

struct BreakLayout {
    // What differs between the two break methods; the functions below serve both and read the rest
    // from here.
    std::uint32_t method;
    std::uint8_t test;
    int ca0, cb0;             // the slots of the capacitances
    bool leakage;             // Fa0 in [1], Fb0 in [2]
    std::uint8_t lengthRow;   // LENGTH, and DTF a row lower
};
// The method with leakage needs rows 143 and 155 for Fa0 and Fb0, so its LENGTH moves from row 155
// to 179.
constexpr BreakLayout break_layouts[2] = {{txt_break_without_leakage, 7, 1, 2, false, 155},
                                          {txt_break_with_leakage, 8, 3, 4, true, 179}};

// Chosen by the type of the screen in view. With no screen, or one of another type, the layout
// without leakage is used.
const BreakLayout& break_layout_of_view() {
    return meterView.screen != nullptr && meterView.screen->type == type_break_leakage ? break_layouts[1]
                                                                                         : break_layouts[0];
}

double break_ratio() { return shownRatio(v()[0]); }

void break_layout() {
    const BreakLayout& b = break_layout_of_view();
    print_text_centred_at(160, 25, b.method);
    drawConnectionDiagram(60, 85, 135, 0);
    print_text_at(108, 95, txt_mb_broken_wire);
    print_text_at(108, 107, txt_mb_break_at);
    print_text_right_at(227, 107, txt_mb_lx_l);
    print_text_at(108, 119, txt_mb_capacitance);
    print_text_right_at(227, 119, txt_mb_ca0);
    print_text_right_at(227, 131, txt_mb_cb0);
    if (!b.leakage) return;
    print_text_at(108, 143, txt_mb_leakage);
    print_text_right_at(227, 143, txt_mb_fa0);
    print_text_right_at(227, 155, txt_mb_fb0);
}

int break_measure() { return bridgeMeasure(break_layout_of_view().test); }

bool break_check() {
    // Above 2 the distance (2 - ratio) x L would be negative, so the connection is questioned
    // instead.
    if (v()[0] > 2.0f) {
        meterMessage(0, txt_mb_check_connection);
        return false;
    }
    meterMessage(0, 0);
    return true;
}

void break_draw() {
    const BreakLayout& b = break_layout_of_view();
    // Gets the ratio as measured, because its side of 1 names the broken wire; the row below
    // prints the converted ratio.
    drawFaultyWire(v()[0], 229, 95, txt_l1);
    valueAt(break_ratio(), 229, 107, 5, 3, Unit::None);
    valueAt(v()[b.ca0], 229, 119, 5, 2, Unit::Farad);
    valueAt(v()[b.cb0], 229, 131, 5, 2, Unit::Farad);
    if (!b.leakage) return;
    valueAt(v()[1], 229, 143, 5, 2, Unit::Ohm);
    valueAt(v()[2], 229, 155, 5, 2, Unit::Ohm);
}

void break_length() {
    const std::uint8_t row = break_layout_of_view().lengthRow;
    draw_layer = layer_base;
    // The 24 rows hold both LENGTH and the distance to the fault 12 rows below it.
    fill_box(96, row, 224, 24, 0);
    print_text_right_at(227, row, txt_cl_sk_length);
    text_at(229, row);
    lcd_printf("=");
    lengthEntry(237, row);
    valueAt(bridgeData.CableLength * 1000.0, 229, row, 5, 3, Unit::Kilometre);
    print_text_right_at(227, static_cast<std::uint8_t>(row + 12), txt_mb_dtf);
    // The length in metres times the converted ratio: 0.8 km and 0.25 give 200 m.
    valueAt(bridgeData.CableLength * 1000.0 * break_ratio(), 229, static_cast<std::uint8_t>(row + 12), 5, 2,
             Unit::Metre);
}

constexpr MeterScreen break_screen{txt_fault_location, type_break, 2126, Prompt::FarEndsJoined, false, break_layout,
                                   break_measure, break_check, break_draw, break_length, false, 0, 0, nullptr,
                                   nullptr, nullptr, false, nullptr, nullptr};
constexpr MeterScreen break_leakage_screen{txt_fault_location, type_break_leakage, 2125, Prompt::FarEndsJoined, false,
                                           break_layout, break_measure, break_check, break_draw, break_length, false,
                                           0, 0, nullptr, nullptr, nullptr, false, nullptr, nullptr};

// The list meterScreenOfType searches. A new screen has to be entered here to be found by its
// type; its place does not matter as long as the types differ.
const MeterScreen* const screens[] = {&break_screen, &break_leakage_screen, &insulation_screen, &voltage_screen,     &loop_screen,        &two_wire_screen,
                                          &difference_screen,  &capacitance_screen, &unbalance_screen,
                                          &temperature_screen};

}  // namespace

std::uint8_t voltageAction() { return runMeterScreen(voltage_screen); }
std::uint8_t breakWithoutLeakageAction() { return runMeterScreen(break_screen); }
std::uint8_t breakWithLeakageAction() { return runMeterScreen(break_leakage_screen); }
std::uint8_t insulationAction() { return runMeterScreen(insulation_screen); }
std::uint8_t loopResistanceAction() { return runMeterScreen(loop_screen); }
std::uint8_t twoWireGroundAction() { return runMeterScreen(two_wire_screen); }
std::uint8_t mutualCapacitanceAction() { return runMeterScreen(capacitance_screen); }
std::uint8_t resistanceDifferenceAction() { return runMeterScreen(difference_screen); }
std::uint8_t capacitiveUnbalanceAction() { return runMeterScreen(unbalance_screen); }
std::uint8_t cableTemperatureAction() { return runMeterScreen(temperature_screen); }

const MeterScreen* meterScreenOfType(std::uint8_t type) {
    for (const MeterScreen* s : screens)
        if (s->type == type) return s;
    // A type that belongs to none of these screens is passed on to the lookup of the fault
    // location screens.
    return faultScreenOfType(type);
}
