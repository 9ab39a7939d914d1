// NOISE LEVEL and IMPULSE NOISE share one measuring loop: the processor reports interim
// results with the elapsed seconds, the screen shows them and stops the processor itself once
// the measuring time is up (left running it would go on reporting with a meaningless elapsed
// count).
#include "singletest/noise_level.h"

#include <cstdlib>

#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "singletest/levels.h"
#include "singletest/measurement_setup.h"
#include "singletest/parameter_editors.h"
#include "singletest/reading_display.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "singletest/single_test_settings.h"
#include "singletest/spectrum_screen.h"

// The position in this table is the filter number kept in the settings and sent as dsp_cmd.filter,
// so the order matters. Entry 0 must stay the one without a filter, because z_free tests for 0 to
// decide whether the impedance may be chosen.
const NoiseFilter noiseFilters[noise_filter_count] = {
    {txt_filter_none, filter_keeps_impedance},
    {txt_filter_psopho, impedance_600},
    {txt_filter_e_isdn_bra, 2},
    {txt_filter_f_hdsl, 2},
    {txt_filter_f_e_hdsl_2_pair, 2},
    {txt_filter_f1_e_hdsl, 2},
    {txt_filter_g_adsl, 0},
    {txt_filter_g2_e_isdn_pra, 1},
    {txt_filter_1010_hz_notch, impedance_600},
    {txt_filter_adsl2plus, 0},
};

// Sets filter and impedance together. The entry without a filter leaves the impedance alone, so
// going back to it from a filter keeps that filter's impedance. An index outside the table selects
// entry 0.
void selectNoiseFilter(int index) {
    if (index < 0 || index >= noise_filter_count) index = 0;
    singleTestSettings.noiseFilter = static_cast<std::int16_t>(index);
    const int z = noiseFilters[index].impedanceIndex;
    if (z != filter_keeps_impedance) singleTestSettings.impedanceIndex = static_cast<std::int16_t>(z);
}

// An index outside the list gives the first time, so callers can pass the stored setting
// unchecked.
std::int32_t noiseTimeSeconds(int index) {
    return noise_times[index >= 0 && index < noise_time_count ? index : 0];
}

ShownTime shownNoiseTime(std::int32_t seconds) {
    if (seconds < 60) return {static_cast<int>(seconds), false};
    // Minutes are rounded up so that the time left is not understated: 60 s show as 1 minute, 61 s
    // as (61 + 59) / 60 = 2. From 59 s down the display counts seconds.
    return {static_cast<int>((seconds + 59) / 60), true};
}

// The result stays between 0 and the measuring time, whatever elapsed value was reported or
// recalled.
std::int32_t noiseTimeLeft(std::int32_t measuringTime, std::int32_t elapsed) {
    if (elapsed < 0) return measuringTime;
    if (elapsed > measuringTime) return 0;
    return measuringTime - elapsed;
}

// Five digits are the most the count field prints; take_result also stores the count with this
// limit.
std::int32_t shownImpulseCount(std::int32_t word) {
    if (word < 0) return 0;
    return word > 99999 ? 99999 : word;
}

// The level is in 0.01 dB, so a typed value is limited to -60.00 to 0.00 dBm. The limits also make
// the narrowing to 16 bits lossless.
std::int16_t impulseThresholdOf(double millivolts, int impedanceIndex) {
    std::int32_t level = millivoltsToLevel(millivolts, impedanceIndex);
    if (level < -6000) level = -6000;
    if (level > 0) level = 0;
    return static_cast<std::int16_t>(level);
}

