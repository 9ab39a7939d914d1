/*
 * Draws the result page of one measured quantity: its curves over frequency or tone, the limit
 * hatching, a cursor with readout and, for SNR, bit loading and capacity. showResultRow copies the
 * wanted arrays out of currentProgram or computes them, showResultPage turns the kind into
 * geometry, keys and a screen, and the key loop then runs the handlers. The handlers ignore their
 * argument and share the global page, so one page is open at a time. resultPlot, resultValueRow
 * and resultPointX give the geometry and read currentProgram, which has to hold the program being
 * shown.
 */
#include "autotest/result_pages.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "autotest/capacity.h"
#include "autotest/dmm_result_screen.h"
#include "autotest/limit_hatch.h"
#include "autotest/margin_sweep.h"
#include "autotest/qualification.h"
#include "autotest/result_list_view.h"
#include "autotest/sc_snr_page.h"
#include "autotest/system_params.h"
#include "autotest/value_format.h"
#include "core/graph.h"
#include "core/hardware_config.h"
#include "core/screen.h"
#include "core/service_flags.h"
#include "core/status_bar.h"
#include "data/text_ids.h"
#include "frontpanel/front_panel.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

// How a kind's values become pixel rows.
enum ValueRule : std::uint8_t { rule_db, rule_db_inverted, rule_noise, rule_psd, rule_snr, rule_impedance };
// How an array index maps to a frequency and a column: by steps of the measured range, one tone
// per value over the downstream or the upstream tones, or the fixed points of the 88-value arrays.
enum PointStyle : std::uint8_t { style_single_carrier, style_per_tone, style_upstream, style_dmt_points };

struct KindPage {
    int kind;
    std::uint32_t title;
    std::uint32_t first_name, second_name;  // readout names; 0: none
    std::uint32_t first_list, second_list;  // F2 and F3 labels; 0: no list
    ValueRule rule;
    // Also fixes the height: resultPlot makes the plot offset + 1 rows high.
    int offset;  // rows of the plot below its top row
    // A value fails when it breaks either one; only the impedance kinds use both.
    int limit, limit2;  // limit rows; -1 none
    PointStyle style;
};

constexpr int no_limit = -1;

// Kind 3 and kind_dmm_page have no row because showResultPage passes them to other screens. The
// offsets set the span: at 1.5 rows per dB, 123 rows are 82 dB, 93 rows 62 dB, 78 rows 52 dB and
// 63 rows 42 dB.
constexpr KindPage pages[] = {
    {1, txt_sf_row_cable_loss, txt_pg_loss, 0, txt_pg_sk_list, 0, rule_db, 123, limit_loss_max, no_limit, style_single_carrier},
    {2, txt_pg_noise_level, txt_master, txt_slave, txt_pg_sk_list_m, txt_pg_sk_list_s, rule_noise, 126, no_limit, no_limit, style_single_carrier},
    {4, txt_return_loss, txt_pg_master_end, txt_pg_slave_end, txt_pg_sk_list_m, txt_pg_sk_list_s, rule_db, 63, limit_refl_min, no_limit, style_single_carrier},
    {5, txt_impedance, txt_pg_master_end, txt_pg_slave_end, txt_pg_sk_list_m, txt_pg_sk_list_s, rule_impedance, 123, limit_impedance_max, limit_impedance_min, style_single_carrier},
    {6, txt_pg_long_balance, txt_pg_master_end, txt_pg_slave_end, txt_pg_sk_list_m, txt_pg_sk_list_s, rule_db, 78, limit_lcl_min, no_limit, style_single_carrier},
    {7, txt_fext_l1_to_l2, txt_rx_master, txt_rx_slave, txt_pg_sk_list_m, txt_pg_sk_list_s, rule_db, 123, limit_fext_min, no_limit, style_single_carrier},
    {8, txt_next_l1_to_l2, txt_pg_master_end, txt_pg_slave_end, txt_pg_sk_list_m, txt_pg_sk_list_s, rule_db, 123, limit_next_min, no_limit, style_single_carrier},
    {18, txt_sf_row_cable_loss, txt_pg_loss, 0, txt_pg_sk_list, 0, rule_db, 123, limit_loss_max, no_limit, style_per_tone},
    {19, txt_sf_row_noise_r, txt_pg_noise_level_colon, 0, txt_pg_sk_list, 0, rule_noise, 126, no_limit, no_limit, style_per_tone},
    {20, txt_pg_snr_remote, txt_pg_snr_colon, txt_pg_bps_colon, txt_pg_sk_list, txt_pg_sk_list_s, rule_snr, 93, no_limit, no_limit, style_per_tone},
    {21, txt_sf_row_noise_c, txt_pg_noise_level_colon, 0, txt_pg_sk_list, 0, rule_noise, 126, no_limit, no_limit, style_upstream},
    {22, txt_pg_snr_central, txt_pg_snr_colon, txt_pg_bps_colon, txt_pg_sk_list, txt_pg_sk_list_s, rule_snr, 93, no_limit, no_limit, style_upstream},
    {23, txt_return_loss, txt_master_at_remote, txt_master_at_central, txt_pg_sk_list_r, txt_pg_sk_list_c, rule_db_inverted, 63, limit_refl_min, no_limit, style_dmt_points},
    {24, txt_impedance, txt_master_at_remote, txt_master_at_central, txt_pg_sk_list_r, txt_pg_sk_list_c, rule_impedance, 94, limit_impedance_max, limit_impedance_min, style_dmt_points},
    {25, txt_pg_long_balance, txt_master_at_remote, txt_master_at_central, txt_pg_sk_list_r, txt_pg_sk_list_c, rule_db_inverted, 78, limit_lcl_min, no_limit, style_dmt_points},
    {32, txt_pg_tx_psd, txt_pg_level_colon, 0, txt_pg_sk_list, 0, rule_psd, 126, no_limit, no_limit, style_per_tone},
};

