#include "singletest/sweep_screen.h"

#include <cstdio>

#include "core/graph.h"
#include "core/hardware_config.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "hwlink/demo_values.h"
#include "hwlink/dsp_link.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "singletest/levels.h"
#include "singletest/load_coil.h"
#include "singletest/measurement_setup.h"
#include "singletest/parameter_editors.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "singletest/single_test_settings.h"
#include "singletest/ten_frequency_receiver.h"

// Each row starts with step, first point and last point. The step is in 0.1 kHz, but in Hz for
// range 9: range 0 runs from 0.2 to 10.0 kHz, range 9 from 200 to 4000 Hz. Range 6 has last point
// 0 because its end depends on the hardware, and row 8 is a gap that sweepRangeOffered() refuses.
const SweepRange sweepRanges[sweep_range_count] = {
    {2, 1, 50, 0x220D, 0x0B09, {"5", "10"}, 1},       {10, 1, 50, 0x220B, 0x0B07, {"25", "50"}, 0},
    {20, 1, 50, 0x220B, 0x0B07, {"50", "100"}, 0},    {40, 1, 50, 0x220B, 0x0B07, {"100", "200"}, 0},
    {100, 1, 50, 0x220A, 0x0B05, {"250", "500"}, 0},  {200, 1, 50, 0x220A, 0x0B05, {"500", "1000"}, 0},
    {400, 1, 0, 0x220A, 0x0B05, {"1000", "2000"}, 0}, {1, 2, 50, 0x220D, 0x0B09, {"2.5", "5"}, 1},
    {0, 0, 0, 0, 0, {"", ""}, 0},                     {10, 20, 400, 0x2213, 0x0B2F, {"", ""}, 2},
};

// Range 6 steps by 40 kHz up to the unit's limit, rounded down: 2100 kHz gives 52 points, 2200 kHz
// gives 55.
int sweepLastPoint(int range) {
    const SweepRange& r = sweepRanges[range];
    return r.last != 0 ? r.last : static_cast<int>(hardwareConfig.UpperFrequencyLimit / 40);
}

bool sweepRangeOffered(int range, std::uint8_t mode) {
    if (range == narrow_range) return mode == mode_loss_sweep || mode == mode_next_sweep;
    return range >= 0 && range <= 7;
}

// Range 9 sits between 6 and 7 in the arrow order. Adding 8 modulo 9 is one step back. Ranges the
// mode lacks are skipped: in balance, up from 6 passes 9 and gives 7. A range not in the list
// counts as range 0.
int nextSweepRange(int range, bool up, std::uint8_t mode) {
    constexpr int order[9] = {0, 1, 2, 3, 4, 5, 6, 9, 7};
    int at = 0;
    for (int i = 0; i < 9; ++i)
        if (order[i] == range) at = i;
    do at = (at + (up ? 1 : 8)) % 9;
    while (!sweepRangeOffered(order[at], mode));
    return order[at];
}

