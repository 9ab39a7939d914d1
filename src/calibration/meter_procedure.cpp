/*
 * Takes one calibration kind from the typed reference through ten readings and their evaluation to
 * a result screen with SAVE and STORE. A Run carries the data of one round between these steps and
 * reaches the key actions as their context. The kind number indexes both the texts here and the
 * limits in calibrationKinds, so the two tables must keep the same order. The shared
 * meterCalibration decides whether STORE is offered and which title and figures appear. A constant
 * changes only through STORE; SAVE just writes a record.
 */
#include "calibration/meter_procedure.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "calibration/bridge_constants.h"
#include "calibration/meter_calibration.h"
#include "calibration/text_format.h"
#include "core/measurement.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "dmmbridge/meter_record.h"
#include "dmmbridge/meter_screen.h"
#include "frontpanel/front_panel.h"
#include "hwlink/bridge_card_calibration.h"
#include "hwlink/dmm_card_memory.h"
#include "hwlink/front_end.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

// What the screens of a kind say, kinds 0..15 in order.
struct KindTexts {
    std::uint32_t title;   // "CALIBRATE %s" with the range's name, or a title of its own; 0: the process
    std::uint32_t range;   // the range's name; 0: the title stands alone
    std::uint32_t connect;
    std::uint32_t approximatelyText;  // 0: the multimeter's line with the value below
    const char* approximately;
    std::uint32_t unitRequest;
    const char* unit;
    char symbol;           // of the reading: V=, I=, R=, C=, F=
    std::uint8_t test;     // the bridge's front-end test
};
// The row number is the kind number. Rows 0 to 4 are the bridge's, with a front-end test and a
// full text for the approximate value; rows 5 to 15 are the multimeter's, with 0 for both and the
// value as a string. The octal escape \202 is the single byte 130, used as the unit wherever ohms
// are asked for.
const KindTexts kind_texts[calibration_kind_count] = {
    {0, 0, txt_mc_connect_resistance, txt_mc_approx_10k, "", txt_mc_in_ohm, "\202", 'R', 1},
    {0, 0, txt_mc_connect_capacitance, txt_mc_approx_100nf, "", txt_mc_in_nf, "nF", 'C', 6},
    {0, 0, txt_mc_connect_voltage, txt_mc_approx_100vac, "", txt_mc_in_v_ac, "VAC", 'V', 11},
    {0, 0, txt_mc_connect_voltage, txt_mc_approx_100vdc, "", txt_mc_in_v_dc, "VDC", 'V', 11},
    {0, 0, txt_mc_connect_voltage, txt_mc_approx_100vdc_ae, "", txt_mc_in_v_dc, "VDC", 'V', 19},
    {txt_mc_calibrate_title, txt_mc_range_10v, txt_mc_connect_voltage, 0, "10VDC", txt_mc_in_v_dc, "V", 'V', 0},
    {txt_mc_calibrate_title, txt_mc_range_100v, txt_mc_connect_voltage, 0, "100VDC", txt_mc_in_v_dc, "V", 'V', 0},
    {txt_mc_calibrate_title, txt_mc_range_180v, txt_mc_connect_voltage, 0, "180VDC", txt_mc_in_v_dc, "V", 'V', 0},
    {txt_mc_calibrate_title, txt_mc_range_200mv, txt_mc_connect_voltage, 0, "200mVDC", txt_mc_in_mv_dc, "mV", 'V', 0},
    {txt_mc_calibrate_title, txt_mc_range_2v, txt_mc_connect_voltage, 0, "2VDC", txt_mc_in_v_dc, "V", 'V', 0},
    {txt_mc_calibrate_title, txt_mc_range_3v, txt_mc_connect_voltage, 0, "3VDC", txt_mc_in_v_dc, "V", 'V', 0},
    {txt_mc_calibrate_current, 0, txt_mc_connect_current, 0, "100mA", txt_mc_in_ma, "mA", 'I', 0},
    {txt_mc_calibrate_loop, 0, txt_mc_connect_resistance, 0, "1k\202", txt_mc_in_ohm, "\202", 'R', 0},
    {txt_mc_calibrate_insulation, 0, txt_mc_connect_resistance, 0, "100M\202", txt_mc_in_mohm, "M\202", 'R', 0},
    {txt_mc_calibrate_title, txt_mc_cap_100nf, txt_mc_connect_capacitance, 0, "100nF", txt_mc_in_nf, "nF", 'F', 0},
    {txt_mc_calibrate_title, txt_mc_cap_500nf, txt_mc_connect_capacitance, 0, "500nF", txt_mc_in_nf, "nF", 'F', 0},
};
// Divides the kinds between the two instruments and is also the offset to the card's constants:
// kind 8 uses constant 3. A new bridge kind would shift both.
constexpr int first_multimeter_kind = 5;
constexpr int reading_count = 10;
constexpr std::uint8_t reading_row = 180;
constexpr std::uint32_t overload_ms = 3000;

