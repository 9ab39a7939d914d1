// The parts of the xDSL yearly calibration on one runner: the frame, the instructions, the
// measured level and difference, the refusals of the dependency table, Accept, Retry, Start.
#include <cstdlib>

#include "calibration/calibration_link.h"
#include "calibration/text_format.h"
#include "calibration/yearly_run.h"
#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

// State of the run, shared with the menu, which resets it at the start. The parts set their done
// flag when they finish, and those flags feed the dependency checks, the menu's marks and the
// question on leaving.
YearlyRun yearlyRun{};
// The table as loaded when the run began, or zeros after an erase. The parts read their old values
// here and write new ones to calibrationWork, so a part's result does not touch it.
CalibrationTable yearlyStored{};

namespace {

constexpr int bit(int part) { return 1 << part; }

// What a part needs done first, and the parts whose being done forbids redoing it.
struct Dependency {
    // Both fields are masks built with bit(); 0 means no condition.
    int needs;
    int guardedBy;
};
// One row for each part, in part order. Tx response, for example, needs Tx absolute and Tx gain,
// and once Rx response is done it may not be repeated, since rx_pass has already used its words.
constexpr Dependency dependencies[calibration_part_count] = {
    {0, bit(part_rx_absolute) | bit(part_tx_response)},
    {bit(part_tx_absolute), bit(part_rx_gain) | bit(part_rx_response)},
    {bit(part_rx_absolute), bit(part_tx_gain)},
    {bit(part_rx_gain), bit(part_tx_response)},
    {bit(part_tx_absolute) | bit(part_tx_gain), bit(part_rx_response)},
    {bit(part_rx_absolute) | bit(part_tx_response), 0},
};
// The automatic item rests on other parts than the manual Tx response: Rx absolute takes the place
// of Tx absolute.
constexpr Dependency tx_automatic_dependency{bit(part_rx_absolute) | bit(part_tx_gain), bit(part_rx_response)};

constexpr std::uint32_t part_names[calibration_part_count] = {
    txt_cal_tx_absolute, txt_cal_rx_absolute, txt_cal_rx_gain,
    txt_cal_tx_gain,     txt_cal_tx_response, txt_cal_rx_response};

constexpr int left_x = 20;
constexpr int value_x = 125;
constexpr int unit_x = 180;
constexpr int old_x = 240;
constexpr std::uint8_t measured_row = 155;
constexpr std::uint8_t difference_row = 170;
constexpr std::uint8_t prompt_row = 205;
constexpr std::uint8_t failed_row = 185;

// A screen of its own title (the automatic items name themselves in full).
void titled(std::uint32_t title) {
    clear_screen();
    draw_layer = layer_base;
    print_text_at(40, 10, title);
}

void frame(std::uint32_t name) {
    titled(name);
    print_text(txt_cal_title_suffix);
}

// With the default start six lines end at 125, clear of the adjustable line at 140. rxGainPart has
// seven and starts at 35, which puts its last line at 125 as well.
std::uint8_t instruction_row(int k, std::uint8_t first_row = 50) { return static_cast<std::uint8_t>(first_row + 15 * k); }

void print_centi(int x, std::uint8_t y, std::int32_t centi) {
    // The old number is wiped up to two pixels before the unit, so a shorter one leaves no digits
    // behind. 123 prints as 1.23.
    fill_box(x, y, unit_x - x - 2, font_height(), 0);
    text_at(x, y);
    lcd_printf("%.2f", centi * 0.01);
}

// "Measured level:" and "Difference:" with their units; the values come later.
void measured_lines() {
    print_text_at(left_x, measured_row, txt_cal_measured_level);
    print_text_at(42, difference_row, txt_cal_difference);
    print_text_at(unit_x, measured_row, txt_st_dbm);
    print_text_at(unit_x, difference_row, txt_st_dbm);
}

void show_values(std::int32_t level, std::int32_t difference) {
    print_centi(value_x, measured_row, level);
    print_centi(value_x, difference_row, difference);
}

// "Old:" and the value the table holds now, beside the difference.
void old_value(std::int32_t old) {
    print_text_at(old_x, difference_row, txt_cal_old);
    text_at(old_x + text_width(txt_cal_old) + 5, difference_row);
    lcd_printf("%.2f", old * 0.01);
}

// Adjust mode: the difference a part may correct and the value the table holds now.
void adjust_lines(std::int32_t adjustable, std::int32_t old) {
    // The limit is merely printed here. txAbsoluteLevelPart, for one, tests the same 70 in its own
    // code, and the two must change together.
    if (!yearlyRun.adjust) return;
    printTextFormat(left_x, 140, txt_cal_adjustable_pm, adjustable * 0.01);
    old_value(old);
}

void clear_prompt() {
    fill_box(0, failed_row, 320, 32, 0);
    softkey_clear_all();
}

void prompt(std::uint32_t line, std::uint32_t f2, std::uint32_t f5) {
    clear_prompt();
    if (line != 0) print_text_at(100, prompt_row, line);
    if (f2 != 0) softkey_label(2, f2);
    if (f5 != 0) softkey_label(5, f5);
}

void failed() {
    clear_prompt();
    print_text_at(140, failed_row, txt_cal_failed);
}

// Waits for F2 or F5 (or ESC); the key that ended it.
std::uint8_t accept_or(std::uint32_t f5_label) {
    prompt(txt_cal_to_accept, txt_cal_sk_accept, f5_label);
    // F5 ends the wait even when its label is 0, so callers that offer no retry ask again in a
    // loop.
    return wait_keys(2, KEY_F2, KEY_F5);
}

std::uint8_t start_key() {
    prompt(txt_cal_to_start, 0, txt_cal_sk_start);
    return wait_keys(1, KEY_F5);
}

// Shows the reason and waits for a key when it returns true, so the caller just returns. Missing
// parts are tested before guarding ones, and the lowest-numbered missing part is named; the user
// works through them one at a time.
bool refuse(const Dependency& d) {
    for (int p = 0; p < calibration_part_count; ++p)
        if ((d.needs & bit(p)) != 0 && !yearlyRun.done[p]) {
            clear_screen();
            print_text_at(left_x, 70, partName(p));
            print_text_at(left_x, 85, txt_cal_must_be_done);
            print_text_at(left_x, 110, txt_cal_press_any_key);
            get_key();
            return true;
        }
    for (int p = 0; p < calibration_part_count; ++p)
        if ((d.guardedBy & bit(p)) != 0 && yearlyRun.done[p]) {
            clear_screen();
            print_text_at(left_x, 70, txt_cal_part_completed);
            print_text_at(left_x, 85, txt_cal_others_depend);
            print_text_at(left_x, 100, txt_cal_cannot_redo);
            print_text_at(left_x, 125, txt_cal_press_any_key);
            get_key();
            return true;
        }
    return false;
}

std::int32_t& work(int word) { return calibrationWork.w[word]; }
std::int32_t stored(int word) { return yearlyStored.w[word]; }

// The level typed in dBm as 0.01 dB, truncated; false when the field was left with ESC.
bool enter_level(std::int32_t& centi) {
    fill_box(value_x, measured_row, unit_x - value_x - 2, font_height(), 0);
    // centi is left untouched when the field is left. Callers look at last_key after a false to
    // tell the power key from ESC.
    if (!number_entry(value_x, measured_row, 7, entry_point | entry_sign)) return false;
    // A third decimal is dropped: 0.705 becomes 70, which still passes a limit of 70.
    centi = static_cast<std::int32_t>(std::atof(entry_buffer) * 100.0);
    return true;
}

// The line interface set up and one level read at 100 kHz through the given circuit.
std::int32_t measure_100k(std::int32_t circuit, std::int32_t txlevel, std::int32_t gain, std::int32_t impedance = 2) {
    // The whole setup is filled in before the two commands, and the measurement comes last. The
    // gain stays in dsp_cmd afterwards, so the callers set it back to 0 when they are done.
    dsp_cmd.circuit = circuit;
    dsp_cmd.impedance = impedance;
    dsp_cmd.termination = 1;
    dsp_cmd.txfreq = 1000;
    dsp_cmd.rxfreq = 1000;
    dsp_cmd.txlevel = txlevel;
    dsp_cmd.resolution = 0;
    dsp_cmd.gain = gain;
    dsp_send_command(dsp_cmd_setup);
    dsp_send_command(calibrationBands[band_high].frequencyCommand);
    return calibrationMeasure(calibrationBands[band_high].measuringCommand, 9);
}

constexpr std::int32_t circuit_generator = 2;
constexpr std::int32_t circuit_l1_to_l2 = 5;
constexpr std::int32_t circuit_second_path = 4;

std::int32_t top_gain_correction(int impedance) {
    // txGainPart files step d under the level MaxTransmitLevel - 100 * d, so this picks the step
    // at which that level is 0. With a highest level of 1500 it is step 15.
    return txGainWord(calibrationWork, impedance, hardwareConfig.MaxTransmitLevel / 100);
}

// The generator at a frequency word, the band's impedance, the given level.
void generator(std::int32_t frequency, int impedance, std::int32_t txlevel, std::int32_t frequency_command) {
    // Starts the output and returns with it running; the part that uses it ends it with dsp_stop.
    // Setup and frequency go out before the generator command.
    dsp_cmd.circuit = circuit_generator;
    dsp_cmd.impedance = impedance;
    dsp_cmd.termination = 1;
    dsp_cmd.txfreq = frequency;
    dsp_cmd.txlevel = txlevel;
    dsp_send_command(dsp_cmd_setup);
    dsp_send_command(frequency_command);
    dsp_cmd.cmd = dsp_cmd_generator;
    dsp_send(true);
}

}  // namespace