namespace {

constexpr std::uint8_t hint_row = 200;
constexpr int panel_right = 250;
constexpr int z_x = 252;
constexpr std::uint8_t z_row = 126;

// The graph's layout of a test: one row per sweep mode. A test with a dB graph adds its row
// here (and its range rules to sweepRangeOffered); the engine draws everything else from it.
struct SweepLayout {
    std::uint8_t mode;          // the sweep's mode: the single-frequency mode + 1
    std::uint32_t title;        // printed at (titleX, 9)
    int titleX;
    std::uint32_t valueLabel;   // the side panel's name of the cursor value ("LOSS:", "LCL:")
    std::uint8_t top;           // frame top; the progress marks stand in rows top - 5 .. top - 3
    std::uint8_t height;        // frame height; the grid has a dotted line every 15 rows
    int topLabel;               // the y-axis number at the top, dB (10 less every grid line)
    std::uint8_t zeroY;         // the 0 dB row; the x-axis ticks start 4 rows below it
    std::uint8_t axisLabelY;    // the row of the x-axis numbers and of the range selector
    bool lineBothWays;          // the line shown as "L1 -> L2" (else "L1" or "L2")
    bool impedance = false;     // readings in 0.1 ohm on an ohm scale; no Z key
    bool lowLine = false;       // the line at (257,114), its label on that row too
};

constexpr SweepLayout layouts[] = {
    {mode_loss_sweep, txt_insertion_loss, 75, txt_st_loss, 36, 129, 80, 160, 168, true},
    {mode_next_sweep, txt_near_end_xtalk, 75, txt_st_next, 36, 129, 80, 160, 168, true},
    {mode_balance_sweep, txt_st_lcl_title, 65, txt_st_lcl, 56, 99, 60, 150, 159, false},
    {mode_return_loss_sweep, txt_rl_title, 100, txt_rl_refl, 56, 99, 60, 150, 159, false, false, true},
    {mode_impedance_sweep, txt_impedance, 110, txt_z_imped, 36, 129, 0, 160, 168, false, true, true},
    {mode_load_coil, txt_load_coil_detection, 70, txt_z_imped, 36, 129, 0, 160, 168, false, true, true},
};

// The load-coil sweep keeps range 0 and offers no Z, range or FIX FR. keys.
bool load_coil(const SweepLayout& l) { return l.mode == mode_load_coil; }

const SweepLayout* layout_of(std::uint8_t mode) {
    for (const SweepLayout& l : layouts)
        if (l.mode == mode) return &l;
    return nullptr;
}

// Another range can leave it out of bounds, so draw() clamps it: 300 from range 9 becomes 50 on
// range 0.
int cursor_index = 1;  // kept between screens

struct Sweep {
    const SweepLayout& layout;
    bool recall = false;
    bool running = false;
    bool hasResult = false;
    int point = 1;  // the next to be measured (range 9: the first point of its block)
    int half = 0;   // range 9: the block's first or second measurement
    std::int16_t pair[10] = {};  // range 9: the block's first measurement
    bool zoom = false;
    int drawnY[401] = {};  // the y drawn for each point; 0: none
    CoilResult coil = CoilResult::none;  // the load-coil sweep's last complete pass
};

SingleTestSettings& st() { return singleTestSettings; }
int range() { return st().sweepRange; }
const SweepRange& current_range() { return sweepRanges[range()]; }
int first_point() { return current_range().first; }
int last_point() { return sweepLastPoint(range()); }

bool narrow() { return range() == narrow_range; }

// Three pixels a point plus 3: 50 points take 153, 52 take 159 and 55 take 168. Range 9 has 191
// columns of one pixel plus 2.
int frame_span() {
    if (narrow()) return 193;
    if (range() == 6 && hardwareConfig.UpperFrequencyLimit == 2100) return 159;
    if (range() == 6 && hardwareConfig.UpperFrequencyLimit == 2200) return 168;
    return 153;
}

bool low_range();

// Impedances: 1600 ohm at the top on the low ranges, else 400; beyond it a point is drawn
// at the top.
int impedance_y(std::int32_t value) {
    const bool low = low_range();
    double z = value * 0.1;
    if (low && z > 1600) z = 1700;
    if (!low && z > 400) z = 500;
    int y = static_cast<int>(160 - (low ? 0.075 : 0.3) * z);
    if (y < 37) y = 37;
    if (y > 160) y = 160;
    return y;
}

int point_y(const Sweep& s, std::int32_t value) {
    if (s.layout.impedance) return impedance_y(value);
    const double zero = s.layout.zeroY + 0.6;
    int y = static_cast<int>(zero + 0.015 * ((value - 4) / 10 * 10));
    const int top = s.layout.top + 1;
    if (y < top) y = top;
    if (y > s.layout.zeroY) y = s.layout.zeroY;
    return y;
}

// The points the graph shows and where: range 9 shows every second point, or 191 points one
// per column when zoomed.
int shown_first(const Sweep& s) { return narrow() && s.zoom ? st().zoomStart : first_point(); }
// zoomStart is at most 210 when set by F3, so the zoomed view ends at point 400 or before.
int shown_last(const Sweep& s) { return narrow() && s.zoom ? st().zoomStart + 190 : last_point(); }
bool point_shown(const Sweep& s, int n) {
    if (n < shown_first(s) || n > shown_last(s)) return false;
    return !narrow() || s.zoom || n % 2 == 0;
}
// Both range 9 views fill columns 29 to 219: unzoomed, point 20 is at 29 and point 400 at 219. On
// the other ranges point 1 starts at 30 and point 50 at 177.
int point_x(const Sweep& s, int n) {
    if (!narrow()) return 30 + 3 * (n - 1);
    return s.zoom ? 29 + n - st().zoomStart : 29 + (n - 20) / 2;
}
int point_width() { return narrow() ? 1 : 3; }
// The shown point before n, whose y the connector starts from.
int previous_shown(const Sweep& s, int n) { return narrow() && !s.zoom ? n - 2 : n - 1; }

// The side panel: each label with its value on the same row, right-aligned at x 250; beside
// range 9's wider frame the labels stand left-aligned at x 235, each a row above its value.
struct SidePanel {
    bool leftAligned;
    int labelX;
    std::uint8_t cursorLabel, valueLabel, lineLabel, zLabel;  // label rows
    std::uint8_t cursorRow;                                   // the cursor frequency's row
    int valueX;                                               // the cursor value's column
};
// The cursor value starts under the cursor frequency, clear of the label that ends at 250.
constexpr SidePanel wide_panel = {false, panel_right, 72, 84, 110, z_row, 72, 256};
constexpr SidePanel narrow_panel = {true, 235, 46, 72, 98, 114, 58, panel_right};
constexpr std::uint8_t value_row = 84;
constexpr std::uint8_t line_row = 110;
constexpr int low_line_x = 257;
constexpr std::uint8_t low_line_row = 114;

const SidePanel& side_panel() { return narrow() ? narrow_panel : wide_panel; }

void panel_label(const SidePanel& p, std::uint8_t y, std::uint32_t id) {
    if (p.leftAligned) print_text_at(p.labelX, y, id);
    else print_text_right_at(p.labelX, y, id);
}

void frequency_text(int n, char* out, std::size_t size) {
    const std::int32_t f = static_cast<std::int32_t>(current_range().step) * n;
    if (narrow()) std::snprintf(out, size, "%.2f", f * 0.001);
    else if (current_range().decimals == 1) std::snprintf(out, size, "%.1f", f * 0.1);
    else std::snprintf(out, size, "%d", static_cast<int>(f / 10));
}

void print_frequency_of(int n) {
    char text[16];
    frequency_text(n, text, sizeof text);
    lcd_printf("%s", text);
}

void show_cursor_values(const Sweep& s) {
    char text[16];
    frequency_text(cursor_index, text, sizeof text);
    graphReadout(256, side_panel().cursorRow, 30, text);
    const std::int16_t v = resultArray[static_cast<std::size_t>(cursor_index)];
    text[0] = 0;
    if (v != no_reading) {
        if (s.layout.impedance) std::snprintf(text, sizeof text, "%d", v / 10 > 1600 ? 1600 : v / 10);
        else std::snprintf(text, sizeof text, "%.1f", -v * 0.01);
    }
    graphReadout(side_panel().valueX, value_row, 286 - side_panel().valueX, text);
}

GraphFrame frame_of(const Sweep& s) { return {28, s.layout.top, frame_span(), s.layout.height, 15, 5}; }

// The ranges that end at 10 kHz or below, where the choice of impedance is restricted.
bool low_range() { return range() == 0 || range() == 7 || range() == narrow_range; }

// Falls on the middle pixel of a three-pixel point. In the unzoomed range 9 view an odd point has
// no column of its own and shares that of the even point before it: 20 and 21 both give 29.
int cursor_x(const Sweep& s, int n) {
    if (!narrow()) return 28 + 3 * n;
    return s.zoom ? 29 + n - st().zoomStart : 19 + n / 2;
}

// The cursor in the overlay layer: erasing it leaves the grid of the base layer as it was.
void draw_cursor(const Sweep& s, int old) {
    const std::uint8_t top = static_cast<std::uint8_t>(s.layout.top + 1);
    const std::uint8_t length = static_cast<std::uint8_t>(s.layout.height - 2);
    // Points start at 1, so an old index of 0 means that no cursor is drawn yet, and -1 is passed
    // in its place.
    graphCursor(old != 0 ? cursor_x(s, old) : -1, cursor_x(s, cursor_index), top, length);
    show_cursor_values(s);
}

// One point: the old pixels and connector erased, the progress mark, the connector from the
// previous point and the three pixels at the new value.
void draw_point(Sweep& s, int n) {
    if (!point_shown(s, n)) return;
    const std::int16_t v = resultArray[static_cast<std::size_t>(n)];
    const int x = point_x(s, n);
    graphClearColumns(frame_of(s), x, point_width());
    // Cleared before the early return, so the next point draws no connector to a value that is
    // gone.
    s.drawnY[n] = 0;
    if (v == no_reading) return;
    const int y = point_y(s, v);
    if (!narrow()) graphSampleLine(x + 1, static_cast<std::uint8_t>(s.layout.top - 5), 3, 1);
    const int p = previous_shown(s, n);
    // The lower bound matters when zoomed: the point left of the window may still hold a y from an
    // earlier view.
    if (p >= shown_first(s) && s.drawnY[p] != 0) {
        // The connector is a vertical line in this point's own column, from the upper to the lower
        // of the two y values, both included. Clearing the column therefore removes it too.
        const int a = s.drawnY[p] < y ? s.drawnY[p] : y;
        const int b = s.drawnY[p] < y ? y : s.drawnY[p];
        graphSampleLine(x, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b - a + 1), 1);
    }
    graphSampleRow(x, static_cast<std::uint8_t>(y), point_width(), 1);
    s.drawnY[n] = y;
}

