#include "dmmbridge/bridge_screens.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "cables/cable_data.h"
#include "core/measurement.h"
#include "data/text_ids.h"
#include "dmmbridge/cable_block.h"
#include "dmmbridge/value_print.h"
#include "hwlink/front_end.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

const UnbalanceReadings demonstrationUnbalance{0.9896091f, 100e-9f, 102.1e-9f};

namespace {

float* v() { return frontEndResults.values; }

constexpr double longest_loop = 11000.0;  // ohm: a longer loop is an open strap
constexpr double probe_r0 = 1000.0;       // ohm at 0 degrees
constexpr double probe_r100 = 1385.0;     // ohm at 100 degrees
constexpr double smallest_diameter = 0.29;
constexpr double largest_diameter = 1.4;

void clear_value(int x, std::uint8_t y) {
    draw_layer = layer_base;
    fill_box(x, y, 320 - x, font_height(), 0);
}

void value_at(double value, int x, std::uint8_t y, int width, int decimals, Unit unit) {
    clear_value(x, y);
    printValue(value, x, y, width, decimals, unit);
}

void length_entry(int x, std::uint8_t y) {
    if (meterView.recalled) return;
    const double entered = valueEntry(bridgeData.CableLength, 2, 3, x, y, 0.001, 99.999);
    if (entered >= 0.001) bridgeData.CableLength = entered;
}

// LOOP RESISTANCE: test 1, RL in [0]; the distance to the strap along the cable.

void loop_layout() {
    print_text_at(108, 107, txt_mb_resistance);
    print_text_right_at(232, 107, txt_mb_rl);
    print_text_right_at(232, 119, txt_mb_dts);
    print_text_at(98, 143, txt_mb_temperature);
    print_text_right_at(232, 143, txt_mb_t);
}

int loop_measure() { return front_end_measure(1); }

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
    value_at(v()[0], 234, 107, 5, 2, Unit::Ohm);
    char text[40];
    formatDistance(text, sizeof text, cableDistance(v()[0] * 0.5));
    clear_value(234, 119);
    text_at(234, 119);
    lcd_printf("%s", text);
    printTemperature(bridgeData.CableTemperature, 234, 143);
    drawCableBlock(98, 232, 234, 155);
    meterView.cableToStore = 0;
}

void loop_length() {
    if (bridgeData.currentCable.group == multi_section_group) return;
    draw_layer = layer_base;
    clear_value(0, 155);
    clear_value(234, 119);
    print_text_at(98, 155, txt_mb_length);
    length_entry(154, 155);
    clear_value(146, 155);
    printValue(bridgeData.CableLength * 1000.0, 146, 155, 5, 3, Unit::Kilometre);
    const double t = bridgeData.CableTemperature;
    const double r = v()[0] * 0.5 / (bridgeData.CableLength * 1000.0);
    const double d = diameter_of(r20_of(r, t));
    print_text_right_at(232, 155, txt_mb_diameter);
    text_at(234, 155);
    lcd_printf("=%3.2f", d);
    char text[24];
    clear_value(234, 167);
    format_per_metre(text, sizeof text, r, PerMetre::Resistance);
    text_at(234, 167);
    lcd_printf("=%s", text);
    print_text(txt_cl_sk_ohm_per_m);
    clear_value(234, 179);
    format_per_metre(text, sizeof text, 1 / r, PerMetre::Inverse);
    text_at(234, 179);
    lcd_printf("=%s", text);
    print_text(txt_cl_sk_m_per_ohm);
    printTemperature(t, 234, 143);
    meterView.cableToStore = d >= smallest_diameter && d <= largest_diameter ? static_cast<float>(r) : 0.0f;
}

constexpr MeterScreen loop_screen{txt_loop_resistance, type_bridge_loop, 2124, Prompt::FarEndsJoined, true,
                                  loop_layout, loop_measure, loop_check, loop_draw, loop_length, true, 242, 143,
                                  nullptr};

// RESISTANCE DIFFERENCE: test 17, [0] Ra+Rb and [1] Ra-Rb signed; Ra, Rb in [7], [8], the
// ratio in [4] and the signed difference in [5].

void difference_layout() {
    print_text_at(101, 95, txt_mb_resistance);
    print_text_at(111, 107, txt_mb_difference);
    print_text_right_at(232, 131, txt_mb_ra_plus_rb);
    print_text_right_at(232, 143, txt_mb_ra_minus_rb);
    print_text_right_at(232, 160, txt_mb_lx_l);
    print_text_at(185, 182, txt_mb_two);
    print_text_right_at(232, 177, txt_mb_ra_minus_rb);
    print_text_right_at(232, 189, txt_mb_ra_plus_rb);
    draw_layer = layer_base;
    fill_box(192, 187, 43, 1, 1);
}

int difference_measure() { return front_end_measure(17); }

bool difference_check() {
    float* x = v();
    x[0] = std::fabs(x[0]);
    const float ra = (x[0] + x[1]) / 2;
    const float rb = (x[0] - x[1]) / 2;
    x[7] = ra;
    x[8] = rb;
    x[5] = x[1];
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
    meterView.state = state_difference;
    return true;
}