// Null for a kind without a row, which the functions that take a kind from outside have to test
// for.
const KindPage* page_of(int kind) {
    for (const KindPage& p : pages)
        if (p.kind == kind) return &p;
    return nullptr;
}

constexpr int plot_x0 = 30;
constexpr int plot_top = 28;
constexpr int snr_plot_top = 24;
constexpr int bit_plot_gap = 4;
// Room for max_bits at 2 rows a bit plus the base row, 31 rows, with 2 to spare.
constexpr int bit_plot_rows = 33;
constexpr int max_bits = 15;
constexpr int max_tone = 511;
constexpr std::uint8_t title_y = 2, line_y = 14;
constexpr int name_x[2] = {120, 220};
constexpr int noise_name_x[2] = {160, 245};  // clear of the noise page's longer row heads
constexpr std::uint32_t held_key_pause_ms = 140;

bool snr_kind(int kind) { return kind == 20 || kind == 22; }
int direction_of(int kind) { return kind == 22 ? direction_up : direction_down; }

const SystemParameters& system() { return currentProgram.system_block.system; }
bool voice() { return currentProgram.header.group == group_voice; }

// A stored program is outside input: its tones are taken within 1..511.
int tone_index(int tone) { return std::clamp(tone, 1, max_tone) - 1; }

// The 2200 kHz systems: points from 40 on lie 2 pixels apart.
bool narrow_tail() {
    // f_max is in kHz here; voice programs give theirs in Hz, so they are ruled out first.
    const int f_max = system().single.f_max;
    return !voice() && f_max >= 2001 && f_max <= 2299;
}

// A page over tones of its own (first..last), not the program's downstream tones; 0: none.
PointRange own_tones{0, 0};

// The right end of the tone axes, by the downstream max tone.
int axis_top_tone() {
    // A tone range set by showTonePage goes before the program's own. The axes end at tone 128,
    // 255 or 511; a max tone of 129 already takes the 255 axis.
    const int down = own_tones.last ? own_tones.last : system().multi.max_tone[0];
    return down < 129 ? 128 : down < 256 ? 255 : max_tone;
}


// Rows above the base line for a level in 0.01 dB: rounded to 0.1 dB, then 1.5 rows per dB. 4000
// gives 400, then 60.4 and so 60 rows; negative levels give 0.
int db_p(int v) { return std::max(static_cast<int>(((v + 5) / 10) * 0.15 + 0.4), 0); }
// Mirror of db_p for levels at or below 0, counting downwards: -4000 gives -60. The clamp at -8200
// limits the result to -123.
int noise_p(int v) {
    v = std::clamp(v, -8200, 0);
    return std::min(static_cast<int>(((v - 5) / 10) * 0.15 - 0.4), 0);
}

struct PageState {
    const KindPage* k;
    int pair;
    const std::int16_t* curve[2];
    ResultPlot plot;
    int width;
    int cursor;
    int cursor_x;  // where the cursor line stands; -1 none
    int bits_top;  // kinds 20 and 22
    int readout_y;
    std::int16_t entry_margin;  // the direction's margin when the page opened
    bool busy;                  // the rate is being recomputed
    Screen screen;
};

PageState page;

// On a halved plot one column stands for two tones and the page shows the first of them: point 16
// is index 32, which is tone 33.
int index_of(int point) { return page.plot.halved ? 2 * point : point; }

// The frequency (kHz, Hz or tone, as the limit rows have it) of a value of the page's arrays.
double index_frequency(int index) {
    switch (page.k->style) {
    case style_single_carrier: return singleCarrierPointFrequency(index, singleCarrierStep(currentProgram));
    case style_dmt_points: return multiTonePointTone(system(), index);
    default: return index + 1;
    }
}

double point_frequency(int point) { return index_frequency(index_of(point)); }

// The columns a point covers. This has to agree with the spacing in resultPointX, so the two
// change together.
int point_width(int kind, int point) {
    const KindPage* k = page_of(kind);
    if (!k || k->style == style_per_tone) return 1;
    if (k->style == style_single_carrier && narrow_tail() && point >= 40) return 2;
    return 3;
}

// The frequency under a pixel column, between the points on either side.
double column_frequency(int x) {
    const int first = page.plot.first, last = page.plot.last;
    // p is the first point or the last one that starts at or left of x. Up to the middle of p its
    // own frequency applies; beyond that the value is interpolated towards the middle of the next
    // point. With 3-column points from column 30 and a step of 40 kHz, column 31 is 40 and column
    // 32 a third of the way to 80, about 53.3.
    int p = first;
    while (p < last && resultPointX(page.k->kind, p + 1) <= x) ++p;
    const int x_here = resultPointX(page.k->kind, p) + point_width(page.k->kind, p) / 2;
    if (p >= last || x <= x_here) return point_frequency(p);
    const int x_next = resultPointX(page.k->kind, p + 1) + point_width(page.k->kind, p + 1) / 2;
    const double t = double(x - x_here) / std::max(1, x_next - x_here);
    return point_frequency(p) + t * (point_frequency(p + 1) - point_frequency(p));
}

