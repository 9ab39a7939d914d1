#include "dmmbridge/fault_location.h"

#include <algorithm>
#include <iterator>

#include "cables/cable_data.h"
#include "core/measurement.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "dmmbridge/cable_block.h"
#include "dmmbridge/connection_diagram.h"
#include "dmmbridge/meter_values.h"
#include "hwlink/front_end.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

float* v() { return frontEndResults.values; }

constexpr double longest_loop = 11000.0;   // ohm: a longer loop is an open strap
constexpr double highest_ratio = 2.0;
constexpr double least_fab_to_rx = 100.0;  // a smaller a-b leakage spoils the correction
constexpr double close_leakage_low = 0.8;  // similar leakages of both wires spoil it too
constexpr double close_leakage_high = 1.25;
constexpr std::uint32_t warning_ms = 3000;
constexpr std::uint8_t approx_sign = 133;
constexpr int label_x = 98;
constexpr int right_x = 232;
constexpr int value_x = 234;
constexpr std::uint8_t temperature_row = 167;
constexpr std::uint8_t cable_row = 179;
constexpr std::uint8_t dtf_row = 143;
constexpr std::uint8_t dts_row = 155;

// Both methods keep the same shape: which readings hold what, where the labels go.
struct FaultMethod {
    std::uint32_t name;
    std::uint8_t type;
    std::uint32_t line;  // the line label beside the faulty wire
};
constexpr FaultMethod murray_method{txt_mb_murray_method, type_murray, txt_l1};
constexpr FaultMethod kupfmuller_method{txt_mb_kupfmuller_method, type_kupfmuller, txt_l2};

bool kupfmuller_joined = false;  // its second step (far ends joined) runs or ran

bool is_kupfmuller() { return meterView.screen != nullptr && meterView.screen->type == type_kupfmuller; }

void title(const FaultMethod& m) {
    draw_layer = layer_base;
    print_text_centred_at(160, 25, m.name);
}

void two_word_label(std::uint8_t y, std::uint32_t first, std::uint32_t second) {
    print_text_at(label_x, y, first);
    text_x += 6;
    print_text(second);
}

void common_layout() {
    two_word_label(83, txt_mb_loop, txt_mb_resist_short);
    print_text_right_at(right_x, 83, txt_mb_rl);
    two_word_label(95, txt_mb_fault, txt_mb_resist_short);
    print_text_right_at(right_x, 95, txt_mb_rx);
    print_text_at(label_x, 107, txt_mb_leakage);
    print_text_at(label_x, 131, txt_mb_fault_at);
    print_text_right_at(right_x, 131, txt_mb_lx_l);
    print_text_right_at(right_x, dtf_row, txt_mb_dtf);
    print_text_right_at(right_x, dts_row, txt_mb_dts);
    print_text_at(label_x, temperature_row, txt_cl_temperature);
    print_text_right_at(right_x, temperature_row, txt_mb_letter_t);
}

// The resistance from the instrument to the fault, and of one wire to the strap.
struct FaultResistances {
    double loop;
    double toFault;
    double toStrap;
    double ratio;  // as measured from wire a
};

FaultResistances murray_resistances() {
    const float* x = v();
    // Past half the loop the fault is on wire b: its resistance from the nearer end.
    const double rx = x[2] <= x[1] ? x[2] : x[0] - x[2];
    return {x[0], rx, x[1], x[4]};
}

FaultResistances kupfmuller_resistances() {
    const float* x = v();
    return {2.0 * x[0], x[1], x[0], x[4]};
}

FaultResistances resistances() { return is_kupfmuller() ? kupfmuller_resistances() : murray_resistances(); }

// DTF and DTS along the cable; a single cable's DTS becomes the cable length.
void cable_distances(const FaultResistances& r) {
    printDistance(r.toFault, value_x, dtf_row);
    printDistance(r.toStrap, value_x, dts_row);
    const CableDistance strap = cableDistance(r.toStrap);
    if (strap.section == 0 && !meterView.recalled && meterView.state != state_length)
        bridgeData.CableLength = strap.metres / 1000.0;
    printTemperature(bridgeData.CableTemperature, value_x, temperature_row);
    drawCableBlock(label_x, right_x, value_x, cable_row);
}

