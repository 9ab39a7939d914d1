/*
 * Converts levels and voltages through one factor, which impedanceFactor derives from the ohms of
 * an index, so a changed resistance moves all the conversions together.
 */
#include "singletest/levels.h"

#include <cmath>

#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "platform/text.h"

namespace {

constexpr int ohms[5] = {100, 120, 135, 150, 600};

}  // namespace

int impedanceOhms(int index) {
    if (index >= 0 && index < 5) return ohms[index];
    return hardwareConfig.SpecialImpedance;
}

double impedanceFactor(int index) {
    const int z = impedanceOhms(index);
    // Zero or negative ohms count as 600, a factor of 1, which keeps the division valid.
    return std::sqrt(600.0 / (z > 0 ? z : 600));
}

// For 150 ohm the factor is 2 and the result 602, or 6.02 dB.
std::int32_t levelCorrection(int index) {
    return static_cast<std::int32_t>(2000.0 * std::log10(impedanceFactor(index)));
}

double levelToMillivolts(std::int32_t level, int index) {
    return 775.0 * std::pow(10.0, level / 2000.0) / impedanceFactor(index);
}

std::int32_t millivoltsToLevel(double millivolts, int index) {
    // The floor keeps the logarithm finite for zero or negative input.
    const double mv = millivolts > 0.001 ? millivolts : 0.001;
    return static_cast<std::int32_t>(2000.0 * std::log10(mv / 775.0 * impedanceFactor(index)));
}

bool frequencyIsLow(std::int32_t frequency, std::int32_t hzResolution) {
    // The limit of 100 is 10 kHz, counted in steps of 0.1 kHz.
    return hzResolution != 0 || frequency < 100;
}

std::int16_t autoImpedance(std::int32_t index, bool low) {
    if (low && index < impedance_600) return impedance_600;
    // Index 2 is 135 ohm.
    if (!low && index >= impedance_600) return 2;
    return static_cast<std::int16_t>(index);
}

void printImpedance(int index) {
    if (index >= 0 && index < 5) print_text(txt_impedance_100 + static_cast<std::uint32_t>(index));
    else lcd_printf("%4d", hardwareConfig.SpecialImpedance);
}