void draw_labels(const Sweep& s) {
    softkey_clear_all();
    if (s.hasResult) {
        if (!s.recall) softkey_label(1, txt_st_sk_save);
        softkey_label(2, txt_st_sk_list);
    }
    if (narrow() && !s.running && s.hasResult) softkey_label(3, txt_st_sk_zoom);
    if (load_coil(s.layout)) {
        if (loadCoilTdrOffered(s.coil, s.recall)) softkey_label(6, txt_sk_tdr);
        return;
    }
    if (s.recall) return;
    if (!s.layout.impedance) softkey_label(4, txt_st_sk_z);
    softkey_label(5, txt_st_sk_fr);
    softkey_label(6, txt_st_sk_fix_fr);
}

void show_hint(const Sweep& s) {
    if (s.coil != CoilResult::none) {
        showLoadCoilResult(s.coil, s.recall);
        return;
    }
    clear_band(hint_row);
    if (!s.running && !s.recall) print_text_centred_at(160, hint_row, txt_st_press_start);
}

constexpr int unit_x = 185;         // the x-axis unit
constexpr int narrow_unit_x = 225;  // beside range 9's wider frame

// Range 9 names the first, middle and last points shown; the others "0" at the left end
// and two numbers in kilohertz, the right one ending on its tick so that the unit follows it.
void print_axis(const Sweep& s) {
    const std::uint8_t tick_y = static_cast<std::uint8_t>(s.layout.zeroY + 4);
    const std::uint8_t label_y = s.layout.axisLabelY;
    graphDrawFrame(frame_of(s));
    if (narrow()) {
        static constexpr int ticks[3] = {29, 124, 219};
        const int first = shown_first(s);
        const int points[3] = {first, first + (shown_last(s) - first) / 2, shown_last(s)};
        char texts[3][16];
        for (int i = 0; i < 3; ++i) frequency_text(points[i], texts[i], sizeof texts[i]);
        const GraphAxisLabel labels[3] = {
            {28, GraphAlign::left, texts[0]}, {116, GraphAlign::left, texts[1]}, {199, GraphAlign::left, texts[2]}};
        graphXAxis({tick_y, label_y, 250, ticks, 3, labels, 3, txt_st_khz, narrow_unit_x});
        return;
    }
    static constexpr int ticks[3] = {28, 103, 178};
    const GraphAxisLabel labels[3] = {{28, GraphAlign::left, "0"},
                                      {103, GraphAlign::centre, current_range().axisLabels[0]},
                                      {178, GraphAlign::right, current_range().axisLabels[1]}};
    graphXAxis({tick_y, label_y, 250, ticks, 3, labels, 3, txt_st_khz, unit_x});
}