void draw_values(const FaultResistances& r) {
    valueAt(r.loop, value_x, 83, 5, 2, Unit::Ohm);
    valueAt(r.toFault, value_x, 95, 5, 2, Unit::Ohm);
    valueAt(shownRatio(r.ratio), value_x, 131, 5, 3, Unit::None);
    if (meterView.state != state_length) cable_distances(r);
}

// LENGTH: an entered length in place of the cable's; DTF is its share Lx/L.
void fault_length() {
    const FaultResistances r = resistances();
    draw_layer = layer_base;
    fill_box(label_x, temperature_row, 320 - label_x, 4 * 12, 0);
    clearValue(value_x, dts_row);
    text_at(value_x, dts_row);
    lcd_printf("=");
    lengthEntry(value_x + 8, dts_row);
    const double metres = bridgeData.CableLength * 1000.0;
    valueAt(metres, value_x, dts_row, 5, 2, Unit::Metre);
    valueAt(metres * shownRatio(r.ratio), value_x, dtf_row, 5, 2, Unit::Metre);
}

bool loop_and_ratio_plausible(const FaultResistances& r) {
    if (r.loop > longest_loop) {
        meterMessage(txt_mb_attention, txt_mb_strap_open);
        return false;
    }
    if (r.ratio > highest_ratio) {
        meterMessage(0, txt_mb_check_connection);
        return false;
    }
    meterMessage(0, 0);
    ensureCableDefined();
    return true;
}

// MURRAY: test 4, [0] RL, [1] RL / 2, [2] Rx, [3] the faulty wire's leakage, [4] Rx / [1].

void murray_layout() {
    title(murray_method);
    drawConnectionDiagram(60, 85, 135, 0);
    common_layout();
    print_text_at(label_x, 119, txt_mb_faulty_wire);
}

int murray_measure() { return bridgeMeasure(4); }

bool murray_check() { return loop_and_ratio_plausible(murray_resistances()); }

void murray_draw() {
    const float* x = v();
    const FaultResistances r = murray_resistances();
    clearValue(190, 107);
    print_text_right_at(right_x, 107, r.ratio <= 1 ? txt_mb_fa0 : txt_mb_fb0);
    valueAt(x[3], value_x, 107, 5, 2, Unit::Ohm);
    drawFaultyWire(r.ratio, value_x, 119, murray_method.line);
    draw_values(r);
}

// KUPFMULLER: test 2 with the far ends open gives the a-b leakage Fab in [5]; test 9 with them
// joined [0] RL / 2, [1] Rx, [2] Fa0, [3] Fb0 and [4] the ratio.

void kupfmuller_layout() {
    title(kupfmuller_method);
    const bool joined = kupfmuller_joined || meterView.recalled;
    drawConnectionDiagram(60, 85, joined ? 135 : 7, '2');
    common_layout();
    print_text_right_at(right_x, 107, txt_mb_fa0);
    print_text_right_at(right_x, 119, txt_mb_fb0);
}

constexpr ScreenKey start_key[] = {{KEY_START, 0, screenLeave, nullptr}, {0, 0, nullptr, nullptr}};
constexpr Screen joined_ends_prompt{ScreenClear::Base, 0, 0, start_key, 2127, nullptr, nullptr};

// The second step's prompt; false when the user left with ESC or the power key.
bool wait_for_joined_ends() {
    if (farEndSwitched()) return true;  // the front end joins them itself
    meterMessage(txt_mb_join_far_ends, txt_mb_wires_ab_start);
    if (screenKeyLoop(joined_ends_prompt) != KEY_START) return false;
    meterMessage(0, 0);
    return true;
}

