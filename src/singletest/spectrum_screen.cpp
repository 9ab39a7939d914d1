// The spectrum screens. The trace lives in the overlay layer and the cursor in the inverse
// layer, so a sweep clears and redraws its trace without touching the labels, and the cursor
// moves without touching the trace. The next sweep starts before the current one is drawn.
#include "singletest/spectrum_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/graph.h"
#include "core/hardware_config.h"
#include "core/result_list.h"
#include "core/results_store.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "hwlink/spectrum_source.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "singletest/levels.h"
#include "singletest/measurement_setup.h"
#include "singletest/parameter_editors.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "singletest/single_results.h"
#include "singletest/single_test_settings.h"

// A point count of 0 means it is derived from the hardware's upper frequency limit. The first zoom
// start shifts point 1: range 0 begins at (1 + 1) * 100 = 200 Hz and ends at (1 + 199) * 100 = 20
// kHz, range 4 begins at (9 + 1) * 20 = 200 Hz and ends at 4 kHz. The other ranges begin one
// spacing above zero. The last number is the point that carries the middle axis label.
const SpectrumRange spectrumRanges[spectrum_range_count] = {
    {199, 100, 0x0B10, 5, 1, 99},
    {200, 1000, 0x0B0F, 5, 0, 100},
    {200, 2500, 0x0B11, 5, 0, 100},
    {0, 10000, 0x0B0E, 5, 0, 100},
    {191, 20, 0x0B31, 3, 9, 91},
};

namespace {

// An index out of range falls back to 0, not to the nearest end; the zoom below does the same.
int clamp_range(int range) { return range >= 0 && range < spectrum_range_count ? range : 0; }
int clamp_zoom(int zoom) { return zoom >= 0 && zoom <= 2 ? zoom : 0; }
// The two ranges that end at 20 kHz and 4 kHz, where the choice of impedance and input is
// restricted.
bool low_range(int range) { return range == 0 || range == 4; }
constexpr int max_points = 220;

}  // namespace

int spectrumPoints(int range) {
    const SpectrumRange& r = spectrumRanges[clamp_range(range)];
    if (r.points != 0) return r.points;
    // Range 3 has a point per 10 kHz: a limit of 2000 kHz gives 200 points. The result stays at 1
    // or more, so that clamping a cursor to 1..points has valid bounds.
    const int points = hardwareConfig.UpperFrequencyLimit / 10;
    return points < 1 ? 1 : (points > max_points ? max_points : points);
}

// The point count plus two, one column for each side of the frame: 199 points give 201, 191 give
// 193.
int spectrumFrameWidth(int range) {
    range = clamp_range(range);
    if (range == 0) return 201;
    if (range == 4) return 193;
    if (range == 3) return spectrumPoints(3) + 2;
    return 202;
}

int spectrumZoomFactor(int zoom) { return 1 << clamp_zoom(zoom); }

double spectrumSpacingHz(int range, int zoom) {
    return static_cast<double>(spectrumRanges[clamp_range(range)].spacingHz) / spectrumZoomFactor(zoom);
}

// The bandwidth halves once for both zoom steps, unlike the spacing. Range 2 has 2500 Hz unzoomed
// and 1250 Hz at 2x and 4x, while its points move to 1250 and 625 Hz apart.
std::int32_t spectrumBandwidthHz(int range, int zoom) {
    const std::int32_t spacing = spectrumRanges[clamp_range(range)].spacingHz;
    return clamp_zoom(zoom) != 0 ? spacing / 2 : spacing;
}

// Points count from 1, so a zoom start of 0 puts the first point one spacing above zero. At 2x in
// range 1, start 1 and point 99 give 100 * 500 Hz = 50 kHz.
double spectrumPointHz(int range, int zoom, int zoomStart, int k) {
    return (zoomStart + k) * spectrumSpacingHz(range, zoom);
}

// The values are ten times the decimal logarithm of the bandwidth, in 0.01 dB: 100 Hz gives 2000,
// or 20 dB. Each bandwidth that spectrumBandwidthHz can return is listed; a new spacing needs
// entries for itself and its half, or its correction is 0.
std::int32_t spectrumBandCorrection(std::int32_t bandwidthHz) {
    struct Band {
        std::int32_t hz, correction;
    };
    static constexpr Band bands[] = {{10, 1000},   {20, 1300},   {50, 1700},   {100, 2000},  {500, 2700},
                                     {1000, 3000}, {1250, 3100}, {2500, 3400}, {5000, 3700}, {10000, 4000}};
    for (const Band& b : bands)
        if (b.hz == bandwidthHz) return b.correction;
    return 0;
}

// Sign 1 turns dBm into dBm per hertz and -1 turns it back. The round trip is exact unless a value
// was limited or moved off the mark.
void spectrumApplyCorrection(std::int16_t* trace, std::int32_t correction, int sign) {
    if (correction == 0) return;
    for (int i = 0; i < spectrum_trace_entries; ++i) {
        if (trace[i] == no_reading) continue;
        std::int32_t v = trace[i] - sign * correction;
        v = std::clamp<std::int32_t>(v, -32000, 32000);
        // A corrected level that lands on -20000 would read as missing, so it is moved by 0.1 dB
        // to -19990.
        if (v == no_reading) v = no_reading + 10;
        trace[i] = static_cast<std::int16_t>(v);
    }
}