void draw(Sweep& s) {
    // A recalled trace sends nothing, not even a stop.
    if (!s.recall) stopMeasurement();
    s.coil = CoilResult::none;
    clear_all_layers();
    draw_layer = layer_base;
    const SweepLayout& l = s.layout;
    print_text_at(l.titleX, load_coil(l) ? 8 : 9, l.title);
    graphDrawFrame(frame_of(s));
    if (l.impedance) {
        print_text_at(6, 23, txt_st_ohm);
        const bool low = low_range();
        select_font(0);
        for (int k = 0; k < 5; ++k) {
            text_at(low ? 0 : 6, static_cast<std::uint8_t>(l.top + 30 * k));
            lcd_printf("%d", (low ? 1600 : 400) - k * (low ? 400 : 100));
        }
        select_font(1);
    } else {
        print_text_at(13, static_cast<std::uint8_t>(l.top - 13), txt_st_db);
        graphYLabels(frame_of(s), 12, l.topLabel, -10, 2);
    }
    print_axis(s);
    const SidePanel& p = side_panel();
    panel_label(p, p.cursorLabel, txt_st_cursor);
    print_text_at(287, p.cursorRow, txt_st_khz);
    panel_label(p, p.valueLabel, l.valueLabel);
    print_text_at(287, value_row, l.impedance ? txt_st_ohm : txt_st_db);
    const bool low_line = l.lowLine && !narrow();
    panel_label(p, low_line ? low_line_row : p.lineLabel, txt_st_line_label);
    if (low_line) text_at(low_line_x, low_line_row);
    else text_at(z_x, line_row);
    if (l.lineBothWays) print_text(st().line != 0 ? txt_st_l2_to_l1 : txt_st_l1_to_l2);
    else lcd_printf("L%d", st().line + 1);
    if (!l.impedance) {
        panel_label(p, p.zLabel, txt_st_z);
        text_at(z_x, z_row);
        printImpedance(st().impedanceIndex);
        print_text_at(280, z_row, txt_st_ohm);
    }
    draw_labels(s);
    show_hint(s);
    for (int n = first_point(); n <= last_point(); ++n) draw_point(s, n);
    if (cursor_index < shown_first(s)) cursor_index = shown_first(s);
    if (cursor_index > shown_last(s)) cursor_index = shown_last(s);
    draw_cursor(s, 0);
}