int kupfmuller_measure() {
    kupfmuller_joined = false;
    const int first = bridgeMeasure(2);
    if (first != front_end_measured) return first;  // START, overload: the first prompt again
    const float fab = v()[5];
    kupfmuller_joined = true;
    clear_all_layers();
    draw_layer = layer_base;
    print_text_centred_at(160, 13, txt_fault_location);
    kupfmuller_layout();
    if (!wait_for_joined_ends()) {
        kupfmuller_joined = false;
        return front_end_escaped;
    }
    const int second = bridgeMeasure(9);
    if (second != front_end_measured) {
        kupfmuller_joined = false;
        return second == front_end_escaped ? second : front_end_stopped;  // back to the first step
    }
    v()[5] = fab;
    return front_end_measured;
}

void accuracy_warning(std::uint32_t second_line_fa0) {
    if (second_line_fa0 == 0) {
        meterMessage(txt_mb_reduced_accuracy, 0);
    } else {
        meterMessage(txt_mb_attention, 0);
        const int width = text_width(txt_mb_reduced_accuracy_fa0) + char_width(approx_sign) + text_width(txt_mb_fb0_close);
        print_text_at(160 - width / 2, 60, txt_mb_reduced_accuracy_fa0);
        put_char(approx_sign);
        print_text(txt_mb_fb0_close);
    }
    delay_or_key(warning_ms);
    meterMessage(0, 0);
}

bool kupfmuller_check() {
    const float* x = v();
    if (!loop_and_ratio_plausible(kupfmuller_resistances())) return false;
    // The warnings tell how far to trust the result; they do not stop it.
    if (x[1] > 0 && x[5] / x[1] < least_fab_to_rx) accuracy_warning(0);
    if (x[3] > 0) {
        const double leakages = static_cast<double>(x[2]) / x[3];
        if (leakages > close_leakage_low && leakages < close_leakage_high) accuracy_warning(txt_mb_reduced_accuracy_fa0);
    }
    return true;
}

void kupfmuller_draw() {
    const float* x = v();
    const FaultResistances r = kupfmuller_resistances();
    valueAt(x[2], value_x, 107, 5, 2, Unit::Ohm);
    valueAt(x[3], value_x, 119, 5, 2, Unit::Ohm);
    draw_values(r);
}

MeterScreen fault_screen(std::uint8_t type, std::int32_t help, Prompt prompt, void (*layout)(),
                         int (*measure)(), bool (*check)(), void (*draw)()) {
    MeterScreen s{txt_fault_location, type, help, prompt, false, layout, measure, check, draw, fault_length, true,
                  242, temperature_row, nullptr, nullptr, nullptr, false, nullptr, nullptr};
    s.faultMethod = true;
    return s;
}

const MeterScreen murray_screen = fault_screen(type_murray, 2129, Prompt::FarEndsJoined, murray_layout,
                                               murray_measure, murray_check, murray_draw);
const MeterScreen kupfmuller_screen = fault_screen(type_kupfmuller, 2127, Prompt::FarEndsOpen, kupfmuller_layout,
                                                   kupfmuller_measure, kupfmuller_check, kupfmuller_draw);

// A multi-section choice made here does not outlive the screen: the cable chosen before comes
// back, while the sections edited here stay as they are.
std::uint8_t run_keeping_the_cable(const MeterScreen& screen) {
    const CurrentCable before = bridgeData.currentCable;
    kupfmuller_joined = false;
    runMeterScreen(screen);
    kupfmuller_joined = false;
    CurrentCable& c = bridgeData.currentCable;
    if (c.group == multi_section_group) {
        std::copy(std::begin(before.name), std::end(before.name), c.name);
        c.group = before.group;
        c.index = before.index;
        c.diameter = before.diameter;
        c.r20 = before.r20;
        c.hasResistance = before.hasResistance;
        c.pvf = before.pvf;
        c.hasVelocity = before.hasVelocity;
    }
    return 0;
}

}  // namespace

std::uint8_t murrayAction() { return run_keeping_the_cable(murray_screen); }
std::uint8_t kupfmullerAction() { return run_keeping_the_cable(kupfmuller_screen); }

const MeterScreen* faultScreenOfType(std::uint8_t type) {
    if (type == type_murray) return &murray_screen;
    if (type == type_kupfmuller) return &kupfmuller_screen;
    return nullptr;
}
