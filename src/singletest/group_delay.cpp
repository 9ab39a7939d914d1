/*
 * Runs one unit of a loss and group delay measurement, either sending the test signal or showing
 * the 36 points as two traces. runGroupDelay picks the side; each side sets up impedance and line,
 * runs its own key loop and shuts line and power down on leaving. The receiver keeps its screen
 * state in a Receiver and its values in the shared resultArray, losses from entry 0 and delays
 * from entry 40. A recalled result is shown from that array as it stands, with no measurement
 * started. last_key carries the leaving key back to the caller.
 */
#include "singletest/group_delay.h"

#include <algorithm>
#include <cstdio>

#include "core/graph.h"
#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "hwlink/demo_values.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "singletest/levels.h"
#include "singletest/measurement_setup.h"
#include "singletest/parameter_editors.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "singletest/single_test_settings.h"

namespace {

constexpr std::int32_t cmd_test_signal = 0x120C;
constexpr std::int32_t cmd_generator_on = 0x0B03;
constexpr std::int32_t cmd_receiver_start = 0x120F;
constexpr std::uint8_t hint_row = 200;
constexpr std::uint32_t round_ms = 50;

constexpr GraphFrame loss_frame{28, 26, 110, 105, 12, 3};
constexpr GraphFrame delay_frame{190, 26, 110, 105, 10, 3};
// The cursor covers rows 27 to 129, the same rows groupDelayLossY clamps to.
constexpr std::uint8_t cursor_top = 27;
constexpr std::uint8_t cursor_length = 103;

SingleTestSettings& st() { return singleTestSettings; }

// True when the configuration goes beyond the 600 ohm index; otherwise there is nothing to choose
// and F4 has neither label nor function.
bool impedance_key_offered() { return hardwareConfig.LastImpedanceIndex > impedance_600; }

// The low side's impedance; without a second one there, always 600 ohm.
void low_side_impedance() {
    st().impedanceIndex = impedance_key_offered() ? autoImpedance(st().impedanceIndex, true) : std::int16_t{impedance_600};
}

// The parameters of either side: the circuit, the impedance, the far end terminated.
void prepare(std::int32_t circuit) {
    // The setup goes out with the shared dsp_cmd, so a caller's own fields, such as the receiver's
    // gain and average, must be filled before this call.
    dsp_cmd.circuit = circuit;
    dsp_cmd.impedance = st().impedanceIndex;
    dsp_cmd.termination = 1;
    dsp_send_command(dsp_cmd_setup, false);
    lineSetup(13);
}

void print_impedance_at(int x, std::uint8_t y) {
    // The box is cleared first so that a shorter text leaves nothing of a longer one behind.
    fill_box(x, y, 30, font_height(), 0);
    text_at(x, y);
    printImpedance(st().impedanceIndex);
}

void show_help() { showSingleModeHelp(mode_group_delay, false); }

// --- transmitter ---

void send_test_signal() {
    // The impedance goes out with this setup, so the whole sequence is repeated after the user
    // changes it.
    prepare(2);
    dsp_send_command(cmd_test_signal, true);
    dsp_send_command(cmd_generator_on, true);
}

void run_transmitter() {
    low_side_impedance();
    clear_all_layers();
    print_text_centred_at(160, 30, txt_gd_transmitting_for);
    print_text_centred_at(160, 42, txt_group_delay_distortion);
    print_text_centred_at(160, 54, txt_gd_measurement);
    print_text_right_at(150, 110, txt_gd_output_l1);
    print_impedance_at(160, 110);
    print_text_at(188, 110, txt_st_ohm);
    if (impedance_key_offered()) softkey_label(4, txt_st_sk_z);
    power_set(1);
    send_test_signal();
    for (;;) {
        last_key = get_key();
        if (is_leave_key(last_key)) break;
        if (last_key == KEY_HELP) show_help();
        if (last_key != KEY_F4 || !impedance_key_offered()) continue;
        impedanceSelector(impedance_600, hardwareConfig.LastImpedanceIndex, st().impedanceIndex, 160, 110);
        // The selector can itself end with the power key, which must then end the transmitter too.
        if (last_key == KEY_POWER) break;
        send_test_signal();
    }
    // The leaving key is held across the shutdown, because the caller still reads it from
    // last_key.
    const std::uint8_t key = last_key;
    stopMeasurement();
    lineSetup(0);
    power_set(0);
    last_key = key;
}

// --- receiver ---

struct Receiver {
    // A stored result is on show: the viewing keys work, but start, save and impedance do not.
    bool recall = false;
    // Toggled by START; while it is set, a pass of the loop without a key takes in new values.
    bool running = false;
    // resultArray holds values to draw, list or save; it stays set when a run is stopped.
    bool hasResult = false;
    // The marked point, 0..35.
    int cursor = 0;
};

// Losses are kept in 0.01 dB and delays in microseconds: 1234 reads as 12.3 dB in one table and
// 1.234 ms in the other.
std::int16_t loss_at(int i) { return resultArray[static_cast<std::size_t>(i)]; }
std::int16_t delay_at(int i) { return resultArray[static_cast<std::size_t>(group_delay_first + i)]; }

// Draws a staircase: a point is a level stroke three pixels wide, joined to the one before by a
// vertical line where their rows differ. The 36 points take 108 columns, 29 to 136 in the loss
// graph.
void draw_trace(int first_x, bool loss) {
    // -1 stands for no earlier point; the row functions give at least 27, so it cannot be mistaken
    // for a row.
    int previous = -1;
    for (int i = 0; i < group_delay_count; ++i) {
        const int y = loss ? groupDelayLossY(loss_at(i)) : groupDelayDelayY(delay_at(i));
        const int x = first_x + 3 * i;
        if (previous >= 0 && previous != y) {
            const int a = std::min(previous, y), b = std::max(previous, y);
            // Both end rows belong to the line: a step from row 40 to row 45 starts at 40 and is 6
            // long.
            graphSampleLine(x, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b - a + 1), 1);
        }
        graphSampleRow(x, static_cast<std::uint8_t>(y), 3, 1);
        previous = y;
    }
}