namespace {

constexpr std::uint8_t hint_row = 200;
constexpr std::uint32_t round_ms = 50;
constexpr int filter_field_width = 109;
constexpr int time_field_width = 40;

// Where a screen of the family puts its pieces.
struct NoiseLayout {
    std::uint8_t mode;
    std::uint32_t title;
    int titleX;
    std::uint8_t titleY;
    bool bar;
    int labelRight;
    int inputLabelX;  // < 0: right-aligned at labelRight
    int terminationX;
    int zValueX, ohmX;
    std::uint8_t timeLeftRow;
    int timeLeftX;
    std::uint8_t durationRow;
    int durationX;
};

constexpr NoiseLayout noise_layout{mode_noise, txt_noise_level, 115, 9, true, 164, -1, 178, 170, 204, 183, 188, 169, 188};
constexpr NoiseLayout impulse_layout{mode_impulse_noise, txt_impulse_noise, 95, 9, false, 160, 100, 170, 170, 202, 76, 168, 169, 186};

constexpr std::uint8_t input_row = 127;
constexpr std::uint8_t z_row = 141;
constexpr std::uint8_t filter_row = 155;  // the noise screen's filter, the impulse screen's threshold
constexpr int filter_x = 175;
constexpr int threshold_x = 165;
constexpr std::uint8_t count_row = 60;
constexpr int count_x = 175;

// running means that the processor has been started and its results are wanted. hasReading means
// that resultArray holds something to show and save; it stays set when a measurement stops, and is
// set from the start in recall.
struct Noise {
    const NoiseLayout& layout;
    BarMeter bar{6, 44, 274, -9200, 0};
    bool recall = false;
    bool running = false;
    bool hasReading = false;
};

SingleTestSettings& st() { return singleTestSettings; }
bool impulse(const Noise& n) { return n.layout.mode == mode_impulse_noise; }
std::int32_t measuring_time() { return noiseTimeSeconds(st().noiseTimeIndex); }
bool high_z_offered() { return hardwareConfig.BoardVariant != board_older; }
// A filter that brings its own impedance fixes it, so the noise screen frees the choice just for
// filter 0. The softkey label and choose_impedance both ask here.
bool z_free(const Noise& n) { return impulse(n) || st().noiseFilter == 0; }

void print_time(int x, std::uint8_t y, std::int32_t seconds) {
    // The field is cleared first because the unit's text and the number change length during the
    // countdown.
    fill_box(x, y, 60, font_height(), 0);
    const ShownTime t = shownNoiseTime(seconds);
    text_at(x, y);
    lcd_printf("%2d ", t.number);
    print_text(t.minutes ? txt_st_minutes : txt_st_seconds);
}

void print_time_left(const Noise& n, std::int32_t seconds) { print_time(n.layout.timeLeftX, n.layout.timeLeftRow, seconds); }

void print_termination(const Noise& n) {
    fill_box(n.layout.terminationX, input_row, 319 - n.layout.terminationX, font_height(), 0);
    print_text_at(n.layout.terminationX, input_row, st().termination != 0 ? txt_st_terminated : txt_st_high_impedance);
}

void print_impedance(const Noise& n) {
    text_at(n.layout.zValueX, z_row);
    // Blanks go over the old value first, or a shorter one would leave digits behind.
    lcd_printf("    ");
    text_at(n.layout.zValueX, z_row);
    printImpedance(st().impedanceIndex);
}

void print_filter() {
    fill_box(filter_x, filter_row, filter_field_width, font_height(), 0);
    print_text_at(filter_x, filter_row, noiseFilters[st().noiseFilter].name);
}

// The stored value is the level in dBm; the millivolts are derived from it at the impedance in
// use. They therefore change with the impedance while the dBm stay: 0 dBm is about 774.6 mV at 600
// ohm.
void print_threshold() {
    const std::int16_t level = st().impulseThreshold;
    fill_box(threshold_x, filter_row, 319 - threshold_x, font_height(), 0);
    text_at(threshold_x, filter_row);
    lcd_printf("%5.1f ", levelToMillivolts(level, st().impedanceIndex));
    print_text(txt_st_mv);
    lcd_printf(" (%5.1f ", level * 0.01);
    print_text(txt_st_dbm);
    lcd_printf(")");
}

void draw_labels(const Noise& n) {
    softkey_clear_all();
    // A recalled record shows no softkeys, in line with handle_key, which ignores them in recall.
    if (n.recall) return;
    if (n.hasReading) softkey_label(1, txt_st_sk_save);
    softkey_label(2, txt_rs_time);
    if (high_z_offered()) softkey_label(3, txt_st_sk_high_z);
    if (z_free(n)) softkey_label(4, txt_st_sk_z);
    softkey_label(5, impulse(n) ? txt_st_sk_thresh : txt_st_sk_filter);
    if (!impulse(n)) softkey_label(6, txt_mt_spectr);
}

void show_hint(const Noise& n) {
    clear_band(hint_row);
    if (!n.recall && !n.running) print_text_centred_at(160, hint_row, txt_st_press_start);
}

// The reading of the entries 0..2: the level (or the count as two words) and the elapsed time.
std::int32_t stored_count() {
    // The low word must become unsigned before it is widened, or its sign would spill into the
    // high word. A count of 99999 is stored as -31073 and 1, and comes back as 34463 + 65536.
    return static_cast<std::int32_t>(static_cast<std::uint16_t>(resultArray[0]) |
                                     (static_cast<std::uint32_t>(static_cast<std::uint16_t>(resultArray[1])) << 16));
}

void show_reading(Noise& n) {
    if (impulse(n)) {
        fill_box(count_x, count_row, 60, font_height(), 0);
        text_at(count_x, count_row);
        lcd_printf("%-5d", static_cast<int>(shownImpulseCount(stored_count())));
    } else {
        char text[reading_text_size];
        formatLevelReading(resultArray[0], text);
        showLargeReading(text, txt_st_dbm);
        moveBarMarker(n.bar, resultArray[0]);
    }
    // Uses the measuring time now set and the stored elapsed seconds, so it serves live and
    // recalled readings alike.
    print_time_left(n, noiseTimeLeft(measuring_time(), resultArray[2]));
}

void draw_screen(Noise& n) {
    clear_screen();
    draw_layer = layer_base;
    const NoiseLayout& l = n.layout;
    print_text_at(l.titleX, l.titleY, l.title);
    if (l.bar) drawBarScale(n.bar);
    if (l.inputLabelX < 0) print_text_right_at(l.labelRight, input_row, txt_st_input_l1);
    else print_text_at(l.inputLabelX, input_row, txt_st_input_l1);
    print_termination(n);
    print_text_right_at(l.labelRight, z_row, txt_st_z);
    print_impedance(n);
    print_text_at(l.ohmX, z_row, txt_st_ohm);
    if (impulse(n)) {
        print_text_right_at(l.labelRight, count_row, txt_st_impulse_count);
        print_text_right_at(l.labelRight, filter_row, txt_st_threshold_level);
        print_threshold();
    } else {
        print_text_right_at(l.labelRight, filter_row, txt_st_weighting_filter);
        print_filter();
    }
    print_text_right_at(l.labelRight, l.durationRow, txt_st_time_duration);
    print_time(l.durationX, l.durationRow, measuring_time());
    print_text_right_at(l.labelRight, l.timeLeftRow, txt_st_time_left);
    // Shows the full time first; a reading, if there is one, overwrites it below with what was
    // left.
    print_time_left(n, measuring_time());
    draw_labels(n);
    show_hint(n);
    if (n.hasReading) show_reading(n);
}

// The command's fields must be filled before dsp_send_command. The caller sets running, which this
// function leaves alone.
void start(Noise& n) {
    dsp_noise_time_index = static_cast<std::uint8_t>(st().noiseTimeIndex);
    prepareMeasurement();
    dsp_cmd.time = measuring_time();
    if (impulse(n)) dsp_cmd.threshold = st().impulseThreshold;
    dsp_send_command(impulse(n) ? dsp_cmd_impulse_noise : dsp_cmd_noise, true);
}

void stop(Noise& n) {
    if (n.running) stopMeasurement();
    // Cleared before show_hint, which prints the start hint only when nothing is running. Calling
    // stop while idle is harmless to the processor and just refreshes the hint.
    n.running = false;
    show_hint(n);
}

void take_result(Noise& n) {
    const std::int32_t time = measuring_time();
    std::int32_t elapsed = dsp_res.rxlevel[2];
    // Limited to the measuring time, so a late report ends the measurement with exactly 0 left.
    elapsed = elapsed < 0 ? 0 : (elapsed > time ? time : elapsed);
    if (impulse(n)) {
        // The count can pass 16 bits, so it is split into a low and a high word; stored_count
        // joins them again.
        const auto count = static_cast<std::uint32_t>(shownImpulseCount(dsp_res.rxlevel[0]));
        resultArray[0] = static_cast<std::int16_t>(count & 0xFFFF);
        resultArray[1] = static_cast<std::int16_t>(count >> 16);
    } else {
        const std::int32_t level = dsp_res.rxlevel[0];
        // Limited before the cast, because a level outside 16 bits would wrap round to a false
        // reading.
        resultArray[0] = static_cast<std::int16_t>(level < -32000 ? -32000 : (level > 32000 ? 32000 : level));
        resultArray[1] = no_reading;
    }
    resultArray[2] = static_cast<std::int16_t>(elapsed);
    // The first result makes saving possible, so the softkeys are drawn again to add its label.
    if (!n.hasReading) {
        n.hasReading = true;
        draw_labels(n);
    }
    show_reading(n);
    // The reading is stored and shown before the stop, so the last result of a measurement is
    // kept.
    if (elapsed >= time) stop(n);
    else meas_lamp(true);  // the lamp stays lit until the measuring time is up
}

// UP/DOWN step the measuring time (no wrap); ESC puts the old one back.
void choose_time(Noise& n) {
    // A running measurement must end first: take_result takes its end from the same setting that
    // the steps below change.
    stop(n);
    const NoiseLayout& l = n.layout;
    clear_band(hint_row);
    print_text_at(53, hint_row, txt_st_select_by_arrows);
    const std::int16_t old = st().noiseTimeIndex;
    for (;;) {
        print_time(l.durationX, l.durationRow, measuring_time());
        highlight_bar(l.durationX - 1, l.durationRow, time_field_width);
        last_key = wait_keys(3, KEY_UP, KEY_DOWN, KEY_ENTER);
        if (last_key == KEY_ENTER || is_leave_key(last_key)) break;
        const int index = st().noiseTimeIndex + (last_key == KEY_UP ? 1 : -1);
        if (index >= 0 && index < noise_time_count) st().noiseTimeIndex = static_cast<std::int16_t>(index);
    }
    // The steps write straight to the setting so that the display follows; any key but ENTER,
    // power included, takes them back.
    if (last_key != KEY_ENTER) st().noiseTimeIndex = old;
    highlight_bar(0, 0, 0);
    print_time(l.durationX, l.durationRow, measuring_time());
    print_time_left(n, measuring_time());
    show_hint(n);
}

// UP/DOWN step the filter with wrap, each step with its impedance; ESC puts both back.
void choose_filter(Noise& n) {
    stop(n);
    clear_band(hint_row);
    print_text_at(53, hint_row, txt_st_select_by_arrows);
    const std::int16_t old_filter = st().noiseFilter;
    const std::int16_t old_impedance = st().impedanceIndex;
    for (;;) {
        print_filter();
        print_impedance(n);
        highlight_bar(filter_x - 1, filter_row, filter_field_width);
        last_key = wait_keys(3, KEY_UP, KEY_DOWN, KEY_ENTER);
        if (last_key == KEY_ENTER || is_leave_key(last_key)) break;
        // One less than the number of filters is a step down in modulo arithmetic: with 10
        // filters, 0 + 9 gives 9, the last.
        const int step = last_key == KEY_UP ? 1 : noise_filter_count - 1;
        selectNoiseFilter((st().noiseFilter + step) % noise_filter_count);
    }
    if (last_key != KEY_ENTER) {
        st().noiseFilter = old_filter;
        // The impedance needs its own restore. Selecting filter 0 again would not bring it back,
        // as that entry keeps whatever the last filter set.
        st().impedanceIndex = old_impedance;
    }
    highlight_bar(0, 0, 0);
    print_filter();
    print_impedance(n);
    // Comes after the restore, so the processor's command gets the filter that was finally kept.
    dsp_cmd.filter = st().noiseFilter;
    // The impedance softkey comes or goes with the filter.
    draw_labels(n);
    show_hint(n);
}

// Typed millivolts, converted at the impedance in use; ESC keeps the old threshold.
void enter_threshold(Noise& n) {
    stop(n);
    clear_band(hint_row);
    print_text_centred_at(160, hint_row, txt_st_enter_new_value);
    fill_box(threshold_x, filter_row, 319 - threshold_x, font_height(), 0);
    if (number_entry(threshold_x, filter_row, 5, 0))
        st().impulseThreshold = impulseThresholdOf(std::atof(entry_buffer), st().impedanceIndex);
    // Needed after ESC too, since the field was cleared for typing. After an entry it shows the
    // value as converted and limited, which can differ from what was typed.
    print_threshold();
    show_hint(n);
}

void choose_impedance(Noise& n) {
    // F4 arrives here even when its label is absent, so the fixed impedance of a filter is guarded
    // here.
    if (!z_free(n)) return;
    stop(n);
    impedanceSelector(0, hardwareConfig.LastImpedanceIndex, st().impedanceIndex, n.layout.zValueX, z_row);
    // The dBm threshold is unchanged, but its millivolts belong to the old impedance until printed
    // again.
    if (impulse(n)) print_threshold();
    show_hint(n);
}

void save(Noise& n) {
    // Stopped first, so that the reading being saved is the one last shown.
    stop(n);
    saveSingleTest();
    draw_screen(n);
}

void show_help(const Noise& n) { showSingleModeHelp(n.layout.mode, st().termination == 0); }

// False when the screen ends.
bool handle_key(Noise& n, std::uint8_t key) {
    if (is_leave_key(key)) return false;
    if (key == KEY_HELP) {
        show_help(n);
        return true;
    }
    // In recall just help and the leave keys act; nothing below may start a measurement or change
    // a setting.
    if (n.recall) return true;
    switch (key) {
    case KEY_START:
        if (n.running) stop(n);
        else {
            // Set before show_hint so that the hint disappears; the time left goes back to full
            // before the processor is started.
            n.running = true;
            show_hint(n);
            print_time_left(n, measuring_time());
            start(n);
        }
        break;
    case KEY_F1:
        if (n.hasReading) save(n);
        break;
    case KEY_F2: choose_time(n); break;
    case KEY_F3:
        if (!high_z_offered()) break;
        stop(n);
        st().termination = st().termination != 0 ? 0 : 1;
        print_termination(n);
        break;
    case KEY_F4: choose_impedance(n); break;
    case KEY_F5:
        if (impulse(n)) enter_threshold(n);
        else choose_filter(n);
        break;
    case KEY_F6: {
        if (impulse(n)) break;
        stop(n);
        singleTestMode = mode_noise_spectrum;
        const std::uint8_t back = runSpectrumScreen(mode_noise_spectrum);
        // Set back before the result is tested, so that both ways out leave this screen's own
        // mode.
        singleTestMode = mode_noise;
        if (back == 0) return false;  // left with ESC: the noise screen ends too
        n.bar.markerX = 0;
        draw_screen(n);
        break;
    }
    default: break;
    }
    // The choosers leave the key that ended them in last_key. Power ends this screen as well,
    // while ESC in a chooser returns to it.
    return last_key != KEY_POWER;
}

std::uint8_t run(const NoiseLayout& layout, bool recall) {
    singleTestMode = layout.mode;
    Noise n{layout};
    n.recall = recall;
    // In recall the reading must already be in resultArray when the screen is entered, as
    // draw_screen shows it at once.
    n.hasReading = recall;
    if (!recall) {
        // The line setting, the measuring power and the processor are touched for live
        // measurements only; the end of this function undoes the power under the same condition.
        st().line = 0;
        measuringPowerOn();
        stopMeasurement();
    }
    draw_screen(n);
    for (;;) {
        if (key_poll()) {
            last_key = get_key();
            if (!handle_key(n, last_key)) break;
            // Goes back for the next key before looking at results, so waiting keys are handled
            // first.
            continue;
        }
        // The processor is asked for a result only while running, so nothing that arrives after a
        // stop changes the reading on show.
        if (n.running && dsp_result()) take_result(n);
        delay_or_key(round_ms);
    }
    if (!recall) {
        stopMeasurement();
        measuringPowerOff();
    }
    highlight_bar(0, 0, 0);
    return 0;
}

}  // namespace

std::uint8_t runNoiseLevelScreen(bool recall) { return run(noise_layout, recall); }
std::uint8_t runImpulseNoiseScreen(bool recall) { return run(impulse_layout, recall); }

std::uint8_t noiseLevelAction() { return runNoiseLevelScreen(); }
std::uint8_t impulseNoiseAction() { return runImpulseNoiseScreen(); }
