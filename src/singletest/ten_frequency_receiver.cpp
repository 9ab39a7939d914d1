/*
 * Takes ten levels from one measurement, draws them as joined bars under a cursor and can list
 * them as numbers. The loop gives a waiting key to handle_key first and otherwise polls for a
 * result, which take_result copies into entries 1 to 10 of resultArray before the next start and
 * the redraw. The Receiver carries the run, recall and reading flags between the helpers; range,
 * impedance and unit come from the shared settings. The entry function borrows the mode,
 * termination and impedance globals and puts them back on leaving.
 */
#include "singletest/ten_frequency_receiver.h"

#include <cstdio>

#include "core/graph.h"
#include "core/hardware_config.h"
#include "core/help.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "singletest/levels.h"
#include "singletest/measurement_setup.h"
#include "singletest/parameter_editors.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "singletest/single_test_settings.h"
#include "singletest/ten_frequency.h"

namespace {

constexpr int frame_x = 28;
constexpr std::uint8_t frame_y = 51;
constexpr int frame_width = 153;
constexpr std::uint8_t frame_height = 114;
constexpr std::uint8_t bar_bottom = 164;
constexpr GraphFrame graph{frame_x, frame_y, frame_width, frame_height, 15, 3};
constexpr std::uint8_t hint_row = 200;
constexpr int panel_right = 250;
constexpr int z_x = 252;
constexpr std::uint8_t z_row = 150;

constexpr std::int16_t list_8[10] = {300, 500, 1000, 1600, 2000, 2200, 2500, 2800, 3000, 3400};
constexpr std::int16_t list_10[10] = {300, 400, 500, 600, 1000, 2000, 2500, 2800, 3000, 3600};

int cursor_index = 1;  // kept between screens

struct Receiver {
    bool recall = false;
    bool running = false;
    // Set by the first result or by recall and cleared on a range change; the save and list keys
    // work only while it is set.
    bool hasReading = false;
    int barTop[11] = {};  // the drawn top of bar n; 0: none
};

SingleTestSettings& st() { return singleTestSettings; }

int bar_x(int n) { return 15 * n + 15; }

// Readings are in 0.01 dB and 10 dB take 15 rows: 0 gives row 55, and -1000 gives 55.4 + 15, so
// row 70. The integer division first brings a negative reading to tenths: -1006 counts as -1010.
// Levels beyond the scale stop at rows 52 and 162, which keeps the bars in the frame.
int bar_top(std::int32_t reading) {
    const int y = static_cast<int>(55.4 - 0.015 * ((reading - 4) / 10 * 10));
    return y < 52 ? 52 : (y > 162 ? 162 : y);
}

void print_cursor_frequency(int n) {
    const int range = st().tenFrequencyRange;
    const std::int32_t hz = tenFrequencyHz(range, n);
    const std::int16_t step = tenFrequencyRange(range).step;
    char text[16];
    if (step >= 50) std::snprintf(text, sizeof text, "%d", static_cast<int>(hz / 1000));
    else std::snprintf(text, sizeof text, "%.1f", hz * 0.001);
    graphReadout(256, 72, 30, text);
}

// The level starts under the cursor frequency, clear of "LEVEL:" that ends at 250.
void print_cursor_level(const Receiver& r, int n) {
    char text[16] = "";
    if (r.hasReading && resultArray[n] != no_reading) std::snprintf(text, sizeof text, "%.1f", resultArray[n] * 0.01);
    graphReadout(256, 84, 30, text);
}

void draw_cursor(const Receiver& r, int old) {
    graphCursor(old >= 1 && old <= 10 ? 15 * old + 21 : -1, 15 * cursor_index + 21, 52, 112);
    print_cursor_frequency(cursor_index);
    print_cursor_level(r, cursor_index);
}

// The bars in the overlay: each changed bar is erased and drawn from its new top down, and
// neighbouring tops are joined.
void draw_bars(Receiver& r) {
    graphClearColumns(graph, bar_x(1), 150);
    for (int n = 1; n <= 10; ++n) {
        if (resultArray[n] == no_reading) {
            // A top of 0 tells the next bar that it has no neighbour to join.
            r.barTop[n] = 0;
            continue;
        }
        const int top = bar_top(resultArray[n]);
        r.barTop[n] = top;
        graphSampleRow(bar_x(n), static_cast<std::uint8_t>(top), 15, 1);
        if (n > 1 && r.barTop[n - 1] != 0) {
            // The join runs from the higher top to the lower one, both included: tops 70 and 85
            // give 16 rows from row 70.
            const int a = r.barTop[n - 1] < top ? r.barTop[n - 1] : top;
            const int b = r.barTop[n - 1] < top ? top : r.barTop[n - 1];
            graphSampleLine(bar_x(n), static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b - a + 1), 1);
        }
        graphSampleLine(bar_x(n) + 14, static_cast<std::uint8_t>(top), static_cast<std::uint8_t>(bar_bottom - top), 1);
    }
    draw_cursor(r, 0);
}

