/*
 * Looks for a load coil in a sweep's impedance values, shows the verdict and may offer the
 * reflectometer.
 */
#include "singletest/load_coil.h"

#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/text.h"
#include "singletest/measurement_setup.h"
#include "singletest/single_modes.h"
#include "singletest/sweep_screen.h"

// While this is null, the reflectometer is not offered.
ReflectometerEntry reflectometerEntry = nullptr;

namespace {

constexpr std::uint8_t result_row = 188;
constexpr std::uint8_t tdr_row = 200;

int whole_ohm(std::int16_t value) {
    const int ohm = value / 10;
    // Values above 1600 ohm become equal, so changes up there do not pass for a rise.
    return ohm > 1600 ? 1600 : ohm;
}

}  // namespace

CoilResult detectLoadCoil(const std::int16_t* points) {
    // Reads points 5 to 51. A coil needs two successive rises of more than 10 ohm: 600, 611, 622
    // qualifies, 600, 610, 621 does not.
    for (int i = 5; i <= 49; ++i) {
        const int a = whole_ohm(points[i]), b = whole_ohm(points[i + 1]), c = whole_ohm(points[i + 2]);
        if (b - a > 10 && c - b > 10) return CoilResult::coil;
    }
    return CoilResult::no_coil;
}

bool loadCoilTdrOffered(CoilResult result, bool recall) {
    return result == CoilResult::coil && hardwareConfig.BoardVariant != board_operator && hardwareConfig.TdrPresent &&
           !recall && reflectometerEntry != nullptr;
}

void showLoadCoilResult(CoilResult result, bool recall) {
    clear_band(result_row);
    clear_band(tdr_row);
    if (result == CoilResult::none) return;
    draw_layer = layer_base;
    print_text_at(30, result_row, result == CoilResult::coil ? txt_lc_coil : txt_lc_no_coil);
    // Removes an earlier offer before deciding whether to make it again.
    softkey_clear(6);
    if (!loadCoilTdrOffered(result, recall)) return;
    print_text_at(30, tdr_row, txt_lc_press_tdr);
    softkey_label(6, txt_sk_tdr);
}

std::uint8_t loadCoilAction() {
    singleTestMode = mode_load_coil;
    measuringPowerOn();
    return runSweepScreen(mode_load_coil);
}
