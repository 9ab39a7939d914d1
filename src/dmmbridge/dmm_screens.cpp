/*
 * Supplies the multimeter card's five measurements as MeterScreen tables of functions, which
 * runMeterScreen runs. The functions of a screen share frontEndResults.values: start marks slots
 * as not measured, measure fills them, and check and draw read them, with slot meanings that
 * differ from screen to screen. The loop screen also computes cable data in dmmCableCalc and
 * copies it into the slots before drawing. The insulation screen steps through three pairs and
 * redraws as it goes. Each menu action first asks card_present, and dmmScreenOfType finds the same
 * tables by their stored type.
 */
#include "dmmbridge/dmm_screens.h"

#include <cmath>
#include <cstdio>

#include "cables/cable_data.h"
#include "core/hardware_config.h"
#include "core/measurement.h"
#include "data/text_ids.h"
#include "dmmbridge/bridge_settings.h"
#include "dmmbridge/dmm_line.h"
#include "dmmbridge/meter_record.h"
#include "dmmbridge/meter_screen.h"
#include "dmmbridge/value_print.h"
#include "hwlink/front_end.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

// The mark lies well below the present threshold, so a test with > present needs no exact float
// comparison, and negative readings still count as measured.
constexpr float not_measured = -2e12f;
constexpr float present = -1e12f;

float* v() { return frontEndResults.values; }

// The pairs: channel (also the row of the pair's line), result slot and subscript.
struct Pair {
    int channel;
    int slot;
    const char* subscript;
};
// The order here is that of measuring and drawing, but A-E uses slot 2 and B-E slot 1. Reach a
// value through slot, not through the loop index.
constexpr Pair pairs[3] = {{dmm_channel_ab, 0, "AB"},
                           {dmm_channel_ae, 2, "AE"},
                           {dmm_channel_be, 1, "BE"}};

// A value within the display's range with its sign in place of the "="; outside it " >" or
// " <" and the limit.
void limited_text(char* text, std::size_t size, double value, double high, double low, double shown_high,
                  double shown_low, std::uint32_t prefix, Unit unit) {
    const std::uint32_t unit_text = unit == Unit::Volt ? txt_mb_unit_volt : txt_mb_unit_ampere;
    const char* p = prefix != 0 ? catalogue_text(prefix, language) : "";
    // The limits compare in base units while shown_high and shown_low are in the prefixed unit, so
    // both must change together.
    if (std::fabs(value) > high) {
        std::snprintf(text, size, " >%5.1f%s%s", shown_high, p, catalogue_text(unit_text, language));
    } else if (std::fabs(value) < low) {
        // The magnitude is tested, so a small negative value loses its sign: -0.05 V against a
        // limit of 0.1 gives " <  0.1" and the unit.
        std::snprintf(text, size, " <%5.1f%s%s", shown_low, p, catalogue_text(unit_text, language));
    } else {
        formatValue(text, size, value, 5, 2, unit);
        // The sign takes the place of the leading "=". Zero does not get here, since it is below
        // the low limit.
        text[0] = value > 0 ? '+' : '-';
    }
}

// DC VOLTAGE: the pairs in turn, A-B, A-E, B-E, A-B, ..., until START.

int next_pair = 0;

void voltage_start() {
    next_pair = 0;
    for (const Pair& p : pairs) v()[p.slot] = not_measured;
}

// The index moves on before the measurement, so a failed pair does not hold up the others: 0, 1,
// 2, then 0 again.
int voltage_measure() {
    const Pair& p = pairs[next_pair];
    next_pair = (next_pair + 1) % 3;
    return dmmMeasure(dmm_dc_voltage, p.channel);
}

void voltage_draw() {
    for (const Pair& p : pairs) {
        char text[48] = "";
        // A pair not yet reached keeps an empty text, and its line shows the label alone.
        if (v()[p.slot] > present) limited_text(text, sizeof text, v()[p.slot], 220.0, 0.1, 220.0, 0.1, 0, Unit::Volt);
        drawDmmLine(txt_cl_sk_v, p.subscript, static_cast<std::uint8_t>(p.channel), text);
    }
}