std::uint32_t partName(int part) { return part_names[part]; }

int partsDone() {
    int n = 0;
    for (bool d : yearlyRun.done) n += d ? 1 : 0;
    return n;
}

// More than a test: a refusal puts up its own screen and waits for a key before this returns
// false.
bool partMayStart(int part) { return !refuse(dependencies[part]); }

void txAbsoluteLevelPart() {
    if (!partMayStart(part_tx_absolute)) return;
    frame(txt_cal_tx_absolute);
    print_text_at(left_x, instruction_row(0), txt_cal_measure_absolute);
    printTextFormat(left_x, instruction_row(1), txt_cal_tx_100k_level, 0);
    print_text_at(left_x, instruction_row(2), txt_cal_on_l1);
    printTextFormat(left_x, instruction_row(3), txt_cal_on_load, 135);
    print_text_at(left_x, instruction_row(4), txt_cal_using_level_meter);
    print_text_at(left_x, instruction_row(5), txt_cal_enter_measured);
    measured_lines();
    adjust_lines(70, stored(cw_tx_absolute));
    // The level asked for is 0, so the level read off the external meter is itself the error; that
    // is why show_values gets d twice.
    generator(1000, 2, 0, calibrationBands[band_high].frequencyCommand);
    for (;;) {
        clear_prompt();
        std::int32_t d = 0;
        if (!enter_level(d)) {
            // With Reuse on, ESC in the field takes the stored value, which then goes through the
            // same limits and Accept; the power key still leaves.
            if (!yearlyRun.reuse || last_key == KEY_POWER) break;
            d = stored(cw_tx_absolute);
        }
        show_values(d, d);
        if (d < -70 || d > 70) {
            failed();
            softkey_label(5, txt_cal_sk_retry);
            if (is_leave_key(wait_keys(1, KEY_F5))) break;
            continue;
        }
        const std::uint8_t key = accept_or(txt_cal_sk_retry);
        if (is_leave_key(key)) break;
        // The word and the flag change together and on Accept alone. Retry falls through to the
        // top of the loop.
        if (key == KEY_F2) {
            work(cw_tx_absolute) = d;
            yearlyRun.done[part_tx_absolute] = true;
            break;
        }
    }
    dsp_stop();
}

