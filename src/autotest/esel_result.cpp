/*
 * Shows the result of an ESEL program, either just measured or recalled from store. runEselResult
 * copies the program's record into st, draws from that copy and hands the keys to screenKeyLoop,
 * whose handlers open the loss graph, the noise page, the save or the service views. A handler
 * answers screen_stay or screen_leave, and last_key tells the level above which key ended a nested
 * screen, so the power key can pass through them all. After a nested view the handler must redraw
 * its own screen.
 */
#include "autotest/esel_result.h"

#include <algorithm>
#include <cstdio>

#include "autotest/auto_results.h"
#include "autotest/esel_fit.h"
#include "autotest/demo_curves.h"
#include "autotest/esel_record.h"
#include "autotest/result_list_view.h"
#include "autotest/result_pages.h"
#include "autotest/unsaved_prompt.h"
#include "core/graph.h"
#include "core/hardware_config.h"
#include "core/screen.h"
#include "core/service_entry.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/text_field.h"

namespace {

constexpr int label_x = 20;
constexpr int value_x = 130;
constexpr int graph_x = 50;           // tone 22
constexpr int graph_tones = 221;      // 22 .. 242
constexpr std::uint8_t graph_y = 24;
constexpr std::uint8_t graph_h = 144;  // 0 .. 120 dB

// r is a working copy of the record. The curve of a group 12 program is computed into it, so the
// program itself stays as stored.
struct ResultState {
    bool may_save;
    bool saved;
    bool graph_keys_hidden;
    EselResults r;
};
ResultState st;

// A result opened with may_save false never counts as unsaved, so a recalled program offers no
// save key and is left without the prompt.
bool unsaved() { return st.may_save && !st.saved; }

// The text goes through %s so that a percent sign in an object name prints as itself.
void print_line_at(int x, std::uint8_t y, const char* text) {
    text_at(x, y);
    lcd_printf("%s", text);
}

void draw_result() {
    clear_all_layers();
    draw_layer = layer_base;
    select_font(1);
    const TestProgramHeader& h = currentProgram.header;
    print_text_centred_at(160, 4, txt_esel_result_title);
    print_text_centred_at(160, 18, txt_esel_loss_at_1mhz);
    // A fresh result shows no object name; the redraw after a successful save brings it in.
    if (!st.may_save || st.saved) {
        print_text_at(label_x, 40, txt_esel_object);
        // The extra zeroed byte ends the string even when the name fills its whole field.
        char name[program_name_size + 1] = {};
        std::copy_n(h.program_name, program_name_size, name);
        print_line_at(value_x - 20, 40, name);
    }
    print_text_at(label_x, 54, txt_date_);
    print_date_long(h.time_stamp, value_x - 20, 54);
    print_time(h.time_stamp, value_x + 70, 54);
    print_text_at(label_x, 76, txt_esel_impedance);
    text_at(value_x, 76);
    lcd_printf("%3d ", currentProgram.system_block.system.multi.impedance);
    print_text(txt_st_ohm);
    print_text_at(label_x, 90, txt_esel_receiving_at);
    // The end comes from the record and not from the present settings, so a recalled program shows
    // how it was measured.
    print_text_at(value_x, 90, st.r.receiving_end == 1 ? txt_esel_master_end : txt_esel_slave_end);
    const double esel = reportedEsel(currentProgram);
    if (h.group == group_esel_result) {
        text_at(label_x, 118);
        lcd_printf("ESEL: %6.1f dB)", esel);
    } else {
        print_text_at(label_x, 118, txt_esel_label);
        text_at(value_x - 40, 118);
        lcd_printf("%6.1f dB  ", esel);
    }
    print_text_at(label_x, 140, txt_esel_calculated_from);
    lcd_printf("%d", st.r.break_tone);
    if (unsaved()) softkey_label(1, txt_st_sk_save);
    if (!st.graph_keys_hidden) {
        softkey_label(4, txt_esel_sk_loss);
        softkey_label(6, txt_esel_sk_noise);
    }
}

// ---- the curve lists of the loss graph ---------------------------------------------------

double tone_of_index(int index) { return index + 1; }

// The result kit's list view of a loss curve over the graph's tones.
void curve_list(std::uint32_t title, const std::int16_t* curve) {
    // The bounds are indices, one below the tone: 21 to 241 here, which tone_of_index turns into
    // tones 22 to 242.
    const ResultList list{kind_tone_loss, title, curve, esel_grid_first - 1, esel_grid_first + graph_tones - 2,
                          true, "%3.0f", tone_of_index, nullptr};
    showResultList(list);
}

// ---- the loss graph ----------------------------------------------------------------------

std::uint8_t loss_row(std::int16_t v) {
    // 12000 is 120 dB over 144 rows, with zero loss at the top. A loss of 4500 gives 4500 * 144 /
    // 12000 = 54 and so row 78; values outside the scale stay on its first or last row.
    return static_cast<std::uint8_t>(graph_y + std::clamp(v * graph_h / 12000, 0, graph_h - 1));
}

// The curve goes to the overlay, and the base layer is selected again at the end because the
// drawing that follows relies on it. A dotted curve keeps every third tone: 22, 25, 28 and so on.
void draw_curve(const std::int16_t* curve, bool dotted) {
    draw_layer = layer_overlay;
    for (int i = 0; i < graph_tones; ++i) {
        // Value n-1 belongs to tone n, so the first column reads index 21 for tone 22.
        const std::int16_t v = curve[esel_grid_first + i - 1];
        if (v == value_unset || (dotted && i % 3 != 0)) continue;
        pixel_on(graph_x + i, loss_row(v));
    }
    draw_layer = layer_base;
}

void print_cursor(int tone) {
    fill_box(60, 200, 200, 10, 0);
    print_text_at(10, 200, txt_st_cursor);
    text_at(80, 200);
    lcd_printf("%3d  %7.2f ", tone, tone * tone_spacing_khz);
    print_text(txt_st_khz);
}

void draw_loss_graph(int tone) {
    clear_all_layers();
    draw_layer = layer_base;
    print_text_centred_at(160, 4, txt_esel_loss_title);
    const GraphFrame frame{graph_x, graph_y, graph_tones, graph_h, 24, 4};
    graphDrawFrame(frame);
    graphYLabels(frame, 22, 0, 20, 3);
    select_font(0);
    text_at(graph_x - 6, graph_y + graph_h + 2);
    lcd_printf("%d", esel_grid_first);
    // One pixel is one tone, so a tone's column is graph_x plus its distance from tone 22; the 6
    // pixels less move the label to the left about that column.
    text_at(graph_x + esel_tone_1mhz - esel_grid_first - 6, graph_y + graph_h + 2);
    lcd_printf("%d", esel_tone_1mhz);
    text_at(graph_x - 16, graph_y + graph_h + 10);
    lcd_printf("%.0f ", esel_grid_first * tone_spacing_khz);
    print_text(txt_st_khz);
    text_at(graph_x + esel_tone_1mhz - esel_grid_first - 20, graph_y + graph_h + 10);
    lcd_printf("%.0f ", esel_tone_1mhz * tone_spacing_khz);
    print_text(txt_st_khz);
    select_font(1);
    print_text_at(10, 188, txt_esel_calculated);
    hline(100, 193, 20, 1);
    print_text_at(160, 188, txt_esel_measured);
    dotted_hline(250, 193, 20, 2, 1);
    draw_curve(st.r.calculated, false);
    draw_curve(st.r.measured, true);
    print_cursor(tone);
    softkey_label(2, txt_esel_sk_calc);
    softkey_label(3, txt_esel_sk_meas);
}

// The cursor outlives a visit to a curve list, which returns to the same tone; loss_graph puts it
// back to tone 22 on each opening.
int cursor_tone = esel_grid_first;

int cursor_x(int tone) { return graph_x + tone - esel_grid_first; }

std::uint8_t move_cursor(void*) {
    const int step = last_key == KEY_LEFT ? -1 : last_key == KEY_RIGHT ? 1 : last_key == KEY_XLEFT ? -10 : 10;
    // A step past an end stops at the end: ten tones up from 240 gives 242, the last column.
    const int moved = std::clamp(cursor_tone + step, esel_grid_first, esel_grid_first + graph_tones - 1);
    graphCursor(cursor_x(cursor_tone), cursor_x(moved), graph_y, graph_h);
    cursor_tone = moved;
    print_cursor(cursor_tone);
    return screen_stay;
}

// F2 lists the calculated curve, F3 the measured one.
std::uint8_t open_curve_list(void*) {
    const bool calculated = last_key == KEY_F2;
    curve_list(calculated ? txt_esel_list_calculated : txt_esel_list_measured,
               calculated ? st.r.calculated : st.r.measured);
    if (last_key == KEY_POWER) return screen_leave;
    draw_loss_graph(cursor_tone);
    // The redraw has wiped the old cursor, so -1 is passed in place of an earlier column.
    graphCursor(-1, cursor_x(cursor_tone), graph_y, graph_h);
    return screen_stay;
}

constexpr ScreenKey loss_graph_keys[] = {
    {KEY_LEFT, 0, move_cursor, nullptr},      {KEY_RIGHT, 0, move_cursor, nullptr},
    {KEY_XLEFT, 0, move_cursor, nullptr},     {KEY_XRIGHT, 0, move_cursor, nullptr},
    {KEY_F2, 0, open_curve_list, nullptr},    {KEY_F3, 0, open_curve_list, nullptr},
    {0, 0, nullptr, nullptr},
};

void loss_graph() {
    cursor_tone = esel_grid_first;
    draw_loss_graph(cursor_tone);
    graphCursor(-1, cursor_x(cursor_tone), graph_y, graph_h);
    const Screen screen{ScreenClear::Base, 0, 0, loss_graph_keys, 0, nullptr, nullptr};
    // The loop's return value is not needed, as open_graph looks at last_key to tell the power key
    // from an ordinary return.
    screenKeyLoop(screen);
}

// ---- the noise page ----------------------------------------------------------------------

void noise_page() {
    static std::int16_t noise[tone_values];
    // The page's array is filled with value_unset first, so that whatever lies beyond the 255
    // measured tones shows as having no value and not as a level of 0.
    std::fill(std::begin(noise), std::end(noise), value_unset);
    std::copy(std::begin(st.r.noise), std::end(st.r.noise), noise);
    showTonePage(kind_noise_down, noise, 1, esel_tones);
}

// ---- the service display ------------------------------------------------------------------

void service_line(std::uint8_t y, const char* text) { print_line_at(8, y, text); }

void draw_service() {
    clear_all_layers();
    draw_layer = layer_base;
    select_font(0);
    const EselResults& r = st.r;
    char line[96];
    const int ft = r.break_tone;
    std::snprintf(line, sizeof line, "FreqMin:%4d FreqMax:%4d Step:%4d OrigMax:%4d", esel_grid_first,
                  esel_grid_first + esel_grid_step * (esel_grid_points - 1), esel_grid_step, r.tone_count);
    service_line(10, line);
    // The break tone is used as an index, so a value outside 1..255 shows a loss of 0.00 dB and
    // reads nothing from the curve.
    const double l_ft = ft >= 1 && ft <= esel_tones ? r.measured[ft - 1] * 0.01 : 0.0;
    std::snprintf(line, sizeof line, "FreqTill: %d    Loss:%6.2f dB", ft, l_ft);
    service_line(24, line);
    service_line(44, "Pausal");
    std::snprintf(line, sizeof line, "  ESEL: %6.1f dB", r.esel_start);
    service_line(56, line);
    std::snprintf(line, sizeof line, "A=%7.5f   B=%7.5f   C=%7.5f", r.start_a, r.start_b, r.start_c);
    service_line(68, line);
    service_line(88, "Auto");
    if (r.esel_fit == float_unset) std::snprintf(line, sizeof line, "  ESEL:   ---- dB");
    else std::snprintf(line, sizeof line, "  ESEL: %6.1f dB", r.esel_fit);
    service_line(100, line);
    std::snprintf(line, sizeof line, "A=%7.5f   B=%7.5f   C=%7.5f", r.fit_a, r.fit_b, r.fit_c);
    service_line(112, line);
    for (int i = 0; i < 3; ++i) {
        std::snprintf(line, sizeof line, "Freq%d:%4d    Loss%d:%6.2f dB", i + 1, r.fit_tone[i], i + 1, r.fit_loss[i]);
        service_line(static_cast<std::uint8_t>(132 + 12 * i), line);
    }
    select_font(1);
}

// False only for the power key; key 2 closes the display and goes back to the result.
bool service_display() {
    draw_service();
    last_key = wait_keys(2, KEY_POWER, KEY_0 + 2);
    return last_key != KEY_POWER;
}

// ---- the keys of the result screen --------------------------------------------------------

std::uint8_t measure_again(void*) { return screen_leave; }

std::uint8_t save(void*) {
    if (!unsaved()) return screen_stay;
    stampMasterIdentity(currentProgram.measured);
    // When saving fails the result stays unsaved: the save key remains and leaving with ESC still
    // asks.
    if (saveAutoResult()) st.saved = true;
    draw_result();
    return screen_stay;
}

// F4 the loss graph, F6 the noise page, unless the service mode hid them.
std::uint8_t open_graph(void*) {
    // Hiding takes away the function of F4 and F6 along with their labels.
    if (st.graph_keys_hidden) return screen_stay;
    if (last_key == KEY_F4) loss_graph();
    else noise_page();
    if (last_key == KEY_POWER) return screen_leave;
    draw_result();
    return screen_stay;
}

// 1 and 2: the service code entry, or in a service mode its view.
std::uint8_t service_key(void*) {
    const std::uint8_t key = last_key;
    // In mode 0 both keys open the code entry. In mode 1 key 1 hides or shows the graph keys, in
    // mode 2 key 2 opens the service display, and the other pairings leave the screen untouched.
    if (EselModeByte == 0) {
        serviceCodeEntry();
        if (last_key == KEY_POWER) return screen_leave;
    } else if (EselModeByte == 1 && key == KEY_0 + 1) {
        st.graph_keys_hidden = !st.graph_keys_hidden;
    } else if (EselModeByte == 2 && key == KEY_0 + 2) {
        if (!service_display()) return screen_leave;
    } else {
        return screen_stay;
    }
    draw_result();
    return screen_stay;
}

// The labels are drawn with the result, as they depend on its state.
constexpr ScreenKey result_keys[] = {
    {KEY_START, 0, measure_again, nullptr}, {KEY_F1, 0, save, nullptr},
    {KEY_F4, 0, open_graph, nullptr},       {KEY_F6, 0, open_graph, nullptr},
    {KEY_0 + 1, 0, service_key, nullptr},   {KEY_0 + 2, 0, service_key, nullptr},
    {0, 0, nullptr, nullptr},
};

}  // namespace

