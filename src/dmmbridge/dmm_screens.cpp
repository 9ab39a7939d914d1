#include "dmmbridge/dmm_screens.h"

#include <cmath>
#include <cstdio>

#include "core/hardware_config.h"
#include "core/measurement.h"
#include "data/text_ids.h"
#include "dmmbridge/dmm_line.h"
#include "dmmbridge/meter_screen.h"
#include "dmmbridge/value_print.h"
#include "hwlink/front_end.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr float not_measured = -2e12f;
constexpr float present = -1e12f;

float* v() { return frontEndResults.values; }

// The pairs: channel (also the row of the pair's line), result slot and subscript.
struct Pair {
    int channel;
    int slot;
    std::uint32_t subscript;
};
constexpr Pair pairs[3] = {{dmm_channel_ab, 0, txt_mb_sub_ab},
                           {dmm_channel_ae, 2, txt_mb_sub_ae},
                           {dmm_channel_be, 1, txt_mb_sub_be}};

// A value within the display's range with its sign in place of the "="; outside it " >" or
// " <" and the limit.
void limited_text(char* text, std::size_t size, double value, double high, double low, double shown_high,
                  double shown_low, std::uint32_t prefix, Unit unit) {
    const std::uint32_t unit_text = unit == Unit::Volt ? txt_mb_unit_volt : txt_mb_unit_ampere;
    const char* p = prefix != 0 ? catalogue_text(prefix, language) : "";
    if (std::fabs(value) > high) {
        std::snprintf(text, size, " >%5.1f%s%s", shown_high, p, catalogue_text(unit_text, language));
    } else if (std::fabs(value) < low) {
        std::snprintf(text, size, " <%5.1f%s%s", shown_low, p, catalogue_text(unit_text, language));
    } else {
        formatValue(text, size, value, 5, 2, unit);
        text[0] = value > 0 ? '+' : '-';
    }
}

// DC VOLTAGE: the pairs in turn, A-B, A-E, B-E, A-B, ..., until START.

int next_pair = 0;

void voltage_start() {
    next_pair = 0;
    for (const Pair& p : pairs) v()[p.slot] = not_measured;
}

int voltage_measure() {
    const Pair& p = pairs[next_pair];
    next_pair = (next_pair + 1) % 3;
    return dmmMeasure(dmm_dc_voltage, p.channel);
}

void voltage_draw() {
    for (const Pair& p : pairs) {
        char text[48] = "";
        if (v()[p.slot] > present) limited_text(text, sizeof text, v()[p.slot], 220.0, 0.1, 220.0, 0.1, 0, Unit::Volt);
        drawDmmLine(txt_cl_sk_v, p.subscript, static_cast<std::uint8_t>(p.channel), text);
    }
}

bool any_voltage() {
    for (const Pair& p : pairs)
        if (v()[p.slot] > present) return true;
    return false;
}

constexpr MeterScreen voltage_screen{txt_dc_voltage, type_dmm_voltage, 2106, Prompt::None, true, nullptr,
                                     voltage_measure, any_voltage, voltage_draw, nullptr, false, 0, 0, nullptr,
                                     voltage_start, nullptr, true};

// DC CURRENT: A-B until START.

void current_start() { v()[0] = not_measured; }

int current_measure() { return dmmMeasure(dmm_dc_current, dmm_channel_ab); }

void current_draw() {
    char text[48] = "";
    if (v()[0] > present) limited_text(text, sizeof text, v()[0], 0.16, 0.0001, 160.0, 0.1, txt_mb_m, Unit::Ampere);
    drawDmmLine(txt_mb_letter_i, txt_mb_sub_ab, 100, text);
}

bool current_present() { return v()[0] > present; }

constexpr MeterScreen current_screen{txt_dc_current, type_dmm_current, 2114, Prompt::None, true, nullptr,
                                     current_measure, current_present, current_draw, nullptr, false, 0, 0, nullptr,
                                     current_start, nullptr, true};

constexpr const MeterScreen* screens[] = {&voltage_screen, &current_screen};

// Without the card the screens have nothing to measure with.
bool card_present() {
    if (hardwareConfig.OptionCard == option_multimeter) return true;
    clear_all_layers();
    draw_layer = layer_base;
    print_text_centred_at(160, 76, txt_mb_no_dmm_card);
    print_text_centred_at(160, 90, txt_mb_press_any_key);
    last_key = get_key();
    if (last_key != KEY_POWER) last_key = 0;
    return false;
}

}  // namespace

std::uint8_t dmmVoltageAction() { return card_present() ? runMeterScreen(voltage_screen) : 0; }
std::uint8_t dmmCurrentAction() { return card_present() ? runMeterScreen(current_screen) : 0; }

const MeterScreen* dmmScreenOfType(std::uint8_t type) {
    for (const MeterScreen* s : screens)
        if (s->type == type) return s;
    return nullptr;
}