void rxAbsoluteLevelPart() {
    if (!partMayStart(part_rx_absolute)) return;
    frame(txt_cal_rx_absolute);
    print_text_at(left_x, instruction_row(0), txt_cal_connect_l1_l2);
    print_text_at(left_x, instruction_row(1), txt_cal_will_measure);
    printTextFormat(left_x, instruction_row(2), txt_cal_rx_100k_level, 0);
    measured_lines();
    adjust_lines(100, stored(cw_rx_absolute));
    std::uint8_t key = start_key();
    while (!is_leave_key(key)) {
        clear_prompt();
        // The transmitter's own error is taken out of the reading: 35 read with a transmitter at
        // 20 leaves 15 for the receiver.
        const std::int32_t d = measure_100k(circuit_l1_to_l2, 0, 256) - work(cw_tx_absolute);
        std::int32_t s = 0;
        // The same is done for the internal loop, with the receiver's error taken out as well: 45
        // - 15 - 20 = 10. It becomes the reference the self calibration compares with; in check
        // mode it stays 0.
        if (yearlyRun.adjust) s = measure_100k(circuit_internal_loop, internal_loop_level, 256) - d - work(cw_tx_absolute);
        show_values(d, d);
        const bool d_bad = d < -100 || d > 100;
        const bool s_bad = s < -100 || s > 100;
        if (d_bad || s_bad) {
            // With d within its limits the loop figure must be the cause, so it is shown.
            if (!d_bad) printTextFormat(100, prompt_row, txt_cal_selfcal, s * 0.01);
            print_text_at(140, failed_row, txt_cal_failed);
            get_key();
            break;
        }
        key = accept_or(txt_cal_sk_retry);
        if (key == KEY_F2) {
            work(cw_rx_absolute) = d;
            work(cw_loop_reference) = s;
            yearlyRun.done[part_rx_absolute] = true;
            break;
        }
    }
    dsp_stop();
    dsp_cmd.gain = 0;
}

