/*
 * Runs a single-frequency test screen from a table row: it draws the layout, polls keys and the
 * signal processor in one loop, and shows the newest reading as large text and a bar marker. Key
 * handlers change singleTestSettings directly, then call prepareMeasurement or startMeasurement,
 * which read those settings and singleTestMode, so the mode must be set before either is called.
 * Readings pass from dsp_res through resultArray to the display, and a redraw takes them from
 * resultArray again. A recalled result uses the same drawing code but its own key loop, which
 * leaves power and signal processor alone.
 */
#include "singletest/measurement_cycle.h"

#include "core/hardware_config.h"
#include "core/service_flags.h"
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
#include "singletest/sweep_screen.h"
#include "singletest/ten_frequency_receiver.h"

namespace {

constexpr std::uint8_t hint_row = 200;
constexpr int label_right = 164;
constexpr std::uint8_t line_row = 127;
constexpr std::uint8_t z_row = 141;
constexpr std::uint8_t frequency_row = 155;
constexpr int z_value_x = 170;
constexpr int frequency_value_x = 165;
constexpr int frequency_edit_x = 171;
constexpr int unit_x = 204;
constexpr std::uint32_t round_ms = 50;

// State of one run of a screen. The row is held by reference and must outlive the run, while the
// bar is a copy because its marker position changes as readings arrive.
struct Cycle {
    const SingleFrequencyScreen& screen;
    BarMeter bar;
    bool recall = false;  // a stored result: view keys, HELP and ESC only, nothing sent
    bool running = false;
    bool hasReading = false;
    EditorField frequencyField{frequency_edit_x, frequency_row, false};
};

SingleTestSettings& settings_() { return singleTestSettings; }

bool low_frequency() { return frequencyIsLow(settings_().frequency, settings_().hzResolution); }

// The impedances on offer depend on the frequency band, so this must run after each frequency
// change and before the settings are sent.
void apply_auto_impedance() { settings_().impedanceIndex = autoImpedance(settings_().impedanceIndex, low_frequency()); }

// Four blanks go out first, as a shorter value would otherwise leave the last digits of a longer
// one standing.
void print_impedance_value() {
    text_at(z_value_x, z_row);
    lcd_printf("    ");
    text_at(z_value_x, z_row);
    printImpedance(settings_().impedanceIndex);
}

void print_termination(const Cycle& c) {
    text_at(c.screen.lineX, line_row);
    fill_box(c.screen.lineX, line_row, 102, font_height(), 0);
    print_text(settings_().termination != 0 ? txt_st_terminated : txt_st_high_impedance);
}

void print_line(const Cycle& c) {
    if (c.screen.inputLine) {
        print_text_right_at(label_right, line_row, txt_st_input_l1);
        if (settings_().line != 0) {
            // The line's name over the "L1" of the label.
            const int x = label_right - text_width(txt_st_input_l1) + text_width("INPUT ");
            text_at(x, line_row);
            lcd_printf("L2");
        }
        print_termination(c);
        return;
    }
    print_text_right_at(label_right, line_row, txt_line_);
    text_at(c.screen.lineX, line_row);
    if (singleTestMode == mode_balance || singleTestMode == mode_return_loss || singleTestMode == mode_impedance)
        lcd_printf("L%d", settings_().line + 1);
    else print_text(settings_().line != 0 ? txt_st_l2_to_l1 : txt_st_l1_to_l2);
}

// Impedance measures against 600 ohm always: no impedance field and no Z key.
bool impedance_form(const Cycle& c) { return c.screen.mode == mode_impedance; }

// Both the F3 label and the F3 key ask this, so the key cannot act where no label is shown.
bool high_z_offered(const Cycle& c) { return c.screen.inputLine && hardwareConfig.BoardVariant != board_older; }

// Labels depend on recall and hasReading, so this must run again when either changes; take_result
// does so on the first reading to bring up SAVE.
void draw_labels(const Cycle& c) {
    softkey_clear_all();
    if (c.recall) return;
    if (c.hasReading) softkey_label(1, txt_st_sk_save);
    if (high_z_offered(c)) softkey_label(3, txt_st_sk_high_z);
    if (!impedance_form(c)) softkey_label(4, txt_st_sk_z);
    softkey_label(5, txt_st_sk_freq);
    softkey_label(6, c.screen.mode == mode_receive ? txt_st_sk_10_fr : txt_st_sk_sweep);
}

void show_hint(const Cycle& c) {
    clear_band(hint_row);
    if (c.recall) return;
    if (!c.running && !c.frequencyField.editing) print_text_centred_at(160, hint_row, txt_st_press_start);
    if (c.frequencyField.editing) print_text_centred_at(160, hint_row, txt_st_enter_new_value);
}

// The frequency band decides both the number format and the marker position; draw_screen picks the
// scale by the same test, so the marker and the printed scale use one range.
void show_impedance_reading(Cycle& c, std::int32_t reading) {
    char text[reading_text_size];
    formatImpedanceReading(reading, low_frequency(), text);
    showLargeReading(text, txt_st_ohm);
    placeBarMarker(c.bar, impedanceMarkerX(reading, low_frequency()));
}

void show_reading(Cycle& c, std::int32_t reading) {
    if (impedance_form(c)) {
        show_impedance_reading(c, reading);
        return;
    }
    char text[reading_text_size];
    if (c.screen.lossReading) formatLossReading(reading, c.screen.lowerLimit, text);
    else formatLevelReading(reading, text);
    // A loss is a ratio and therefore in dB whatever the unit setting; a level follows levelUnit,
    // where 1 means dB.
    showLargeReading(text, c.screen.lossReading || settings_().levelUnit == 1 ? txt_st_db : txt_st_dbm);
    moveBarMarker(c.bar, reading);
}

void draw_screen(Cycle& c) {
    clear_screen();
    draw_layer = layer_base;
    print_text_at(c.screen.titleX, c.screen.titleY, c.screen.title);
    // The impedance scale counts to 1600 ohm at low frequencies, else to 400.
    if (impedance_form(c)) level_scale_fine = low_frequency();
    drawBarScale(c.bar);
    // level_scale_fine is a global that the impedance form may just have cleared, so it goes back
    // to true as soon as the scale is drawn.
    level_scale_fine = true;
    print_line(c);
    if (!impedance_form(c)) {
        print_text_right_at(label_right, z_row, txt_st_z);
        print_impedance_value();
        print_text_at(unit_x, z_row, txt_st_ohm);
    }
    print_text_right_at(label_right, frequency_row, txt_st_frequency);
    printFrequency(frequency_value_x, frequency_row, {settings_().frequency, settings_().hzResolution});
    print_text_at(unit_x, frequency_row, txt_st_khz);
    draw_labels(c);
    show_hint(c);
    // After a redraw the last reading is taken from resultArray, which is also how a recalled
    // result gets onto the screen.
    if (c.hasReading) show_reading(c, resultArray[0]);
}

// The settings changed: the processor takes them at once, a running measurement goes on.
void restart(Cycle& c) {
    if (c.running) startMeasurement();
    else prepareMeasurement();
}

// Copies a finished result, shows its first value and, while running, triggers the next
// measurement. The start command alone is enough here, since the key handlers send the setup again
// when a setting changes.
void take_result(Cycle& c) {
    const bool level_in_db = c.screen.mode == mode_receive && settings_().levelUnit == 1;
    // In dB mode the receiver's level is turned from dBm into a voltage level by subtracting the
    // correction for the impedance: with a correction of 778, a received 778 (7.78 dBm) is stored
    // as 0. Loss and impedance readings are stored unchanged.
    const std::int32_t correction = level_in_db ? levelCorrection(settings_().impedanceIndex) : 0;
    for (int i = 0; i < 10; ++i) resultArray[i] = static_cast<std::int16_t>(dsp_res.rxlevel[i] - correction);
    if (!c.hasReading) {
        c.hasReading = true;
        draw_labels(c);
    }
    show_reading(c, resultArray[0]);
    if (c.running) dsp_send_command(startCommand(), true);
}

// Passes one key to the editor and writes the frequency back at once. A running measurement
// restarts on each key; a stopped one waits until the editor closes, then redraws everything,
// because the new band may need another impedance scale.
void edit_frequency(Cycle& c, std::uint8_t key) {
    TestFrequency f{settings_().frequency, settings_().hzResolution};
    frequencyEditor(c.frequencyField, key, f);
    settings_().frequency = f.frequency;
    settings_().hzResolution = f.hzResolution;
    apply_auto_impedance();
    if (!impedance_form(c)) print_impedance_value();
    if (c.running) startMeasurement();
    else if (!c.frequencyField.editing) {
        draw_screen(c);
        prepareMeasurement();
    }
}

void choose_impedance(Cycle& c) {
    const bool low = low_frequency();
    const int last = hardwareConfig.LastImpedanceIndex;
    // At low frequencies the choice runs from impedance_600 to the last index this hardware has,
    // otherwise over indexes 0 to 3.
    impedanceSelector(low ? impedance_600 : 0, low ? last : 3, settings_().impedanceIndex, z_value_x, z_row);
    show_hint(c);
    restart(c);
}

void toggle_termination(Cycle& c) {
    settings_().termination = settings_().termination != 0 ? 0 : 1;
    print_termination(c);
    restart(c);
}

// Stops, stores the readings and shows them again; START measures anew.
void save(Cycle& c) {
    // Stopping and clearing running come before the redraw, so that the screen comes back with the
    // press-START hint.
    stopMeasurement();
    c.running = false;
    saveSingleTest();
    draw_screen(c);
    prepareMeasurement();
}

void toggle_running(Cycle& c) {
    c.running = !c.running;
    if (c.running) startMeasurement();
    else stopMeasurement();
    show_hint(c);
}

bool show_help(const Cycle& c) {
    showSingleModeHelp(c.screen.mode, singleTestSettings.termination == 0);
    return true;
}

// A key of a recalled result.
bool handle_recall_key(const Cycle& c, std::uint8_t key) {
    if (is_leave_key(key)) return false;
    if (key == KEY_HELP) show_help(c);
    return true;
}

// A key of the screen; false when it leaves.
bool handle_key(Cycle& c, std::uint8_t key) {
    // The order of these checks matters: an open frequency field takes every key except POWER, so
    // ESC and the softkeys reach the editor and do not leave the screen or change other settings.
    if (c.recall) return handle_recall_key(c, key);
    if (c.frequencyField.editing && key != KEY_POWER) {
        edit_frequency(c, key);
        show_hint(c);
        return true;
    }
    switch (key) {
    case KEY_ESC: case KEY_POWER: return false;
    case KEY_START: toggle_running(c); break;
    case KEY_F3:
        if (high_z_offered(c)) toggle_termination(c);
        break;
    case KEY_F4:
        if (!impedance_form(c)) choose_impedance(c);
        break;
    // Setting editing is what routes the following keys to edit_frequency; the highlight just
    // marks the field.
    case KEY_F5:
        c.frequencyField.editing = true;
        show_hint(c);
        highlight_bar(c.frequencyField.x - 1, c.frequencyField.y, 30);
        break;
    case KEY_F1:
        if (c.hasReading) save(c);
        break;
    // The measurement stops first because the screen opened here uses the same signal processor.
    // Receive opens the ten-frequency receiver; the other modes open the sweep whose mode number
    // is one higher, so the mode numbering must keep each sweep directly after its
    // single-frequency test.
    case KEY_F6: {
        stopMeasurement();
        c.running = false;
        const std::uint8_t back = c.screen.mode == mode_receive
                                      ? runTenFrequencyReceiver()
                                      : runSweepScreen(static_cast<std::uint8_t>(c.screen.mode + 1));
        if (back == 0) return false;  // left with ESC: this screen ends too
        // prepareMeasurement and startCommand look up singleTestMode, so this screen's own mode
        // must be back before anything is sent.
        singleTestMode = c.screen.mode;
        c.bar.markerX = 0;
        draw_screen(c);
        prepareMeasurement();
        break;
    }
    case KEY_HELP: show_help(c); break;
    // The digit 1 swaps the lines in service mode. The measurement is stopped first, and
    // prepareMeasurement then selects the other line's circuit.
    case static_cast<std::uint8_t>(KEY_0 + 1):
        if (ServiceFlag) {
            stopMeasurement();
            c.running = false;
            settings_().line = settings_().line != 0 ? 0 : 1;
            draw_screen(c);
            prepareMeasurement();
        }
        break;
    default: break;
    }
    return true;
}

}  // namespace