// bottom is exclusive, so the last row of the plot is bottom - 1.
int clamp_row(int y) { return std::clamp(y, page.plot.top, page.plot.bottom - 1); }

// Impedance limits are in ohm, the values in 0.1 ohm.
int limit_row(int limit) {
    const int v = resultImpedanceKind(page.k->kind) ? limit * 10 : limit;
    return resultValueRow(page.k->kind, v, page.plot.top);
}

bool value_fails(int limit_kind, double frequency, int value) {
    // limitPasses fails an unmeasured value wherever a limit applies; the page leaves such a value
    // unmarked instead.
    if (limit_kind == no_limit || value == value_unset) return false;
    // Back to whole ohm for the comparison, with the fraction cut off: 1357 is judged as 135.
    if (resultImpedanceKind(page.k->kind)) value /= 10;
    return !limitPasses(currentProgram.cable_block.cable, limit_kind, frequency, value);
}

bool fails_at(double frequency, int value) {
    if (value == value_unset) return false;
    // For impedance these are the maximum and the minimum. A kind without a second limit cannot
    // fail the second test.
    return value_fails(page.k->limit, frequency, value) || value_fails(page.k->limit2, frequency, value);
}

void draw_curve(const std::int16_t* curve) {
    int previous = -1;
    for (int p = page.plot.first; p <= page.plot.last; ++p) {
        const int v = curve[index_of(p)];
        if (v == value_unset) {
            // An unmeasured point breaks the line: with previous at -1 nothing joins the points on
            // either side of the gap.
            previous = -1;
            continue;
        }
        const int y = clamp_row(resultValueRow(page.k->kind, v, page.plot.top));
        const int x = resultPointX(page.k->kind, p);
        graphSampleRow(x, static_cast<std::uint8_t>(y), point_width(page.k->kind, p), 1);
        // A vertical stroke at the new point's column closes the step between the two rows; equal
        // rows need none.
        if (previous >= 0 && previous != y)
            graphSampleLine(x, static_cast<std::uint8_t>(std::min(previous, y)),
                            static_cast<std::uint8_t>(std::abs(previous - y) + 1), 1);
        previous = y;
    }
}

void draw_bits(const std::int16_t* bits) {
    const int bottom = page.bits_top + bit_plot_rows;
    for (int p = page.plot.first; p <= page.plot.last; ++p) {
        const int b = std::clamp<int>(bits[index_of(p)], 0, max_bits);
        if (b == 0) continue;
        // A bar is 2 rows per bit plus the base row, so 15 bits take 31 rows. A tone without bits
        // gets no bar, not even the base row.
        const int y = std::max(bottom - 1 - 2 * b, page.bits_top);
        for (int w = 0; w < point_width(page.k->kind, p); ++w)
            graphSampleLine(resultPointX(page.k->kind, p) + w, static_cast<std::uint8_t>(y),
                            static_cast<std::uint8_t>(bottom - y), 1);
    }
}

void print_at(int x, int y, const char* text) {
    text_at(x, static_cast<std::uint8_t>(y));
    lcd_printf("%s", text);
}

void draw_axis() {
    select_font(0);
    // The SNR pages have the bit plot below the curve, so their axis goes under that plot.
    const int y = (snr_kind(page.k->kind) ? page.bits_top + bit_plot_rows : page.plot.bottom) + 2;
    const int right = plot_x0 + page.width;
    char text[16];
    if (page.k->style == style_single_carrier) {
        // frequencyRange is in kHz; for voice programs the range is taken in Hz, so 4 becomes
        // 4000.
        const double range = voice() ? currentProgram.measured.frequencyRange * 1000.0 : currentProgram.measured.frequencyRange;
        double end = range;
        if (range == 2000 && hardwareConfig.UpperFrequencyLimit > 2000) end = 2200;
        std::snprintf(text, sizeof text, "%.0f", range / 50);
        print_at(plot_x0, y, text);
        if (voice()) std::snprintf(text, sizeof text, "%3.1f", currentProgram.measured.frequencyRange * 0.5);
        else std::snprintf(text, sizeof text, "%.0f", range / 2);
        print_at(plot_x0 + page.width / 2 - 8, y, text);
        std::snprintf(text, sizeof text, "%.0f", end);
        text_at(right - 4 * 6, static_cast<std::uint8_t>(y));
        print_str_right(text);
        text_at(right + 2, static_cast<std::uint8_t>(y));
        print_text(end > 2200 ? txt_pg_hz : txt_pg_khz);
    } else {
        print_at(plot_x0, y, "4");
        print_at(plot_x0, y + 8, "(1)");
        const bool upstream_axis = page.k->style == style_upstream;
        const int top = axis_top_tone();
        // Frequency and tone labels belong together: tone 80 lies at 345 kHz, 128 near 550, 255
        // near 1100 and 511 near 2204. The upstream axis is fixed at 80 tones, which at 3 columns
        // each fill its 240 columns.
        const char* khz = upstream_axis ? "345" : top == 128 ? "550" : top == 255 ? "1100" : "2204";
        std::snprintf(text, sizeof text, "(%d)", upstream_axis ? 80 : top);
        text_at(right, static_cast<std::uint8_t>(y));
        print_str_right(khz);
        text_at(right, static_cast<std::uint8_t>(y + 8));
        print_str_right(text);
        print_text_at(right + 3, static_cast<std::uint8_t>(y), txt_pg_khz);
        print_text_at(right + 3, static_cast<std::uint8_t>(y + 8), txt_pg_tone_n);
    }
    select_font(1);
}