void rxGainPart(bool automatic) {
    if (!partMayStart(part_rx_gain)) return;
    // Eight steps of 6 dB in adjust mode, the first alone in check mode.
    const int last = yearlyRun.adjust ? 8 : 1;
    // Cleared before the first step, so leaving half way does not leave the part marked as done.
    yearlyRun.done[part_rx_gain] = false;
    work(cw_rx_gain) = 0;
    for (int k = 1; k <= last; ++k) {
        if (automatic) {
            titled(txt_cal_rx_gain_automatic);
            print_text_at(left_x, instruction_row(0, 35), txt_cal_connect_atb40);
            print_text_at(left_x, instruction_row(1, 35), txt_cal_between_l1_l2);
            print_text_at(left_x, instruction_row(2, 35), txt_cal_and_rs232c);
        } else {
            frame(txt_cal_rx_gain);
            printTextFormat(left_x, instruction_row(0, 35), txt_cal_connect_attenuator, 6 * k);
            print_text_at(left_x, instruction_row(1, 35), txt_cal_between_l1_l2);
            print_text_at(left_x, instruction_row(2, 35), txt_cal_output_l2);
            print_text_at(left_x, instruction_row(3, 35), txt_cal_input_l1);
            print_text_at(left_x, instruction_row(4, 35), txt_cal_impedance_135);
            print_text_at(left_x, instruction_row(5, 35), txt_cal_will_measure);
            printTextFormat(left_x, instruction_row(6, 35), txt_cal_rx_100k_level, -6 * k);
        }
        measured_lines();
        adjust_lines(70, stored(cw_rx_gain + k));
        if ((!automatic || k == 1) && is_leave_key(start_key())) return;
        if (automatic) {
            // No attenuation box answers this build's serial line.
            clear_prompt();
            print_text_at(140, failed_row, txt_cal_no_attbox);
            get_key();
            return;
        }
        for (;;) {
            clear_prompt();
            measure_100k(circuit_l1_to_l2, 0, 256 + k);
            dsp_cmd.gain = 0;
            show_values(-600 * k, 0);
            const std::uint8_t key = accept_or(txt_cal_sk_retry);
            if (is_leave_key(key)) return;
            if (key == KEY_F2) break;
        }
        work(cw_rx_gain + k) = 0;
    }
    yearlyRun.done[part_rx_gain] = true;
}