const KindTexts& texts_of(int kind) { return kind_texts[kind]; }
bool is_bridge(int kind) { return kind < first_multimeter_kind; }
// A bridge calibration of the first calibration process shows the constants themselves.
bool first_process(int kind) { return is_bridge(kind) && meterCalibration.processKind == process_first; }

void print_title(int kind) {
    const KindTexts& t = texts_of(kind);
    // A title of 0 marks the bridge kinds, which are headed by the process under way and not by
    // what is calibrated.
    if (t.title == 0) {
        const bool first = meterCalibration.processKind == process_first;
        print_text_centred_at(160, 13, first ? txt_mc_first_process : txt_mc_yearly_process);
        return;
    }
    if (t.range == 0) {
        print_text_centred_at(160, 13, t.title);
        return;
    }
    // The range's name is fetched into a buffer first because the format takes it as characters,
    // not as a text number.
    char range[text_buffer_size];
    copy_text(t.range, range);
    printTextFormatCentred(160, 13, t.title, range);
}

// A value with the entry's digits and the kind's unit, after its symbol (the kind's own when
// none is given).
void format_reading(char* out, std::size_t size, int kind, double value, const char* symbol = nullptr) {
    const CalibrationKind& k = calibrationKinds[kind];
    // Room for the digits and the decimal point: 3 integer digits and 2 decimals give 6, so 12.34
    // is padded to six characters and the shown value keeps its width while readings change.
    int width = k.integerDigits + k.decimals + 1, decimals = k.decimals;
    // Bridge readings have fixed formats instead of the entry's: volts as 100.00 in 6 characters,
    // resistance and capacitance as 10000.0 in 7.
    if (is_bridge(kind)) {
        const bool voltage = texts_of(kind).symbol == 'V';
        width = voltage ? 6 : 7;
        decimals = voltage ? 2 : 1;
    }
    const char own[2] = {texts_of(kind).symbol, 0};
    std::snprintf(out, size, "%s=%*.*f%s", symbol ? symbol : own, width, decimals, value, texts_of(kind).unit);
}

// The data of one round. outcome means something only after evaluateCalibration; oldConstant keeps
// the value from before STORE, so the result can still show it as the original; stored blocks a
// second STORE in the same round.
struct Run {
    int kind;
    double reference;
    double oldConstant;
    CalibrationOutcome outcome;
    bool stored;
};

double stored_constant(int kind) {
    if (is_bridge(kind)) return bridgeConstant(kind);
    DmmCardMemory m{};
    // With an unreadable card the procedure still goes on, with 1.0 as the old constant.
    if (!dmm_card_read(m)) return 1.0;
    return dmmConstant(m, kind - first_multimeter_kind);
}

