/*
 * Runs a measurement screen from its constant table: prompt, START, readings, then a key loop on
 * the result. runMeterScreen starts meterView afresh for each round, measure fills frontEndResults
 * and has the table's check and draw functions show them, and the key handlers change meterView
 * and bridgeData before drawing again. last_key carries the key that ended a nested dialog, so
 * handlers test it for the power key before they redraw. A recall puts the stored values into the
 * same globals, draws with the same table functions and then restores what was there.
 */
#include "dmmbridge/meter_screen.h"

#include <cstring>

#include "cables/cable_data.h"
#include "cables/cable_library.h"
#include "core/help.h"
#include "core/results_store.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "core/measurement.h"
#include "hwlink/front_end.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

MeterView meterView{};
MeterRecallContext meterRecallContext{};

namespace {

constexpr std::uint8_t title_row = 13;
constexpr std::uint8_t prompt_row = 48;
constexpr std::uint8_t prompt_row_2 = 60;
constexpr std::uint32_t overload_ms = 3000;
constexpr std::uint8_t dmm_title_row = 10;
constexpr std::uint8_t dmm_line_row = 24;
constexpr std::uint8_t dmm_press_start_row = 200;

// A text left at 0 means an empty row, which meterMessage skips.
void prompt_texts(Prompt p, std::uint32_t& first, std::uint32_t& second) {
    first = second = 0;
    switch (p) {
    case Prompt::FarEndsOpen: first = txt_mb_open_far_ends; second = txt_mb_wires_ab; break;
    case Prompt::FarEndsJoined: first = txt_mb_join_far_ends; second = txt_mb_wires_ab; break;
    case Prompt::AbAndGround: first = txt_mb_join_far_ends; second = txt_mb_wires_ab_ground; break;
    case Prompt::Probe: first = txt_mb_connect_probe; break;
    default: break;
    }
}

void clear_prompt() {
    draw_layer = layer_base;
    // The 24 rows from 48 cover both prompt lines, at 48 and at 60.
    fill_box(0, prompt_row, 320, 24, 0);
}

// Wipes all layers, so values and soft-key labels have to be drawn after it.
void draw_frame(const MeterScreen& s) {
    clear_all_layers();
    draw_layer = layer_base;
    print_text_centred_at(160, s.multimeter ? dmm_title_row : title_row, s.title);
    if (s.multimeter) print_text_centred_at(160, dmm_line_row, txt_mb_line_l2);
    if (s.layout) s.layout();
}

void press_start(bool shown) {
    draw_layer = layer_base;
    fill_box(0, dmm_press_start_row, 320, 12, 0);
    if (shown) print_text_centred_at(160, dmm_press_start_row, txt_st_press_start);
}

// The base of the key conditions below: without a valid result, or in a recalled view, none of
// them holds.
bool can_save(void*) { return meterView.result && !meterView.recalled; }
bool has_cable_keys(void*) { return can_save(nullptr) && meterView.screen->cableKeys; }
bool multi_section_chosen() { return bridgeData.currentCable.group == multi_section_group; }
// A length entered in place of the cable's needs a single cable to stand for.
bool has_length(void*) {
    const MeterScreen& s = *meterView.screen;
    return can_save(nullptr) && s.length != nullptr && !(s.cableKeys && multi_section_chosen());
}
// The table must provide the function and the current view must also have set its flag.
bool has_take_over(void*) { return can_save(nullptr) && meterView.screen->takeOver != nullptr && meterView.takeOver; }
bool has_filter_key(void*) { return can_save(nullptr) && meterView.screen->promptF3 != nullptr; }
bool has_per_km(void*) { return can_save(nullptr) && meterView.screen->perKm != nullptr; }
bool has_sto_cab(void*) { return can_save(nullptr) && meterView.cableToStore > 0; }
bool has_circuits(void*) { return can_save(nullptr) && meterView.screen->circuit != nullptr; }

// The view a LENGTH or nF/km entry added, drawn again from the values it took.
void extra_view() {
    const MeterScreen& s = *meterView.screen;
    if (meterView.state == state_length && s.length) s.length();
    if (meterView.state == state_capacitance && s.perKm) s.perKm();
}

// The frame goes first because it clears the screen; the added view follows the values it belongs
// to, and the labels come last.
void redraw() {
    draw_frame(*meterView.screen);
    meterView.screen->draw();
    extra_view();
    meterLabels();
}

// Tests the condition itself because it is also reached outside the shared key table, through
// meterSaveAction and the save at once in runMeterScreen.
std::uint8_t save(void*) {
    if (!can_save(nullptr)) return screen_stay;
    saveMeterResult(meterView.screen->type, meterView.state, meterView.flags, meterView.temperatureTaken);
    if (last_key == KEY_POWER) return screen_leave;
    redraw();
    return screen_stay;
}

// A view without keys of its own: ESC or the power key ends it, HELP opens the screen's page.
Screen view_of(const MeterScreen& s) {
    return Screen{ScreenClear::Base, 0, 0, nullptr, meterHelpTopic(s), nullptr, nullptr};
}

// An equivalent circuit of the readings in place of the screen until ESC.
std::uint8_t show_circuit(int which) {
    meterView.screen->circuit(which);
    if (screenKeyLoop(view_of(*meterView.screen)) == KEY_POWER) return screen_leave;
    redraw();
    return screen_stay;
}

// F2 has two meanings: a screen with circuits shows the first one, and STO CAB is considered only
// without them.
std::uint8_t sto_cab(void*) {
    if (has_circuits(nullptr)) return show_circuit(1);
    if (!has_sto_cab(nullptr)) return screen_stay;
    cable_library(user_group, 0, purpose_resistance, true, true, 0.0f, meterView.cableToStore);
    if (last_key == KEY_POWER) return screen_leave;
    redraw();
    return screen_stay;
}

// The order of the tests decides what F3 does when several conditions hold: circuit, filter,
// temperature take-over, then temperature entry. A screen with both cable keys and an offered
// take-over therefore takes the measured temperature.
std::uint8_t f3(void*) {
    const MeterScreen& s = *meterView.screen;
    if (has_circuits(nullptr)) return show_circuit(2);
    if (has_filter_key(nullptr)) {
        s.promptF3();  // the filter for the next measurement
        return screen_stay;
    }
    if (has_take_over(nullptr)) {
        s.takeOver();
        // Kept in the view until a save copies it into the record.
        meterView.temperatureTaken = 1;
        return last_key == KEY_POWER ? screen_leave : screen_stay;
    }
    if (!has_cable_keys(nullptr)) return screen_stay;
    // The entered length replaced the cable's: the temperature has nothing to correct.
    if (s.faultMethod && meterView.state == state_length) return screen_stay;
    // The entry's return value is stored before the power key is tested, so it is kept even when
    // that key ends the screen.
    bridgeData.CableTemperature =
        valueEntry(bridgeData.CableTemperature, 2, 1, s.temperatureX, s.temperatureY, -20.0, 60.0);
    if (last_key == KEY_POWER) return screen_leave;
    s.draw();
    extra_view();
    meterLabels();
    return screen_stay;
}

std::uint8_t length(void*) {
    if (!has_length(nullptr)) return screen_stay;
    // Set before the call, so that code run by the length function already sees the new state, and
    // a later save or redraw keeps this view.
    meterView.state = state_length;
    meterView.screen->length();
    if (last_key == KEY_POWER) return screen_leave;
    meterLabels();
    return screen_stay;
}

std::uint8_t per_km(void*) {
    if (!has_per_km(nullptr)) return screen_stay;
    // As with LENGTH, the state is set first; extra_view uses it to bring this view back after a
    // redraw.
    meterView.state = state_capacitance;
    meterView.screen->perKm();
    if (last_key == KEY_POWER) return screen_leave;
    meterLabels();
    return screen_stay;
}

std::uint8_t library(void*) {
    if (!has_cable_keys(nullptr)) return screen_stay;
    const CurrentCable& c = bridgeData.currentCable;
    cable_library(c.group, c.index, purpose_resistance, !meterView.screen->faultMethod, false, 0.0f, 0.0f);
    if (last_key == KEY_POWER) return screen_leave;
    // Both resets come before the redraw: otherwise extra_view would show the old length view
    // again, and a conductor value found with the previous cable could still be offered for
    // storing.
    meterView.state = state_measured;
    meterView.cableToStore = 0;
    redraw();
    return screen_stay;
}

// CABLE: after LENGTH first back to the distances along the cable, then the cable's choice.
std::uint8_t cable(void* context) {
    if (!has_cable_keys(nullptr)) return screen_stay;
    if (meterView.state != state_length) return library(context);
    meterView.state = state_measured;
    redraw();
    return screen_stay;
}

// A screen with a nominal-capacitance entry uses F4 for that, even if it has cable keys too.
std::uint8_t f4(void* context) { return has_per_km(context) ? per_km(context) : cable(context); }

// A key may have two rows, one label shown at a time: the first row's action serves both.
constexpr ScreenKey result_keys[] = {
    {KEY_START, 0, screenLeave, nullptr},
    {KEY_F1, txt_st_sk_save, save, can_save},
    {KEY_F2, txt_cl_sk_sto_cab, sto_cab, has_sto_cab},
    {KEY_F2, txt_mb_sk_c_one, sto_cab, has_circuits},
    {KEY_F3, txt_cl_sk_temp, f3, has_cable_keys},
    {KEY_F3, txt_mb_sk_take_temp, f3, has_take_over},
    {KEY_F3, txt_se_filter, f3, has_filter_key},
    {KEY_F3, txt_mb_sk_c_two, f3, has_circuits},
    {KEY_F4, txt_mb_nf_per_km, f4, has_per_km},
    {KEY_F4, txt_mb_cable, f4, has_cable_keys},
    {KEY_F5, txt_cl_sk_length, length, has_length},
    {KEY_F6, txt_mb_sk_library, library, has_cable_keys},
    {0, 0, nullptr, nullptr},
};
constexpr Screen result_screen{ScreenClear::Base, 0, 0, result_keys, 0, nullptr, nullptr};

// The result's keys: the screen's own, or the shared ones.
Screen result_screen_of(const MeterScreen& s) {
    // Works on a copy, so the shared constant stays the same for the next screen.
    Screen screen = result_screen;
    screen.helpTopic = meterHelpTopic(s);
    if (s.keys != nullptr) screen.keys = s.keys;
    return screen;
}

// Waits for START; false on ESC or the power key. HELP opens the screen's page.
bool wait_for_start(const MeterScreen& s) {
    for (;;) {
        // Kept in the global because promptKey reads it there, and runMeterScreen looks at it
        // after a false return to tell the power key from ESC.
        last_key = get_key();
        if (last_key == KEY_START) return true;
        if (is_leave_key(last_key)) return false;
        if (last_key == KEY_HELP) showHelp(meterHelpTopic(s));
        // Without a promptF3 function, F3 goes to promptKey like other keys.
        if (last_key == KEY_F3 && s.promptF3) s.promptF3();
        else if (s.promptKey) s.promptKey();
    }
}

// A failed check leaves its warning on the screen and the values undrawn, and with result false
// the save key is not offered.
void show_reading(const MeterScreen& s) {
    meterView.result = s.check == nullptr || s.check();
    if (meterView.result) s.draw();
}

// Set by measure when F1 ends a measurement and used by runMeterScreen once the labels are drawn;
// cleared before each measurement.
bool save_at_once = false;

// One measurement as the screen makes it; the result code of its end (1 after a continuous
// measurement that had a reading and was stopped with START).
int measure(const MeterScreen& s) {
    // A copy of the last complete readings, since a reading that is stopped midway can leave
    // frontEndResults changed.
    FrontEndResults last{};
    bool any = false;
    for (;;) {
        const int result = s.measure();
        if (s.multimeter && result == front_end_failed) {
            show_reading(s);  // the card's over-range reading is drawn and ends the measurement
            return front_end_measured;
        }
        if (s.multimeter && result == front_end_save_now) {
            // F1 saves at once what is shown, or else a sequence's values so far.
            if (!any) {
                show_reading(s);
                // Nothing worth saving: reported as stopped, which takes runMeterScreen back to
                // the prompt.
                if (!meterView.result) return front_end_stopped;
            }
            save_at_once = true;
            return front_end_measured;
        }
        if (result != front_end_measured) {
            if (result == front_end_stopped && any) {
                // The check runs again as well, so meterView.result matches the restored readings.
                frontEndResults = last;  // the last complete set of readings, once more
                show_reading(s);
                return front_end_measured;
            }
            return result;
        }
        any = true;
        last = frontEndResults;
        show_reading(s);
        if (!s.continuous) return front_end_measured;
    }
}

}  // namespace