void txGainPart() {
    if (!partMayStart(part_tx_gain)) return;
    frame(txt_cal_tx_gain);
    print_text_at(left_x, instruction_row(0), txt_cal_connect_l1_l2);
    print_text_at(left_x, instruction_row(1), txt_cal_will_measure);
    measured_lines();
    adjust_lines(50, stored(cw_tx_gain));
    if (is_leave_key(start_key())) return;
    clear_prompt();
    // Steps of 1 dB below the highest level: an older board goes down to 6, others to 24.
    const int top = hardwareConfig.BoardVariant == board_older ? 6 : 24;
    constexpr int codes[2] = {2, 4};
    for (int code : codes) {
        if (!yearlyRun.adjust && code != 2) break;
        // Check mode takes impedance code 2 at step 6 and nothing else.
        for (int d = yearlyRun.adjust ? 0 : 6; d <= (yearlyRun.adjust ? top : 6); ++d) {
            fill_box(0, instruction_row(2), 320, font_height(), 0);
            printTextFormat(left_x, instruction_row(2), txt_cal_tx_100k_level, -d);
            measure_100k(circuit_l1_to_l2, hardwareConfig.MaxTransmitLevel - 100 * d, 256 + d / 6, code);
            show_values(-100 * d, 0);
            txGainWord(calibrationWork, code, d) = 0;
        }
    }
    dsp_cmd.gain = 0;
    // The other impedances' blocks take the measured ones.
    for (int d = 0; d <= 24; ++d) {
        for (int code : {0, 1, 3}) txGainWord(calibrationWork, code, d) = txGainWord(calibrationWork, 2, d);
        txGainWord(calibrationWork, 5, d) = txGainWord(calibrationWork, 4, d);
    }
    for (;;) {
        const std::uint8_t key = accept_or(0);
        if (is_leave_key(key)) return;
        if (key == KEY_F2) break;
    }
    yearlyRun.done[part_tx_gain] = true;
}

namespace {

const CalibrationPointList& list_of(bool transmitter) {
    if (!yearlyRun.adjust) return checkPointList;
    return transmitter ? transmitterPointList : receiverPointList;
}

// A point at band index i: the frequency in kHz as the texts print it.
double point_khz(const CalibrationBand& b, int i) { return i * b.khzPerIndex; }

// Asks "Cancel?" after ESC in a point's key loop; true when the part is to be left.
bool cancel_asked() {
    prompt(txt_cal_cancel_q, txt_yes, txt_no);
    // Whatever ends the wait other than F5 counts as Yes, ESC included.
    return wait_keys(2, KEY_F2, KEY_F5) != KEY_F5;
}

// One transmitter point: false when the part is left.
bool tx_point(const CalibrationSegment& s, int i) {
    const CalibrationBand& b = calibrationBands[s.band];
    frame(txt_cal_tx_response);
    print_text_at(left_x, instruction_row(0), txt_cal_measure_absolute);
    printTextFormat(left_x, instruction_row(1), txt_cal_tx_point_output, point_khz(b, i));
    print_text_at(left_x, instruction_row(2), txt_cal_on_l1);
    printTextFormat(left_x, instruction_row(3), txt_cal_on_load, b.loadOhms);
    print_text_at(left_x, instruction_row(4), txt_cal_using_level_meter);
    print_text_at(left_x, instruction_row(5), txt_cal_enter_measured);
    measured_lines();
    adjust_lines(100, stored(b.txWords + i));
    // The known errors are taken off the level beforehand: with 20 absolute and 5 for the gain
    // step, -25 is sent. What the meter then shows is the error of this frequency alone.
    generator(b.frequencyFactor * i, b.impedance, -work(cw_tx_absolute) - top_gain_correction(b.impedance),
              b.frequencyCommand);
    // Tells a first ESC from a later one: before a value exists ESC leaves the part, afterwards it
    // keeps the last d and shows it again.
    bool entered = false;
    std::int32_t d = 0;
    for (;;) {
        clear_prompt();
        std::int32_t typed = 0;
        if (enter_level(typed)) {
            d = typed;
            entered = true;
        } else if (last_key == KEY_POWER) {
            return false;
        } else if (yearlyRun.reuse) {
            d = stored(b.txWords + i);
            entered = true;
        } else if (!entered) {
            return false;
        }
        show_values(d, d);
        // The limits come from the segment, so they can differ along the band and need not be
        // symmetrical.
        if (d < s.lowest || d > s.highest) {
            failed();
            softkey_label(5, txt_cal_sk_retry);
            if (wait_keys(1, KEY_F5) == KEY_F5) continue;
            if (cancel_asked()) return false;
            continue;
        }
        const std::uint8_t key = accept_or(txt_cal_sk_retry);
        if (key == KEY_F2) {
            work(b.txWords + i) = d;
            return true;
        }
        if (is_leave_key(key) && cancel_asked()) return false;
    }
}

}  // namespace