// Range 9's fixed generator level, by the unit's top level and the impedance.
std::int32_t narrow_level() {
    if (hardwareConfig.MaxTransmitLevel != 500) return -1200;
    return st().impedanceIndex == impedance_600 ? -600 : -800;
}

void send_point(const Sweep& s) {
    const std::int32_t f = static_cast<std::int32_t>(current_range().step) * s.point + (narrow() ? 10 * s.half : 0);
    dsp_cmd.txfreq = f;
    dsp_cmd.rxfreq = f;
    if (narrow()) {
        dsp_cmd.resolution = 20;
        dsp_cmd.txlevel = narrow_level();
    }
    dsp_send_command(current_range().rangeCommand, true);
    if (s.running) dsp_send_command(current_range().startCommand, true);
}

// A new trace: every point empty, the first point next.
void restart(Sweep& s) {
    // Covers the longest range, 400 points, so nothing of an earlier range can show up after a
    // change.
    for (int n = 1; n <= 400; ++n) resultArray[static_cast<std::size_t>(n)] = no_reading;
    s.hasResult = false;
    s.running = false;
    s.point = first_point();
    s.half = 0;
    s.zoom = false;
    // Has to follow the resets, because the labels and the shown points depend on hasResult,
    // running and zoom. It also stops the DSP, so preparing and sending come after it.
    draw(s);
    prepareMeasurement();
    send_point(s);
}

// A positive level is stored as 0 unless RawDisplayService is set.
std::int16_t stored_reading(std::int32_t v) {
    if (v > 0 && !RawDisplayService) v = 0;
    return static_cast<std::int16_t>(v);
}