// Returns 0 on every path; a caller that must tell ESC from the power key has to look at last_key.
// The mode is set first because the supplies, the setup and the start command all depend on it.
std::uint8_t runMeasurementCycle(const SingleFrequencyScreen& screen, bool recall) {
    singleTestMode = screen.mode;
    Cycle c{screen, screen.bar};
    if (recall) {
        c.recall = true;
        c.hasReading = true;
        draw_screen(c);
        for (;;) {
            last_key = get_key();
            if (!handle_recall_key(c, last_key)) break;
        }
        highlight_bar(0, 0, 0);
        return 0;
    }
    // A live screen starts on the first line whatever was used before; a recalled result returned
    // above and keeps its stored line.
    settings_().line = 0;
    measuringPowerOn();
    apply_auto_impedance();
    draw_screen(c);
    prepareMeasurement();
    stopMeasurement();
    for (;;) {
        // Keys go before results, and the loop returns here after each one, so a reading is taken
        // only when no key is waiting.
        if (key_poll()) {
            last_key = get_key();
            if (!handle_key(c, last_key)) break;
            continue;
        }
        if (dsp_result()) take_result(c);
        delay_or_key(round_ms);
    }
    stopMeasurement();
    measuringPowerOff();
    highlight_bar(0, 0, 0);
    return 0;
}