void move_cursor_line(int x) {
    const std::uint32_t layer = draw_layer;
    // The line lives in a layer of its own, so it can move without a redraw of the curve. The old
    // line is taken out first, and the caller's layer is put back at the end.
    draw_layer = layer_inverse;
    const auto height = static_cast<std::uint8_t>(page.plot.bottom - page.plot.top);
    if (page.cursor_x >= 0) vline(page.cursor_x, static_cast<std::uint8_t>(page.plot.top), height, 0);
    vline(x, static_cast<std::uint8_t>(page.plot.top), height, 1);
    page.cursor_x = x;
    draw_layer = layer;
}

void print_value_at(int x, int y, const std::int16_t* curve, double frequency) {
    text_at(x, static_cast<std::uint8_t>(y));
    const int v = curve[index_of(page.cursor)];
    printResultValue(page.k->kind, v, true);
    if (fails_at(frequency, v)) lcd_printf("*");
}

void draw_readout() {
    const int y0 = page.readout_y;
    // Two curves need a third line of 12 rows. The SNR pages have to keep to 24 rows, because
    // draw_capacity_line prints right below, at readout_y + 24.
    fill_box(0, static_cast<std::uint8_t>(y0), 320, page.curve[1] && !snr_kind(page.k->kind) ? 36 : 24, 0);
    print_text_at(4, static_cast<std::uint8_t>(y0), txt_pg_cursor);
    text_at(64, static_cast<std::uint8_t>(y0));
    const double f = point_frequency(page.cursor);
    if (page.k->style == style_single_carrier) {
        const double step = singleCarrierStep(currentProgram);
        // Steps below 1 need the decimal, or neighbouring points could print the same number.
        lcd_printf(step < 1.0 ? "%4.1f " : "%4.0f ", f);
        print_text(voice() ? txt_pg_hz : txt_pg_khz);
    } else {
        const int n = std::min(static_cast<int>(f), max_tone);
        lcd_printf("%4.0f ", n * tone_spacing_khz);
        print_text(txt_pg_khz);
        lcd_printf(" (%d)  ", n);
    }
    const int y1 = y0 + 12, y2 = y0 + 24;
    if (snr_kind(page.k->kind)) {
        print_text_at(4, static_cast<std::uint8_t>(y1), txt_pg_snr_colon);
        print_value_at(64, y1, page.curve[0], f);
        print_text_at(170, static_cast<std::uint8_t>(y1), txt_pg_bps_colon);
        text_at(240, static_cast<std::uint8_t>(y1));
        lcd_printf("%3d", int{page.curve[1][index_of(page.cursor)]});
    } else if (page.curve[1] == nullptr) {
        print_text_at(4, static_cast<std::uint8_t>(y1), page.k->first_name);
        print_value_at(name_x[0], y1, page.curve[0], f);
    } else {
        const int* columns = page.k->kind == 2 ? noise_name_x : name_x;
        for (int c = 0; c < 2; ++c) {
            print_text_at(columns[c], static_cast<std::uint8_t>(y1), c == 0 ? page.k->first_name : page.k->second_name);
            print_value_at(columns[c], y2, page.curve[c], f);
        }
        if (page.k->kind == 2) {
            select_font(0);
            print_text_at(4, static_cast<std::uint8_t>(y2 + 1), txt_pg_selective);
            select_font(1);
        }
    }
    move_cursor_line(resultPointX(page.k->kind, page.cursor) + point_width(page.k->kind, page.cursor) / 2);
}

bool margin_tools_shown(void*) {
    // Asked by the labels and again by the speed and margin handlers. Programs of
    // kind_multi_tone_dpbo get these tools only with ServiceFlag on.
    return snr_kind(page.k->kind) && (system().kind != kind_multi_tone_dpbo || ServiceFlag);
}

// The record is packed: its fields are read and written in place, never through a reference.
std::int16_t direction_margin() { return currentProgram.system_block.system.multi.margin[direction_of(page.k->kind)]; }
void set_direction_margin(std::int16_t m) { currentProgram.system_block.system.multi.margin[direction_of(page.k->kind)] = m; }

void recompute_direction() {
    // Refills lineCapacity for the page's pair with the margin now in currentProgram; the capacity
    // line prints its rate from there.
    if (direction_of(page.k->kind) == direction_up) computeUpstreamLoading(page.pair);
    else computeDownstreamLoading(page.pair);
}

void draw_capacity_line() {
    const auto y = static_cast<std::uint8_t>(page.readout_y + 24);
    fill_box(0, y, 320, 12, 0);
    const bool up = direction_of(page.k->kind) == direction_up;
    print_text_at(4, y, up ? txt_pg_capacity_up : txt_pg_capacity_down);
    text_at(150, y);
    // While busy, blanks take the place of a rate that no longer belongs to the margin shown.
    if (!page.busy) lcd_printf("%5d ", int{lineCapacity.rate[direction_of(page.k->kind)]});
    else lcd_printf("      ");
    print_text(txt_pg_kbps);
    if (margin_tools_shown(nullptr)) {
        text_at(250, y);
        lcd_printf("%2.1f ", direction_margin() * 0.01);
        print_text(txt_pg_db);
    }
}

