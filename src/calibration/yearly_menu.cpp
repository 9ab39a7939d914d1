// The xDSL yearly calibration's menu: the parts, SAVE AND EXIT and the hidden automatic items,
// check or adjust mode, the codes and hidden numbers, Reuse, and leaving.
#include "calibration/yearly_calibration.h"

#include <cstdlib>

#include "calibration/calibration_link.h"
#include "calibration/yearly_run.h"
#include "core/service_flags.h"
#include "core/settings.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

// The numbers go on from the parts, so a cursor position is both the menu row and the part or item
// to run. item_text looks its names up by item - item_save, which ties that table to this order.
enum Item : int {
    item_save = calibration_part_count,
    item_tx_automatic,
    item_tx_automatic_ref,
    item_rx_gain_auto,
    item_count,
};

constexpr int item_x = 40;
constexpr std::uint8_t first_row = 60;
constexpr int done_x = 230;

// The words the run takes from the processor's table; the rest of the working copy stays 0.
constexpr int kept_words[] = {cw_validity, cw_board, cw_date, 2074, cw_completeness,
                              cw_counter,  cw_level, cw_reference, cw_level_valid};

// The words each part takes over on Reuse.
struct WordRange {
    // Both ends are copied; {0, -1} is an empty range, as the loop from 0 up to -1 does not run.
    int first, last;
};
struct ReuseWords {
    WordRange ranges[3];
};
// Indexed by part number. The receiver's absolute level brings the loop reference along, because
// rxAbsoluteLevelPart writes the two together.
constexpr ReuseWords reuse_words[calibration_part_count] = {
    {{{cw_tx_absolute, cw_tx_absolute}, {0, -1}, {0, -1}}},
    {{{cw_rx_absolute, cw_rx_absolute}, {cw_loop_reference, cw_loop_reference}, {0, -1}}},
    {{{cw_rx_gain, cw_rx_gain + 11}, {0, -1}, {0, -1}}},
    {{{cw_tx_gain, cw_tx_gain + 191}, {0, -1}, {0, -1}}},
    {{{cw_tx_high, cw_tx_600 + 255}, {0, -1}, {0, -1}}},
    {{{cw_rx_high, cw_rx_600 + 255}, {cw_rx2_600, cw_rx2_600 + 255}, {cw_rx2_135, cw_rx2_135 + 255}}},
};

std::uint8_t row_of(int item) { return static_cast<std::uint8_t>(first_row + 15 * item); }

// Without the automatic items the last one shown is SAVE AND EXIT, hence item_save + 1.
int item_count_shown() { return yearlyRun.automaticItems ? item_count : item_save + 1; }

std::uint32_t item_text(int item) {
    if (item < calibration_part_count) return partName(item);
    constexpr std::uint32_t others[] = {txt_cal_save_and_exit, txt_cal_tx_automatic, txt_cal_tx_automatic_ref,
                                        txt_cal_rx_gain_auto};
    return others[item - item_save];
}

// Sets up the state the parts share: fresh flags, the stored table for comparison and an otherwise
// zero working copy to be filled. The self correction goes to 0 first, so that the parts do not
// measure on top of it.
void start_run() {
    yearlyRun = YearlyRun{};
    yearlyRun.level = cal_level_factory;
    sendSelfCorrection(0);
    loadCalibrationTable(yearlyStored);
    calibrationWork = CalibrationTable{};
    for (int w : kept_words) calibrationWork.w[w] = yearlyStored.w[w];
    // Without the mark the copied counter, level and reference words are not relied on and get
    // starting values.
    if (calibrationWork.w[cw_level_valid] != cal_mark) {
        calibrationWork.w[cw_counter] = 1;
        calibrationWork.w[cw_level] = cal_level_factory;
        calibrationWork.w[cw_reference] = 0;
    }
    power_set(3);
    dsp_cmd.termination = 1;
}

void leave_run() {
    power_set(0);
    dsp_cmd.gain = 0;
    // The processor's calibration mode ends with the run, and so does the flag that tells of it.
    dsp_cmd.circuit = 0;
    dsp_send_command(dsp_cmd_calibration_mode);
    CalibrationModeFlag = false;
}