// Range 9: two measurements 10 Hz apart give twenty points 10 Hz apart, each reading plus
// 1200.
void take_narrow_result(Sweep& s) {
    if (s.half == 0) {
        for (int i = 0; i < 10; ++i) s.pair[i] = static_cast<std::int16_t>(dsp_res.rxlevel[i] + 1200);
        // Advanced before sending, because send_point() derives the frequency from it.
        s.half = 1;
        if (s.running) send_point(s);
        return;
    }
    const int n = s.point;
    s.half = 0;
    // Blocks start at 20, 40 and so on up to 400; after that the sweep wraps to 20. The last block
    // holds point 400 alone, and its other readings are dropped below.
    s.point = n + 20 > last_point() ? first_point() : n + 20;
    if (s.running) send_point(s);
    for (int i = 0; i < 10; ++i) {
        for (int k = 0; k < 2; ++k) {
            // The two measurements interleave: in the block at 40, pair[0] goes to point 40, the
            // first new reading to 41, and pair[1] to 42.
            const int point = n + 2 * i + k;
            if (point > last_point()) continue;
            const std::int32_t v = k == 0 ? s.pair[i] : dsp_res.rxlevel[i] + 1200;
            resultArray[static_cast<std::size_t>(point)] = stored_reading(v);
        }
    }
    // Goes past the block's end because point n + 20 has a connector that starts from the block's
    // last shown point, which has just changed.
    for (int point = n; point <= n + 21 && point <= last_point(); ++point) draw_point(s, point);
    if (!s.hasResult) {
        s.hasResult = true;
        draw_labels(s);
    }
    if (cursor_index >= n && cursor_index < n + 20) show_cursor_values(s);
}