void difference_draw() {
    const float* x = v();
    value_at(x[0], 236, 131, 5, 2, Unit::Ohm);
    clear_value(234, 143);
    text_at(234, 143);
    lcd_printf("%c%c", 133, x[5] < 0 ? '-' : '+');
    char text[48];
    formatValue(text, sizeof text, x[5], 5, 2, Unit::Ohm);
    lcd_printf("%s", text + 1);  // the sign stands in place of the "="
    value_at(x[4], 234, 160, 5, 3, Unit::None);
    clear_value(234, 182);
    text_at(234, 182);
    const double unbalance = std::fabs(2 * (x[7] - x[8]) / (x[7] + x[8])) * 100;
    lcd_printf("%c%3.1f%%", 133, unbalance);
    meterView.state = state_difference;
}

constexpr MeterScreen difference_screen{txt_mb_title_difference, type_difference, 2078, Prompt::AbAndGround, false,
                                        difference_layout, difference_measure, difference_check, difference_draw,
                                        nullptr, false, 0, 0, nullptr};

// CAPACITIVE UNBALANCE: test 7, the bridge ratio in [0]; ratio', sign and unbalance in [5],
// [4] and [3].

void unbalance_layout() {
    print_text_at(104, 97, txt_mb_unbalance);
    print_text_right_at(232, 97, txt_mb_lx_l);
    print_text_at(174, 119, txt_mb_two);
    print_text_right_at(230, 114, txt_mb_ca0_minus_cb0);
    print_text_right_at(230, 126, txt_mb_ca0_plus_cb0);
    draw_layer = layer_base;
    fill_box(181, 124, 52, 1, 1);
}

int unbalance_measure() { return front_end_measure(7); }

bool unbalance_check() {
    float* x = v();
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
    if (ratio > 1) {
        sign = 1;
        ratio = 2 - ratio;
    }
    x[5] = ratio;
    x[4] = sign;
    x[3] = std::fabs((1 - ratio) * 2) * 100;
    return true;
}

void unbalance_draw() {
    const float* x = v();
    value_at(x[0], 234, 97, 5, 3, Unit::None);
    clear_value(234, 119);
    text_at(234, 119);
    lcd_printf("=%3.1f%%", x[3]);
    clear_value(200, 143);
    print_text_right_at(232, 143, txt_mb_ca0);
    text_at(234, 143);
    lcd_printf("%c", x[4] <= -0.5f ? '<' : (x[4] > 0.5f ? '>' : '='));
    print_text(txt_mb_cb0);
}

constexpr MeterScreen unbalance_screen{txt_capacitive_unbalance, type_unbalance, 2079, Prompt::FarEndsOpen, false,
                                       unbalance_layout, unbalance_measure, unbalance_check, unbalance_draw,
                                       nullptr, false, 0, 0, nullptr};

// CABLE TEMPERATURE: test 1, the probe's resistance in [0]; the temperature in [1].

double probe_temperature(double r) { return 100.0 / (probe_r100 - probe_r0) * (r - probe_r0); }

void temperature_layout() {
    print_text_at(101, 95, txt_mb_temperature);
    print_text_at(226, 95, txt_mb_t);
}

int temperature_measure() { return front_end_measure(1); }

void temperature_draw() {
    const float* x = v();
    printTemperature(probe_temperature(x[0]), 234, 95);
    if (meterView.recalled) return;
    draw_layer = layer_base;
    fill_box(0, 198, 320, 24, 0);
    if (meterView.takeOver) {
        print_text_centred_at(160, 198, txt_mb_set_temperature);
        print_text_centred_at(160, 210, txt_mb_by_f3);
    }
}

bool temperature_check() {
    const double t = probe_temperature(v()[0]);
    meterView.takeOver = false;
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
    bridgeData.CableTemperature = probe_temperature(v()[0]);
    draw_layer = layer_base;
    fill_box(0, 198, 320, 24, 0);
    print_text_centred_at(160, 198, txt_mb_temperature_set);
    print_text_centred_at(160, 210, txt_mb_measured_value);
}

constexpr MeterScreen temperature_screen{txt_mb_title_temperature, type_temperature, 2120, Prompt::Probe, false,
                                         temperature_layout, temperature_measure, temperature_check,
                                         temperature_draw, nullptr, false, 0, 0, temperature_take_over};

constexpr const MeterScreen* screens[] = {&loop_screen, &difference_screen, &unbalance_screen, &temperature_screen};

}  // namespace

std::uint8_t loopResistanceAction() { return runMeterScreen(loop_screen); }
std::uint8_t resistanceDifferenceAction() { return runMeterScreen(difference_screen); }
std::uint8_t capacitiveUnbalanceAction() { return runMeterScreen(unbalance_screen); }
std::uint8_t cableTemperatureAction() { return runMeterScreen(temperature_screen); }

const MeterScreen* meterScreenOfType(std::uint8_t type) {
    for (const MeterScreen* s : screens)
        if (s->type == type) return s;
    return nullptr;
}