// The wideband noise of each end, from the noise-only calculation.
void draw_wideband() {
    const auto y = static_cast<std::uint8_t>(page.readout_y + 36);
    print_text_at(4, y, txt_pg_wideband);
    // The flag is raised just for the calculations below and then goes back to the state it had
    // before.
    const bool measuring = capacityMeasurementRunning;
    capacityMeasurementRunning = true;
    for (int end = 0; end < 2; ++end) {
        // An end whose first point is unmeasured is left out, as is one for which the calculation
        // gives no level.
        if (page.curve[end] == nullptr || page.curve[end][0] == value_unset) continue;
        computeSingleCarrierRate(page.pair, end);
        const float level = lineCapacity.noise_level[page.pair][end];
        if (!scComputed(level)) continue;
        text_at(noise_name_x[end], y);
        lcd_printf("%5.1f ", static_cast<double>(level));
        print_text(txt_pg_dbm);
    }
    capacityMeasurementRunning = measuring;
}

void draw_result_page() {
    screenFrame(page.screen);
    // screenFrame clears all layers and the cursor line with them. Without this reset
    // move_cursor_line would try to erase a line that is gone.
    page.cursor_x = -1;
    const KindPage& k = *page.k;
    if (k.style == style_single_carrier) {
        text_at(262, line_y);
        print_text(txt_pg_line);
        lcd_printf(" L%d", page.pair + 1);
    }
    const int height = page.plot.bottom - page.plot.top;
    // The frames lie one pixel outside the plots on each side, so they take no room from the
    // curves.
    graphDrawFrame(GraphFrame{plot_x0 - 1, static_cast<std::uint8_t>(page.plot.top - 1), page.width + 2,
                              static_cast<std::uint8_t>(height + 2), 0, 0});
    if (snr_kind(k.kind))
        graphDrawFrame(GraphFrame{plot_x0 - 1, static_cast<std::uint8_t>(page.bits_top - 1), page.width + 2,
                                  static_cast<std::uint8_t>(bit_plot_rows + 2), 0, 0});
    // An empty range, last below first, leaves frames and axis but no limits, curves or readout.
    if (page.plot.first <= page.plot.last) {
        const HatchArea area{resultPointX(k.kind, page.plot.first),
                             resultPointX(k.kind, page.plot.last) + point_width(k.kind, page.plot.last) - 1,
                             page.plot.top, page.plot.bottom};
        // The hatching gets column_frequency and limit_row, so it uses the same scales as the
        // curve drawn after it.
        for (int limit : {k.limit, k.limit2})
            if (limit != no_limit) hatchLimitMask(area, limit, column_frequency, limit_row);
        draw_curve(page.curve[0]);
        if (snr_kind(k.kind)) draw_bits(page.curve[1]);
        else if (page.curve[1]) draw_curve(page.curve[1]);
    }
    draw_axis();
    if (snr_kind(k.kind)) draw_capacity_line();
    if (k.kind == 2) draw_wideband();
    if (page.plot.first <= page.plot.last) draw_readout();
}

std::uint8_t move(void*) {
    // std::clamp needs its lower bound not above the upper one, so an empty range has to be turned
    // away first.
    if (page.plot.first > page.plot.last) return screen_stay;
    const int step = (last_key == KEY_XLEFT || last_key == KEY_XRIGHT) ? 10 : 1;
    const int dir = (last_key == KEY_LEFT || last_key == KEY_XLEFT) ? -1 : 1;
    page.cursor = std::clamp(page.cursor + dir * step, page.plot.first, page.plot.last);
    draw_readout();
    // Paces a held key, so that the cursor does not run away.
    panel_delay(held_key_pause_ms);
    return screen_stay;
}

ResultList list_of(int curve);

std::uint8_t open_list(void*) {
    const int curve = last_key == KEY_F3 ? 1 : 0;
    // Covers a curve the page does not have, such as the second one of the loss page.
    if ((curve == 0 ? page.k->first_list : page.k->second_list) == 0 || page.curve[curve] == nullptr) return screen_stay;
    const ResultList list = list_of(curve);
    showResultList(list);
    // The list ends with F2, F3, ESC or POWER. POWER closes this page too; the others bring the
    // graph back.
    if (last_key == KEY_POWER) return screen_leave;
    draw_result_page();
    return screen_stay;
}

std::uint8_t speed(void*) {
    if (!margin_tools_shown(nullptr)) return screen_stay;
    marginSweep(direction_of(page.k->kind));
    if (last_key == KEY_POWER) return screen_leave;
    // Computed again after the sweep, so the capacity line matches the margin held in the program.
    recompute_direction();
    draw_result_page();
    return screen_stay;
}

// Toggles the direction's margin between 6.0 and 3.0 dB (any other value becomes 6.0 first).
std::uint8_t margin(void*) {
    if (!margin_tools_shown(nullptr)) return screen_stay;
    set_direction_margin(direction_margin() == 600 ? 300 : 600);
    // The order matters: the new margin is drawn first with a blank rate, then the calculation
    // runs, and busy has to be off again before the full redraw prints the rate.
    page.busy = true;
    draw_capacity_line();
    busyIndicatorAt(230, page.readout_y + 24);
    recompute_direction();
    busyIndicatorAt(0, 0);
    page.busy = false;
    draw_result_page();
    return screen_stay;
}