void spectrumApplyEr10(std::int16_t* trace) {
    // The sum is formed in 32 bits and capped before it goes back into 16, and missing readings
    // keep their mark.
    for (int i = 0; i < spectrum_trace_entries; ++i)
        if (trace[i] != no_reading) trace[i] = static_cast<std::int16_t>(std::min<std::int32_t>(trace[i] + er10_correction, 32000));
}

// Keeps the cursor on its frequency while the zoom changes and centres the window on it as far as
// the range allows. Going from 1x to 2x in range 1 with start 0 and cursor 50, the point is 50 * 4
// / 2 = 100. The centred start is 0, raised to the lowest value 1, and the cursor becomes 99,
// which is still 50 kHz.
ZoomPlace spectrumZoomPlace(int range, int oldZoom, int newZoom, int zoomStart, int cursor) {
    range = clamp_range(range);
    // How many points of the finest zoom one point spans at 1x, 2x and 4x; the old and new
    // positions are compared on that scale.
    constexpr int divisors[3] = {4, 2, 1};
    const int points = spectrumPoints(range);
    const int factor = spectrumZoomFactor(newZoom);
    const int point = (zoomStart + cursor) * divisors[clamp_zoom(oldZoom)] / divisors[clamp_zoom(newZoom)];
    int start = point - points / 2;
    if (start < 0) start = 0;
    // The window must not pass the top of the range. Ranges 0 and 4 have fewer than 200 points and
    // a shifted start, so they get limits of their own: in range 4 at 2x the limit is 209, and 209
    // + 191 = 400 points of 10 Hz end at 4 kHz.
    if (start > (factor - 1) * points) {
        const bool zoomed = factor > 1;
        if (zoomed && range == 4 && start > (factor - 1) * 200 + 9) start = (factor - 1) * 200 + 9;
        else if (zoomed && range == 0 && start > (factor - 1) * 200 + 1) start = (factor - 1) * 200 + 1;
        else start = (factor - 1) * points;
    }
    // Keeps the first point on the range's lowest frequency at each zoom: range 4 at 4x has 39 as
    // its lowest start, and 40 points of 5 Hz are 200 Hz. It comes after the upper limit, so it
    // also puts back the first start at 1x.
    const int lowest = range == 4 ? 10 * factor - 1 : (range == 0 ? 2 * factor - 1 : factor - 1);
    if (start < lowest) start = lowest;
    return {start, std::clamp(point - start, 1, points)};
}

// The sums start at the missing mark, a low value from which the peak hold can rise. The mean
// cannot start from it, so a counter of 0 makes spectrumAccumulate zero the sums first.
void spectrumClearAccumulator(SpectrumAccumulator& acc) {
    for (std::int32_t& s : acc.sum) s = no_reading;
    acc.counter = 0;
}

// Replaces the trace by its accumulated form in place, from entry 1 on; entry 0 is not used. Mode
// 0 leaves both trace and sums alone.
void spectrumAccumulate(SpectrumAccumulator& acc, int mode, std::int16_t* trace, int count) {
    count = std::min(count, spectrum_trace_entries - 1);
    if (mode == 2) {
        // Before the counter would overflow the mean starts again from this sweep.
        if (acc.counter == spectrum_counter_limit || acc.counter == 0) {
            acc.counter = 0;
            for (std::int32_t& s : acc.sum) s = 0;
        }
        // Counted before the division, so the divisor is at least 1. Sweeps of -5000 and -5200
        // give a sum of -10200, and the second trace shows -5100.
        ++acc.counter;
        for (int k = 1; k <= count; ++k) {
            acc.sum[k] += trace[k];
            trace[k] = static_cast<std::int16_t>(acc.sum[k] / acc.counter);
        }
    } else if (mode == 1) {
        for (int k = 1; k <= count; ++k) {
            acc.sum[k] = std::max<std::int32_t>(acc.sum[k], trace[k]);
            trace[k] = static_cast<std::int16_t>(acc.sum[k]);
        }
    }
}

// Brings input, impedance and termination into a combination the range and board permit. The order
// matters: the input is settled first, then the impedance for the range, and the termination is
// derived last from the final input.
void spectrumApplyInput(int range) {
    SingleTestSettings& s = singleTestSettings;
    if (hardwareConfig.BoardVariant == board_older) s.spectrumInput = input_terminated;
    if (s.spectrumInput < input_high_impedance || s.spectrumInput > input_a20) s.spectrumInput = input_terminated;
    s.impedanceIndex = autoImpedance(s.impedanceIndex, low_range(range));
    // The low ranges do not take the ER10 input; it gives way to high impedance at 600 ohm. In the
    // other ranges it stays and fixes the impedance index at 0.
    if (s.spectrumInput == input_er10 && low_range(range)) {
        s.spectrumInput = input_high_impedance;
        s.impedanceIndex = impedance_600;
    }
    if (s.spectrumInput == input_er10) s.impedanceIndex = 0;
    // High impedance and A20 both measure unterminated.
    s.termination = s.spectrumInput == input_terminated || s.spectrumInput == input_er10 ? 1 : 0;
}