void draw(int cursor) {
    clear_screen();
    draw_layer = layer_base;
    print_text_at(60, 5, txt_xdsl_yearly_cal);
    text_at(110, 20);
    if (yearlyRun.adjust) {
        print_text(txt_cal_adjust_mode);
        char level[64];
        calibrationLevelName(yearlyRun.level, level, sizeof level);
        lcd_printf(" %s", level);
        if (yearlyRun.reference) {
            lcd_printf(" ");
            print_text(txt_cal_ref);
        }
    } else {
        print_text(txt_cal_check_mode);
    }
    char status[96];
    calibrationStatusText(yearlyStored, status, sizeof status);
    print_text_at(20, 38, txt_cal_status_);
    lcd_printf("%s", status);
    const std::int32_t done = yearlyStored.w[cw_completeness];
    // The date is shown for a completed or partly completed table, the two marks tested here; with
    // another value the word is not taken for a date.
    if (done == cal_mark || done == cal_mark_partial)
        print_date_long(static_cast<std::uint32_t>(yearlyStored.w[cw_date]), 240, 38);
    for (int i = 0; i < item_count_shown(); ++i) {
        print_text_at(item_x, row_of(i), item_text(i));
        if (i < calibration_part_count && yearlyRun.done[i]) print_text_at(done_x, row_of(i), txt_cal_done);
    }
    if (!yearlyRun.adjust) softkey_label(6, txt_cal_sk_adjust);
    if (yearlyRun.reuse) softkey_label(1, txt_cal_sk_reuse);
    highlight_bar(item_x - 2, row_of(cursor), done_x - item_x - 2);
}

// ESC with parts done: true when the run is to be left. ESC in the dialog leaves too, so the
// power key unwinds.
bool leave_confirmed() {
    if (partsDone() == 0) return true;
    clear_screen();
    highlight_bar(0, 0, 0);
    // The two questions are worded differently, but Yes means leaving in both.
    if (yearlyRun.adjust) {
        print_text_at(40, 10, txt_cal_cancelling);
        print_text_at(20, 70, txt_cal_if_you_say_yes);
        print_text_at(20, 85, txt_cal_changes_discarded);
        print_text_at(20, 150, txt_cal_cancel_calibration_q);
    } else {
        print_text_at(70, 80, txt_cal_unsaved_lost);
        print_text_at(120, 100, txt_cal_continue_q);
    }
    softkey_label(2, txt_yes);
    softkey_label(5, txt_no);
    return wait_keys(2, KEY_F2, KEY_F5) != KEY_F5;
}

void ask_adjustment_code() {
    highlight_bar(0, 0, 0);
    print_text_at(273, 200, txt_cal_code_);
    // number_entry leaves the digits in the shared entry_buffer, so they are turned into a number
    // before another entry can overwrite them.
    const bool typed = number_entry(273, 212, 6, entry_hidden);
    const std::uint32_t code = static_cast<std::uint32_t>(std::strtoul(entry_buffer, nullptr, 10));
    if (!typed) return;
    // Factory is tried first and wins if both codes were the same. It also opens the automatic
    // items, which the user level must unlock by a hidden number.
    if (isAccessCode(code, settings.calibration_codes[cal_code_factory])) {
        yearlyRun.adjust = true;
        yearlyRun.level = cal_level_factory;
        yearlyRun.automaticItems = true;
    } else if (isAccessCode(code, settings.calibration_codes[cal_code_user])) {
        yearlyRun.adjust = true;
        yearlyRun.level = cal_level_user;
    } else {
        fill_box(240, 200, 80, 24, 0);
        print_text_at(262, 207, txt_cal_bad_code);
        delay_or_key(2000);
    }
}

// Typed at the Factory level: the stored table to zeros, the parts that rest on it undone.
// ESC is No, so the power key unwinds.
void erase_dialog() {
    clear_screen();
    highlight_bar(0, 0, 0);
    print_text_at(20, 35, txt_cal_erasing_data);
    print_text_at(20, 70, txt_cal_if_you_say_yes);
    print_text_at(20, 85, txt_cal_all_data_lost);
    print_text_at(20, 100, txt_cal_will_be_uncalibrated);
    print_text_at(20, 150, txt_cal_erase_q);
    softkey_label(2, txt_yes);
    softkey_label(5, txt_no);
    if (wait_keys(2, KEY_F2, KEY_F5) != KEY_F2) return;
    // Tx GAIN is kept: its block copies do not rest on the absolute levels.
    for (int p : {part_tx_absolute, part_rx_absolute, part_rx_gain, part_tx_response, part_rx_response})
        yearlyRun.done[p] = false;
    // The words start_run kept go to zero as well. The same zeros are then written out and taken
    // as the stored table, so the status line and the old values agree with what was written.
    calibrationWork = CalibrationTable{};
    writeCalibrationTable(calibrationWork);
    yearlyStored = calibrationWork;
}