// A value of some pair was measured.
bool any_pair() {
    for (const Pair& p : pairs)
        if (v()[p.slot] > present) return true;
    return false;
}

constexpr MeterScreen voltage_screen{txt_dc_voltage, type_dmm_voltage, 2106, Prompt::None, true, nullptr,
                                     voltage_measure, any_pair, voltage_draw, nullptr, false, 0, 0, nullptr,
                                     voltage_start, nullptr, true, nullptr, nullptr};

// DC CURRENT: A-B until START.

void current_start() { v()[0] = not_measured; }

int current_measure() { return dmmMeasure(dmm_dc_current, dmm_channel_ab); }

void current_draw() {
    char text[48] = "";
    // The range is 0.0001 to 0.16 A, shown as 0.1 and 160.0 with the prefix: 0.2 A gives " >160.0"
    // and the prefixed unit.
    if (v()[0] > present) limited_text(text, sizeof text, v()[0], 0.16, 0.0001, 160.0, 0.1, txt_mb_m, Unit::Ampere);
    drawDmmLine(txt_mb_letter_i, "AB", 100, text);
}

// Tests slot 0 only, so the capacitance screen uses it as its check too.
bool current_present() { return v()[0] > present; }

constexpr MeterScreen current_screen{txt_dc_current, type_dmm_current, 2114, Prompt::None, true, nullptr,
                                     current_measure, current_present, current_draw, nullptr, false, 0, 0, nullptr,
                                     current_start, nullptr, true, nullptr, nullptr};


// MUTUAL CAPACITANCE: the demonstration makes no measurement, C is the card's built-in value.

void capacitance_start() { v()[0] = not_measured; }

// No dmmMeasure call is made, so the slot is filled here and the status is fixed.
int capacitance_measure() {
    v()[0] = dmm_capacitance_reading();
    return front_end_measured;
}

void capacitance_draw() {
    char text[48] = "";
    const double nf = v()[0] * 1e9;
    // Keeps three significant digits. The thresholds sit where rounding would add a digit: 9.994
    // prints as 9.99, 9.996 as 10.0 and 99.96 as 100.
    const int width = nf >= 99.95 ? 3 : 4;
    const int decimals = nf >= 99.95 ? 0 : (nf >= 9.995 ? 1 : 2);
    std::snprintf(text, sizeof text, "=%*.*f%s%s", width, decimals, nf, catalogue_text(txt_mb_prefix_n, language),
                  catalogue_text(txt_mb_unit_farad, language));
    drawDmmLine(txt_mb_letter_c, "", 95, text);
}

constexpr MeterScreen capacitance_screen{txt_dmm_mutual_capacitance, type_dmm_capacitance, 2131, Prompt::None,
                                         false, nullptr, capacitance_measure, current_present, capacitance_draw,
                                         nullptr, false, 0, 0, nullptr, capacitance_start, nullptr, true, nullptr, nullptr};

// LOOP RESISTANCE: RL in [0] and the card's check value in [1]; the cable calculation in
// [2..6] (T, L, d, r, 1/r) with its mode as the record's state.

constexpr double lowest_loop = 1.0;
constexpr double highest_loop = 2100.0;
constexpr float highest_check = 4.3f;
constexpr int calc_x = 171;
constexpr int calc_label_x = 155;

// Relies on the five calculation modes having consecutive values, from calc_temperature to
// calc_inverse, with calc_none and calc_impossible outside them.
bool calculation_shown() { return meterView.state >= calc_temperature && meterView.state <= calc_inverse; }

// loop_draw reads the slots and not dmmCableCalc, so call this after a change and before drawing.
// Slots 0 and 1 belong to the measurement and are left alone.
void calc_to_values() {
    const DmmCableCalc& c = dmmCableCalc;
    float* x = v();
    x[2] = c.temperature;
    x[3] = c.length;
    x[4] = c.diameter;
    x[5] = c.r;
    x[6] = c.inverse;
}

void loop_start() {
    v()[0] = not_measured;
    calc_to_values();
}

int loop_measure() { return dmmMeasure(dmm_loop_resistance, dmm_channel_ab); }