void draw_values(const Receiver& r) {
    graphClearSamples(loss_frame);
    graphClearSamples(delay_frame);
    if (r.hasResult) {
        draw_trace(29, true);
        draw_trace(191, false);
    }
    // The cursor stands on the middle pixel of its point: point 0 covers columns 29 to 31 and is
    // marked at 30.
    graphSampleLine(30 + 3 * r.cursor, cursor_top, cursor_length, 1);
    graphSampleLine(192 + 3 * r.cursor, cursor_top, cursor_length, 1);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", (r.cursor + 2) * 0.1);
    graphReadout(165, 150, 30, text);
    // The buffer still holds the frequency, which would otherwise appear as loss and delay while
    // there is no result.
    text[0] = 0;
    if (r.hasResult) std::snprintf(text, sizeof text, "%.1f", loss_at(r.cursor) * 0.01);
    graphReadout(40, 165, 48, text);
    if (r.hasResult) std::snprintf(text, sizeof text, "%.3f", delay_at(r.cursor) * 0.001);
    graphReadout(230, 165, 48, text);
}

// The labels follow the conditions handle_key tests, so the two have to be changed together.
void draw_labels(const Receiver& r) {
    softkey_clear_all();
    if (r.hasResult && !r.recall) softkey_label(1, txt_st_sk_save);
    if (r.hasResult || r.recall) {
        softkey_label(2, txt_gd_sk_list_l);
        softkey_label(3, txt_gd_sk_list_g);
    }
    if (!r.recall && impedance_key_offered()) softkey_label(4, txt_st_sk_z);
}

void show_hint(const Receiver& r) {
    clear_band(hint_row);
    if (!r.running && !r.recall) print_text_centred_at(160, hint_row, txt_st_press_start);
}

void frequency_labels(int left, int right) {
    select_font(0);
    text_at(left, 135);
    lcd_printf("0.2");
    text_at(right, 135);
    lcd_printf("3.7");
    select_font(1);
}

