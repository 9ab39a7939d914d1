/*
 * Measures the three test leads on the shared meter screen and keeps their resistances in
 * bridgeCalibration. runMeterScreen gets the layout, measuring and drawing functions through
 * leads_screen; the measuring step stores the values and the drawing step reads them back from
 * there.
 */
#include "calibration/test_leads.h"

#include <cstdio>

#include "calibration/bridge_constants.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "dmmbridge/meter_screen.h"
#include "dmmbridge/value_print.h"
#include "hwlink/front_end.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr int label_x = 227;
constexpr int value_x = 229;
// rows, leads and slots share one index, 0 to 2 for A, B and E; slot 2 of the results is passed
// over.
constexpr std::uint8_t rows[3] = {95, 107, 119};
constexpr char leads[3] = {'A', 'B', 'E'};
constexpr int slots[3] = {0, 1, 3};  // of the front end's test 0
constexpr double smallest_shown = 0.1;

void leads_layout() {
    char format[text_buffer_size];
    copy_text(txt_mc_test_lead, format);
    for (int i = 0; i < 3; ++i) {
        char label[text_buffer_size];
        std::snprintf(label, sizeof label, format, leads[i]);
        // Each label ends at label_x whatever its width.
        text_at(label_x - text_width(label), rows[i]);
        lcd_printf("%s", label);
    }
}

// Test 0: the leads' resistances, kept for the bridge's measurements.
int leads_measure() {
    const int result = bridgeMeasure(0);
    // A failed measurement returns before the stores, so the earlier resistances stay.
    if (result != front_end_measured) return result;
    bridgeCalibration.leadA = frontEndResults.values[slots[0]];
    bridgeCalibration.leadB = frontEndResults.values[slots[1]];
    bridgeCalibration.leadE = frontEndResults.values[slots[2]];
    return result;
}

void leads_draw() {
    const double values[3] = {bridgeCalibration.leadA, bridgeCalibration.leadB, bridgeCalibration.leadE};
    for (int i = 0; i < 3; ++i) {
        fill_box(value_x, rows[i] - 1, 320 - value_x, font_height() + 2, 0);
        // 0.05 shows as <100m with the ohm unit, while 0.1 itself is printed as a number.
        if (values[i] >= smallest_shown) {
            printValue(values[i], value_x, rows[i], 5, 3, Unit::Ohm);
            continue;
        }
        text_at(value_x, rows[i]);
        lcd_printf("<100m");
        print_text(txt_mb_unit_ohm);
    }
}

// Measures nothing itself: it gives screen_leave to end the key loop.
std::uint8_t repeat(void*) { return screen_leave; }

// The key loop without SAVE: START measures again.
constexpr ScreenKey leads_keys[] = {
    {KEY_START, 0, repeat, nullptr},
    {0, 0, nullptr, nullptr},
};

constexpr MeterScreen leads_screen{txt_mc_test_leads_title, 0, 0, Prompt::AbAndGround, false, leads_layout,
                                   leads_measure, nullptr, leads_draw, nullptr, false, 0, 0, nullptr,
                                   nullptr, nullptr, false, leads_keys, nullptr};

}  // namespace

std::uint8_t testLeadsCalibration() { return runMeterScreen(leads_screen); }