// The reference as typed: asked again while outside the kind's window; 0 when left (0, ESC
// or the power key).
double enter_reference(int kind) {
    const KindTexts& t = texts_of(kind);
    const CalibrationKind& k = calibrationKinds[kind];
    const int field_chars = k.integerDigits + k.decimals + 1;
    const int label_width = text_width(txt_mc_value);
    const int field_width = 6 * field_chars + 4;
    // Label, field and unit are centred as one line with gaps of 6. For 6 field characters the
    // field is 40 wide; with a label of 30 and a unit of 18 the line is 100, so it starts at 110,
    // the field at 146 and the unit at 192.
    const int x = 160 - (label_width + 6 + field_width + 6 + text_width(t.unit)) / 2;
    // A refused reference brings no message: the screen is drawn afresh and the entry starts again
    // from 0.
    for (;;) {
        clear_screen();
        draw_layer = layer_base;
        print_title(kind);
        print_text_centred_at(160, 96, t.connect);
        if (t.approximatelyText)
            print_text_centred_at(160, 108, t.approximatelyText);
        else
            printTextFormatCentred(160, 108, txt_mc_approx_dmm, t.approximately);
        print_text_centred_at(160, 132, txt_mc_enter_exact);
        print_text_centred_at(160, 144, t.unitRequest);
        print_text_at(x, 156, txt_mc_value);
        text_at(x + label_width + 6 + field_width + 6, 156);
        lcd_printf("%s", t.unit);
        // A table limit of 0 means that the entry itself has no bound worth the name;
        // referenceAccepted then does the limiting.
        const double largest = k.largest > 0.0 ? k.largest : 1e9;
        const double typed = valueEntry(0.0, k.integerDigits, k.decimals, x + label_width + 6, 156, 0.0, largest);
        // The negated comparison also turns away a NaN. As 0 is the sign for leaving, no zero
        // reference gets as far as the evaluation, which divides by it.
        if (is_leave_key(last_key) || !(typed > 0.0)) return 0.0;
        if (referenceAccepted(kind, typed)) return typed;
    }
}

// How a series ended: Taken goes on to the evaluation, Left returns to the menu, Again starts a
// new round with the entry of the reference.
enum class Readings : std::uint8_t { Taken, Left, Again };

// A reading at row 180; the first calibration shows the resistance as the R10 it makes and
// the voltage factors as Vcal.
void show_reading(const Run& run, double reading) {
    char value[40];
    const int kind = run.kind;
    // The constant is scaled by reference over reading: 10000 against a reading of 10100 with an
    // old constant of 10.0 shows R10 as 9.9. A reading of 0 cannot be divided by and is shown
    // plainly.
    if (first_process(kind) && kind == kind_bridge_resistance && reading != 0.0)
        format_reading(value, sizeof value, kind, run.reference / reading * run.oldConstant, "R10");
    else if (first_process(kind) && texts_of(kind).symbol == 'V')
        format_reading(value, sizeof value, kind, reading, "Vcal");
    else
        format_reading(value, sizeof value, kind, reading);
    // Clears one pixel above and below the text as well, so that nothing of the previous reading
    // remains beside a shorter one.
    fill_box(0, reading_row - 1, 320, font_height() + 2, 0);
    printTextFormatCentred(160, reading_row, txt_mc_measured_reading, value);
}

// Ten bridge readings, each within the kind's window; START restarts the procedure, a
// reading outside the window shows the difference as too large and restarts it too, an
// overload ends it with its warning.
Readings take_bridge_readings(Run& run, double* readings) {
    const CalibrationKind& k = calibrationKinds[run.kind];
    for (int i = 0; i < reading_count; ++i) {
        // The result decides the way on: stopped begins a new round, failed shows the overload
        // warning and ends, and anything else but measured ends without a message.
        const int result = bridgeMeasure(texts_of(run.kind).test);
        if (result == front_end_stopped) return Readings::Again;
        if (result == front_end_failed) {
            meterMessage(txt_mb_attention, txt_mb_excessive);
            delay_or_key(overload_ms);
            return Readings::Left;
        }
        if (result != front_end_measured) return Readings::Left;
        readings[i] = bridge_calibration_reading(run.kind, run.reference, bridgeConstant(run.kind));
        show_reading(run, readings[i]);
        // The limits themselves are still accepted. They apply as they stand in the table, so a
        // bridge kind needs a real window there: with both at 0 every positive reading would be
        // refused.
        if (readings[i] < k.windowLow || readings[i] > k.windowHigh) {
            meterMessage(txt_mc_too_large, txt_mc_readjust_disabled);
            delay_or_key(5000);
            return Readings::Again;
        }
    }
    delay_or_key(3000);
    return Readings::Taken;
}