void take_result(Sweep& s) {
    if (narrow()) {
        take_narrow_result(s);
        return;
    }
    const int n = s.point;
    std::int32_t v = dsp_res.rxlevel[0];
    if (load_coil(s.layout)) v = dsp_demo_value(DemoCurve::load_coil, n);
    else if (s.layout.impedance) v = dsp_demo_value(DemoCurve::impedance_sweep, n);
    else if (v > 0 && !RawDisplayService) v = 0;
    s.point = n >= last_point() ? first_point() : n + 1;
    if (s.running) send_point(s);
    if (n == first_point()) {
        draw_layer = layer_overlay;
        fill_box(28, static_cast<std::uint8_t>(s.layout.top - 5), 170, 3, 0);
        draw_layer = layer_base;
    }
    resultArray[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(v);
    draw_point(s, n);
    if (n + 1 <= last_point()) draw_point(s, n + 1);  // its connector now joins this point
    if (!s.hasResult) {
        s.hasResult = true;
        draw_labels(s);
    }
    if (n == cursor_index) show_cursor_values(s);
    if (load_coil(s.layout) && n == last_point()) {
        s.coil = detectLoadCoil(resultArray.data());
        show_hint(s);
        draw_labels(s);
    }
}

void move_cursor(Sweep& s, int by) {
    const int old = cursor_index;
    cursor_index += by;
    if (cursor_index < shown_first(s)) cursor_index = shown_first(s);
    if (cursor_index > shown_last(s)) cursor_index = shown_last(s);
    if (cursor_index != old) draw_cursor(s, old);
    // Holding an arrow runs through the points: a waiting key is taken at once.
    delay_or_key(140);
}

// Each candidate range is shown with its own frame, axis and side panel (range 9's frame is
// wider), over an empty trace: the trace is cleared after the choice anyway.
void choose_range(Sweep& s) {
    stopMeasurement();
    s.running = false;
    s.hasResult = false;
    s.zoom = false;
    for (int n = 1; n <= 400; ++n) resultArray[static_cast<std::size_t>(n)] = no_reading;
    const int old = range();
    const int cursor = cursor_index;  // each candidate clamps it to its own points
    int candidate = old;
    const std::uint8_t label_y = s.layout.axisLabelY;
    for (;;) {
        st().sweepRange = static_cast<std::int16_t>(candidate);
        cursor_index = cursor;
        draw(s);
        clear_band(hint_row);
        print_text_at(30, hint_row, txt_st_select_by_arrows);
        // The bar covers the axis texts with their unit.
        const int unit = narrow() ? narrow_unit_x : unit_x;
        highlight_bar(27, label_y, unit + text_width(txt_st_khz) + 1 - 27);
        const std::uint8_t key = wait_keys(3, KEY_UP, KEY_DOWN, KEY_ENTER);
        last_key = key;
        if (key == KEY_ENTER || key == KEY_ESC) break;
        candidate = nextSweepRange(candidate, key == KEY_UP, s.layout.mode);
    }
    highlight_bar(0, 0, 0);
    cursor_index = cursor;
    st().sweepRange = static_cast<std::int16_t>(last_key == KEY_ENTER ? candidate : old);
    st().impedanceIndex = autoImpedance(st().impedanceIndex, low_range());
}

// False when only 600 ohm can be had below 10 kHz: the message stood and the sweep goes on.
bool choose_impedance(Sweep& s) {
    const bool low = low_range();
    const int last = hardwareConfig.LastImpedanceIndex;
    if (low && last == impedance_600) {
        impedanceSelector(impedance_600, impedance_600, st().impedanceIndex, z_x, z_row);
        show_hint(s);
        return false;
    }
    stopMeasurement();
    s.running = false;
    // Low ranges offer 600 ohm up to the last index the unit has, the others indexes 0 to 3. The
    // caller then restarts, which empties the trace.
    impedanceSelector(low ? impedance_600 : 0, low ? last : 3, st().impedanceIndex, z_x, z_row);
    return true;
}

// The list view: three columns of 17 rows (18 when the range has 52 points), 50 points a page.
void show_list(const Sweep& s) {
    const int first = first_point();
    const int count = last_point() - first + 1;
    const int rows = last_point() == 52 ? 18 : 17;
    // 50 points a page; the 52 points of a 2100 kHz unit fit one page of 18 rows.
    const int per_page = rows == 18 ? 3 * rows : 50;
    int page = 0;
    const int pages = (count + per_page - 1) / per_page;
    for (;;) {
        clear_all_layers();
        draw_layer = layer_base;
        for (int c = 0; c < 3; ++c) {
            print_text_at(10 + 100 * c, 3, txt_st_khz);
            print_text_at(60 + 100 * c, 3, s.layout.impedance ? txt_st_ohm : txt_st_db);
        }
        vline(105, 3, 200, 1);
        vline(205, 3, 200, 1);
        const int start = page * per_page;
        const int end = start + per_page < count ? start + per_page : count;
        for (int i = start; i < end; ++i) {
            const int k = i - start;
            const int n = first + i;
            const std::uint8_t y = static_cast<std::uint8_t>(17 + (k % rows) * (font_height() + 1));
            text_at(10 + 100 * (k / rows), y);
            print_frequency_of(n);
            const std::int16_t v = resultArray[static_cast<std::size_t>(n)];
            if (v == no_reading) continue;
            text_at(60 + 100 * (k / rows), y);
            if (s.layout.impedance) lcd_printf("%d", v / 10);
            else lcd_printf("%.1f", -v * 0.01);
        }
        softkey_label(2, txt_st_sk_graph);
        if (page > 0) softkey_label(5, txt_rs_page_up);
        if (page + 1 < pages) softkey_label(6, txt_rs_page_down);
        last_key = wait_keys(3, KEY_F2, KEY_F5, KEY_F6);
        if (last_key == KEY_F2 || last_key == KEY_ESC) break;
        if (last_key == KEY_F5 && page > 0) --page;
        if (last_key == KEY_F6 && page + 1 < pages) ++page;
    }
}

// 0 stays, 1 leaves with ESC, 2 with F6.
int handle_key(Sweep& s, std::uint8_t key) {
    switch (key) {
    case KEY_ESC: case KEY_POWER: return 1;
    case KEY_LEFT: move_cursor(s, -1); return 0;
    case KEY_RIGHT: move_cursor(s, 1); return 0;
    case KEY_XLEFT: move_cursor(s, narrow() ? -10 : -3); return 0;
    case KEY_XRIGHT: move_cursor(s, narrow() ? 10 : 3); return 0;
    case KEY_F3:
        if (!narrow() || s.running || !s.hasResult) return 0;
        s.zoom = !s.zoom;
        if (s.zoom) {
            const int start = cursor_index - 95;
            st().zoomStart = static_cast<std::int16_t>(start < 20 ? 20 : (start > 210 ? 210 : start));
        }
        draw(s);
        if (!s.recall) send_point(s);
        return 0;
    case KEY_HELP: showSingleModeHelp(s.layout.mode, false); return 0;
    case KEY_F2:
        if (!s.hasResult) return 0;
        show_list(s);
        if (last_key == KEY_POWER) return 1;
        last_key = 0;
        draw(s);
        if (!s.recall) send_point(s);
        return 0;
    default: break;
    }
    if (s.recall) return 0;
    if (load_coil(s.layout) && (key == KEY_F4 || key == KEY_F5 || key == KEY_F6)) {
        if (key != KEY_F6 || !loadCoilTdrOffered(s.coil, s.recall)) return 0;
        stopMeasurement();
        clear_all_layers();
        reflectometerEntry(9);
        return 1;  // the coil screen ends as with ESC
    }
    switch (key) {
    case KEY_START:
        s.running = !s.running;
        if (s.running && s.zoom) {
            // A new pass is drawn on the whole range.
            s.zoom = false;
            draw(s);
        }
        if (s.running) send_point(s);
        else stopMeasurement();
        show_hint(s);
        draw_labels(s);
        break;
    case KEY_F1:
        if (!s.hasResult) break;
        stopMeasurement();
        s.running = false;
        saveSingleTest();
        draw(s);
        prepareMeasurement();
        send_point(s);
        break;
    case KEY_F4:
        if (!s.layout.impedance && choose_impedance(s)) restart(s);
        break;
    case KEY_F5:
        choose_range(s);
        if (last_key == KEY_POWER) return 1;
        restart(s);
        break;
    case static_cast<std::uint8_t>(KEY_0 + 1):
        if (!ServiceFlag) break;
        st().line = st().line != 0 ? 0 : 1;
        restart(s);
        break;
    case KEY_F6: return 2;
    default: break;
    }
    return 0;
}

}  // namespace

