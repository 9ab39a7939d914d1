/*
 * Draws the reflectometer's screen from the shared settings and view, and holds the arithmetic
 * that ties trace points, window and columns together. Frame and texts go to the base layer,
 * traces to the inverse layer, and cursor and marker to the overlay, so a cursor move needs no new
 * traces while the window stays. Functions that draw on another layer select the base layer again
 * before returning. The zoom is the number of points per column; when it or windowStart changes,
 * traces, marks and readouts must all be drawn again.
 */
#include "tdr/tdr_draw.h"

#include <algorithm>
#include <cstdio>

#include "cables/cable_data.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "tdr/tdr_state.h"

namespace {

constexpr std::uint8_t frame_top = 22;
constexpr std::uint8_t frame_height = 131;
constexpr std::uint8_t ends_row = 157;
constexpr int readout_label_x = 145;
constexpr int readout_value_x = 209;
constexpr std::uint8_t cursor_row = 172;
constexpr std::uint8_t marker_row = 184;
constexpr std::uint8_t difference_row = 196;
constexpr std::uint8_t velocity_value_row = 200;

constexpr int gain_x = 66;
constexpr int pulse_x = 114;
constexpr int zoom_x = 183;
constexpr int range_x = 221;
constexpr int velocity_x = 278;

TdrSettings& ts() { return tdrSettings; }
TdrView& tv() { return tdrView; }

std::uint32_t mode_title(std::uint8_t mode) {
    switch (mode) {
    case trace_l2: return txt_l2;
    case trace_xtalk: return txt_tdr_xtalk;
    case trace_both: return txt_l1_and_l2;
    case trace_memory: return txt_l1_and_m;
    case trace_difference: return txt_l1_minus_m;
    case trace_l1_envelope: return txt_l1_lt;
    case trace_l2_envelope: return txt_l2_lt;
    default: return txt_l1;
    }
}

// One trace over the window; consecutive columns joined by vertical runs.
void draw_trace(const TdrTrace& trace, int offset) {
    int previous = -1;
    for (int k = 0; k < tdr_graph_columns; ++k) {
        // Each column shows one point and skips those up to the next: from start 100 at zoom 4,
        // column 10 shows point 140.
        const int point = tv().windowStart + k * ts().zoom;
        if (point >= tdr_points) break;
        const int row = tdrTraceRow(trace[static_cast<std::size_t>(point)] + offset);
        const int top = previous < 0 ? row : std::min(row, previous);
        const int bottom = previous < 0 ? row : std::max(row, previous);
        vline(tdr_graph_left + k, static_cast<std::uint8_t>(top), static_cast<std::uint8_t>(bottom - top + 1), 1);
        previous = row;
    }
}

void print_distance_at(int x, std::uint8_t y, double metres) {
    char text[24];
    tdrFormatDistance(text, sizeof text, ts().range, metres);
    text_at(x, y);
    lcd_printf("%s", text);
    put_char(3);  // the gap before a unit
    print_text(txt_tdr_m);
}

void print_readout(std::uint8_t y, double metres) {
    fill_box(readout_value_x, y, 319 - readout_value_x, font_height(), 0);
    print_distance_at(readout_value_x, y, metres);
}

}  // namespace

// One row is 32 units, with positive values going up from row 87: 320 gives row 77. The clamp
// holds the rows within 24 to 150, inside the frame, however large the value plus its offset gets.
std::uint8_t tdrTraceRow(std::int32_t value) {
    return static_cast<std::uint8_t>(87 - std::clamp(value / 32, -63, 63));
}

int tdrWindowSpan() { return 250 * ts().zoom; }

// Gives -1 for a point outside the window. A point between two columns falls on the left one: 51
// points after the start at zoom 2 is column 25.
int tdrColumnOf(int point) {
    const int offset = point - tv().windowStart;
    if (offset < 0 || offset > tdrWindowSpan()) return -1;
    return tdr_graph_left + offset / ts().zoom;
}