void draw_receiver(const Receiver& r) {
    clear_all_layers();
    draw_layer = layer_base;
    print_text_centred_at(80, 12, txt_gd_loss);
    print_text_at(13, 13, txt_st_db);
    graphDrawFrame(loss_frame);
    graphYLabels(loss_frame, 8, 70, -10, 2);
    print_text_centred_at(245, 12, txt_gd_group_delay);
    print_text_at(170, 13, txt_gd_ms);
    graphDrawFrame(delay_frame);
    graphYLabels(delay_frame, 175, 10, -1, 2);
    frequency_labels(26, 120);
    frequency_labels(188, 282);
    print_text_at(140, 135, txt_st_khz);
    print_text_at(102, 150, txt_st_cursor);
    print_text_at(195, 150, txt_st_khz);
    print_text_at(90, 165, txt_st_db);
    print_text_at(280, 165, txt_gd_ms);
    print_text_right_at(155, 182, txt_st_input_l1);
    print_impedance_at(162, 182);
    print_text_at(193, 182, txt_st_ohm);
    draw_labels(r);
    show_hint(r);
    draw_values(r);
}

// A list page of the 36 points: loss in dB or delay in ms, three columns of twelve.
void show_list(bool loss) {
    clear_all_layers();
    draw_layer = layer_base;
    print_text_centred_at(160, 10, loss ? txt_gd_loss : txt_gd_group_delay);
    for (int c = 0; c < 3; ++c) {
        print_text_at(20 + 100 * c, 30, txt_st_khz);
        print_text_at(60 + 100 * c, 30, loss ? txt_st_db : txt_gd_ms);
    }
    hline(0, 43, 320, 1);
    vline(110, 30, 170, 1);
    vline(210, 30, 170, 1);
    for (int i = 0; i < group_delay_count; ++i) {
        // Twelve points to a column: point 13 falls in column 1, row 1, at x 120 and y 62, and
        // stands for 1.5 kHz.
        const int x = 20 + 100 * (i / 12);
        const std::uint8_t y = static_cast<std::uint8_t>(50 + 12 * (i % 12));
        text_at(x, y);
        lcd_printf("%.1f", (i + 2) * 0.1);
        text_at(x + 40, y);
        if (loss) lcd_printf("%.1f", loss_at(i) * 0.01);
        else lcd_printf("%.3f", delay_at(i) * 0.001);
    }
    // The key that closes the page stays in last_key, where handle_key looks for the power key.
    last_key = wait_keys(0);
}