namespace {

constexpr int frame_x = 25;
constexpr std::uint8_t frame_y = 18;
constexpr std::uint8_t frame_height = 191;
constexpr int panel_x = 253;
constexpr std::uint8_t axis_row = 212;
constexpr std::uint8_t hint_row = 200;
// The cursor covers rows 19 to 207, the inside of the frame, whose edges lie on rows 18 and 208.
// plot_row limits the trace to the same rows.
constexpr std::uint8_t cursor_top = 19;
constexpr std::uint8_t cursor_length = 189;
constexpr int zoom_x = 286;
constexpr int input_x = 250;
constexpr std::uint8_t input_y = 32;
constexpr int z_x = 268;
constexpr std::uint8_t z_y = 44;
constexpr int mode_x = 262;
constexpr std::uint8_t mode_y = 74;
// The store's type number for an analyser spectrum, the one kind choose_reference accepts.
constexpr std::int32_t spectrum_type = 24;

// The state of the open screen. Range, zoom, unit and input live in the shared settings and the
// trace in resultArray, so a save or a recall finds them there; what is kept here is reset at each
// opening.
struct Spectrum {
    std::uint8_t mode = mode_spectrum;
    bool recall = false;
    bool running = false;
    bool hasResult = false;
    bool storedDisplay = false;
    // A point number from 1, not a screen column.
    int cursor = 1;
    // The column where the cursor was last drawn, needed to erase it; -1 when none is on the
    // screen.
    int cursorX = -1;
    SpectrumAccumulator acc{};
    // Has a meaning only while maxValue is not no_reading.
    int maxIndex = 0;
    std::int16_t maxValue = no_reading;
};

Spectrum spectrum;
// Indexed like the trace, with points from 1, and held in the unit on display.
std::int16_t reference[241];

SingleTestSettings& st() { return singleTestSettings; }
int range() { return clamp_range(st().spectrumRange); }
int points() { return spectrumPoints(range()); }
std::int16_t* trace() { return resultArray.data(); }
bool per_hertz() { return st().spectrumUnit == 2; }
// Depends on the current range and zoom, so a correction must be undone before either of them
// changes.
std::int32_t unit_correction() { return spectrumBandCorrection(spectrumBandwidthHz(range(), st().spectrumZoom)); }
bool analyser(const Spectrum& s) { return s.mode == mode_spectrum; }
// A recalled spectrum, or an analyser with a reference on the screen, does not offer its measuring
// controls. handle_key tests the same conditions, so labels and keys must be changed together.
bool live_controls(const Spectrum& s) { return !s.recall && !(analyser(s) && st().referenceShown != 0); }

GraphFrame frame() { return {frame_x, frame_y, spectrumFrameWidth(range()), frame_height, 0, 0}; }

void print_unit() {
    print_text(txt_st_dbm);
    if (per_hertz()) {
        lcd_printf("/");
        print_text(txt_st_hz);
    }
}

void clear_field(int x, std::uint8_t y) { fill_box(x, y, 320 - x, font_height(), 0); }

// Below 1 kHz the value is in whole hertz. Above it decimals appear unless the spacing is a whole
// number of kilohertz: at 10 kHz spacing 50000 Hz prints as 50, at 100 Hz spacing 12300 Hz prints
// as 12.300. Range 3 at 4x has 2.5 kHz steps and so needs the decimals.
void print_frequency(int x, std::uint8_t y, double hz) {
    clear_field(x, y);
    text_at(x, y);
    const double spacing = spectrumSpacingHz(range(), st().spectrumZoom);
    if (hz < 1000.0) {
        lcd_printf("%d\x02", static_cast<int>(hz));
        print_text(txt_st_hz);
        return;
    }
    if (static_cast<std::int32_t>(spacing) % 1000 == 0 && spacing >= 1000.0) lcd_printf("%d\x02", static_cast<int>(hz / 1000.0));
    else lcd_printf("%.3f\x02", hz / 1000.0);
    print_text(txt_st_khz);
}

void print_level(int x, std::uint8_t y, std::int16_t v) {
    clear_field(x, y);
    if (v == no_reading) return;
    text_at(x, y);
    // Below -99.99 the decimal is dropped, which shortens the number beside the longer per-hertz
    // unit: -10250 prints as -102.
    if (per_hertz() && v < -9999) lcd_printf("%d\x02", v / 100);
    else lcd_printf("%.1f\x02", v * 0.01);
    print_unit();
}

void print_input() {
    fill_box(input_x, input_y, 69, font_height(), 0);
    // Inputs are numbered from 1, so the first entry is a filler and the clamp keeps the lookup
    // off it.
    static constexpr std::uint32_t names[5] = {0, txt_st_input_high_imp, txt_st_input_termin, txt_st_input_er10,
                                               txt_st_input_a20};
    print_text_at(input_x, input_y, names[std::clamp<int>(st().spectrumInput, 1, 4)]);
}

void print_impedance() {
    fill_box(z_x, z_y, 28, font_height(), 0);
    text_at(z_x, z_y);
    printImpedance(st().impedanceIndex);
}

void print_mode() {
    fill_box(mode_x, mode_y, 40, font_height(), 0);
    static constexpr std::uint32_t names[3] = {txt_st_spectrum_norm, txt_st_spectrum_peak, txt_st_spectrum_avg};
    print_text_at(mode_x, mode_y, names[std::clamp<int>(st().spectrumMode, 0, 2)]);
}

void print_bandwidth() {
    const std::int32_t hz = spectrumBandwidthHz(range(), st().spectrumZoom);
    clear_field(panel_x, 104);
    text_at(panel_x, 104);
    // The limit of 2000 keeps 1000 and 1250 in hertz, while 2500 prints as 2.5 kHz.
    if (hz < 2000) {
        lcd_printf("%d\x02", static_cast<int>(hz));
        print_text(txt_st_hz);
    } else {
        lcd_printf("%g\x02", hz / 1000.0);
        print_text(txt_st_khz);
    }
}

void print_axis() {
    // Clears up to the zoom field and no further, so the factor printed there stays.
    fill_box(0, axis_row, zoom_x, font_height(), 0);
    const int zoom = st().spectrumZoom;
    const int start = st().zoomStart;
    const SpectrumRange& r = spectrumRanges[range()];
    // The numbers use the small font; font 1 is put back before the unit, as the other fields
    // expect it.
    select_font(0);
    char text[16];
    // The first number starts at the frame's left edge, the middle one is centred on its point and
    // the last ends at the right edge. Range 0 unzoomed shows 0.2, 10 and 20.
    std::snprintf(text, sizeof text, "%g", spectrumPointHz(range(), zoom, start, 1) / 1000.0);
    text_at(frame_x, axis_row);
    lcd_printf("%s", text);
    std::snprintf(text, sizeof text, "%g", spectrumPointHz(range(), zoom, start, r.middlePoint) / 1000.0);
    text_at(frame_x + r.middlePoint, axis_row);
    print_str_centred(text);
    std::snprintf(text, sizeof text, "%g", spectrumPointHz(range(), zoom, start, points()) / 1000.0);
    text_at(frame_x + spectrumFrameWidth(range()) - 1, axis_row);
    print_str_right(text);
    select_font(1);
    // The unit keeps a gap after the last number when range 3's frame reaches column 246.
    print_text_at(std::max(247, frame_x + spectrumFrameWidth(range()) + 3), axis_row, txt_st_khz);
}

void print_zoom(int zoom) {
    fill_box(zoom_x, axis_row, 320 - zoom_x, font_height(), 0);
    text_at(zoom_x, axis_row);
    lcd_printf("%dx", spectrumZoomFactor(zoom));
}

// F1 has two uses: it saves once there is a result, and before that it offers a reference on a
// stopped analyser. F3 and F4 change as well: unit and mode while running, input and impedance
// while stopped. handle_key decides by the same state, so this runs after each change of running
// or hasResult.
void draw_labels(const Spectrum& s) {
    softkey_clear_all();
    if (s.hasResult || s.recall) {
        if (!s.recall) softkey_label(1, txt_st_sk_save);
        softkey_label(2, txt_st_sk_list);
    } else if (analyser(s) && !s.running) {
        softkey_label(1, txt_st_sk_ref);
    }
    if (!live_controls(s)) return;
    if (!analyser(s)) {
        softkey_label(3, txt_st_sk_input);
        softkey_label(4, txt_st_sk_z);
        softkey_label(5, txt_st_sk_mode);
        softkey_label(6, txt_st_sk_wideband);
        return;
    }
    softkey_label(5, txt_st_sk_fr);
    softkey_label(6, txt_st_sk_zoom);
    if (s.running) {
        softkey_label(3, per_hertz() ? txt_st_dbm : txt_st_sk_dbm_per_hz);
        softkey_label(4, txt_st_sk_mode);
    } else {
        softkey_label(3, txt_st_sk_input);
        // In the low ranges the choice begins at 600 ohm, so the key is offered there only when
        // the hardware has a higher index.
        const bool z_offered = !low_range(range()) || hardwareConfig.LastImpedanceIndex > impedance_600;
        if (z_offered && st().spectrumInput != input_er10) softkey_label(4, txt_st_sk_z);
    }
}

void draw_cursor(Spectrum& s) {
    // The caller's layer is put back at the end, as the fields printed afterwards belong to the
    // base layer.
    const std::uint32_t layer = draw_layer;
    draw_layer = layer_inverse;
    // The old line is erased at its remembered column, because the cursor value has already
    // changed by now.
    if (s.cursorX >= 0) vline(s.cursorX, cursor_top, cursor_length, 0);
    s.cursorX = frame_x + s.cursor;
    vline(s.cursorX, cursor_top, cursor_length, 1);
    draw_layer = layer;
}

void print_fields(const Spectrum& s) {
    const int zoom = st().spectrumZoom;
    print_frequency(249, 134, spectrumPointHz(range(), zoom, st().zoomStart, s.cursor));
    print_level(247, 146, trace()[s.cursor]);
    if (st().referenceShown != 0) print_level(247, 156, reference[s.cursor]);
    else clear_field(247, 156);
    // Without a maximum the index has no point to name, so both fields are cleared.
    if (s.maxValue == no_reading) {
        clear_field(249, 178);
        clear_field(247, 190);
        return;
    }
    print_frequency(249, 178, spectrumPointHz(range(), zoom, st().zoomStart, s.maxIndex));
    print_level(247, 190, s.maxValue);
}

// Maps a level to its screen row, 15 rows for 10 dB: 0 dBm is row 27, -1000 (-10 dB) is row 42 and
// -120 dB is row 207. This must match the scale and the tick marks of draw_screen. The limits keep
// the result within the frame, or within the whole screen height under RawDisplayService.
std::uint8_t plot_row(std::int16_t v) {
    const int lowest = RawDisplayService ? 0 : 19;
    const int highest = RawDisplayService ? 239 : 207;
    return static_cast<std::uint8_t>(std::clamp(27 - static_cast<int>(0.015 * v), lowest, highest));
}

// Consecutive points joined by vertical lines; a dotted trace keeps odd points and odd rows.
void plot(const std::int16_t* values, bool dotted) {
    // -1 means there is no point to join to, at the start and after a gap, so the next reading is
    // drawn as a single dot.
    int previous = -1;
    for (int k = 1; k <= points(); ++k) {
        if (values[k] == no_reading) {
            previous = -1;
            continue;
        }
        const int y = plot_row(values[k]);
        // The step from the last row is drawn in the new point's column: from row 50 to row 42 the
        // line covers rows 42 to 50.
        const int top = previous < 0 ? y : std::min(previous, y);
        const int bottom = previous < 0 ? y : std::max(previous, y);
        previous = y;
        const int x = frame_x + k;
        if (!dotted) {
            vline(x, static_cast<std::uint8_t>(top), static_cast<std::uint8_t>(bottom - top + 1), 1);
            continue;
        }
        if (k % 2 == 0) continue;
        // A flat stretch on an even row still shows as its dots.
        if ((top | 1) > bottom) hline(x, static_cast<std::uint8_t>(top), 1, 1);
        for (int row = top | 1; row <= bottom; row += 2) hline(x, static_cast<std::uint8_t>(row), 1, 1);
    }
}

void find_maximum(Spectrum& s) {
    s.maxIndex = 0;
    s.maxValue = no_reading;
    for (int k = 1; k <= points(); ++k) {
        const std::int16_t v = trace()[k];
        // Of equal readings the first one is kept, since a later one must be higher to replace it.
        if (v != no_reading && (s.maxValue == no_reading || v > s.maxValue)) {
            s.maxIndex = k;
            s.maxValue = v;
        }
    }
}

// Clears the old samples, draws the trace and then the dotted reference into the overlay, and
// returns to the base layer before text is printed. The maximum is found before print_fields,
// which shows it.
void draw_trace(Spectrum& s) {
    const GraphFrame f = frame();
    graphClearSamples(f);
    draw_layer = layer_overlay;
    plot(trace(), false);
    if (st().referenceShown != 0) plot(reference, true);
    draw_layer = layer_base;
    find_maximum(s);
    draw_cursor(s);
    print_fields(s);
}

void draw_screen(Spectrum& s) {
    clear_all_layers();
    // The cleared layers took the cursor with them, so there is no old line to erase.
    s.cursorX = -1;
    draw_layer = layer_base;
    print_text_centred_at(135, 5, analyser(s) ? txt_spectrum_analyzer : txt_st_noise_spectrum);
    print_text_at(panel_x, 20, txt_st_input_l1);
    if (ServiceFlag) {
        text_at(296, 20);
        lcd_printf("L%d", st().line + 1);
    }
    print_input();
    print_text_at(panel_x, 44, txt_st_z);
    print_impedance();
    print_text_at(296, 44, txt_st_ohm);
    print_text_at(panel_x, 62, txt_st_mode);
    print_mode();
    print_text_at(panel_x, 92, txt_st_bandwidth);
    print_bandwidth();
    print_text_at(panel_x, 122, txt_st_cursor);
    print_text_at(panel_x, 166, txt_st_maximum);
    select_font(0);
    scale_numbers(0, 23, 15, 0, -10, 4, 13);
    select_font(1);
    // Thirteen ticks from row 27 to row 207, from 0 down to -120 dB.
    for (int j = 0; j < 13; ++j) hline(22, static_cast<std::uint8_t>(27 + 15 * j), 3, 1);
    text_at(0, 6);
    print_unit();
    graphDrawFrame(frame());
    print_axis();
    if (analyser(s) && live_controls(s)) print_zoom(st().spectrumZoom);
    draw_labels(s);
    draw_trace(s);
}

void send_start(const Spectrum& s) {
    const SpectrumRange& r = spectrumRanges[range()];
    dsp_cmd.average = r.average;
    if (analyser(s)) {
        dsp_cmd.filter = st().spectrumZoom == 0 ? 1 : 0;
        dsp_send_command(r.startCommand, true);
    } else {
        // The noise spectrum has its own filter value and a fixed command, the same one the table
        // holds for range 3, which that screen sets when it opens.
        dsp_cmd.filter = 2;
        dsp_send_command(0x0B0E, true);
    }
}

// Every change starts afresh: cleared trace, accumulators and maximum.
void restart(Spectrum& s) {
    // The measurement is stopped before its buffers are cleared, and started again only at the end
    // when the screen is running.
    stopMeasurement();
    spectrumClearAccumulator(s.acc);
    // Clears up to the largest point count, not the current one, so that nothing of a longer range
    // remains.
    for (int k = 1; k <= max_points; ++k) trace()[k] = no_reading;
    s.maxIndex = 0;
    s.maxValue = no_reading;
    s.hasResult = false;
    s.storedDisplay = false;
    graphClearSamples(frame());
    if (s.recall) return;
    prepareMeasurement();
    dsp_cmd.average = spectrumRanges[range()].average;
    if (s.running) send_start(s);
}

void rebuild(Spectrum& s) {
    // The input is settled first, since the restart and the drawn fields use the settled values.
    spectrumApplyInput(range());
    restart(s);
    draw_screen(s);
}

void take_sweep(Spectrum& s) {
    // Readings start at entry 1, matching the point numbers.
    dsp_spectrum_sweep(trace() + 1, points());
    delay_or_key(300);
    // Both corrections come before the accumulation, so the peak and mean values are held in the
    // unit shown. Changing the unit therefore has to clear the accumulator, which happens through
    // rebuild.
    if (per_hertz()) spectrumApplyCorrection(trace(), unit_correction(), 1);
    if (analyser(s) && st().spectrumInput == input_er10) spectrumApplyEr10(trace());
    send_start(s);
    spectrumAccumulate(s.acc, st().spectrumMode, trace(), points());
    // The first sweep changes the keys from reference to save and list, so the labels are redrawn
    // once.
    if (!s.hasResult) {
        s.hasResult = true;
        draw_labels(s);
    }
    draw_trace(s);
    delay_or_key(200);
}

void move_cursor(Spectrum& s, int step) {
    s.cursor = std::clamp(s.cursor + step, 1, points());
    draw_cursor(s);
    print_fields(s);
}

// Spectra are stored in dBm.
void save(Spectrum& s) {
    // A running measurement is stopped first, so no new sweep alters the trace while it is saved.
    if (s.running) stopMeasurement();
    s.running = false;
    // saveSingleTest takes its readings from the shared trace, so a per-hertz trace is turned back
    // into dBm for the save and converted again for the display. Range and zoom must stay the same
    // between the two calls.
    if (per_hertz()) spectrumApplyCorrection(trace(), unit_correction(), -1);
    saveSingleTest();
    if (per_hertz()) spectrumApplyCorrection(trace(), unit_correction(), 1);
    s.storedDisplay = true;
    draw_screen(s);
}

// REF: a stored analyser trace becomes the dotted reference; any other record restarts.
void choose_reference(Spectrum& s) {
    const int slot = storeList(store_single, false, 0);
    if (last_key == KEY_POWER) return;
    // The order of the tests matters: the entry's type is valid for this slot only after
    // loadResult has filled the work buffer.
    if (last_key == KEY_ENTER && loadResult(store_single, slot) && singleWork.entry.type == spectrum_type) {
        const SingleTestRecord& r = singleWorkRecord();
        for (int k = 0; k <= 240; ++k) reference[k] = k < result_array_size ? r.data[k] : no_reading;
        // The stored levels are in dBm, so the reference is brought to the unit of the live trace.
        if (per_hertz()) spectrumApplyCorrection(reference, unit_correction(), 1);
        st().referenceShown = 1;
    }
    rebuild(s);
}

// The list view: frequencies in kHz with three decimals and the levels, 51 points a page.
void show_list(Spectrum& s) {
    constexpr int rows = 17;
    constexpr int per_page = 3 * rows;
    const int count = points();
    // Rounds up to whole pages: 200 points need (200 + 50) / 51 = 4 pages, the last with 47
    // points.
    const int pages = (count + per_page - 1) / per_page;
    int page = 0;
    for (;;) {
        clear_all_layers();
        draw_layer = layer_base;
        for (int c = 0; c < 3; ++c) {
            print_text_at(4 + 106 * c, 3, txt_st_khz);
            text_at(58 + 106 * c, 3);
            print_unit();
        }
        vline(105, 3, 200, 1);
        vline(211, 3, 200, 1);
        const int start = page * per_page;
        for (int i = start; i < std::min(start + per_page, count); ++i) {
            // Points run down one column before the next starts: on a page, entry 20 is in the
            // second column, row 3 counted from 0.
            const int k = i - start;
            const int n = i + 1;
            const auto y = static_cast<std::uint8_t>(17 + (k % rows) * (font_height() + 1));
            text_at(4 + 106 * (k / rows), y);
            lcd_printf("%.3f", spectrumPointHz(range(), st().spectrumZoom, st().zoomStart, n) / 1000.0);
            const std::int16_t v = trace()[n];
            // A missing reading keeps its frequency and leaves the level blank.
            if (v == no_reading) continue;
            text_at(58 + 106 * (k / rows), y);
            lcd_printf("%.1f", v * 0.01);
        }
        softkey_label(2, txt_st_sk_graph);
        if (page > 0) softkey_label(5, txt_rs_page_up);
        if (page + 1 < pages) softkey_label(6, txt_rs_page_down);
        last_key = wait_keys(3, KEY_F2, KEY_F5, KEY_F6);
        if (last_key == KEY_F2 || is_leave_key(last_key)) break;
        if (last_key == KEY_F5 && page > 0) --page;
        if (last_key == KEY_F6 && page + 1 < pages) ++page;
    }
    // The key stays in last_key, where handle_key finds it and leaves the screen.
    if (last_key == KEY_POWER) return;
    last_key = 0;
    draw_screen(s);
}

void choose_input(Spectrum& s) {
    static constexpr ListEntry all[] = {{input_terminated, txt_st_input_termin, 0},
                                        {input_high_impedance, txt_st_input_high_imp, 0},
                                        {input_er10, txt_st_input_er10, 0},
                                        {input_a20, txt_st_input_a20, 0},
                                        {0, 0, 0}};
    // The older board offers one input, in line with spectrumApplyInput, which would force it to
    // terminated anyway.
    static constexpr ListEntry older[] = {{input_terminated, txt_st_input_termin, 0}, {0, 0, 0}};
    const ListEntry* list = hardwareConfig.BoardVariant == board_older ? older : all;
    st().spectrumInput = static_cast<std::int16_t>(select_from_list(input_x, input_y, 69, static_cast<std::uint16_t>(st().spectrumInput), list));
    // The noise spectrum does not take ER10; choosing it there gives the terminated input.
    if (!analyser(s) && st().spectrumInput == input_er10) st().spectrumInput = input_terminated;
    if (last_key == KEY_POWER) return;
    rebuild(s);
}

void choose_mode(Spectrum& s) {
    static constexpr ListEntry modes[] = {
        {0, txt_st_spectrum_norm, 0}, {1, txt_st_spectrum_peak, 0}, {2, txt_st_spectrum_avg, 0}, {0, 0, 0}};
    st().spectrumMode = static_cast<std::int16_t>(select_from_list(mode_x, mode_y, 40, static_cast<std::uint16_t>(st().spectrumMode), modes));
    if (last_key == KEY_POWER) return;
    print_mode();
    // The mode changes neither frame nor input, so a restart and new labels do in place of a full
    // rebuild. The restart is needed because the accumulator holds values of the old mode.
    restart(s);
    draw_labels(s);
}

void choose_impedance(Spectrum& s) {
    // ER10 fixes the impedance index at 0, so there is nothing to choose.
    if (st().spectrumInput == input_er10) return;
    const bool low = low_range(range());
    if (analyser(s) && low && hardwareConfig.LastImpedanceIndex <= impedance_600) return;
    // The low ranges list from 600 ohm up to the last index, the others from 0 to 3.
    impedanceSelector(low ? impedance_600 : 0, low ? hardwareConfig.LastImpedanceIndex : 3, st().impedanceIndex, z_x, z_y);
    if (last_key == KEY_POWER) return;
    restart(s);
    draw_labels(s);
}

void choose_range(Spectrum& s) {
    // The settings change while the ranges are stepped through, because the preview draws from
    // them; these copies restore them if the choice is given up.
    const std::int16_t old_range = st().spectrumRange;
    const std::int16_t old_zoom = st().spectrumZoom;
    const std::int16_t old_start = st().zoomStart;
    clear_band(hint_row);
    // The trace belongs to the old range: it goes while the frame and axis show the new one.
    graphClearSamples(frame());
    clear_field(247, 146);
    clear_field(249, 178);
    clear_field(247, 190);
    int shown_width = spectrumFrameWidth(range());
    for (;;) {
        // Zoom and start belong to a range, so each previewed range is shown unzoomed from its own
        // first point.
        st().spectrumZoom = 0;
        st().zoomStart = static_cast<std::int16_t>(spectrumRanges[range()].firstZoomStart);
        draw_layer = layer_base;
        // The old frame is erased at the width it was drawn with, which is why that width is
        // remembered before the new one is set.
        frame_box(frame_x, frame_y, shown_width, frame_height, 0);
        shown_width = spectrumFrameWidth(range());
        graphDrawFrame(frame());
        print_axis();
        last_key = wait_keys(3, KEY_UP, KEY_DOWN, KEY_ENTER);
        if (last_key == KEY_ENTER || is_leave_key(last_key)) break;
        // Down adds 4 modulo 5, which is one step back without a negative value: from range 0 it
        // goes to range 4.
        const int step = last_key == KEY_UP ? 1 : spectrum_range_count - 1;
        st().spectrumRange = static_cast<std::int16_t>((range() + step) % spectrum_range_count);
    }
    if (last_key != KEY_ENTER) {
        st().spectrumRange = old_range;
        st().spectrumZoom = old_zoom;
        st().zoomStart = old_start;
    }
    if (last_key == KEY_POWER) return;
    // The new range may be shorter: a cursor at 200 moves to 191 in range 4. After a cancelled
    // choice the rebuild is needed too, as the trace was cleared for the preview.
    s.cursor = std::clamp(s.cursor, 1, points());
    rebuild(s);
}

void choose_zoom(Spectrum& s) {
    // The choice stays local until ENTER, so giving it up leaves the zoom unchanged.
    int zoom = st().spectrumZoom;
    for (;;) {
        print_zoom(zoom);
        highlight_bar(zoom_x - 1, axis_row, 16);
        last_key = wait_keys(3, KEY_UP, KEY_DOWN, KEY_ENTER);
        if (last_key == KEY_ENTER || is_leave_key(last_key)) break;
        if (last_key == KEY_UP && zoom < 2) ++zoom;
        if (last_key == KEY_DOWN && zoom > 0) --zoom;
    }
    highlight_bar(0, 0, 0);
    if (last_key == KEY_POWER) return;
    if (last_key == KEY_ENTER) {
        // Worked out before the settings are written, since it needs the old zoom and the old
        // start.
        const ZoomPlace place = spectrumZoomPlace(range(), st().spectrumZoom, zoom, st().zoomStart, s.cursor);
        st().spectrumZoom = static_cast<std::int16_t>(zoom);
        st().zoomStart = static_cast<std::int16_t>(place.zoomStart);
        s.cursor = place.cursor;
    }
    rebuild(s);
}

// Both leave and back close the screen; back makes runSpectrumScreen return 1, leave makes it
// return 0.
enum class Outcome { stay, leave, back };

// The first group of keys works on recalled results too, the second needs a live screen. Dialogs
// read keys of their own, so after them last_key is checked again and a power key pressed there
// also closes the screen.
Outcome handle_key(Spectrum& s, std::uint8_t key) {
    switch (key) {
    case KEY_ESC: case KEY_POWER: return Outcome::leave;
    case KEY_LEFT: move_cursor(s, -1); return Outcome::stay;
    case KEY_RIGHT: move_cursor(s, 1); return Outcome::stay;
    // Near the ends the large step becomes a single one: at cursor 6 it goes to 1, at cursor 5 to
    // 4. The other direction does the same when fewer than 5 points remain.
    case KEY_XLEFT: move_cursor(s, s.cursor > 5 ? -5 : -1); return Outcome::stay;
    case KEY_XRIGHT: move_cursor(s, s.cursor + 5 <= points() ? 5 : 1); return Outcome::stay;
    case KEY_HELP: showSingleModeHelp(s.mode, st().termination == 0); return Outcome::stay;
    case KEY_F2:
        if (s.hasResult || s.recall) show_list(s);
        return last_key == KEY_POWER ? Outcome::leave : Outcome::stay;
    default: break;
    }
    if (s.recall) return Outcome::stay;
    switch (key) {
    case KEY_START:
        s.running = !s.running;
        // Starting clears the old result; stopping keeps the last trace, which can then be saved
        // or listed.
        if (s.running) restart(s);
        else stopMeasurement();
        draw_labels(s);
        break;
    case KEY_F1:
        if (s.hasResult) save(s);
        else if (analyser(s) && !s.running) choose_reference(s);
        break;
    case KEY_F3:
        if (analyser(s) && st().referenceShown != 0) break;
        if (analyser(s) && s.running) {
            // The trace is not converted: the rebuild clears it and the accumulator, and the next
            // sweep arrives in the new unit.
            st().spectrumUnit = per_hertz() ? 0 : 2;
            rebuild(s);
        } else choose_input(s);
        break;
    case KEY_F4:
        if (analyser(s) && st().referenceShown != 0) break;
        if (analyser(s) && s.running) choose_mode(s);
        else choose_impedance(s);
        break;
    case KEY_F5:
        if (analyser(s) && st().referenceShown != 0) break;
        if (analyser(s)) choose_range(s);
        else choose_mode(s);
        break;
    case KEY_F6:
        if (!analyser(s)) return Outcome::back;
        if (s.running && st().referenceShown == 0) choose_zoom(s);
        break;
    // With ServiceFlag set, the 1 key switches between the two lines and starts afresh.
    case static_cast<std::uint8_t>(KEY_0 + 1):
        if (ServiceFlag) {
            st().line = st().line != 0 ? 0 : 1;
            rebuild(s);
        }
        break;
    default: break;
    }
    return last_key == KEY_POWER ? Outcome::leave : Outcome::stay;
}

}  // namespace