// Decides whether a cable calculation can follow: the check value must be at most 4.3 and the loop
// strictly between 1 and 2100 ohm. The state goes back to calc_none or calc_impossible, so a new
// measurement starts with the calculation hidden. The return value depends only on a reading being
// there: 2500 ohm is still accepted and shown, without a calculation.
bool loop_check() {
    const float* x = v();
    const bool calculable = x[1] <= highest_check && x[0] > lowest_loop && x[0] < highest_loop;
    if (!calculable) dmmCableCalc.mode = calc_impossible;
    else if (dmmCableCalc.mode == calc_impossible) dmmCableCalc.mode = calc_none;
    meterView.state = static_cast<char>(calculable ? calc_none : calc_impossible);
    calc_to_values();
    return x[0] > present;
}

void per_metre_at(double value, PerMetre kind, std::uint8_t y) {
    char text[24];
    format_per_metre(text, sizeof text, value, kind);
    text_at(calc_x, y);
    lcd_printf("%s", text);
    print_text(kind == PerMetre::Resistance ? txt_cl_sk_ohm_per_m : txt_cl_sk_m_per_ohm);
}

void calc_label(std::uint8_t y, std::uint32_t id) {
    print_text_right_at(calc_label_x, y, id);
    text_at(calc_label_x + 2, y);
    lcd_printf("=");
}

void loop_draw() {
    const float* x = v();
    char text[48] = "";
    // The high limit is shown in kilohms: 2500 ohm gives " >  2.1" with prefix and unit.
    if (x[0] > highest_loop)
        std::snprintf(text, sizeof text, " >%5.1f%s%s", highest_loop / 1000, catalogue_text(txt_mb_prefix_k, language),
                      catalogue_text(txt_mb_unit_ohm, language));
    else if (x[0] < lowest_loop)
        std::snprintf(text, sizeof text, " <%5.1f%s", lowest_loop, catalogue_text(txt_mb_unit_ohm, language));
    else
        formatValue(text, sizeof text, x[0], 5, 2, Unit::Ohm);
    draw_layer = layer_base;
    fill_box(0, 60, 320, 136, 0);  // down to the calculation, clear of PRESS START
    const bool shown = calculation_shown();
    // The loop line moves up from row 100 to 70 to make room for the five calculation rows.
    drawDmmLine(txt_mb_letter_r, "L", shown ? 70 : 100, text);
    if (!shown) return;
    print_text_centred_at(163, 112, txt_mb_calculation);
    calc_label(136, txt_cl_temperature);
    calc_label(148, txt_mb_cable_length);
    calc_label(160, txt_cl_sk_diameter);
    calc_label(172, txt_mb_r);
    calc_label(184, txt_mb_inverse_r);
    const double t = x[2];
    text_at(calc_x, 136);
    lcd_printf("%3.1f", t);
    print_text(txt_cl_deg_c);
    text_at(calc_x, 148);
    lcd_printf("%.0f", static_cast<double>(x[3]));
    print_text(txt_mb_m);
    text_at(calc_x, 160);
    lcd_printf("%4.2f", static_cast<double>(x[4]));
    print_text(txt_mb_m);
    print_text(txt_mb_m);
    // Slot 5 holds the resistance per metre at 20 degrees, so it is converted to the cable
    // temperature here. The inverse is taken from the converted value too, not from slot 6, which
    // is also for 20 degrees.
    per_metre_at(r_at(x[5], t), PerMetre::Resistance, 172);
    per_metre_at(1 / r_at(x[5], t), PerMetre::Inverse, 184);
}

bool calc_allowed(void* context) { return meterCanSave(context) && dmmCableCalc.mode != calc_impossible; }
// F2 needs the calculation on view already, because a new temperature only rescales the length
// from an r that is known.
bool calc_shown_key(void* context) { return calc_allowed(context) && calculation_shown(); }