// Ten multimeter readings of the reference; START, F1, ESC or the power key leave the
// procedure.
Readings take_readings(Run& run, double* readings) {
    clear_screen();
    draw_layer = layer_base;
    print_title(run.kind);
    const int k = run.kind;
    // The bridge has a series of its own, with a window for each reading; what follows is for the
    // multimeter alone.
    if (is_bridge(k)) return take_bridge_readings(run, readings);
    if (k == kind_dmm_loop || k == kind_dmm_insulation) {
        // The loop and insulation ranges start from the card's own self calibration.
        if (dmmMeasure(dmm_self_calibration, dmm_channel_ab) != front_end_measured) {
            // A self calibration broken off with a leave key needs no message; any other failure
            // is reported for up to 2 s. Either way no reading is taken.
            if (!is_leave_key(last_key)) {
                meterMessage(txt_dmm_self_cal_not_ok, 0);
                delay_or_key(2000);
            }
            return Readings::Left;
        }
    }
    for (int i = 0; i < reading_count; ++i) {
        readings[i] = dmm_calibration_reading(k - first_multimeter_kind, static_cast<float>(run.reference));
        show_reading(run, readings[i]);
        delay_or_key(200);
        // Keys are looked for after each reading, and the test keeps get_key from being called
        // with nothing pressed. A key that does not leave is used up here and the series goes on.
        if (key_poll()) {
            const std::uint8_t key = get_key();
            if (key == KEY_START || key == KEY_F1 || is_leave_key(key)) return Readings::Left;
        }
    }
    delay_or_key(500);
    return Readings::Taken;
}

// The status rows by the re-adjustment code and the flags STORE waits for.
void show_status(const Run& run) {
    // The order matters: a stored value outranks the rest, then comes the code. With a correct
    // code but no STORE, the tests below find the flag that is lacking, which is why they may look
    // at the kind alone.
    if (run.stored) return meterMessage(0, txt_mc_new_value_stored);
    switch (meterCalibration.state) {
    case cal_state_code_correct:
        if (storeOffered(run.kind)) return meterMessage(txt_mc_code_correct, txt_mc_readjust_enabled);
        if (calibrationKinds[run.kind].needsVoltageRanges)
            return meterMessage(txt_mc_voltages_not_calibrated, txt_mc_readjust_disabled);
        if (run.kind == kind_bridge_capacitance)
            return meterMessage(txt_mc_resistance_not_calibrated, txt_mc_readjust_disabled);
        if (run.kind == kind_bridge_common_mode)
            return meterMessage(txt_mc_dc_not_calibrated, txt_mc_readjust_disabled);
        return meterMessage(txt_mc_code_correct, txt_mc_readjust_disabled);
    case cal_state_code_wrong: return meterMessage(txt_mc_code_wrong, txt_mc_readjust_disabled);
    default: return meterMessage(txt_mc_code_missing, txt_mc_readjust_disabled);
    }
}

void result_line(std::uint8_t y, std::uint32_t label, const char* value) {
    print_text_at(60, y, label);
    // Right-aligned, so values end at column 260: one 48 pixels wide starts at 212.
    text_at(260 - text_width(value), y);
    lcd_printf("%s", value);
}

bool can_store(void* context) {
    const Run& run = *static_cast<Run*>(context);
    return !run.stored && storeOffered(run.kind);
}

void draw_result(Run& run);

std::uint8_t store_action(void* context) {
    Run& run = *static_cast<Run*>(context);
    // Asked again at the key itself, so that a repeated STORE or one without the needed code and
    // flags changes nothing.
    if (!can_store(context)) return screen_stay;
    if (is_bridge(run.kind)) {
        setBridgeConstant(run.kind, run.outcome.newConstant);
        run.stored = true;
    } else {
        // Counts as stored only when the function reports success; after a failure STORE stays on
        // offer and can be pressed again. The constant is narrowed to float for the card.
        run.stored = storeMultimeterConstant(run.kind, static_cast<float>(run.outcome.newConstant), panel_seconds);
    }
    draw_result(run);
    return screen_stay;
}

