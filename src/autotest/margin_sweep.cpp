/*
 * Steps the noise margin of the current multi-tone system from 0 to 10 dB and prints the rate
 * reached at each step. The loading computations take their margin from currentProgram and leave
 * the rate in lineCapacity, so the sweep writes each margin into the program itself and puts the
 * old one back at the end.
 */
#include "autotest/margin_sweep.h"

#include "autotest/capacity.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr int sweep_rows = 11;
constexpr int margin_column = 100;  // right edge of the margin
constexpr int rate_column = 220;    // right edge of the rate
constexpr int first_row = 56;
constexpr int row_pitch = 14;
constexpr std::uint32_t pause_ms = 600;

void draw_frame(int direction) {
    clear_all_layers();
    draw_layer = layer_base;
    print_text_centred_at(160, 4, direction == direction_down ? txt_bitrate_down : txt_bitrate_up);
    print_text_centred_at(80, 24, txt_sweep_margin);
    print_text_centred_at(80, 36, txt_sweep_db);
    print_text_centred_at(200, 24, txt_sweep_bitrate);
    print_text_centred_at(200, 36, txt_sweep_kbps);
}

void draw_row(int row, int rate, bool below_required, bool own_margin) {
    const auto y = static_cast<std::uint8_t>(first_row + row * row_pitch);
    // Subtracting the width of the widest text makes the column constant a right edge.
    text_at(margin_column - text_width("10"), y);
    lcd_printf("%2d", row);
    text_at(rate_column - text_width("00000"), y);
    lcd_printf("%5d", rate);
    if (below_required) lcd_printf("*");
    if (own_margin) frame_box(56, static_cast<std::uint8_t>(y - 2), 200, row_pitch, 1);
}

// A key waiting after a row: ESC ends the sweep; START ends it when the key after it is ESC.
bool sweep_ended_by_key() {
    // With no key waiting the sweep goes on at once.
    if (!key_poll()) return false;
    std::uint8_t key = get_key();
    if (key == KEY_START) key = get_key();
    return key == KEY_ESC;
}

}  // namespace

void marginSweep(int direction) {
    direction = direction == direction_up ? direction_up : direction_down;
    MultiToneFields& system = currentProgram.system_block.system.multi;
    const std::int16_t own_margin = system.margin[direction];
    draw_frame(direction);
    bool ended = false;
    for (int row = 0; row < sweep_rows && !ended; ++row) {
        // The margin is held in 0.01 dB, so row 6 stores 600.
        system.margin[direction] = static_cast<std::int16_t>(row * 100);
        if (direction == direction_down)
            computeDownstreamLoading(0);
        else
            computeUpstreamLoading(0);
        const int rate = lineCapacity.rate[direction];
        // The division drops fractions: an own margin of 650 frames row 6, and one of 1100 or more
        // frames no row.
        draw_row(row, rate, rate < system.rate[direction], row == own_margin / 100);
        delay_or_key(pause_ms);
        ended = sweep_ended_by_key();
    }
    // Reached after a full sweep and after ESC alike, so the program keeps its own margin.
    system.margin[direction] = own_margin;
    if (!ended) get_key();
}