// One quantity entered, the others computed from it and the loop.
std::uint8_t calculate(void*) {
    if (!calc_allowed(nullptr)) return screen_stay;
    DmmCableCalc& c = dmmCableCalc;
    // The loop runs out and back, so one wire has half of it. With a 200 ohm loop at 20 degrees
    // the wire has 100 ohm, and an entered length of 2000 m gives r = 0.05 and 1/r = 20.
    const double wire = r20_of(v()[0] / 2, c.temperature);  // one wire at 20 degrees
    // Derives all the other quantities from r at 20 degrees, so each entry need only be turned
    // into r20. The temperature is not touched.
    const auto from_r = [&](double r20) {
        c.r = static_cast<float>(r20);
        c.inverse = static_cast<float>(1 / r20);
        c.diameter = static_cast<float>(diameter_of(r20));
        c.length = static_cast<float>(wire / r20);
    };
    if (!calculation_shown()) {
        // A provisional mode that makes calculation_shown true for this first drawing; the mode of
        // the key pressed replaces it below.
        meterView.state = static_cast<char>(calc_length);
        loop_draw();  // the view first, then the entry on its row
    }
    switch (last_key) {
    case KEY_F2:
        c.mode = calc_temperature;
        c.temperature = static_cast<float>(valueEntry(c.temperature, 2, 1, calc_x, 136, -99.99, 99.99));
        // The wire value above was found with the old temperature, so it is computed again here.
        // Only the length changes; r, 1/r and the diameter hold for 20 degrees and stay.
        c.length = static_cast<float>(r20_of(v()[0] / 2, c.temperature) / c.r);
        break;
    case KEY_F3: {
        c.mode = calc_length;
        const auto entered = static_cast<float>(valueEntry(c.length, 5, 0, calc_x, 148, 1, 99999));
        from_r(wire / entered);
        // from_r has computed the length back through two float divisions; the entered number is
        // stored again so that it shows exactly as typed. The lower limit of 1 keeps the division
        // above finite.
        c.length = entered;
        break;
    }
    case KEY_F4:
        c.mode = calc_diameter;
        c.diameter = static_cast<float>(valueEntry(c.diameter, 1, 2, calc_x, 160, 0.01, 9.99));
        // The diameter just entered is itself rewritten by from_r, through resistance_of and
        // diameter_of.
        from_r(resistance_of(c.diameter));
        break;
    case KEY_F5:
        c.mode = calc_resistance;
        // The user sees and enters r at the cable temperature, so it is converted there for the
        // entry and back to 20 degrees after it. The lowest entry, 0.00009, keeps 1/r finite.
        from_r(r20_of(valueEntry(r_at(c.r, c.temperature), 1, 4, calc_x, 172, 0.00009, 9.9999), c.temperature));
        break;
    case KEY_F6:
        c.mode = calc_inverse;
        // Two inversions: the entry works on 1/r at the cable temperature, and its reciprocal goes
        // back to r20.
        from_r(r20_of(1 / valueEntry(1 / r_at(c.r, c.temperature), 2, 3, calc_x, 184, 0.0009, 99.999),
                      c.temperature));
        break;
    default: break;
    }
    // The power key leaves before the slots, the state and the view are updated, though
    // dmmCableCalc has already changed.
    if (last_key == KEY_POWER) return screen_leave;
    meterView.state = static_cast<char>(c.mode);
    calc_to_values();
    loop_draw();
    // Comes after the state is set, since the F2 label depends on calculation_shown.
    meterLabels();
    return screen_stay;
}

constexpr ScreenKey loop_keys[] = {
    {KEY_START, 0, screenLeave, nullptr},
    {KEY_F1, txt_st_sk_save, meterSaveAction, meterCanSave},
    {KEY_F2, txt_cl_sk_temp, calculate, calc_shown_key},
    {KEY_F3, txt_cl_sk_length, calculate, calc_allowed},
    {KEY_F4, txt_cl_sk_diameter, calculate, calc_allowed},
    {KEY_F5, txt_cl_sk_ohm_per_m, calculate, calc_allowed},
    {KEY_F6, txt_cl_sk_m_per_ohm, calculate, calc_allowed},
    {0, 0, nullptr, nullptr},
};

