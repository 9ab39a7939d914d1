/*
 * Runs the reflectometer screen from opening to the key that leaves it. tdr_open prepares
 * settings, view and supplies, then run_screen loops over keys and results, and handle_key passes
 * each key to an action that changes the shared tdrSettings and tdrView and redraws what depends
 * on them. While Running, each result taken starts the next measurement; Stopped and Recall wait
 * for keys alone. last_key carries the leaving key outwards, so POWER pressed in the velocity
 * screen ends this one too.
 */
#include "tdr/tdr_screen.h"

#include <algorithm>

#include "cables/cable_data.h"
#include "core/help.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "singletest/single_test_settings.h"
#include "tdr/tdr_draw.h"
#include "tdr/tdr_measure.h"
#include "tdr/tdr_record.h"
#include "tdr/tdr_state.h"
#include "tdr/tdr_velocity.h"

namespace {

constexpr std::uint8_t prompt_row = 180;
constexpr std::uint8_t prompt_second_row = 192;
constexpr std::int32_t round_ms = 20;

TdrSettings& ts() { return tdrSettings; }
TdrView& tv() { return tdrView; }

// Indexed by entry code. Place 0 is a filler, as a recall takes its mode from the record, and
// tdr_open replaces the mode of entry 9 by the single tests' line.
constexpr std::uint8_t entry_modes[10] = {trace_l1,         trace_l1,          trace_l2,          trace_both, trace_xtalk,
                                          trace_memory,     trace_difference,  trace_l1_envelope, trace_l2_envelope, trace_l1};

std::int32_t help_page(std::uint8_t mode) {
    switch (mode) {
    case trace_xtalk: return 2217;
    case trace_both: return 2215;
    case trace_memory: case trace_difference: return 2216;
    default: return 2214;
    }
}

void clear_prompt() {
    // The box must go to the base layer, whichever layer was drawn on last. Its 24 rows from 180
    // take in both prompt lines and end above the settings row at 212.
    draw_layer = layer_base;
    fill_box(0, prompt_row, 140, 24, 0);
}

void show_selection() {
    clear_prompt();
    if (tv().selection == TdrSelection::None) {
        highlight_bar(0, 0, 0);
        return;
    }
    print_text_at(10, prompt_row, txt_tdr_change_by_key);
    print_text_at(10, prompt_second_row, txt_tdr_and_press_enter);
    const TdrSettingPlace place = tdrSettingPlace(static_cast<int>(tv().selection));
    highlight_bar(place.x, tdr_settings_row, place.width);
}

void redraw_settings() {
    // The bar comes off before the row changes, and show_selection sets it again at the place and
    // width of the new value.
    highlight_bar(0, 0, 0);
    tdrDrawSettingsRow();
    show_selection();
}

void restart_if_running() {
    // Sends the changed setting at once instead of letting the measurement under way finish with
    // the old one.
    if (tv().run == TdrRun::Running) tdrStartMeasurement();
}

void start_running() {
    tdrResetTraces();
    tv().run = TdrRun::Running;
    tdrDrawTraces();
    tdrDrawSoftKeys();
    tdrStartMeasurement();
}

void stop_running() {
    // The traces and hasTrace stay as they are, which is what lets save_trace work after a stop.
    dsp_stop();
    tv().run = TdrRun::Stopped;
    tdrDrawSoftKeys();
}

void move_cursor(int delta) {
    // Kept to see whether the move shifted the window; the traces are redrawn just in that case,
    // the marks and read-outs every time.
    const std::int16_t start = tv().windowStart;
    tdrMoveCursor(delta);
    if (tv().windowStart != start) tdrDrawTraces();
    tdrDrawMarks();
    tdrDrawReadouts();
}

// UP (+1) or DOWN (-1) on the selected setting; without one, the second trace's offset.
void change(int direction) {
    switch (tv().selection) {
    case TdrSelection::Gain:
        // The sum is an int, so 0 - 1 is clamped to 0 and does not wrap to 255.
        ts().gain = static_cast<std::uint8_t>(std::clamp(ts().gain + direction, 0, tdr_gain_count - 1));
        break;
    case TdrSelection::Pulse: ts().pulse = tdrPulseStep(ts().range, ts().pulse, direction); break;
    case TdrSelection::Range:
        ts().range = static_cast<std::uint8_t>(std::clamp(ts().range + direction, 0, tdr_range_count - 1));
        // The new range may not allow the pulse: going from 1 km to 500 m with 500 ns (index 4)
        // gives 50 ns (index 1).
        ts().pulse = tdrPulseFor(ts().range, ts().pulse);
        // Minimum and maximum of another range would mix two distance scales.
        if (tdrEnvelope(ts().traceMode)) {
            tdrResetTraces();
            tdrDrawTraces();
            tdrDrawSoftKeys();
        }
        tdrDrawReadouts();
        break;
    case TdrSelection::Zoom: {
        // UP halves the points a column and so magnifies: 4, 2, 1, then 0 is clamped back to 1.
        // DOWN doubles them up to 4.
        const int zoom = direction > 0 ? ts().zoom / 2 : ts().zoom * 2;
        ts().zoom = static_cast<std::uint8_t>(std::clamp(zoom, 1, 4));
        // The window's span has changed, so it is placed around the cursor before anything is
        // drawn from it.
        tdrKeepCursorVisible();
        tdrDrawTraces();
        tdrDrawMarks();
        tdrDrawReadouts();
        break;
    }
    case TdrSelection::None:
        // The offset shifts the drawn second trace and is no part of the command block, so this
        // case returns without a restart.
        ts().offset = static_cast<std::int16_t>(std::clamp(ts().offset + 10 * direction, -tdr_offset_limit, tdr_offset_limit));
        tdrDrawTraces();
        return;
    }
    redraw_settings();
    // Zoom changes the picture alone; the other settings go into the command block.
    if (tv().selection != TdrSelection::Zoom) restart_if_running();
}

void select(TdrSelection which) {
    tv().selection = which;
    show_selection();
}

void save_trace() {
    // A recalled trace is in state Recall and so is not saved again; a running one has to be
    // stopped first.
    if (tv().run != TdrRun::Stopped || !tv().hasTrace) return;
    highlight_bar(0, 0, 0);
    clear_all_layers();  // the store's list draws on a clean display
    tdrSaveTrace();
    tdrDrawScreen();
    show_selection();
}

void open_velocity() {
    // The run state stays Running across the velocity screen, so the start at the end resumes the
    // run and works out the time from the PVF then set.
    const bool running = tv().run == TdrRun::Running;
    if (running) dsp_stop();
    highlight_bar(0, 0, 0);
    tdrVelocityScreen();
    if (last_key == KEY_POWER) return;
    tdrDrawScreen();
    show_selection();
    if (running) tdrStartMeasurement();
}

// Recall -> the live L1 trace, running.
void go_live() {
    // Pulse, gain, range and PVF stay those of the recalled record; the mode and the name in the
    // title are what change.
    ts().traceMode = trace_l1;
    tv().memoryName[0] = 0;
    tv().run = TdrRun::Running;
    tdrDrawTitle();
    start_running();
}

// One key; false when the screen ends.
bool handle_key(std::uint8_t key) {
    switch (key) {
    case KEY_ESC: case KEY_POWER: return false;
    case KEY_START:
        if (tv().run == TdrRun::Running) stop_running();
        else if (tv().run == TdrRun::Stopped) start_running();
        else go_live();
        break;
    case KEY_RIGHT: case KEY_LEFT: case KEY_XRIGHT: case KEY_XLEFT: move_cursor(tdrCursorStep(key)); break;
    case KEY_UP: case KEY_XUP: change(1); break;
    case KEY_DOWN: case KEY_XDOWN: change(-1); break;
    case KEY_ENTER:
        // ENTER ends a selection first; with nothing selected it sets the marker at the cursor.
        if (tv().selection != TdrSelection::None) {
            select(TdrSelection::None);
        } else {
            tv().marker = tv().cursor;
            tdrDrawMarks();
            tdrDrawReadouts();
        }
        break;
    case KEY_F1: save_trace(); break;
    case KEY_F2: select(TdrSelection::Gain); break;
    case KEY_F3: select(TdrSelection::Pulse); break;
    case KEY_F4: select(TdrSelection::Zoom); break;
    case KEY_F5: select(TdrSelection::Range); break;
    // The velocity screen may have ended on POWER, which must close this screen as well.
    case KEY_F6: open_velocity(); return last_key != KEY_POWER;
    case KEY_HELP: showHelp(help_page(ts().traceMode)); break;
    default: break;
    }
    return true;
}

// The stored trace of the work buffer into the screen; false when it does not hold together.
bool take_stored_trace() {
    // Checked before any setting is written, since the header's values are used as table indices
    // afterwards.
    if (!tdrRecordValid(tdrWork.entry.type, tdrWork.payload)) return false;
    const TdrRecordHeader h = tdrRecordHeader(tdrWork.payload);
    ts().traceMode = h.traceMode;
    ts().pulse = h.pulse;
    ts().gain = h.gain;
    ts().range = h.range;
    ts().pvf = h.pvf;
    if (h.kind == tdr_kind_envelope) {
        tdrReadTrace(tdrWork.payload, 0, tv().envelopeMin);
        tdrReadTrace(tdrWork.payload, 1, tv().envelopeMax);
        // An envelope record has no single trace, so its minimum stands in for the live and
        // measured ones.
        tv().live = tv().envelopeMin;
    } else {
        tdrReadTrace(tdrWork.payload, 0, tv().live);
    }
    tv().measured = tv().live;
    tv().hasTrace = true;
    tdrTakeName(tdrWork.entry);
    return true;
}

void run_screen() {
    tdrDrawScreen();
    if (tv().run == TdrRun::Running) tdrStartMeasurement();
    for (;;) {
        if (tv().run != TdrRun::Running) {
            last_key = get_key();
            if (!handle_key(last_key)) return;
            continue;
        }
        // Keys go before results, so a stop or a new setting is handled before another result is
        // drawn.
        if (key_poll()) {
            last_key = get_key();
            if (!handle_key(last_key)) return;
            continue;
        }
        if (dsp_result()) {
            if (tdrTakeResult()) tdrDrawTraces();
            // Starts again even when nothing was drawn: in L1 & L2 this start measures the second
            // line.
            if (tv().run == TdrRun::Running) tdrStartMeasurement();
        }
        delay_or_key(round_ms);
    }
}

}  // namespace