// Moves the window no further than needed: at zoom 2 the span is 500, so a cursor at 700 with the
// start at 100 brings the start to 200. The last clamp holds the window within the trace, or at 0
// when the span is longer than the trace.
void tdrKeepCursorVisible() {
    const int span = tdrWindowSpan();
    int start = tv().windowStart;
    if (tv().cursor < start) start = tv().cursor;
    if (tv().cursor > start + span) start = tv().cursor - span;
    tv().windowStart = static_cast<std::int16_t>(std::clamp(start, 0, std::max(0, tdr_points - 1 - span)));
}

void tdrMoveCursor(int delta) {
    tv().cursor = static_cast<std::int16_t>(std::clamp(tv().cursor + delta, 0, tdr_points - 1));
    tdrKeepCursorVisible();
}

// A step is one column at any zoom, or ten with the fast keys: 4 or 40 points at zoom 4. Other
// keys give 0.
int tdrCursorStep(std::uint8_t key) {
    switch (key) {
    case KEY_RIGHT: return ts().zoom;
    case KEY_LEFT: return -ts().zoom;
    case KEY_XRIGHT: return 10 * ts().zoom;
    case KEY_XLEFT: return -10 * ts().zoom;
    default: return 0;
    }
}

// A stored mode beyond velocity_v2 counts as velocity_pvf, so the key label and the settings row
// agree.
std::uint8_t tdrVelocityForm() {
    return bridgeData.velocityMode <= velocity_v2 ? bridgeData.velocityMode : std::uint8_t{velocity_pvf};
}

std::uint32_t tdrVelocityKey(std::uint8_t form) {
    static constexpr std::uint32_t keys[3] = {txt_tdr_sk_pvf, txt_cl_sk_v, txt_cl_sk_v2};
    return form <= velocity_v2 ? keys[form] : keys[velocity_pvf];
}

void tdrDrawFrame() {
    draw_layer = layer_base;
    frame_box(34, frame_top, 253, frame_height, 1);
}

void tdrDrawTitle() {
    draw_layer = layer_base;
    fill_box(0, 5, 320, 12, 0);
    print_text_at(50, 7, mode_title(ts().traceMode));
    // The name belongs to a stored trace, so it is shown only in recall and in the two modes that
    // use the memory.
    const bool named = tv().run == TdrRun::Recall || ts().traceMode == trace_memory || ts().traceMode == trace_difference;
    if (named && tv().memoryName[0] != 0) {
        put_char(8);
        lcd_printf("%s", tv().memoryName);
    }
}

void tdrDrawTraces() {
    draw_layer = layer_inverse;
    fill_box(tdr_graph_left, static_cast<std::uint8_t>(frame_top + 1), tdr_graph_columns,
             static_cast<std::uint8_t>(frame_height - 2), 0);
    if (tv().hasTrace) {
        const std::uint8_t mode = ts().traceMode;
        if (tdrEnvelope(mode)) {
            // An envelope is drawn as its two limits; in the other modes the offset shifts the
            // second trace alone and the live one stays put.
            draw_trace(tv().envelopeMin, 0);
            draw_trace(tv().envelopeMax, 0);
        } else {
            draw_trace(tv().live, 0);
            if (tdrShowsSecond(mode)) draw_trace(tv().second, ts().offset);
        }
    }
    draw_layer = layer_base;
}

void tdrDrawMarks(bool without_marker) {
    draw_layer = layer_overlay;
    fill_box(tdr_graph_left, tdr_mark_top, tdr_graph_columns, tdr_mark_rows, 0);
    const int cursor = tdrColumnOf(tv().cursor);
    if (cursor >= 0) vline(cursor, tdr_mark_top, tdr_mark_rows, 1);
    const int marker = without_marker ? -1 : tdrColumnOf(tv().marker);
    if (marker >= 0) dotted_vline(static_cast<std::uint8_t>(marker), tdr_mark_top, tdr_mark_rows, 1, 1);  // every second row
    draw_layer = layer_base;
}

