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

struct ResultState {
    bool may_save;
    bool saved;
    bool graph_keys_hidden;
    EselResults r;
};
ResultState st;

bool unsaved() { return st.may_save && !st.saved; }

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
    if (!st.may_save || st.saved) {
        print_text_at(label_x, 40, txt_esel_object);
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
    const ResultList list{kind_tone_loss, title, curve, esel_grid_first - 1, esel_grid_first + graph_tones - 2,
                          true, "%3.0f", tone_of_index, nullptr};
    showResultList(list);
}

// ---- the loss graph ----------------------------------------------------------------------

std::uint8_t loss_row(std::int16_t v) {
    return static_cast<std::uint8_t>(graph_y + std::clamp(v * graph_h / 12000, 0, graph_h - 1));
}

void draw_curve(const std::int16_t* curve, bool dotted) {
    draw_layer = layer_overlay;
    for (int i = 0; i < graph_tones; ++i) {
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

void loss_graph() {
    int tone = esel_grid_first;
    draw_loss_graph(tone);
    graphCursor(-1, graph_x, graph_y, graph_h);
    for (;;) {
        const std::uint8_t key = last_key = get_key();
        int step = 0;
        switch (key) {
        case KEY_ESC:
        case KEY_POWER: return;
        case KEY_LEFT: step = -1; break;
        case KEY_RIGHT: step = 1; break;
        case KEY_XLEFT: step = -10; break;
        case KEY_XRIGHT: step = 10; break;
        case KEY_F2:
        case KEY_F3:
            curve_list(key == KEY_F2 ? txt_esel_list_calculated : txt_esel_list_measured,
                       key == KEY_F2 ? st.r.calculated : st.r.measured);
            if (last_key == KEY_POWER) return;
            draw_loss_graph(tone);
            graphCursor(-1, graph_x + tone - esel_grid_first, graph_y, graph_h);
            continue;
        default: continue;
        }
        const int moved = std::clamp(tone + step, esel_grid_first, esel_grid_first + graph_tones - 1);
        graphCursor(graph_x + tone - esel_grid_first, graph_x + moved - esel_grid_first, graph_y, graph_h);
        tone = moved;
        print_cursor(tone);
    }
}

// ---- the noise page ----------------------------------------------------------------------

void noise_page() {
    static std::int16_t noise[tone_values];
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

bool service_display() {
    draw_service();
    last_key = wait_keys(2, KEY_POWER, KEY_0 + 2);
    return last_key != KEY_POWER;
}

}  // namespace

double reportedEsel(const TestProgram& program) {
    const EselResults r = eselResultsOf(program);
    if (program.header.group == group_esel_result) return eselGroup12(r);
    return r.esel_start;
}

std::uint8_t runEselResult(bool may_save) {
    st = ResultState{may_save, false, false, eselResultsOf(currentProgram)};
    if (currentProgram.header.group == group_esel_result) eselGroup12Curve(st.r);
    draw_result();
    for (;;) {
        const std::uint8_t key = last_key = get_key();
        switch (key) {
        case KEY_POWER: return KEY_POWER;
        case KEY_START: return KEY_START;
        case KEY_ESC:
            if (!unsaved()) return KEY_ESC;
            if (confirmDropUnsaved()) return last_key == KEY_POWER ? KEY_POWER : KEY_ESC;
            break;
        case KEY_F1:
            if (!unsaved()) continue;
            stampMasterIdentity(currentProgram.measured);
            if (saveAutoResult()) st.saved = true;
            break;
        case KEY_F4:
            if (st.graph_keys_hidden) continue;
            loss_graph();
            if (last_key == KEY_POWER) return KEY_POWER;
            break;
        case KEY_F6:
            if (st.graph_keys_hidden) continue;
            noise_page();
            if (last_key == KEY_POWER) return KEY_POWER;
            break;
        case KEY_0 + 1:
        case KEY_0 + 2:
            if (EselModeByte == 0) {
                serviceCodeEntry();
                if (last_key == KEY_POWER) return KEY_POWER;
            } else if (EselModeByte == 1 && key == KEY_0 + 1) {
                st.graph_keys_hidden = !st.graph_keys_hidden;
            } else if (EselModeByte == 2 && key == KEY_0 + 2) {
                if (!service_display()) return KEY_POWER;
            } else {
                continue;
            }
            break;
        default: continue;
        }
        draw_result();
    }
}

int showEselResult(const TestProgram& stored) {
    if (&stored != &currentProgram) currentProgram = stored;
    runEselResult(false);
    last_key = 0;
    return 0;
}