void print_scale() {
    fill_box(frame_x, 168, 160, font_height(), 0);
    const int range = st().tenFrequencyRange;
    const std::int16_t step = tenFrequencyRange(range).step;
    const int bars[3] = {1, 5, 10};
    for (int b : bars) {
        const std::int32_t hz = tenFrequencyHz(range, b);
        text_at(bar_x(b), 168);
        // Whole kilohertz are enough from a 1 kHz step up; smaller steps and the negative ones of
        // the voice-band lists need the decimal, as 300 Hz prints 0.3.
        if (step >= 10) lcd_printf("%d", static_cast<int>(hz / 1000));
        else lcd_printf("%.1f", hz * 0.001);
    }
    print_text_at(185, 168, txt_st_khz);
}

// The labels mirror the tests in handle_key: a recalled record can be listed but not saved or
// measured again. A change to one needs the same change in the other.
void draw_labels(const Receiver& r) {
    softkey_clear_all();
    if (r.hasReading) {
        if (!r.recall) softkey_label(1, txt_st_sk_save);
        softkey_label(2, txt_st_sk_list);
    }
    if (r.recall) return;
    softkey_label(4, txt_st_sk_z);
    softkey_label(5, txt_st_sk_fr);
    softkey_label(6, txt_st_sk_1_fr);
}

void show_hint(const Receiver& r) {
    clear_band(hint_row);
    if (!r.running && !r.recall) print_text_centred_at(160, hint_row, txt_st_press_start);
}

void print_impedance() {
    fill_box(z_x, z_row, 28, font_height(), 0);
    text_at(z_x, z_row);
    printImpedance(st().impedanceIndex);
}

void draw(Receiver& r) {
    clear_all_layers();
    draw_layer = layer_base;
    print_text_at(68, 10, txt_st_ten_receiving);
    const bool db = st().levelUnit == 1;
    print_text_at(7, 38, db ? txt_st_db : txt_st_dbm);
    graphDrawFrame(graph);
    graphYLabels(graph, 4, 0, -10, 3);
    for (int b : {1, 5, 10}) vline(bar_x(b) + 7, frame_y + frame_height, 3, 1);
    print_scale();
    print_text_right_at(panel_right, 72, txt_st_cursor);
    print_text_at(287, 72, txt_st_khz);
    print_text_right_at(panel_right, 84, txt_st_level);
    print_text_at(287, 84, db ? txt_st_db : txt_st_dbm);
    print_text_right_at(panel_right, 110, txt_st_input_l1);
    if (st().line != 0) {
        // The text is printed with L1 first; for the other line L2 goes over its end, found from
        // the text's left edge plus the width of "INPUT ".
        text_at(panel_right - text_width(txt_st_input_l1) + text_width("INPUT "), 110);
        lcd_printf("L2");
    }
    print_text_right_at(305, 122, txt_st_terminated);
    print_text_right_at(panel_right, z_row, txt_st_z);
    print_impedance();
    print_text_at(280, z_row, txt_st_ohm);
    draw_labels(r);
    show_hint(r);
    draw_bars(r);
}

void start(const Receiver& r) {
    if (r.recall) return;
    prepareMeasurement();
    dsp_send_command(tenFrequencyRange(st().tenFrequencyRange).receiverStart, true);
}

void take_result(Receiver& r) {
    // Only the dB unit takes off the impedance's correction; dBm levels are stored as received.
    const std::int32_t correction = st().levelUnit == 1 ? levelCorrection(st().impedanceIndex) : 0;
    for (int i = 0; i < 10; ++i) resultArray[i + 1] = static_cast<std::int16_t>(dsp_res.rxlevel[i] - correction);
    // The ten levels are out of dsp_res by now, so the next measurement can run while this one is
    // drawn. With the run stopped, the result is shown and no other is requested.
    if (r.running) start(r);
    if (!r.hasReading) {
        r.hasReading = true;
        draw_labels(r);
    }
    draw_bars(r);
    if (r.running) delay_or_key(300);
}

// The bars, the list and the cursor readout test each entry against no_reading, so all ten are
// marked along with the flag.
void clear_readings(Receiver& r) {
    for (int n = 1; n <= 10; ++n) resultArray[n] = no_reading;
    r.hasReading = false;
}

void show_list(const Receiver& r) {
    clear_all_layers();
    draw_layer = layer_base;
    print_text_at(40, 3, txt_st_khz);
    print_text_at(110, 3, st().levelUnit == 1 ? txt_st_db : txt_st_dbm);
    for (int n = 1; n <= 10; ++n) {
        const std::uint8_t y = static_cast<std::uint8_t>(17 + (n - 1) * (font_height() + 1));
        text_at(40, y);
        lcd_printf("%.1f", tenFrequencyHz(st().tenFrequencyRange, n) * 0.001);
        text_at(110, y);
        if (resultArray[n] != no_reading) lcd_printf("%.1f", resultArray[n] * 0.01);
    }
    softkey_label(2, txt_st_sk_graph);
    (void)r;
    for (;;) {
        last_key = wait_keys(1, KEY_F2);
        if (last_key == KEY_F2 || last_key == KEY_ESC) break;
    }
}

