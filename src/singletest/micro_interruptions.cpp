// The micro-interruption screen: settings from fixed lists, the reference measurement, the
// watch driven by the detector on the tick counter, the question before unsaved results are
// lost, SAVE, and the list and graph pages.
#include "singletest/micro_interruptions.h"

#include <cstdio>
#include <cstring>

#include "core/measurement.h"
#include "data/text_ids.h"
#include "frontpanel/front_panel.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "singletest/interruption_detector.h"
#include "singletest/levels.h"
#include "singletest/measurement_setup.h"
#include "singletest/micro_pages.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "singletest/single_test_settings.h"

// 4 minutes, 2 kHz and 3 dB: the signal counts in 0.1 kHz and the threshold in 0.01 dB.
// microInterruptionsColdStart repeats these values, so change both together.
MicroSettings microSettings{4, 20, 300};
MicroRecord microRecord{};

namespace {

// A zero ends each list, so zero can never be a choice. The first entry is the default that
// validateMicroSettings falls back to.
constexpr std::uint16_t thresholds_2k[] = {300, 600, 1000, 2000, 0};
constexpr std::uint16_t thresholds_82k[] = {300, 600, 1000, 0};
constexpr std::uint16_t signals[] = {20, 820, 0};
constexpr std::uint16_t times_list[] = {4, 8, 12, 24, 60, 120, 240, 480, 720, 1440, 2880, 4320, 0};

bool listed(const std::uint16_t* list, std::uint16_t value) {
    for (; *list != 0; ++list)
        if (*list == value) return true;
    return false;
}

}  // namespace

const std::uint16_t* microThresholds(std::uint16_t testSignal) { return testSignal == 820 ? thresholds_82k : thresholds_2k; }

int microImpedance(std::uint16_t testSignal) { return testSignal == 820 ? 0 : impedance_600; }

// The signal is checked before the threshold because it decides which thresholds are allowed: 2000
// (20 dB) is valid at 2 kHz, but at 82 kHz it falls back to 300.
void validateMicroSettings() {
    MicroSettings& s = microSettings;
    if (!listed(times_list, s.minutes)) s.minutes = times_list[0];
    if (!listed(signals, s.testSignal)) s.testSignal = signals[0];
    if (!listed(microThresholds(s.testSignal), s.threshold)) s.threshold = microThresholds(s.testSignal)[0];
}

// From -30 dBm to +3 dBm, both limits included.
bool referenceInRange(std::int32_t reference) { return reference >= -3000 && reference <= 300; }

void microInterruptionsColdStart() {
    microSettings = {4, 20, 300};
    microRecord = MicroRecord{};
}