constexpr MeterScreen loop_screen{txt_loop_resistance, type_dmm_loop, 2116, Prompt::None, false, nullptr,
                                  loop_measure, loop_check, loop_draw, nullptr, false, 0, 0, nullptr, loop_start,
                                  nullptr, true, loop_keys, nullptr};


// INSULATION RESISTANCE: the card's stepwise reading of each pair in turn, A-B, A-E, B-E, ten
// steps a pair; ENTER goes on to the next pair, START, F1 or ESC end the
// sequence and the pair then being measured keeps no value.

constexpr int insulation_steps = 10;
// The two settings F3 and F4 choose between. Texts compare with >= long_time, so any smaller value
// gets the 60 label.
constexpr std::uint16_t short_time = 30000;
constexpr std::uint16_t long_time = 60000;
constexpr double least_insulation = 1e5;
constexpr double capped_insulation = 1.1e9;  // the display's limit unless raw values are asked for
constexpr double raw_insulation = 1e12;
constexpr double quality_least = 4.5;
constexpr int quality_x = 230;
constexpr std::uint8_t insulation_hint_row = 188;
constexpr std::uint8_t insulation_hint_row_2 = 200;
constexpr std::uint8_t insulation_time_row = 136;
// The skip marks of the pairs, in the record's flag bits.
constexpr std::uint8_t pair_skipped[3] = {flag_rins_skipped, flag_rae_skipped, flag_rbe_skipped};
// Lies behind the pairs' slots 0 to 2, so no pair's value overwrites it.
constexpr int quality_slot = 3;

// Copied from DmmInsulationTime when a measurement starts, so changing the setting afterwards does
// not relabel the values on view.
std::uint16_t measured_time = short_time;  // the time of the measurement shown

bool russian_labels() { return language == 2; }

std::uint16_t shown_time() {
    if (!meterView.recalled) return measured_time;
    const BridgeResultRecord& r = meterWorkRecord();
    std::uint16_t t = 0;
    // The record keeps the time as four 4-bit digits, lowest first: 0, 3, 5, 7 give 0x7530, which
    // is 30000. The mask drops whatever the upper half of each byte holds.
    for (int i = 3; i >= 0; --i) t = static_cast<std::uint16_t>(t << 4 | (r.measuringTime[i] & 0x0F));
    return t;
}

void clear_insulation_hints() {
    draw_layer = layer_base;
    fill_box(0, insulation_hint_row, 320, 12, 0);
    fill_box(0, insulation_hint_row_2, 320, 12, 0);
}

void time_setting() {
    draw_layer = layer_base;
    fill_box(0, insulation_hint_row, 320, 12, 0);
    print_text_centred_at(160, insulation_hint_row,
                          DmmInsulationTime >= long_time ? txt_mb_time_setting_120 : txt_mb_time_setting_60);
}

void insulation_layout() {
    // The setting is offered only before a measurement; with values on view these rows stay free.
    if (meterView.result || meterView.recalled) return;
    time_setting();
    softkey_label(3, txt_mb_sk_tshort);
    softkey_label(4, txt_mb_sk_tlong);
}

// Serves both the prompt, as promptKey, and the key table after a result. Keys other than F3 and
// F4 change nothing and redraw nothing.
void insulation_time_key() {
    if (last_key == KEY_F3) DmmInsulationTime = short_time;
    else if (last_key == KEY_F4) DmmInsulationTime = long_time;
    else return;
    time_setting();
}

// Above the display's limit " >" and the limit in M or G, below 100 kohm " <100.0k".
void insulation_text(char* text, std::size_t size, double value) {
    const double limit = InsulationCap == 1 ? capped_insulation : raw_insulation;
    const char* ohm = catalogue_text(txt_mb_unit_ohm, language);
    if (value > limit) {
        // Both present limits are above 9.999e8 and print in G, 1.1e9 as " > 1.1" with prefix and
        // unit; the M form is for a lower limit.
        const bool giga = limit > 9.999e8;
        std::snprintf(text, size, " >% 3.1f%s%s", limit / (giga ? 1e9 : 1e6),
                      catalogue_text(giga ? txt_mb_prefix_g : txt_mb_prefix_mega, language), ohm);
    } else if (value < least_insulation) {
        std::snprintf(text, size, " <100.0%s%s", catalogue_text(txt_mb_prefix_k, language), ohm);
    } else {
        formatValue(text, size, value, 5, 2, Unit::Ohm);
    }
}