// The bars of the level and loss rows share one resolution: here 267 - 37 = 230 pixels cover 92
// dB, in the next row 257 - 52 = 205 cover 82 dB, both 2.5 pixels per dB. Changing a lower limit
// means moving the left end to match.
const SingleFrequencyScreen receivingScreen{
    mode_receive, txt_receiving, 129, 10, false, -9200, {1, 37, 267, -9200, 0}, true, 178};
const SingleFrequencyScreen insertionLossScreen{
    mode_insertion_loss, txt_insertion_loss, 108, 9, true, -8200, {2, 52, 257, -8200, 0}, false, 180};
const SingleFrequencyScreen nextScreen{
    mode_next, txt_near_end_xtalk, 105, 9, true, -8200, {2, 52, 257, -8200, 0}, false, 180};
const SingleFrequencyScreen balanceScreen{
    mode_balance, txt_st_lcl_title, 65, 9, true, -6200, {3, 77, 232, -6200, 0}, false, 178};

const SingleFrequencyScreen returnLossScreen{
    mode_return_loss, txt_rl_title, 100, 9, true, -6200, {3, 77, 232, -6200, 0}, false, 178};
// Both limits are 0 because no level is shown here: the marker is placed by impedanceMarkerX, not
// from a dB limit.
const SingleFrequencyScreen impedanceScreen{
    mode_impedance, txt_impedance, 120, 9, false, 0, {5, 57, 257, 0, 0}, false, 178};

namespace {

// Every single-frequency screen, so that a stored result finds the screen it came from.
const SingleFrequencyScreen* const screens[] = {&receivingScreen, &insertionLossScreen, &nextScreen, &balanceScreen,
                                                  &returnLossScreen, &impedanceScreen};

}  // namespace

// Searches the table by mode. Sweep modes and the transmit mode have no row and give null, so
// callers must check before using the result.
const SingleFrequencyScreen* singleFrequencyScreenOf(std::uint8_t mode) {
    for (const SingleFrequencyScreen* s : screens)
        if (s->mode == mode) return s;
    return nullptr;
}

std::uint8_t receivingAction() { return runMeasurementCycle(receivingScreen); }
std::uint8_t insertionLossAction() { return runMeasurementCycle(insertionLossScreen); }
std::uint8_t nextAction() { return runMeasurementCycle(nextScreen); }
std::uint8_t balanceAction() { return runMeasurementCycle(balanceScreen); }
std::uint8_t returnLossAction() { return runMeasurementCycle(returnLossScreen); }
std::uint8_t impedanceAction() { return runMeasurementCycle(impedanceScreen); }