std::uint8_t runSpectrumScreen(std::uint8_t mode, bool recall) {
    Spectrum& s = spectrum;
    // The state object outlives the call, so it is reset here before mode and recall are set.
    s = Spectrum{};
    s.mode = mode;
    s.recall = recall;
    singleTestMode = mode;
    if (!recall) {
        st().referenceShown = 0;
        trace()[1] = no_reading;
    } else if (st().spectrumMode < 0 || st().spectrumMode > 2) st().spectrumMode = 0;
    if (mode == mode_spectrum && !recall) measuringPowerOn();
    if (mode == mode_noise_spectrum) {
        // The noise spectrum has a fixed range and is shown in dBm. Its input follows the
        // termination setting, which spectrumApplyInput later derives back from the input.
        st().spectrumRange = 3;
        st().spectrumUnit = 0;
        st().spectrumInput = st().termination != 0 ? input_terminated : input_high_impedance;
    }
    // A recalled analyser spectrum keeps its stored zoom and start, without which its points would
    // get wrong frequencies.
    if (!recall || mode == mode_noise_spectrum) {
        st().spectrumZoom = 0;
        st().zoomStart = static_cast<std::int16_t>(spectrumRanges[range()].firstZoomStart);
    }
    if (recall) {
        s.hasResult = true;
        // The record holds dBm, so a per-hertz display needs the correction first. The recall then
        // draws directly, because rebuild would clear the loaded trace.
        if (per_hertz()) spectrumApplyCorrection(trace(), unit_correction(), 1);
        draw_screen(s);
    } else rebuild(s);
    Outcome outcome = Outcome::leave;
    for (;;) {
        // Waiting keys are handled before a finished sweep is fetched, so drawing does not hold up
        // the controls.
        if (key_poll()) {
            last_key = get_key();
            outcome = handle_key(s, last_key);
            if (outcome != Outcome::stay) break;
            continue;
        }
        if (s.running && !s.recall && dsp_result()) take_sweep(s);
        delay_or_key(50);
    }
    // A recall did not set up the hardware, so it has nothing to stop or switch off.
    if (!recall) stopMeasurement();
    if (mode == mode_spectrum && !recall) measuringPowerOff();
    // The trace and the cursor lie outside the base layer and would otherwise remain over the next
    // screen.
    clear_layer(layer_overlay);
    clear_inverse_full();
    highlight_forget();
    return outcome == Outcome::back ? 1 : 0;
}

std::uint8_t spectrumAnalyzerAction() { return runSpectrumScreen(mode_spectrum); }

// Takes one sweep into the trace and draws it on the state of the last opened screen, without unit
// or input corrections and without starting another sweep.
void spectrumRedrawForBench() {
    Spectrum& s = spectrum;
    dsp_spectrum_sweep(trace() + 1, points());
    spectrumAccumulate(s.acc, st().spectrumMode, trace(), points());
    draw_trace(s);
}