// A number typed on the menu: the hidden functions of adjust mode.
void hidden_number(std::uint32_t& collected) {
    if (!yearlyRun.adjust) return;
    const std::uint32_t* codes = settings.calibration_codes;
    bool matched = true;
    // The number is tried after each digit, so a code takes effect at its last digit without
    // ENTER. The automatic items can be opened at either level; the tests after the level check
    // are for Factory alone.
    if (isAccessCode(collected, codes[cal_hidden_automatic])) yearlyRun.automaticItems = true;
    else if (yearlyRun.level != cal_level_factory) matched = false;
    else if (isAccessCode(collected, codes[cal_hidden_reference])) yearlyRun.reference = true;
    else if (isAccessCode(collected, codes[cal_hidden_reuse])) yearlyRun.reuse = true;
    else if (isAccessCode(collected, codes[cal_hidden_erase])) erase_dialog();
    else matched = false;
    // Zero tells the caller to start a new number; a number that matched nothing is kept for the
    // next digit.
    if (matched) collected = 0;
}

// Parts already done keep their own results. The dependency table is not consulted, so this fills
// the remaining parts in one go, whatever their order.
void reuse_stored() {
    for (int p = 0; p < calibration_part_count; ++p) {
        if (yearlyRun.done[p]) continue;
        for (const WordRange& r : reuse_words[p].ranges)
            for (int w = r.first; w <= r.last; ++w) calibrationWork.w[w] = yearlyStored.w[w];
        yearlyRun.done[p] = true;
    }
}

// Runs an item; true when the menu is to be left.
bool run_item(int item) {
    highlight_bar(0, 0, 0);
    switch (item) {
    case part_tx_absolute: txAbsoluteLevelPart(); break;
    case part_rx_absolute: rxAbsoluteLevelPart(); break;
    case part_rx_gain: rxGainPart(false); break;
    case part_tx_gain: txGainPart(); break;
    case part_tx_response: txResponsePart(); break;
    case part_rx_response: rxResponsePart(); break;
    // The one item whose result can end the menu loop.
    case item_save: return saveAndExit();
    case item_tx_automatic: txAutomaticPart(false); break;
    case item_tx_automatic_ref: txAutomaticPart(true); break;
    case item_rx_gain_auto: rxGainPart(true); break;
    default: break;
    }
    return false;
}

}  // namespace

std::uint8_t xdslYearlyCalibration() {
    start_run();
    int cursor = 0;
    std::uint32_t collected = 0;
    int digits = 0;
    for (;;) {
        draw(cursor);
        const std::uint8_t key = get_key();
        last_key = key;
        const std::int8_t digit = digit_value(key);
        if (digit >= 0) {
            // A ninth digit starts a new number. Eight digits reach at most 99999999, which fits
            // the 32-bit value.
            if (digits == 8) {
                collected = 0;
                digits = 0;
            }
            collected = collected * 10 + static_cast<std::uint32_t>(digit);
            ++digits;
            hidden_number(collected);
            // Also true after a leading zero, so zeros typed first do not count towards the eight.
            if (collected == 0) digits = 0;
            continue;
        }
        // A key that is not a digit breaks off the number, so a code must be typed in one run.
        collected = 0;
        digits = 0;
        // The power key leaves without the question that ESC asks.
        if (key == KEY_POWER) break;
        if (key == KEY_ESC) {
            if (leave_confirmed()) break;
            continue;
        }
        const int shown = item_count_shown();
        // Adding shown before the remainder wraps the top row to the last one: with 7 shown, (0 +
        // 7 - 1) % 7 is 6.
        if (key == KEY_UP) cursor = (cursor + shown - 1) % shown;
        if (key == KEY_DOWN) cursor = (cursor + 1) % shown;
        if (key == KEY_ENTER && run_item(cursor)) break;
        if (key == KEY_F6 && !yearlyRun.adjust) ask_adjustment_code();
        if (key == KEY_F1 && yearlyRun.reuse) reuse_stored();
        if (cursor >= item_count_shown()) cursor = 0;
    }
    highlight_bar(0, 0, 0);
    // Each break ends up here, so line power and calibration mode are dropped whichever key ended
    // the run.
    leave_run();
    return 0;
}
