/*
 * Shows a recalled calibration protocol ten rows at a time. The rows are gathered once as pairs of
 * kind and index, and the values behind them are read from the protocol area each time a page is
 * drawn. The key loop redraws the whole page after each key and moves the first row by a full
 * page, until ESC.
 */
#include "calibration/stored_calibration.h"

#include <cstring>

#include "autotest/system_params.h"
#include "calibration/calibration_protocol.h"
#include "calibration/calibration_table.h"
#include "calibration/text_format.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr int rows_per_page = 10;
constexpr int tx_x = 220;
constexpr int rx_x = 270;

// A row of the view: the absolute levels, a gain step or a frequency-response row.
enum class RowKind : std::uint8_t { absolute, gain, response };
struct ProtocolRow {
    RowKind kind;
    int index;
};

// The caller's array must hold 1 + 8 + protocol_rows entries, the most this can fill. Mode 1 has a
// single gain row, other modes eight. The response rows end at the first unset frequency, so later
// ones are not looked at.
int collect_rows(const std::uint8_t* a, ProtocolRow* rows) {
    int n = 0;
    rows[n++] = {RowKind::absolute, 0};
    const int gains = protocolWord(a, pr_mode) == 1 ? 1 : 8;
    for (int k = 1; k <= gains; ++k) rows[n++] = {RowKind::gain, k};
    for (int r = 0; r < protocol_rows && protocolWord(a, pr_frequency + 2 * r) != protocol_unset; ++r)
        rows[n++] = {RowKind::response, r};
    return n;
}

void print_value(int x, std::uint8_t y, std::int16_t v) {
    // An unset value leaves its column blank; a stored 123 prints as 1.23.
    if (v == protocol_unset) return;
    text_at(x, y);
    lcd_printf("%5.2f", v * 0.01);
}

void draw_row(const std::uint8_t* a, const ProtocolRow& row, std::uint8_t y) {
    switch (row.kind) {
    case RowKind::absolute:
        printTextFormat(20, y, txt_cal_absolute_level);
        print_value(tx_x, y, protocolWord(a, pr_tx_absolute));
        print_value(rx_x, y, protocolWord(a, pr_rx_absolute));
        break;
    case RowKind::gain:
        printTextFormat(20, y, txt_cal_gain_row, 6.0 * row.index);
        // Tx values are printed for steps 1 to 3, that is 6, 12 and 18 dB, Rx values for each gain
        // row.
        if (row.index <= 3) print_value(tx_x, y, protocolWord(a, pr_tx_gain + 2 * (row.index - 1)));
        print_value(rx_x, y, protocolWord(a, pr_rx_gain + 2 * (row.index - 1)));
        break;
    case RowKind::response: {
        // Taken as unsigned, since a word of 40000 would otherwise come out as -25536; it prints
        // as 4000.0.
        const int f = static_cast<std::uint16_t>(protocolWord(a, pr_frequency + 2 * row.index));
        const int impedance = protocolWord(a, pr_impedance + 2 * row.index);
        printTextFormat(20, y, txt_cal_response_row, f * 0.1, impedance == 4 ? 600 : 135);
        print_value(tx_x, y, protocolWord(a, pr_tx_response + 2 * row.index));
        print_value(rx_x, y, protocolWord(a, pr_rx_response + 2 * row.index));
        break;
    }
    }
}

void draw_protocol_page(const std::uint8_t* a, const ProtocolRow* rows, int count, int first) {
    clear_screen();
    draw_layer = layer_base;
    print_text_at(60, 5, txt_xdsl_yearly_cal);
    text_at(110, 20);
    if (protocolWord(a, pr_mode) == 0) {
        print_text(txt_cal_adjust_mode);
        char ref[64] = "";
        if (protocolWord(a, pr_reference) == 1) copy_text(txt_cal_ref, ref);
        // One byte more than the field, so a name that fills it still ends in a zero.
        char level[protocol_level_name_size + 1] = {};
        std::memcpy(level, a + pr_level_name, protocol_level_name_size);
        lcd_printf("  %s %s %d", ref, level, static_cast<int>(static_cast<std::uint16_t>(protocolWord(a, pr_counter))));
    } else {
        print_text(txt_cal_check_mode);
    }
    print_text_at(tx_x, 35, txt_cal_difference_db);
    print_text_at(tx_x, 50, txt_cal_tx);
    print_text_at(rx_x, 50, txt_cal_rx);
    for (int r = 0; r < rows_per_page && first + r < count; ++r)
        draw_row(a, rows[first + r], static_cast<std::uint8_t>(65 + 15 * r));
    if (first > 0) softkey_label(5, txt_rs_page_up);
    if (first + rows_per_page < count) softkey_label(6, txt_rs_page_down);
}

}  // namespace

void showStoredCalibration() {
    const std::uint8_t* a = protocolArea(currentProgram.measured);
    ProtocolRow rows[1 + 8 + protocol_rows];
    const int count = collect_rows(a, rows);
    int first = 0;
    for (;;) {
        draw_protocol_page(a, rows, count, first);
        const std::uint8_t key = wait_keys(2, KEY_F5, KEY_F6);
        if (key == KEY_ESC) break;
        if (key == KEY_F5 && first > 0) first -= rows_per_page;
        // With 25 rows, first goes 0, 10, 20 and stops there, because 20 + 10 is not below 25.
        if (key == KEY_F6 && first + rows_per_page < count) first += rows_per_page;
    }
}