// The value is worked out from the program handed in and not from st, so it also serves programs
// that are not on the screen.
double reportedEsel(const TestProgram& program) {
    const EselResults r = eselResultsOf(program);
    if (program.header.group == group_esel_result) return eselGroup12(r);
    return r.esel_start;
}

std::uint8_t runEselResult(bool may_save) {
    st = ResultState{may_save, false, false, eselResultsOf(currentProgram)};
    // The curve has to be ready before the keys are served, because the loss graph and its list
    // read it from st.
    if (currentProgram.header.group == group_esel_result) eselGroup12Curve(st.r);
    draw_result();
    const Screen screen{ScreenClear::Base, 0, 0, result_keys, 0, nullptr, nullptr};
    for (;;) {
        const std::uint8_t key = screenKeyLoop(screen);
        // Both keys end the screen at once, without the prompt, even when the result is unsaved.
        if (key != KEY_ESC) return key;  // START or the power key
        if (!unsaved()) return KEY_ESC;
        // A refusal falls through to the redraw and the loop goes on. The power key pressed in the
        // prompt is passed on as such and not as ESC.
        if (confirmDropUnsaved()) return last_key == KEY_POWER ? KEY_POWER : KEY_ESC;
        draw_result();
    }
}

int showEselResult(const TestProgram& stored) {
    // The screen works on the current program only, so a stored one replaces it; the copy is
    // skipped when the caller already passes the current program.
    if (&stored != &currentProgram) currentProgram = stored;
    runEselResult(false);
    last_key = 0;
    return 0;
}