std::uint8_t tdrModeOfEntry(int entry) { return entry >= 0 && entry <= 9 ? entry_modes[entry] : std::uint8_t{trace_l1}; }

std::uint8_t tdr_open(int entry) {
    const bool recall = entry == 0;
    tdrValidateSettings();
    // Copied after the validation, so what a recall puts back on leaving lies within the tables.
    const TdrSettings kept = ts();
    const std::uint8_t memorySlot = tdrMemorySlot;
    tv() = TdrView{};
    tv().run = recall ? TdrRun::Recall : TdrRun::Running;
    if (recall) {
        // Nothing is drawn or switched on yet, so a refused record needs no more than the settings
        // put back.
        if (!take_stored_trace()) {
            ts() = kept;
            return 0;
        }
    } else {
        ts().traceMode = tdrModeOfEntry(entry);
        if (entry == 9) {
            // The presets are range 5 (5 km) and pulse 4 (500 ns), a pair the pulse rules allow.
            // They stay set after leaving, as only a recall restores the settings.
            ts().traceMode = singleTestSettings.line != 0 ? std::uint8_t{trace_l2} : std::uint8_t{trace_l1};
            ts().range = 5;
            ts().zoom = 4;
            ts().gain = 4;
            ts().pulse = 4;
        }
        power_set(3);
        dsp_cmd.termination = 1;
        tdrResetTraces();
        // The result can be ignored: without a valid trace the reference is all zero, and L1 - M
        // then shows L1 unchanged.
        if (ts().traceMode == trace_memory || ts().traceMode == trace_difference) tdrLoadMemoryTrace();
        tdrMemorySlot = memorySlot;
    }
    const CurrentCable& cable = bridgeData.currentCable;
    if (cable.hasVelocity && tdrPvfValid(cable.pvf)) ts().pvf = cable.pvf;
    // A recalled trace keeps the pulse it was measured with; a live one must fit its range.
    if (!recall) ts().pulse = tdrPulseFor(ts().range, ts().pulse);
    run_screen();
    // Held over the clean-up, so the caller finds the key that left even if a call below changes
    // last_key.
    const std::uint8_t key = last_key;
    dsp_stop();
    // The supplies the live screen switched on go off with it.
    if (!recall) power_set(0);
    highlight_bar(0, 0, 0);
    clear_all_layers();
    // A recalled trace's settings are the stored one's, not the live screen's.
    if (recall) ts() = kept;
    last_key = key;
    return 0;
}