void tdrDrawReadouts() {
    draw_layer = layer_base;
    fill_box(0, ends_row, 320, font_height(), 0);
    print_distance_at(30, ends_row, tdrPointMetres(ts().range, tv().windowStart));
    // A span longer than the trace would reach past it, so the right end is held at the last
    // point.
    print_distance_at(240, ends_row, tdrPointMetres(ts().range, std::min(tv().windowStart + tdrWindowSpan(), tdr_points - 1)));
    const double cursor = tdrPointMetres(ts().range, tv().cursor);
    const double marker = tdrPointMetres(ts().range, tv().marker);
    print_text_at(readout_label_x, cursor_row, txt_st_cursor);
    print_text_at(readout_label_x, marker_row, txt_tdr_marker);
    print_text_at(readout_label_x, difference_row, txt_tdr_cur_mar);
    print_readout(cursor_row, cursor);
    print_readout(marker_row, marker);
    print_readout(difference_row, cursor - marker);
}

// The x positions are the ones tdrDrawSettingsRow prints at, so both must use the same constants.
TdrSettingPlace tdrSettingPlace(int selection) {
    switch (static_cast<TdrSelection>(selection)) {
    case TdrSelection::Gain: return {gain_x, 31};
    case TdrSelection::Pulse: return {pulse_x, 37};
    case TdrSelection::Zoom: return {zoom_x, 7};
    case TdrSelection::Range: return {range_x, 37};
    default: return {0, 0};
    }
}

void tdrDrawSettingsRow() {
    draw_layer = layer_base;
    // The velocity takes two rows with a unit and one as a plain factor, so both rows are cleared
    // before either form is drawn.
    fill_box(velocity_x, velocity_value_row, 320 - velocity_x, 12, 0);
    fill_box(0, tdr_settings_row, 320, font_height(), 0);
    text_at(gain_x, tdr_settings_row);
    // The gain counts in steps of 6 dB, so 3 shows 18.
    lcd_printf("%d", 6 * ts().gain);
    put_char(3);  // the gap before a unit
    print_text(txt_st_db);
    print_text_at(pulse_x, tdr_settings_row, tdr_pulse_text[ts().pulse]);
    text_at(zoom_x, tdr_settings_row);
    // The number shown runs opposite to the points per column: 4 points show 1, and 1 point shows
    // 4.
    lcd_printf("%d", 4 / ts().zoom);
    print_text_at(range_x, tdr_settings_row, tdr_range_text[ts().range]);
    if (tdrVelocityForm() != velocity_pvf) {
        text_at(velocity_x, velocity_value_row);
        lcd_printf("%.1f", velocity_in_mode(ts().pvf, bridgeData.velocityMode));
        print_text_at(velocity_x, tdr_settings_row, txt_tdr_m_per_us);
    } else {
        text_at(velocity_x, tdr_settings_row);
        lcd_printf("%.3f", ts().pvf);
    }
}

void tdrDrawSoftKeys() {
    softkey_clear_all();
    // Saving is offered only for a trace that is no longer being renewed.
    if (tv().run == TdrRun::Stopped && tv().hasTrace) softkey_label(1, txt_st_sk_save);
    softkey_label(2, txt_tdr_sk_gain);
    softkey_label(3, txt_tdr_sk_pulse);
    softkey_label(4, txt_st_sk_zoom);
    softkey_label(5, txt_tdr_sk_range);
    softkey_label(6, tdrVelocityKey(tdrVelocityForm()));
}

void tdrDrawScreen() {
    clear_all_layers();
    tdrDrawTitle();
    tdrDrawFrame();
    tdrDrawTraces();
    tdrDrawMarks();
    tdrDrawReadouts();
    tdrDrawSettingsRow();
    tdrDrawSoftKeys();
}