void txResponsePart() {
    if (!partMayStart(part_tx_response)) return;
    // The flag stays down until the whole list is through, though accepted points remain in the
    // working table.
    yearlyRun.done[part_tx_response] = false;
    const CalibrationPointList& list = list_of(true);
    for (int k = 0; k < list.count; ++k) {
        const CalibrationSegment& s = list.segments[k];
        for (int i = segmentFirst(s); i <= segmentLast(s); i += s.step)
            if (!tx_point(s, i)) {
                // tx_point returns with the generator running, so it is stopped here and after the
                // last point.
                dsp_stop();
                return;
            }
    }
    dsp_stop();
    // The list may step over words, so the gaps are filled before the part counts as done; rx_pass
    // reads the transmitter word at each of its own points.
    if (yearlyRun.adjust) fillTransmitterGaps(calibrationWork);
    yearlyRun.done[part_tx_response] = true;
}

namespace {

// One receiver pass over the list; false when a point failed or the part was left.
bool rx_pass(const CalibrationPointList& list, bool second_path) {
    for (int k = 0; k < list.count; ++k) {
        const CalibrationSegment& s = list.segments[k];
        const CalibrationBand& b = calibrationBands[s.band];
        // A negative rx2Words marks a band without words for the second path.
        if (second_path && b.rx2Words < 0) continue;
        const int words = second_path ? b.rx2Words : b.rxWords;
        // Circuit and impedance hold for a whole segment, so they are set up once here; the loop
        // below sends the frequency for each point.
        dsp_cmd.circuit = second_path ? circuit_second_path : circuit_l1_to_l2;
        dsp_cmd.impedance = b.impedance;
        dsp_cmd.termination = 1;
        dsp_send_command(dsp_cmd_setup);
        if (yearlyRun.adjust) {
            fill_box(0, 140, 320, font_height(), 0);
            printTextFormat(left_x, 140, txt_cal_adjustable_range, s.highest * 0.01, s.lowest * 0.01);
        }
        for (int i = segmentFirst(s); i <= segmentLast(s); i += s.step) {
            fill_box(0, 80, 320, font_height(), 0);
            printTextFormat(left_x, 80, txt_cal_rx_point_input, point_khz(b, i));
            if (yearlyRun.adjust) {
                fill_box(old_x, difference_row, 320 - old_x, font_height(), 0);
                old_value(stored(words + i));
            }
            dsp_cmd.txfreq = b.frequencyFactor * i;
            dsp_cmd.rxfreq = b.frequencyFactor * i;
            dsp_cmd.txlevel = 0;
            dsp_cmd.resolution = 0;
            dsp_cmd.gain = 256;
            dsp_send_command(b.frequencyCommand);
            const std::int32_t level = calibrationMeasure(b.measuringCommand, 4);
            // What is left once the transmitter's gain, absolute and frequency words and the
            // receiver's absolute level are taken off: 60 - (5 + 20 + 10) - 15 = 10.
            const std::int32_t d =
                level - (top_gain_correction(b.impedance) + work(cw_tx_absolute) + work(b.txWords + i)) -
                work(cw_rx_absolute);
            show_values(level, d);
            if (d < s.lowest || d > s.highest) {
                print_text_at(140, failed_row, txt_cal_failed);
                get_key();
                return false;
            }
            work(words + i) = d;
            // Check mode stops at each point until F2; adjust mode runs through the list and asks
            // once, in rxResponsePart.
            if (!yearlyRun.adjust) {
                std::uint8_t key = 0;
                while (key != KEY_F2) {
                    key = accept_or(0);
                    if (is_leave_key(key)) return false;
                }
                clear_prompt();
            }
        }
    }
    return true;
}

}  // namespace