// With no screen active, the shared key table supplies the labels.
void meterLabels() { screenLabels(meterView.screen != nullptr ? result_screen_of(*meterView.screen) : result_screen); }

bool meterCanSave(void* context) { return can_save(context); }
std::uint8_t meterSaveAction(void* context) { return save(context); }

int bridgeMeasure(std::uint8_t test) {
    const std::uint8_t row = test == 11 || test == 19 ? 30 : prompt_row;
    // Asked once before the test, so that the text is erased exactly when it was drawn.
    const bool shown = !farEndSwitched();
    draw_layer = layer_base;
    if (shown) print_text_centred_at(160, row, txt_slave_measuring);
    const int result = front_end_measure(test);
    if (shown) fill_box(0, row, 320, 12, 0);
    return result;
}

// Passing 0 for both texts just clears the rows.
void meterMessage(std::uint32_t first, std::uint32_t second) {
    clear_prompt();
    if (first) print_text_centred_at(160, prompt_row, first);
    if (second) print_text_centred_at(160, prompt_row_2, second);
}

void meterDisturbingVoltageCheck(int limit) {
    // A reading equal to the limit still passes: with a limit of 10, 10 is silent and 11 warns.
    if (front_end_disturbing_voltage() <= limit) return;
    meterMessage(0, txt_mb_disturbing_voltage);
    delay_or_key(overload_ms);
    meterMessage(0, 0);
}