// The background noise the rate is reckoned with, typed in (service only).
std::uint8_t noise(void*) {
    if (!ServiceFlag || !snr_kind(page.k->kind)) return screen_stay;
    const auto y = static_cast<std::uint8_t>(page.readout_y + 24);
    fill_box(0, y, 320, 12, 0);
    print_text_at(4, y, txt_pg_noise_colon);
    // 0 counts as no level entered, so the present level is shown only when it differs from 0.
    if (BackgroundNoiseLevel != 0) {
        text_at(60, y);
        lcd_printf("%6.1f", static_cast<double>(BackgroundNoiseLevel));
    }
    const bool entered = number_entry(140, y, 6, entry_point | entry_sign);
    if (last_key == KEY_POWER) return screen_leave;
    // Only ENTER takes the number over and starts a new calculation; otherwise the old level stays
    // and the page is just drawn again.
    if (entered && last_key == KEY_ENTER) {
        BackgroundNoiseLevel = std::strtof(entry_buffer, nullptr);
        recompute_direction();
    }
    draw_result_page();
    return screen_stay;
}

bool noise_shown(void*) { return ServiceFlag && snr_kind(page.k->kind); }

bool first_list_shown(void*) { return page.k->first_list != 0; }
bool second_list_shown(void*) { return page.k->second_list != 0 && page.curve[1] != nullptr; }

// F2 and F3 stand here without labels to keep their places; build_keys replaces both rows.
constexpr ScreenKey page_keys[] = {
    {KEY_LEFT, 0, move, nullptr},
    {KEY_RIGHT, 0, move, nullptr},
    {KEY_XLEFT, 0, move, nullptr},
    {KEY_XRIGHT, 0, move, nullptr},
    {KEY_START, 0, screenLeave, nullptr},
    {KEY_F2, 0, open_list, nullptr},
    {KEY_F3, 0, open_list, nullptr},
    {KEY_F4, txt_pg_sk_noise, noise, noise_shown},
    {KEY_F5, txt_pg_sk_speed, speed, margin_tools_shown},
    {KEY_F6, txt_pg_sk_margin, margin, margin_tools_shown},
    {0, 0, nullptr, nullptr},
};

// The F2 and F3 labels change with the kind: a table per page, built when it opens.
ScreenKey keys_of_page[std::size(page_keys) + 2];

// Has to run after page.k is set, since both list labels come from it. The closing row with key 0
// ends the table.
void build_keys() {
    std::size_t n = 0;
    for (const ScreenKey& k : page_keys) {
        if (k.key == 0) break;
        ScreenKey row = k;
        if (k.key == KEY_F2) row = {KEY_F2, page.k->first_list, open_list, first_list_shown};
        if (k.key == KEY_F3) row = {KEY_F3, page.k->second_list, open_list, second_list_shown};
        keys_of_page[n++] = row;
    }
    keys_of_page[n] = {0, 0, nullptr, nullptr};
}

bool list_fails(int index, int value) {
    // Values of a free-sequence program are not judged in the list, whatever its cable record
    // holds.
    if (currentProgram.header.group == group_free_sequence) return false;
    return fails_at(index_frequency(index), value);
}

ResultList list_of(int curve) {
    const ResultPlot& p = page.plot;
    // The list of a halved plot shows both tones of each column: points 16 to 255 become indices
    // 32 to 510, where the upper end is cut at the last tone.
    const int first = page.plot.halved ? 2 * p.first : p.first;
    const int last = page.plot.halved ? std::min(2 * p.last + 1, max_tone - 1) : p.last;
    // Bits per tone are not levels: they are listed as kind 0, so the format of the page's kind is
    // not used for them, and they get no fail marks.
    const bool bits = snr_kind(page.k->kind) && curve == 1;
    const double range = currentProgram.measured.frequencyRange;
    return ResultList{bits ? 0 : page.k->kind,
                      curve == 0 ? (page.k->kind == 32 ? txt_pg_tx_psd : txt_master) : txt_slave,
                      page.curve[curve],
                      first,
                      last,
                      page.k->style != style_single_carrier,
                      page.k->style != style_single_carrier ? "%3.0f" : range > 20 ? "%4.0f" : "%5.1f",
                      index_frequency,
                      page.k->limit != no_limit && !bits ? list_fails : nullptr};
}

// The arrays of the packed record lie at odd offsets: copied value by value.
std::int16_t first_curve[tone_values], second_curve[tone_values];

void copy_curve(std::int16_t* to, std::size_t offset, int values) {
    // Values past the copied ones become value_unset, so a shorter array leaves nothing of an
    // earlier curve behind.
    std::fill(to, to + tone_values, value_unset);
    // The callers pass offsets within the single-carrier arrays as well, so both layouts have to
    // start at the same place in MeasuredData.
    const auto* from = reinterpret_cast<const std::uint8_t*>(&currentProgram.measured) + offsetof(MeasuredData, multi) + offset;
    std::memcpy(to, from, static_cast<std::size_t>(values) * 2);
}

}  // namespace

// Kinds for the same quantity share a number across both system families, and return loss and
// impedance share one as well. 0 stands for a kind without a number.
std::int32_t resultKindHelp(int kind) {
    switch (kind) {
    case 1:
    case 18: return 2006;
    case 2:
    case 19:
    case 21: return 2005;
    case 3:
    case 20:
    case 22: return 2009;
    case 4:
    case 5:
    case 23:
    case 24: return 2004;
    case 6:
    case 25: return 2010;
    case 7: return 2012;
    case 8: return 2011;
    case kind_dmm_page: return 2132;
    default: return 0;
    }
}