// The card's quality figure n = 5..10 when it gives one, else "*".
void quality_at(std::uint8_t y) {
    const double q = v()[quality_slot];
    text_at(quality_x, y);
    // A figure just above 4.5 rounds to 5, so the threshold keeps lower numbers from being
    // printed.
    if (q > quality_least) lcd_printf("(%d)", static_cast<int>(std::lround(q)));
    else lcd_printf("(*)");
}

// Runs after each step as well as for finished and recalled results, so it has to cope with any
// mix of measured and empty pairs. An empty pair gets its label but no quality figure and no skip
// mark.
void insulation_draw() {
    draw_layer = layer_base;
    print_text_centred_at(160, 60, txt_mb_total_resistances);
    for (int i = 0; i < 3; ++i) {
        const Pair& p = pairs[i];
        const double value = v()[p.slot];
        const auto row = static_cast<std::uint8_t>(p.channel);
        char text[48] = "";
        if (value > present) insulation_text(text, sizeof text, value);
        // In language 2 the three lines carry the same "(Ins)" subscript, so only their rows tell
        // the pairs apart.
        drawDmmLine(russian_labels() ? txt_mb_letter_r : txt_mb_letter_f, russian_labels() ? "(Ins)" : p.subscript,
                    row, text);
        if (value <= present) continue;
        quality_at(row);
        // The flag is set only for a pair skipped after at least one reading, so E stands beside a
        // value that did not run its ten steps.
        if ((meterView.flags & pair_skipped[i]) != 0) {
            text_at(russian_labels() ? 66 : 75, static_cast<std::uint8_t>(row + 4));
            put_char('E');
        }
    }
    draw_layer = layer_base;
    // The row is cleared on each drawing but filled only for a finished or recalled result, so no
    // time shows while steps are running.
    fill_box(0, insulation_time_row, 320, 12, 0);
    if ((meterView.result || meterView.recalled) && any_pair())
        print_text_centred_at(160, insulation_time_row, shown_time() >= long_time ? txt_mb_time_120 : txt_mb_time_60);
}

void insulation_start() {
    for (const Pair& p : pairs) v()[p.slot] = not_measured;
    v()[quality_slot] = 0;
    meterView.flags = 0;
    // Fixes the time for this run; insulation_save and shown_time use this copy.
    measured_time = DmmInsulationTime;
    softkey_clear(3);
    softkey_clear(4);
    // Must come before the two prints, which use the same rows as the time setting text.
    clear_insulation_hints();
    print_text_centred_at(160, insulation_hint_row, txt_mb_press_enter_jump);
    print_text_centred_at(160, insulation_hint_row_2, txt_mb_next_parameter);
}

// The marker on the row of the pair whose first step runs.
void pair_marker(const Pair& p, bool on) {
    // Drawn on the inverse layer, so the base text under it survives; the layer is set back for
    // the drawing that follows.
    draw_layer = layer_inverse;
    fill_box(30, static_cast<std::uint8_t>(p.channel + 2), 5, 8, on ? 1 : 0);
    draw_layer = layer_base;
}