// Each pass is one full round from prompt to result: continue returns to the prompt, break leaves
// the screen.
std::uint8_t runMeterScreen(const MeterScreen& s) {
    for (;;) {
        // A fresh view each round, so a length, a taken temperature or flags from the last result
        // cannot reach the next record.
        meterView = MeterView{&s, false, state_measured, false, 0, 0, false, 0.0f};
        draw_frame(s);
        std::uint32_t first = 0, second = 0;
        prompt_texts(s.prompt, first, second);
        // No connection prompt is needed when the far end switches itself.
        if (s.prompt != Prompt::None && !farEndSwitched()) meterMessage(first, second);
        if (s.multimeter) press_start(true);
        if (!wait_for_start(s)) break;
        if (s.multimeter) press_start(false);
        save_at_once = false;
        if (s.prompt != Prompt::None) clear_prompt();  // a screen without a prompt has labels there
        if (s.start) s.start();
        const int result = measure(s);
        if (result == front_end_escaped) break;
        // Multimeter screens do not get here, because measure turns their over-range reading into
        // a measured result.
        if (result == front_end_failed) {
            meterMessage(txt_mb_attention, txt_mb_excessive);
            delay_or_key(overload_ms);
            continue;
        }
        if (result != front_end_measured) continue;  // START before the first reading
        const Screen screen = result_screen_of(s);
        if (s.multimeter) press_start(true);
        screenLabels(screen);
        // A reading that failed its check is not saved, even if F1 asked for it.
        if (save_at_once && meterView.result) {
            save(nullptr);
            if (last_key == KEY_POWER) break;
        }
        // START on a result begins a new round; another key that ends the loop leaves the screen.
        if (screenKeyLoop(screen) != KEY_START) break;
    }
    // Only the power key is passed on to the caller; ESC has done its work here.
    if (last_key != KEY_POWER) last_key = 0;
    return 0;
}