ResultPlot resultPlot(int kind) {
    const KindPage* k = page_of(kind);
    // Starts as an empty range, last below first, which is also the answer for an unknown kind.
    ResultPlot p{plot_x0, plot_top, plot_top + 1, 0, -1, false, 3};
    if (!k) return p;
    p.top = snr_kind(kind) ? snr_plot_top : plot_top;
    // bottom is the first row below the plot: kind 1 has top 28 and offset 123, so bottom is 152
    // and the base row 151.
    p.bottom = p.top + k->offset + 1;
    const SystemParameters& s = system();
    switch (k->style) {
    case style_single_carrier: {
        const PointRange r = singleCarrierPoints(s.single.f_min, s.single.f_max, singleCarrierStep(currentProgram));
        // Voice pages start at point 1 at the earliest.
        p.first = voice() ? std::max(r.first, 1) : r.first;
        p.last = r.last;
        break;
    }
    case style_per_tone: {
        // A range from showTonePage goes first. Otherwise cable loss covers the tones of both
        // directions and the other per-tone kinds only the downstream tones.
        const PointRange r = own_tones.last   ? PointRange{own_tones.first - 1, own_tones.last - 1}
                             : kind == 18 ? multiTonePoints(s)
                                          : PointRange{tone_index(s.multi.min_tone[0]), tone_index(s.multi.max_tone[0])};
        p.point_width = 1;
        // 511 tones do not fit on the display at one column each, so there two tones share a
        // column: indices 32 to 510 become points 16 to 255.
        p.halved = axis_top_tone() > 255;
        p.first = p.halved ? r.first / 2 : r.first;
        p.last = p.halved ? std::min(r.last / 2, 255) : r.last;
        break;
    }
    case style_upstream: {
        // tone_index turns tones counted from 1 into indices from 0 and holds them within the
        // array: tone 33 gives 32, a stored 0 gives 0 and 900 gives 510.
        p.first = tone_index(s.multi.min_tone[1]);
        p.last = std::min(tone_index(s.multi.max_tone[1]), 89);  // within the display
        break;
    }
    case style_dmt_points: p.first = 0, p.last = dmt_points - 1; break;
    }
    return p;
}

// Rows are counted upwards from the kind's base line below top. Not every rule keeps the row
// inside the plot, so draw_curve clamps the result.
int resultValueRow(int kind, int v, int top) {
    const KindPage* k = page_of(kind);
    if (!k) return top;
    switch (k->rule) {
    case rule_db: {
        const int p = db_p(v);
        // A level beyond the scale sits on the top row.
        return p > k->offset ? top : top + k->offset - p;
    }
    // noise_p of the negated value counts rows upwards here: 2000 gives -30, which is 30 rows
    // above the base. It can pass the top: 5000 gives 75 rows, more than the 63 of return loss.
    case rule_db_inverted: return top + k->offset + noise_p(-v);
    // 0 lies 3 rows below the top, and -8200 lies 126 rows below it, on the base row.
    case rule_noise: return top + 3 - noise_p(v);
    // The noise scale moved by 30 dB: it runs from -3000 down to -11200.
    case rule_psd: return top + 3 - noise_p(v + 3000);
    // The cap at 62 dB is 93 rows, which is exactly the top row.
    case rule_snr: return top + 93 - db_p(std::min(v, 6200));
    case rule_impedance: {
        double z = v * 0.1;
        if (z > 2400) z = 2450;
        const bool low_range = voice() || (currentProgram.header.group == group_free_sequence &&
                                           currentProgram.measured.frequencyRange <= 10);
        // Kind 24 has 1 row per 5 ohm, so 470 ohm reaches the top; low ranges have 3 rows per 40
        // ohm up to 1600 ohm, the others 3 rows per 10 ohm up to 400 ohm. On that last scale 135
        // ohm lies 40 rows above the base. Higher values go to the top row.
        if (kind == 24) return z <= 470 ? top + 94 - static_cast<int>(z * 2 / 10) : top;
        if (low_range) return z <= 1600 ? top + 123 - static_cast<int>(z * 3 / 40) : top;
        return z <= 400 ? top + 123 - static_cast<int>(z * 3 / 10) : top;
    }
    }
    return top;
}

int resultPointX(int kind, int point) {
    const KindPage* k = page_of(kind);
    if (!k || k->style == style_per_tone) return plot_x0 + point;
    // From point 40 on the columns are counted from point 39, which stands at plot_x0 + 117: point
    // 44 is at 30 + 117 + 10 = 157.
    if (k->style == style_single_carrier && narrow_tail() && point >= 40) return plot_x0 + 117 + 2 * (point - 39);
    return plot_x0 + 3 * point;
}

