/*
 * Shows signal level, noise level, their ratio and the line capacity for both ends of one pair.
 * The rates of both ends are computed first, and the results are then read back from the shared
 * lineCapacity, so the computation has to come before the drawing. A rate below the one the
 * current program requires puts a fail mark on that end's ratio and capacity rows. Key handling
 * starts once everything is drawn.
 */
#include "autotest/sc_snr_page.h"

#include <algorithm>

#include "autotest/capacity.h"
#include "autotest/result_pages.h"
#include "autotest/system_params.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr std::uint8_t title_y = 2, line_y = 14;
constexpr int head_x = 4, end_x = 20, value_x = 170;
constexpr std::uint8_t signal_y = 30, noise_y = 72, ratio_y = 114, capacity_y = 156, pitch = 12;

constexpr ScreenKey keys[] = {{KEY_START, 0, screenLeave, nullptr}, {0, 0, nullptr, nullptr}};

// A level that was not computed leaves its row with the label alone. The unit is printed last, so
// a fail mark can follow it directly.
void print_level(std::uint8_t y, float level, std::uint32_t unit) {
    if (!scComputed(level)) return;
    text_at(value_x, y);
    lcd_printf("%5.1f ", static_cast<double>(level));
    print_text(unit);
}

}  // namespace

void showSingleCarrierSnrPage(int pair) {
    // The pair indexes the lineCapacity arrays, so 5 becomes 1 and -1 becomes 0.
    pair = std::clamp(pair, 0, 1);
    // Both computations run with the flag off; its earlier value is put back afterwards, whether
    // it was set or not.
    const bool measuring = capacityMeasurementRunning;
    capacityMeasurementRunning = false;
    computeSingleCarrierRate(pair, 0);
    computeSingleCarrierRate(pair, 1);
    capacityMeasurementRunning = measuring;
    const Screen screen{ScreenClear::AllLayers, txt_sf_row_snr, title_y, keys, resultKindHelp(3), nullptr, nullptr};
    screenFrame(screen);
    text_at(262, line_y);
    print_text(txt_pg_line);
    lcd_printf(" L%d", pair + 1);
    const float required = currentProgram.system_block.system.single.bit_rate;
    const bool voice = currentProgram.header.group == group_voice;
    print_text_at(head_x, signal_y, txt_pg_signal_level);
    print_text_at(head_x, noise_y, txt_pg_noise_level);
    print_text_at(head_x, ratio_y, txt_pg_snr_ratio);
    print_text_at(head_x, capacity_y, txt_pg_line_capacity);
    for (int end = 0; end < 2; ++end) {
        const float signal = lineCapacity.signal_level[pair][end];
        const float noise = lineCapacity.noise_level[pair][end];
        const float rate = lineCapacity.sc_rate[pair][end];
        // A rate equal to the required one passes, and a rate not computed is never marked.
        const bool short_of_rate = scComputed(rate) && required > rate;
        // End 0 gives 12 and end 1 gives 24, so the signal rows are at 42 and 54.
        const auto dy = static_cast<std::uint8_t>(pitch * (end + 1));
        const std::uint32_t side = end == 0 ? txt_pg_master_colon : txt_pg_slave_colon;
        print_text_at(end_x, static_cast<std::uint8_t>(signal_y + dy), side);
        print_level(static_cast<std::uint8_t>(signal_y + dy), signal, txt_pg_dbm);
        print_text_at(end_x, static_cast<std::uint8_t>(noise_y + dy), side);
        print_level(static_cast<std::uint8_t>(noise_y + dy), noise, txt_pg_dbm);
        print_text_at(end_x, static_cast<std::uint8_t>(ratio_y + dy), side);
        // Levels in dBm subtract to a ratio in dB: -10 and -50 give 40.0. The mark here still
        // depends on the rate, not on this ratio.
        if (scComputed(signal) && scComputed(noise)) {
            print_level(static_cast<std::uint8_t>(ratio_y + dy), signal - noise, txt_pg_db);
            if (short_of_rate) print_text(txt_pg_fail_mark);
        }
        // The slave-to-master line carries what the master end receives.
        print_text_at(end_x, static_cast<std::uint8_t>(capacity_y + dy), end == 0 ? txt_slave_to_master : txt_master_to_slave);
        if (scComputed(rate)) {
            text_at(value_x, static_cast<std::uint8_t>(capacity_y + dy));
            // Voice rates are scaled for display only, 6400 showing as 64.00; the comparison above
            // uses the unscaled values.
            if (voice) lcd_printf("%5.2f ", rate * 0.01);
            else lcd_printf("%5.0f ", static_cast<double>(rate));
            print_text(txt_pg_kbps);
            if (short_of_rate) print_text(txt_pg_fail_mark);
        }
    }
    screenKeyLoop(screen);
}