std::int32_t meterHelpTopic(const MeterScreen& s) {
    return language == 2 && s.helpTopicLanguage2 != 0 ? s.helpTopicLanguage2 : s.helpTopic;
}

void restoreInterruptedRecall() {
    MeterRecallContext& c = meterRecallContext;
    // Makes a second call harmless: the start-up call does nothing unless a recall was cut short.
    if (!c.active) return;
    frontEndResults = c.readings;
    bridgeData.CableTemperature = c.temperature;
    bridgeData.CableLength = c.length;
    bridgeData.NominalCapacitance = c.capacitance;
    bridgeData.currentCable = c.cable;
    dmmCableCalc = c.calc;
    // Cleared last, so a restore that is itself interrupted is done again in full.
    c.active = false;
}

bool recallMeterScreen(const MeterScreen& s) {
    const BridgeResultRecord& r = meterWorkRecord();
    // The present values are saved, with the active flag set, before any of them is overwritten
    // below.
    meterRecallContext = MeterRecallContext{true, frontEndResults, bridgeData.CableTemperature, bridgeData.CableLength,
                                            bridgeData.NominalCapacitance, bridgeData.currentCable, dmmCableCalc};
    std::memcpy(frontEndResults.values, r.values, sizeof r.values);
    bridgeData.CableTemperature = r.cableTemperature;
    bridgeData.CableLength = r.cableLength;
    bridgeData.NominalCapacitance = r.nominalCapacitance;
    bridgeData.currentCable = r.cable;
    // A loop resistance record keeps the cable calculation it showed: mode and T, L, d, r, 1/r.
    if (r.type == type_dmm_loop)
        dmmCableCalc = DmmCableCalc{static_cast<std::uint8_t>(r.state), r.values[2], r.values[3], r.values[4],
                                    r.values[5], r.values[6]};
    // A result marked as recalled makes can_save false, so the keys that depend on it stay
    // unavailable.
    meterView = MeterView{&s, true, r.state, true, r.temperatureTaken, r.flags, false, 0.0f};
    draw_frame(s);
    s.draw();
    extra_view();
    // If the power key was already pressed while drawing, the wait is skipped, but the restore
    // below still runs.
    if (last_key != KEY_POWER) screenKeyLoop(view_of(s));
    restoreInterruptedRecall();
    // Removes the pointer to the screen, so later label drawing falls back to the shared table.
    meterView = MeterView{};
    return true;
}