// Runs up to ten steps for each pair and sorts the ways a pair can end. A failed step counts like
// a measured one and the pair goes on. A skip keeps the last reading and moves to the next pair;
// any other status clears the pair and ends the sequence. If A-B is complete and A-E is stopped at
// step 4, A-E is emptied, A-B stays and the result still counts as measured.
int insulation_measure() {
    bool any = false;
    int result = front_end_measured;
    for (int i = 0; i < 3; ++i) {
        const Pair& p = pairs[i];
        bool measured = false;
        for (int step = 1; step <= insulation_steps; ++step) {
            if (step == 1) pair_marker(p, true);
            // The card call numbers pairs and steps from 1, while the table starts at 0.
            result = dmmInsulationStep(i + 1, step);
            if (step == 1) pair_marker(p, false);
            if (result != front_end_measured && result != front_end_failed) break;
            measured = any = true;
            insulation_draw();  // the card takes a second a step
        }
        if (result == front_end_skipped) {
            if (measured) meterView.flags = static_cast<std::uint8_t>(meterView.flags | pair_skipped[i]);
            // Reset so that skipping the last pair does not leave the skip status as the result.
            result = front_end_measured;
            continue;
        }
        if (result != front_end_measured && result != front_end_failed) {
            v()[p.slot] = not_measured;  // the pair cut short keeps nothing
            // Asked again because the value just cleared may have been the only one.
            any = any_pair();
            break;
        }
    }
    clear_insulation_hints();
    // These two statuses go to the caller even when values exist, so that it can tell them from a
    // plain end.
    if (result == front_end_escaped || result == front_end_save_now) return result;
    return any ? front_end_measured : front_end_stopped;
}

std::uint8_t insulation_time_action(void*) {
    insulation_time_key();
    return screen_stay;
}

// The record keeps the time of the measurement, not a setting changed since.
std::uint8_t insulation_save(void* context) {
    const std::uint16_t setting = DmmInsulationTime;
    // The setting is swapped only for the length of the save call and returns whatever the save's
    // result.
    DmmInsulationTime = measured_time;
    const std::uint8_t result = meterSaveAction(context);
    DmmInsulationTime = setting;
    return result;
}

constexpr ScreenKey insulation_keys[] = {
    {KEY_START, 0, screenLeave, nullptr},
    {KEY_F1, txt_st_sk_save, insulation_save, meterCanSave},
    {KEY_F3, txt_mb_sk_tshort, insulation_time_action, nullptr},
    {KEY_F4, txt_mb_sk_tlong, insulation_time_action, nullptr},
    {0, 0, nullptr, nullptr},
};

// A function builds this table because promptKey and helpTopicLanguage2 are set by name after the
// positional fields.
MeterScreen insulation_screen_of() {
    MeterScreen s{txt_insulation_resistance, type_dmm_insulation, 2111, Prompt::None, false, insulation_layout,
                  insulation_measure, any_pair, insulation_draw, nullptr, false, 0, 0, nullptr, insulation_start,
                  nullptr, true, insulation_keys, nullptr};
    s.promptKey = insulation_time_key;
    s.helpTopicLanguage2 = 2110;
    return s;
}
const MeterScreen insulation_screen = insulation_screen_of();

// A screen has to be listed here for dmmScreenOfType to find it by type.
const MeterScreen* const screens[] = {&voltage_screen, &current_screen, &capacitance_screen, &loop_screen,
                                      &insulation_screen};

// Without the card the screens have nothing to measure with.
bool card_present() {
    if (hardwareConfig.OptionCard == option_multimeter) return true;
    clear_all_layers();
    draw_layer = layer_base;
    print_text_centred_at(160, 76, txt_mb_no_dmm_card);
    print_text_centred_at(160, 90, txt_mb_press_any_key);
    last_key = get_key();
    // Only the power key is passed on to the caller; any other key has done its work by closing
    // the message.
    if (last_key != KEY_POWER) last_key = 0;
    return false;
}

}  // namespace

// Without the card each action returns 0 once the message has been acknowledged, and no screen is
// run.
std::uint8_t dmmVoltageAction() { return card_present() ? runMeterScreen(voltage_screen) : 0; }
std::uint8_t dmmCurrentAction() { return card_present() ? runMeterScreen(current_screen) : 0; }
std::uint8_t dmmCapacitanceAction() { return card_present() ? runMeterScreen(capacitance_screen) : 0; }
std::uint8_t dmmInsulationAction() { return card_present() ? runMeterScreen(insulation_screen) : 0; }
std::uint8_t dmmLoopResistanceAction() { return card_present() ? runMeterScreen(loop_screen) : 0; }

const MeterScreen* dmmScreenOfType(std::uint8_t type) {
    for (const MeterScreen* s : screens)
        if (s->type == type) return s;
    // Reached for a type that none of the five screens has, so callers must be ready for null.
    return nullptr;
}