namespace {

constexpr int label_right = 160;
constexpr int value_x = 170;
constexpr std::uint8_t prompt_row = 210;
constexpr std::uint32_t round_ms = 50;
constexpr std::uint32_t units_per_tick = 500;  // 50 ms in 0.1 ms

// State of one visit to the screen; the measured data itself is in microRecord. unsaved counts
// only together with results, and running selects where the figures come from.
struct Micro {
    bool recall = false;
    bool results = false;
    bool unsaved = false;
    bool running = false;
    InterruptionDetector detector{};
    // How far the detector has been brought, in 0.1 ms since startTick; watch hands it on in each
    // round.
    std::uint64_t followed = 0;
    std::uint32_t startTick = 0;
    std::uint32_t shownProgress = 0;
};

void clear_value(std::uint8_t y) { fill_box(value_x, y, 320 - value_x, font_height(), 0); }

// Times from an hour up print as whole hours, 1440 as 24. Nothing is lost in the division, since
// the listed times from 60 up are multiples of 60.
void print_minutes(std::uint16_t minutes) {
    if (minutes < 60) {
        lcd_printf("%2d ", minutes);
        print_text(txt_st_minutes);
    } else {
        lcd_printf("%2d ", minutes / 60);
        print_text(txt_st_hour);
    }
}

void print_signal(std::uint16_t signal) {
    lcd_printf("%2d ", signal / 10);
    print_text(txt_st_khz);
}

void print_threshold(std::uint16_t threshold) {
    lcd_printf("%2d ", threshold / 100);
    print_text(txt_st_db);
}

void print_hms(std::uint32_t seconds) {
    lcd_printf("%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The counts, relative duration, errored seconds and time left.
void print_figures(const Micro& m) {
    // While the watch runs the figures come from the live detector, afterwards and on recall from
    // the record. That is why finish clears running before it prints.
    const InterruptionFigures f = m.running ? interruptionFigures(m.detector) : recordFigures(microRecord);
    const bool shown = m.results;
    clear_value(58);
    text_at(value_x, 58);
    // Without results the whole measuring time stands as the time left.
    print_hms(shown ? f.secondsLeft : static_cast<std::uint32_t>(microSettings.minutes) * 60u);
    for (int k = 0; k < interruption_categories; ++k) {
        const auto y = static_cast<std::uint8_t>(116 + 12 * k);
        clear_value(y);
        text_at(value_x, y);
        if (shown) lcd_printf("%4u", f.counts[k]);
    }
    clear_value(180);
    clear_value(192);
    if (!shown) return;
    // Both ratios relate to elapsed time, so the relative duration waits until some time has
    // passed, and the errored seconds until one full second has.
    if (microRecord.elapsed != 0) {
        text_at(value_x, 180);
        lcd_printf("%.2E", f.relativeDuration);
    }
    if (microRecord.elapsed >= units_per_second) {
        text_at(value_x, 192);
        lcd_printf("%.1f %%", f.erroredPercent);
    }
}

void print_reference(const Micro& m) {
    clear_value(70);
    if (!m.results) return;
    text_at(value_x, 70);
    lcd_printf("%.1f ", microRecord.reference * 0.01);
    print_text(txt_st_dbm);
}

// LIST and GRAPH also serve a recalled record, SAVE only a live one. The setting keys vanish
// during the watch, when handle_key ignores them too.
void draw_labels(const Micro& m) {
    softkey_clear_all();
    if (m.results && !m.running && !m.recall) softkey_label(1, txt_st_sk_save);
    if (m.results && !m.running) {
        softkey_label(2, txt_st_sk_list);
        softkey_label(3, txt_st_sk_graph);
    }
    if (m.running || m.recall) return;
    softkey_label(4, txt_rs_time);
    softkey_label(5, txt_st_sk_thresh);
    softkey_label(6, txt_st_sk_freq);
}

void show_prompt(const Micro& m) {
    clear_band(prompt_row);
    if (!m.running && !m.recall) print_text_centred_at(160, prompt_row, txt_st_press_start);
}

void draw_screen(const Micro& m) {
    clear_screen();
    draw_layer = layer_base;
    const MicroSettings& s = microSettings;
    print_text_centred_at(150, 4, txt_micro_interruptions);
    print_text_right_at(label_right, 22, txt_st_line_label);
    text_at(value_x, 22);
    lcd_printf("L1  ");
    printImpedance(microImpedance(s.testSignal));
    lcd_printf(" ");
    print_text(txt_st_ohm);
    print_text_right_at(label_right, 34, txt_mi_test_signal);
    text_at(value_x, 34);
    print_signal(s.testSignal);
    print_text_right_at(label_right, 46, txt_mi_meas_time);
    text_at(value_x, 46);
    print_minutes(s.minutes);
    print_text_right_at(label_right, 58, txt_st_time_left);
    print_text_right_at(label_right, 70, txt_mi_reference_level);
    print_text_right_at(label_right, 82, txt_mi_threshold);
    text_at(value_x, 82);
    print_threshold(s.threshold);
    print_text_right_at(150, 104, txt_mi_category);
    print_text_at(value_x, 104, txt_mi_count);
    for (int k = 0; k < interruption_categories; ++k) {
        const auto y = static_cast<std::uint8_t>(116 + 12 * k);
        // The category names must have consecutive text ids, as the id is computed from the first
        // one.
        print_label_with_colon(155, y, txt_mi_category_0 + static_cast<std::uint32_t>(k));
    }
    print_label_with_colon(155, 180, txt_mi_relative_duration);
    print_text_right_at(label_right, 192, txt_mi_errored_sec);
    print_reference(m);
    print_figures(m);
    draw_labels(m);
    show_prompt(m);
}

// Asks before unsaved results are lost (or before a running watch stops); true for YES.
bool may_discard(const Micro& m) {
    // With nothing to lose it returns at once and leaves last_key and the screen untouched.
    // Otherwise the question replaces the whole screen, which is redrawn after YES and NO alike
    // but not after POWER, as the screen then ends.
    if (!m.running && !(m.results && m.unsaved)) return true;
    clear_screen();
    draw_layer = layer_base;
    if (m.running) print_text_centred_at(160, 100, txt_mi_stop_measurement);
    else {
        print_text_centred_at(160, 100, txt_mi_unsaved);
        print_text_centred_at(160, 120, txt_mi_continue);
    }
    softkey_clear_all();
    softkey_label(2, txt_cl_sk_yes);
    softkey_label(5, txt_cl_sk_no);
    last_key = wait_keys(3, KEY_F2, KEY_F5, KEY_POWER);
    const bool yes = last_key == KEY_F2;
    if (last_key != KEY_POWER) draw_screen(m);
    return yes;
}

// Empties the record as well as the flags, so start must call this before it fills in the new
// settings.
void discard(Micro& m) {
    m.results = false;
    m.unsaved = false;
    microRecord = MicroRecord{};
}

// UP/DOWN through a list with wrap, ENTER takes, ESC keeps; the value prints at (170, y).
std::uint16_t choose(const std::uint16_t* list, std::uint16_t current, std::uint8_t y, void (*print)(std::uint16_t)) {
    // Counts the entries and finds the current one in a single pass; a value not in the list
    // starts at the first entry. The list must hold at least one entry, because the count is the
    // divisor for the wrap.
    int count = 0;
    int index = 0;
    for (; list[count] != 0; ++count)
        if (list[count] == current) index = count;
    for (;;) {
        clear_value(y);
        text_at(value_x, y);
        print(list[index]);
        highlight_bar(value_x - 1, y, 60);
        last_key = wait_keys(3, KEY_UP, KEY_DOWN, KEY_ENTER);
        if (last_key == KEY_ENTER || is_leave_key(last_key)) break;
        // UP moves towards the end of the list. Adding count before subtracting 1 keeps the index
        // from going negative: with 12 entries, DOWN from 0 gives 11.
        index = last_key == KEY_UP ? (index + 1) % count : (index + count - 1) % count;
    }
    highlight_bar(0, 0, 0);
    return last_key == KEY_ENTER ? list[index] : current;
}

// The key comes as a parameter because the question and the list both overwrite last_key.
void change_setting(Micro& m, std::uint8_t key) {
    if (!may_discard(m) || last_key == KEY_POWER) return;
    MicroSettings& s = microSettings;
    if (key == KEY_F4) s.minutes = choose(times_list, s.minutes, 46, print_minutes);
    if (key == KEY_F5) s.threshold = choose(microThresholds(s.testSignal), s.threshold, 82, print_threshold);
    if (key == KEY_F6) s.testSignal = choose(signals, s.testSignal, 34, print_signal);
    if (last_key == KEY_POWER) return;
    // Old results no longer match the settings and are dropped, even when ESC kept the old value.
    // The check that follows corrects a threshold that the new signal does not allow.
    discard(m);
    validateMicroSettings();
    draw_screen(m);
}

bool reference_ready() { return dsp_result(); }
constexpr MeasurementKind reference_kind{lamp_meas, 0, round_ms, false, 0, reference_ready};

// Measures the reference level; false when a key ended the wait.
bool measure_reference(std::int32_t& reference) {
    // The setup goes out with circuit, impedance and termination before the line is switched; the
    // receiver's own fields are filled in afterwards, ahead of the start command.
    const MicroSettings& s = microSettings;
    dsp_cmd.circuit = 0;
    dsp_cmd.impedance = microImpedance(s.testSignal);
    dsp_cmd.termination = 1;
    dsp_send_command(dsp_cmd_setup, false);
    lineSetup(1);
    dsp_cmd.rxfreq = s.testSignal;
    dsp_cmd.resolution = 0;
    dsp_cmd.average = 5;
    dsp_cmd.gain = 0;
    dsp_cmd.filter = 0;
    dsp_cmd.word14 = 0;
    dsp_cmd.word15 = 0;
    dsp_send_command(s.testSignal == 820 ? 0x0B06 : 0x0B10, true);
    // Cleared because it still holds the key that led here, which the callers' later checks must
    // not take for a new one.
    last_key = 0;
    if (runMeasurement(reference_kind) == measurement_aborted) return false;
    // At 82 kHz the level arrives as a single value. At 2 kHz it is the highest of the nine values
    // at offsets 76 to 84, with -32000 as the floor.
    if (s.testSignal == 820) {
        reference = dsp_res.rxlevel[0];
        return true;
    }
    reference = -32000;
    for (int i = 76; i <= 84; ++i) {
        const std::int32_t v = dsp_read(static_cast<std::uint32_t>(dsp_res.addr + i));
        if (v > reference) reference = v;
    }
    return true;
}

void start(Micro& m) {
    if (!may_discard(m) || last_key == KEY_POWER) return;
    discard(m);
    const MicroSettings& s = microSettings;
    // The record keeps its own copy of the settings, from which a later recall restores the
    // screen.
    microRecord.measuringMinutes = s.minutes;
    microRecord.testSignal = s.testSignal;
    microRecord.threshold = s.threshold;
    microRecord.impedanceIndex = static_cast<std::uint8_t>(microImpedance(s.testSignal));
    draw_screen(m);
    clear_band(prompt_row);
    print_text_centred_at(160, prompt_row, txt_mi_measuring_reference);
    std::int32_t reference = 0;
    const bool measured = measure_reference(reference);
    // A key ended the measurement: only the prompt returns. The earlier results are already gone,
    // and results is still false.
    if (!measured) {
        show_prompt(m);
        return;
    }
    // Limited before the cast, as a value beyond 16 bits would change its sign.
    microRecord.reference = static_cast<std::int16_t>(reference < -32000 ? -32000 : (reference > 32000 ? 32000 : reference));
    clear_value(70);
    text_at(value_x, 70);
    lcd_printf("%.1f ", reference * 0.01);
    print_text(txt_st_dbm);
    // The level stays visible while the message stands for up to two seconds, but no results are
    // marked and no watch begins.
    if (!referenceInRange(reference)) {
        clear_band(prompt_row);
        print_text_centred_at(160, prompt_row, txt_mi_reference_out_of_range);
        delay_or_key(2000);
        show_prompt(m);
        return;
    }
    microRecord.startStamp = panel_seconds;
    // The threshold is a drop below the reference: -1000 with a threshold of 300 gives -1300, or
    // -13 dBm.
    const std::int32_t level = reference - s.threshold;
    dsp_cmd.threshold = level;
    // The measuring time in 0.1 ms needs all 32 bits of the word for 72 hours.
    dsp_cmd.time = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.minutes) * 60u * units_per_second);
    detectorStart(m.detector, microRecord, s.minutes, level);
    m.followed = 0;
    m.startTick = ticks();
    m.shownProgress = 0;
    // The flags are set before the labels and figures are drawn, since both choose their content
    // by them.
    m.results = true;
    m.unsaved = true;
    m.running = true;
    meas_lamp(true);
    draw_labels(m);
    clear_band(prompt_row);
    print_figures(m);
}

// Common end for a watch that ran its full time and one stopped by key. The detector must already
// be finished, because the figures now come from the record.
void finish(Micro& m) {
    m.running = false;
    stopMeasurement();
    draw_labels(m);
    show_prompt(m);
    print_figures(m);
}

void watch(Micro& m) {
    // Time is taken from the tick counter, not from counting rounds, so a slow round or an open
    // question leaves no gap: the next call covers it. 20 ticks are 10000 units, one second; 72
    // hours make 2,592,000,000, and the multiplication is done in 64 bits.
    const std::uint64_t now = static_cast<std::uint64_t>(ticks() - m.startTick) * units_per_tick;
    followTestSignal(m.detector, now, m.followed);
    const std::uint32_t progress = detectorProgress(m.detector);
    // Drawing only when the progress value changes spares the display a rewrite in every 50 ms
    // round.
    if (progress != m.shownProgress) {
        m.shownProgress = progress;
        print_figures(m);
    }
    if (m.detector.finished) finish(m);
}

void stop_watch(Micro& m) {
    if (!may_discard(m) || last_key == KEY_POWER) return;
    stopMeasurement();
    delay_or_key(100);
    // Closes the detector's record before finish prints the figures from it.
    detectorFinish(m.detector);
    finish(m);
}

void save(Micro& m) {
    singleTestMode = mode_micro_interruptions;
    // Only a return of 1 clears unsaved; after any other the question still guards the results.
    if (saveSingleTest(&microRecord, sizeof microRecord) == 1) m.unsaved = false;
    draw_screen(m);
}

// False when the screen ends.
bool handle_key(Micro& m, std::uint8_t key) {
    if (key == KEY_POWER) return false;
    // During the watch START is the only key handled besides POWER, so ESC does not leave. The
    // return looks at last_key because the stop question may have been answered with POWER.
    if (m.running) {
        if (key == KEY_START) stop_watch(m);
        return last_key != KEY_POWER;
    }
    switch (key) {
    case KEY_ESC:
        if (m.recall) return false;
        // After NO the screen stays; after POWER it ends.
        if (!may_discard(m)) return last_key != KEY_POWER;
        return false;
    case KEY_HELP: showSingleModeHelp(mode_micro_interruptions, false); break;
    case KEY_F2: case KEY_F3:
        if (!m.results) break;
        runMicroPages(microRecord, key == KEY_F3);
        if (last_key != KEY_POWER) draw_screen(m);
        break;
    default: break;
    }
    // The keys above also work on a recalled result; those below measure, save or change settings
    // and need a live screen.
    if (m.recall) return last_key != KEY_POWER;
    switch (key) {
    case KEY_START: start(m); break;
    case KEY_F1:
        if (m.results) save(m);
        break;
    case KEY_F4: case KEY_F5: case KEY_F6: change_setting(m, key); break;
    default: break;
    }
    return last_key != KEY_POWER;
}

}  // namespace

std::uint8_t runMicroInterruptions(bool recall) {
    singleTestMode = mode_micro_interruptions;
    Micro m;
    m.recall = recall;
    if (recall) {
        // Recall replaces the current settings with those of the record, and they remain after the
        // screen closes. The fields go in the order minutes, signal, threshold.
        microSettings = {microRecord.measuringMinutes, microRecord.testSignal, microRecord.threshold};
        m.results = true;
    } else {
        measuringPowerOn();
        stopMeasurement();
    }
    validateMicroSettings();
    draw_screen(m);
    for (;;) {
        if (key_poll()) {
            last_key = get_key();
            if (!handle_key(m, last_key)) break;
            continue;
        }
        if (m.running) watch(m);
        delay_or_key(round_ms);
    }
    if (!recall) {
        // POWER can end the loop during a watch, so the detector is finished here before the
        // processor stops and the supplies go off.
        if (m.running) detectorFinish(m.detector);
        stopMeasurement();
        measuringPowerOff();
    }
    highlight_bar(0, 0, 0);
    return 0;
}

std::uint8_t microInterruptionsAction() { return runMicroInterruptions(); }
