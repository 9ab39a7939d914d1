/*
 * Reads the internal loop level at eight receiver gain steps and lists the levels in dBm. START
 * runs one full pass through measure_all, and the key loop keeps the screen open for more. Power
 * is switched on before that loop and off after it, once the signal processor has been stopped.
 */
#include "calibration/gain_check.h"

#include "calibration/calibration_link.h"
#include "calibration/text_format.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr int gain_steps = 8;

std::uint8_t row_of(int k) { return static_cast<std::uint8_t>(35 + 15 * k); }

std::uint8_t measure_all(void*) {
    for (int k = 1; k <= gain_steps; ++k) {
        fill_box(0, row_of(k), 320, font_height(), 0);
        // Steps are 6 dB apart, so the rows run from 6 dB to 48 dB.
        printTextFormat(20, row_of(k), txt_cal_gain_row, 6.0 * k);
        text_at(220, row_of(k));
        lcd_printf("%.2f ", internalLoopLevel(256 + k) * 0.01);
        print_text(txt_st_dbm);
    }
    // Puts the gain word back to 0 after the pass, so that the last step's setting does not stay
    // in the command.
    dsp_cmd.gain = 0;
    return screen_stay;
}

constexpr ScreenKey gain_check_keys[] = {
    {KEY_F5, txt_cal_sk_start, measure_all, nullptr},
    {},
};

}  // namespace

std::uint8_t gainCheckScreen() {
    const Screen screen{ScreenClear::WithTabs, txt_gain_check, 10, gain_check_keys, 0, nullptr, nullptr};
    screenFrame(screen);
    print_text_at(100, 205, txt_cal_to_start);
    power_set(3);
    screenKeyLoop(screen);
    dsp_stop();
    power_set(0);
    return 0;
}

std::uint8_t atb40SetScreen() {
    screenFrame(Screen{ScreenClear::WithTabs, txt_atb40_set, 10, nullptr, 0, nullptr, nullptr});
    // No attenuation box answers this build's serial line.
    print_text_at(140, 185, txt_cal_no_attbox);
    print_text_at(20, 95, txt_cal_press_any_key);
    get_key();
    return 0;
}