std::uint8_t save_action(void* context) {
    Run& run = *static_cast<Run*>(context);
    // The record takes its figures from the shared front-end results, so they are overwritten in a
    // fixed order: average, reference, difference. The rest is zeroed, or values of the last
    // measurement would remain behind them.
    frontEndResults.count = 3;
    std::memset(frontEndResults.values, 0, sizeof frontEndResults.values);
    frontEndResults.values[0] = static_cast<float>(run.outcome.average);
    frontEndResults.values[1] = static_cast<float>(run.reference);
    frontEndResults.values[2] = static_cast<float>(run.outcome.difference);
    // The capacitance and common-mode records keep the flag their STORE waits for.
    std::uint8_t prerequisite = 0;
    if (run.kind == kind_bridge_capacitance) prerequisite = meterCalibration.resistanceCalibrated;
    if (run.kind == kind_bridge_common_mode) prerequisite = meterCalibration.dcVoltageCalibrated;
    // All six range flags go along with every kind's record and must be set before saveMeterResult
    // is called.
    for (int i = 0; i < dmm_voltage_ranges; ++i) pendingVoltageRanges[i] = meterCalibration.voltageRange[i] ? 1 : 0;
    saveMeterResult(calibrationKinds[run.kind].recordType, 'h', 0, prerequisite);
    if (last_key == KEY_POWER) return screen_leave;
    draw_result(run);
    return screen_stay;
}

// Only closes the screen; the new round comes from runCalibrationProcedure, which sees START as
// the key that ended the loop.
std::uint8_t repeat_action(void*) { return screen_leave; }

const ScreenKey result_keys[] = {
    {KEY_F1, txt_st_sk_save, save_action, nullptr},
    {KEY_F6, txt_mc_sk_store, store_action, can_store},
    {KEY_START, 0, repeat_action, nullptr},
    {0, 0, nullptr, nullptr},
};

// Hands over the address of the Run, which the key actions cast back. The Run must therefore live
// until screenKeyLoop has returned.
Screen result_screen(Run& run) { return Screen{ScreenClear::WithTabs, 0, 13, result_keys, 0, nullptr, &run}; }

void draw_result(Run& run) {
    screenFrame(result_screen(run));
    print_title(run.kind);
    char value[40];
    if (first_process(run.kind)) {
        std::snprintf(value, sizeof value, "%.4f", run.outcome.newConstant);
        result_line(96, txt_mc_new, value);
        std::snprintf(value, sizeof value, "%.4f", run.oldConstant);
        result_line(108, txt_mc_original, value);
    } else {
        format_reading(value, sizeof value, run.kind, run.outcome.average);
        // Skips the symbol and the equals sign, since the line has its own label: V=100.00VDC
        // becomes 100.00VDC. This relies on the kind's own symbol being one character.
        result_line(96, txt_mc_measured, value + 2);
        format_reading(value, sizeof value, run.kind, run.reference);
        result_line(108, txt_mc_reference, value + 2);
    }
    // The bridge gets two decimals and the multimeter one: 0.14 shows as 0.14% or 0.1%.
    std::snprintf(value, sizeof value, is_bridge(run.kind) ? "%5.2f%%" : "%5.1f%%", run.outcome.difference);
    result_line(120, txt_mc_difference, value);
    show_status(run);
}

}  // namespace

std::uint8_t runCalibrationProcedure(int kind) {
    // The kind indexes two tables, so a number outside them is turned away before either is read.
    if (kind < 0 || kind >= calibration_kind_count) return 0;
    for (;;) {
        // Made anew for each round, so that after STORE and START the constant just stored is the
        // old one of the next calculation.
        Run run{kind, 0.0, stored_constant(kind), {}, false};
        run.reference = enter_reference(kind);
        if (run.reference == 0.0) return 0;
        double readings[reading_count];
        const Readings taken = take_readings(run, readings);
        if (taken == Readings::Left) return 0;
        if (taken == Readings::Again) continue;
        run.outcome = evaluateCalibration(kind, run.reference, readings, reading_count, run.oldConstant);
        // Such a series sets no flag and never reaches the result screen, so it can be neither
        // stored nor saved; the reference is asked for again unless the power key was pressed
        // during the message.
        if (run.outcome.tooLarge) {
            meterMessage(txt_mc_too_large, txt_mc_readjust_disabled);
            delay_or_key(5000);
            if (key_poll() && (get_key() == KEY_POWER)) return 0;
            continue;
        }
        // Must come before the drawing: the status row and the STORE key depend on these flags,
        // and this very calibration may have set the one they wait for. It happens whether or not
        // the constant is stored later.
        noteCalibrationFlags(kind, run.outcome, run.reference, run.oldConstant);
        draw_result(run);
        const std::uint8_t key = screenKeyLoop(result_screen(run));
        if (key != KEY_START) return 0;
    }
}