void take_result(Receiver& r) {
    for (int i = 0; i < group_delay_count; ++i) {
        resultArray[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(dsp_demo_value(DemoCurve::group_delay_loss, i));
        resultArray[static_cast<std::size_t>(group_delay_first + i)] =
            static_cast<std::int16_t>(dsp_demo_value(DemoCurve::group_delay, i));
    }
    // The save and list keys become usable with the first result, so the labels are redrawn just
    // then and not on every pass.
    if (!r.hasResult) {
        r.hasResult = true;
        draw_labels(r);
    }
    draw_values(r);
}

void start_receiver() {
    dsp_cmd.gain = 0;
    dsp_cmd.average = 5;
    prepare(0);
}

void clear_result(Receiver& r) {
    // Runs over entries 0 to 75, which takes in the gap of entries 36 to 39 between the two
    // tables.
    for (int i = 0; i < group_delay_first + group_delay_count; ++i) resultArray[static_cast<std::size_t>(i)] = no_reading;
    r.hasResult = false;
}

void move_cursor(Receiver& r, int by) {
    // The cursor stops at either end and does not wrap round.
    r.cursor = std::clamp(r.cursor + by, 0, group_delay_count - 1);
    draw_values(r);
}

// A key of the receiver; false when it leaves.
bool handle_key(Receiver& r, std::uint8_t key) {
    // The keys of this first switch also serve a recalled result; the second switch is reached
    // only by a live receiver.
    switch (key) {
    case KEY_ESC: case KEY_POWER: return false;
    case KEY_HELP: show_help(); return true;
    case KEY_LEFT: case KEY_XLEFT: move_cursor(r, -1); return true;
    case KEY_RIGHT: case KEY_XRIGHT: move_cursor(r, 1); return true;
    case KEY_F2: case KEY_F3:
        if (!r.hasResult && !r.recall) return true;
        show_list(key == KEY_F2);
        if (last_key == KEY_POWER) return false;
        // The list has replaced the graphs, so the whole screen is drawn again.
        draw_receiver(r);
        return true;
    default: break;
    }
    if (r.recall) return true;
    switch (key) {
    case KEY_START:
        r.running = !r.running;
        if (r.running) {
            // The old values go before the redraw, so that traces, readouts and the save and list
            // labels vanish with them. Stopping a run leaves its last result on show.
            clear_result(r);
            draw_receiver(r);
            dsp_send_command(cmd_receiver_start, true);
        } else {
            stopMeasurement();
        }
        show_hint(r);
        break;
    case KEY_F1:
        if (!r.hasResult) break;
        // The run ends before saving, so the values stored are the ones last shown; measuring goes
        // on only after another START.
        stopMeasurement();
        r.running = false;
        saveSingleTest();
        draw_receiver(r);
        break;
    case KEY_F4:
        if (!impedance_key_offered()) break;
        impedanceSelector(impedance_600, hardwareConfig.LastImpedanceIndex, st().impedanceIndex, 162, 182);
        if (last_key == KEY_POWER) return false;
        // A new impedance needs a new setup, which ends the run. The result shown stays until
        // START is pressed again.
        stopMeasurement();
        r.running = false;
        start_receiver();
        show_hint(r);
        break;
    default: break;
    }
    return true;
}

void run_receiver(bool recall) {
    Receiver r;
    r.recall = recall;
    singleTestMode = mode_group_delay;
    if (recall) {
        // Set by hand, as take_result does not run here; this branch sends no setup and switches
        // no power.
        r.hasResult = true;
        draw_receiver(r);
        for (;;) {
            last_key = get_key();
            if (!handle_key(r, last_key)) break;
        }
        return;
    }
    st().termination = 1;
    low_side_impedance();
    clear_result(r);
    power_set(2);
    start_receiver();
    draw_receiver(r);
    for (;;) {
        if (key_poll()) {
            // Waiting keys are handled before the next values are taken in, so drawing does not
            // hold them up.
            last_key = get_key();
            if (!handle_key(r, last_key)) break;
            continue;
        }
        // The processor's tables come in with every pass; the demonstration fills its own.
        if (r.running) take_result(r);
        delay_or_key(round_ms);
    }
    const std::uint8_t key = last_key;
    stopMeasurement();
    lineSetup(0);
    power_set(0);
    last_key = key;
}

}  // namespace

int groupDelayLossY(std::int32_t loss) {
    // Ten dB take 12 rows, with -10 dB at row 126: a loss of 2000 (20 dB) gives 126 - 36 + 0.5,
    // cut to row 90. Values beyond the graph are held at its edge rows.
    const int y = static_cast<int>(126 - 0.012 * (loss + 1000) + 0.5);
    return std::clamp(y, 27, 129);
}

int groupDelayDelayY(std::int32_t delay) {
    // One row for each full 0.1 ms, upward from row 128. The division is of integers: 2550 us
    // counts as 25 and gives row 103.
    const int y = static_cast<int>(128 - delay / 100 + 0.5);
    return std::clamp(y, 27, 128);
}

std::uint8_t runGroupDelay(bool recall) {
    if (recall) {
        run_receiver(true);
    } else {
        clear_all_layers();
        print_text_centred_at(160, 20, txt_gd_measurement_title);
        print_text_centred_at(160, 65, txt_gd_select_function);
        print_text_at(100, 100, txt_gd_f2_transmitter);
        print_text_at(100, 120, txt_gd_f5_receiver);
        softkey_label(2, txt_gd_sk_tx);
        softkey_label(5, txt_gd_sk_rx);
        last_key = wait_keys(2, KEY_F2, KEY_F5);
        // Another key that ends the wait starts neither side and goes back to the caller in
        // last_key.
        if (last_key == KEY_F2) run_transmitter();
        else if (last_key == KEY_F5) run_receiver(false);
    }
    const std::uint8_t key = last_key;
    highlight_bar(0, 0, 0);
    clear_all_layers();
    last_key = key;
    return 0;
}

std::uint8_t groupDelayAction() { return runGroupDelay(false); }