// Both arrays are used through pointers until the page closes, so they have to stay valid that
// long. Kinds 20 and 22 need the bits in second; for the others null there means a single curve.
void showResultPage(int kind, int pair, const std::int16_t* first, const std::int16_t* second) {
    // These two kinds have pages of their own and need no curve, so they are passed on before
    // first is tested.
    if (kind == 3) return showSingleCarrierSnrPage(pair);
    if (kind == kind_dmm_page) return showDmmPage(pair);
    const KindPage* k = page_of(kind);
    if (!k || !first) return;
    page = PageState{};
    // Set before the rest, because direction_margin and build_keys read the kind through page.k.
    page.k = k;
    page.pair = std::clamp(pair, 0, 1);
    page.curve[0] = first;
    page.curve[1] = second;
    page.plot = resultPlot(kind);
    switch (k->style) {
    case style_single_carrier: page.width = resultPointX(kind, sc_points - 1) + point_width(kind, sc_points - 1) - plot_x0; break;
    case style_per_tone: page.width = page.plot.halved ? 256 : axis_top_tone(); break;
    case style_upstream: page.width = 240; break;
    case style_dmt_points: page.width = 3 * dmt_points; break;
    }
    page.bits_top = page.plot.bottom + bit_plot_gap;
    page.readout_y = (snr_kind(kind) ? page.bits_top + bit_plot_rows : page.plot.bottom) + 20;
    // The noise page has one more line below its readout, the wideband levels, so it starts two
    // rows higher.
    if (kind == 2) page.readout_y -= 2;
    page.cursor = page.plot.first;
    page.entry_margin = snr_kind(kind) ? direction_margin() : 0;
    build_keys();
    page.screen = Screen{ScreenClear::AllLayers, k->title, title_y, keys_of_page, resultKindHelp(kind), nullptr, nullptr};
    draw_result_page();
    screenKeyLoop(page.screen);
    // The margin tried here is not the program's: the stored program keeps the one it was judged with.
    if (snr_kind(kind) && direction_margin() != page.entry_margin) {
        set_direction_margin(page.entry_margin);
        // lineCapacity still belongs to the margin that was tried, so it is computed again for the
        // restored one.
        recompute_direction();
    }
}

void showTonePage(int kind, const std::int16_t* curve, int first_tone, int last_tone) {
    const int first = std::clamp(first_tone, 1, max_tone);
    // Reaches axis_top_tone and resultPlot through the global; last is at least 1, which marks the
    // range as set. It has to be cleared once the page closes, or the next per-tone page would use
    // it too.
    own_tones = PointRange{first, std::clamp(last_tone, first, max_tone)};
    showResultPage(kind, 0, curve, nullptr);
    own_tones = PointRange{0, 0};
}

void showResultRow(int kind, int pair) {
    pair = std::clamp(pair, 0, 1);
    const std::int16_t* second = second_curve;
    switch (kind) {
    // There is one loss array per pair with two bytes a value, so pair 1 starts 2 x sc_points
    // bytes further on.
    case 1: copy_curve(first_curve, offsetof(SingleCarrierArrays, loss) + 2 * sc_points * pair, sc_points), second = nullptr; break;
    case 2:
    case 4:
    case 5:
    case 6: {
        const std::size_t field = kind == 2 ? offsetof(SingleCarrierArrays, noise)
                                : kind == 4 ? offsetof(SingleCarrierArrays, returnLoss)
                                : kind == 5 ? offsetof(SingleCarrierArrays, impedance)
                                            : offsetof(SingleCarrierArrays, balance);
        // Four arrays lie in the order pair, then end: pair 0 takes arrays 0 and 1, pair 1 takes 2
        // and 3, the master end first.
        copy_curve(first_curve, field + 2 * sc_points * (2 * pair), sc_points);
        copy_curve(second_curve, field + 2 * sc_points * (2 * pair + 1), sc_points);
        break;
    }
    case 7:
    case 8: {
        const std::size_t field = kind == 7 ? offsetof(SingleCarrierArrays, fext) : offsetof(SingleCarrierArrays, next);
        // Crosstalk runs between the two pairs, so there is one array per receiving end and pair
        // plays no part in the choice.
        copy_curve(first_curve, field, sc_points);
        copy_curve(second_curve, field + 2 * sc_points, sc_points);
        break;
    }
    case 18: copy_curve(first_curve, offsetof(MultiToneArrays, toneLoss), tone_values), second = nullptr; break;
    case 19: copy_curve(first_curve, offsetof(MultiToneArrays, noiseDown), tone_values), second = nullptr; break;
    case 21: copy_curve(first_curve, offsetof(MultiToneArrays, noiseUp), tone_values), second = nullptr; break;
    case 20:
    case 22: {
        const int dir = direction_of(kind);
        // The loading has to be computed first: it fills the SNR and the bits that are copied
        // below.
        if (dir == direction_up) computeUpstreamLoading(pair);
        else computeDownstreamLoading(pair);
        std::copy(lineCapacity.snr[dir], lineCapacity.snr[dir] + tone_values, first_curve);
        std::copy(lineCapacity.bits[dir], lineCapacity.bits[dir] + tone_values, second_curve);
        break;
    }
    case 23:
    case 24:
    case 25: {
        const std::size_t field = kind == 23 ? offsetof(MultiToneArrays, dmtReturnLoss)
                                : kind == 24 ? offsetof(MultiToneArrays, dmtImpedance)
                                             : offsetof(MultiToneArrays, dmtBalance);
        // The array measured with the master at the remote end comes first, the one with it at the
        // central end directly behind.
        copy_curve(first_curve, field, dmt_point_values);
        copy_curve(second_curve, field + 2 * dmt_point_values, dmt_point_values);
        break;
    }
    case 32:
        // These values are floats; the clamp keeps them within 16 bits before the cast.
        for (int i = 0; i < tone_values; ++i)
            first_curve[i] = static_cast<std::int16_t>(std::clamp(lineCapacity.tx_psd[i], -20000.0f, 20000.0f));
        second = nullptr;
        break;
    // Kind 3 and kind_dmm_page come this way: showResultPage passes them on without looking at the
    // curves.
    default: break;
    }
    showResultPage(kind, pair, first_curve, second);
}