void rxResponsePart() {
    if (!partMayStart(part_rx_response)) return;
    yearlyRun.done[part_rx_response] = false;
    frame(txt_cal_rx_response);
    print_text_at(left_x, instruction_row(0), txt_cal_connect_l1_l2);
    print_text_at(left_x, instruction_row(1), txt_cal_will_measure);
    measured_lines();
    bool ok = !is_leave_key(start_key());
    if (ok) {
        clear_prompt();
        // The second path is measured in adjust mode, and not at all if the first pass failed.
        ok = rx_pass(list_of(false), false) && (!yearlyRun.adjust || rx_pass(receiverPointList, true));
    }
    // Reached on every way out after the start screen, before the result is looked at, so a failed
    // pass also ends with the processor stopped and the gain at 0.
    dsp_stop();
    dsp_cmd.gain = 0;
    if (!ok) return;
    for (;;) {
        const std::uint8_t key = accept_or(0);
        if (is_leave_key(key)) return;
        if (key == KEY_F2) break;
    }
    if (yearlyRun.adjust) fillReceiverGaps(calibrationWork);
    yearlyRun.done[part_rx_response] = true;
}

// "This instrument" and why not, until a key.
void instrument_refusal(std::uint32_t why) {
    clear_screen();
    draw_layer = layer_base;
    print_text_at(left_x, instruction_row(0), txt_cal_this_instrument);
    print_text_at(left_x, instruction_row(1), why);
    print_text_at(left_x, instruction_row(3), txt_cal_press_any_key);
    get_key();
}

// As a reference the item reads the stored table and needs no part of this run; otherwise it
// follows a dependency entry like the manual parts. Neither way writes the working table or sets a
// done flag.
void txAutomaticPart(bool asReference) {
    if (asReference) {
        // Only a sound table made as a reference may serve another instrument as one.
        const CalibrationState state = calibrationState(yearlyStored);
        if (state.uncalibrated || state.bad || yearlyStored.w[cw_reference] != 1) {
            instrument_refusal(txt_cal_cannot_be_reference);
            return;
        }
    } else {
        if (yearlyRun.reference) {
            instrument_refusal(txt_cal_only_manually);
            return;
        }
        if (refuse(tx_automatic_dependency)) return;
    }
    titled(asReference ? txt_cal_tx_automatic_ref_title : txt_cal_tx_automatic_title);
    print_text_at(left_x, instruction_row(0), txt_cal_connect_this_instrument);
    print_text_at(left_x, instruction_row(1), txt_cal_reference_instrument);
    print_text_at(left_x, instruction_row(2), txt_cal_on_l1);
    // No reference instrument answers on the line in this build: nothing is calibrated.
    print_text_at(140, failed_row, txt_cal_failed);
    print_text_at(left_x, instruction_row(4), txt_cal_press_any_key);
    get_key();
}
