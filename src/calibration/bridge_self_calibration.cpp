#include "calibration/bridge_self_calibration.h"

#include "calibration/text_format.h"
#include "core/measurement.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "hwlink/front_end.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

// How a step's raw results read: one line per value, or one scaled value.
struct CalibrationStep {
    std::uint8_t test;
    std::uint32_t heading;
    const std::uint32_t* lines;  // formats of values[0..], null: one line of scale x values[0]
    int lineCount;
    std::uint32_t valueFormat;
    float scale;
};

constexpr std::uint32_t offset_lines[] = {txt_bsc_offset_dmm, txt_bsc_offset_u1lg, txt_bsc_offset_u1hg,
                                          txt_bsc_offset_ua,  txt_bsc_offset_ub,   txt_bsc_offset_chop};
constexpr int range_offsets = 5;

constexpr CalibrationStep steps[] = {
    {15, txt_bsc_range_offset, nullptr, range_offsets, txt_bsc_range_line, 1.0f},
    {12, txt_bsc_offset_100v, offset_lines, 6, 0, 1.0f},
    {14, txt_bsc_u1hg, nullptr, 1, txt_bsc_volts_line, 0.001f},
    {13, txt_bsc_u1lg, nullptr, 1, txt_bsc_volts_line, 0.001f},
    {16, txt_bsc_chop, nullptr, 1, txt_bsc_volts_line, 0.001f},
    {23, txt_bsc_cap, nullptr, 1, txt_bsc_value_line, 1.0f},  // the capacitance step
};

constexpr int raw_x = 160;
constexpr std::uint8_t raw_row = 143;
// 11 rather than 12: seven lines then end above the soft-key tabs.
constexpr int raw_pitch = 11;

std::uint8_t raw_line(int k) { return static_cast<std::uint8_t>(raw_row + raw_pitch * k); }

void show_raw(const CalibrationStep& s) {
    fill_box(0, raw_row, 320, 227 - raw_row - 1, 0);
    print_text_centred_at(raw_x, raw_line(0), s.heading);
    const float* v = frontEndResults.values;
    for (int i = 0; i < s.lineCount; ++i) {
        if (s.lines) printTextFormatCentred(raw_x, raw_line(1 + i), s.lines[i], v[i]);
        else if (s.lineCount > 1) printTextFormatCentred(raw_x, raw_line(1 + i), s.valueFormat, i + 1, v[i]);
        else printTextFormatCentred(raw_x, raw_line(1), s.valueFormat, v[0] * s.scale);
    }
}

// One step; false when it was left (ESC or the power key).
bool run_step(const CalibrationStep& s) {
    for (;;) {
        if (front_end_measure(s.test) == front_end_escaped) return false;
        if (!RawDisplayService) return true;
        draw_layer = layer_base;
        show_raw(s);
        // START measures the step again; ENTER goes on.
        const std::uint8_t key = wait_keys(2, KEY_START, KEY_ENTER);
        if (is_leave_key(key)) return false;
        if (key == KEY_ENTER) return true;
    }
}

}  // namespace

std::uint8_t bridgeSelfCalibration() {
    clear_screen();
    draw_layer = layer_base;
    print_text_centred_at(160, 13, txt_bsc_self_calibration);
    print_text_centred_at(160, 83, txt_bsc_disconnect_leads);
    print_text_centred_at(160, 95, txt_bsc_press_start);
    print_text_centred_at(160, 119, txt_bsc_do_not_interrupt);
    if (wait_keys(1, KEY_START) != KEY_START) return 0;
    for (const CalibrationStep& s : steps)
        if (!run_step(s)) break;
    return 0;
}