void choose_range(Receiver& r) {
    stopMeasurement();
    r.running = false;
    clear_band(hint_row);
    print_text_centred_at(160, hint_row, txt_st_select_by_arrows);
    st().tenFrequencyRange = static_cast<std::int16_t>(
        select_from_list(frame_x, 168, 155, static_cast<std::uint16_t>(st().tenFrequencyRange), tenFrequencyList));
    // The new range may lie on the other side of 10 kHz, where other impedances are offered, so
    // the impedance is settled again before the redraw. The readings go too, as they belong to the
    // old frequencies.
    st().impedanceIndex = autoImpedance(st().impedanceIndex, tenFrequencyRangeIsLow(st().tenFrequencyRange));
    clear_readings(r);
    draw(r);
    prepareMeasurement();
}

void choose_impedance(Receiver& r) {
    const bool low = tenFrequencyRangeIsLow(st().tenFrequencyRange);
    impedanceSelector(low ? impedance_600 : 0, low ? hardwareConfig.LastImpedanceIndex : 3, st().impedanceIndex, z_x,
                      z_row);
    show_hint(r);
    // start prepares the measurement itself, so a run goes on with the new impedance; a stopped
    // screen is only prepared.
    if (r.running) start(r);
    else prepareMeasurement();
}

void move_cursor(Receiver& r, int by) {
    const int old = cursor_index;
    cursor_index += by;
    if (cursor_index < 1) cursor_index = 1;
    if (cursor_index > 10) cursor_index = 10;
    if (cursor_index != old) draw_cursor(r, old);
}

// 0 stays; else the screen's result + 1.
int handle_key(Receiver& r, std::uint8_t key) {
    switch (key) {
    case KEY_ESC: case KEY_POWER: return 1;
    case KEY_LEFT: move_cursor(r, -1); break;
    case KEY_RIGHT: move_cursor(r, 1); break;
    case KEY_XLEFT: move_cursor(r, -3); break;
    case KEY_XRIGHT: move_cursor(r, 3); break;
    case KEY_HELP: showHelp(2016); break;
    case KEY_F2:
        if (!r.hasReading) break;
        show_list(r);
        if (last_key == KEY_POWER) return 1;
        // The key that closed the list is dropped, so an ESC meant for the list is not left behind
        // in last_key.
        last_key = 0;
        draw(r);
        break;
    default: break;
    }
    // The keys above also work on recalled readings; those below measure, save or change settings
    // and are for live use only.
    if (r.recall) return 0;
    switch (key) {
    case KEY_START:
        r.running = !r.running;
        if (r.running) start(r);
        else stopMeasurement();
        show_hint(r);
        break;
    case KEY_F1:
        if (!r.hasReading) break;
        stopMeasurement();
        r.running = false;
        saveSingleTest();
        draw(r);
        break;
    case KEY_F4: choose_impedance(r); break;
    case KEY_F5: choose_range(r); break;
    case KEY_F6: return 2;
    default: break;
    }
    return 0;
}

}  // namespace

// The list ranges come first because their steps are negative markers, not widths. Otherwise the
// step is in 0.1 kHz: step 10 and bar 5 give 10 * 5 * 100 = 5000 Hz. A bar outside 1 to 10 gives
// 0.
std::int32_t tenFrequencyHz(int range, int n) {
    if (n < 1 || n > 10) return 0;
    if (range == 8) return list_8[n - 1];
    if (range == 10) return list_10[n - 1];
    return static_cast<std::int32_t>(tenFrequencyRange(range).step) * n * 100;
}

void resetTenFrequencyCursor() { cursor_index = 1; }

std::uint8_t runTenFrequencyReceiver(bool recall) {
    const std::uint8_t mode = singleTestMode;
    singleTestMode = mode_receive_ten;
    Receiver r;
    r.recall = recall;
    const std::int16_t termination = st().termination;
    const std::int16_t impedance = st().impedanceIndex;
    if (!recall) {
        st().termination = 1;
        // The screen works with the impedance kept for sweeps, fitted to the range; the
        // single-frequency one was saved above and returns at the end.
        st().impedanceIndex = st().sweepImpedanceIndex;
        st().impedanceIndex = autoImpedance(st().impedanceIndex, tenFrequencyRangeIsLow(st().tenFrequencyRange));
        clear_readings(r);
    } else {
        // The caller must have loaded resultArray already, as nothing here fills it in recall.
        r.hasReading = true;
    }
    draw(r);
    if (!recall) prepareMeasurement();
    int result = 0;
    for (;;) {
        if (key_poll()) {
            last_key = get_key();
            result = handle_key(r, last_key);
            if (result != 0) break;
            continue;
        }
        if (!recall && dsp_result()) take_result(r);
        delay_or_key(50);
    }
    if (!recall) {
        stopMeasurement();
        // The impedance in use is kept for the next sweep before the saved one overwrites it. The
        // chosen range is not put back, so it carries over.
        st().sweepImpedanceIndex = st().impedanceIndex;
        st().impedanceIndex = impedance;
        st().termination = termination;
    }
    clear_all_layers();
    singleTestMode = mode;
    return result == 2 ? 1 : 0;
}