bool isSweepMode(std::uint8_t mode) { return layout_of(mode) != nullptr; }

void resetSweepCursors() {
    cursor_index = 1;
    resetTenFrequencyCursor();
}

std::uint8_t runSweepScreen(std::uint8_t mode, bool recall) {
    const SweepLayout* l = layout_of(mode);
    if (l == nullptr) return 0;
    const std::uint8_t single_mode = singleTestMode;
    singleTestMode = mode;
    const std::int16_t impedance = st().impedanceIndex;
    const std::int16_t frequency = st().frequency;
    const std::int16_t hz = st().hzResolution;
    Sweep s{*l};
    s.recall = recall;
    const std::int16_t sweep_range = st().sweepRange;
    if (load_coil(*l)) st().sweepRange = 0;
    if (!sweepRangeOffered(range(), mode)) st().sweepRange = 7;
    if (!recall) {
        st().impedanceIndex = st().sweepImpedanceIndex;
        st().impedanceIndex = autoImpedance(st().impedanceIndex, low_range());
        dsp_cmd.average = 1;
        restart(s);
    } else {
        s.hasResult = true;
        draw(s);
        if (load_coil(*l)) {
            s.coil = detectLoadCoil(resultArray.data());
            show_hint(s);
        }
    }
    int result = 0;
    for (;;) {
        if (key_poll()) {
            last_key = get_key();
            result = handle_key(s, last_key);
            if (result != 0) break;
            continue;
        }
        if (!recall && dsp_result()) take_result(s);
        delay_or_key(20);
    }
    if (!recall) {
        stopMeasurement();
        st().sweepImpedanceIndex = st().impedanceIndex;
        st().impedanceIndex = impedance;
        st().frequency = frequency;
        st().hzResolution = hz;
        if (result == 1) measuringPowerOff();
        if (load_coil(*l)) st().sweepRange = sweep_range;
    }
    clear_all_layers();
    singleTestMode = single_mode;
    return result == 2 ? 1 : 0;
}
