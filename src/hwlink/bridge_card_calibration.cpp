#include "hwlink/bridge_card_calibration.h"

BridgeCardCalibration (*bridge_card_calibration)() = nullptr;

namespace {

enum class Quantity : std::uint8_t { Resistance, Capacitance, AcVoltage, DcVoltage, CommonMode };

// One value of a test: what it is, and how much of each lead lies in series with it.
struct SlotRule {
    std::uint8_t test;
    std::uint8_t slot;
    Quantity quantity;
    double a, b, e;
    bool difference = false;  // a difference of two resistances: keeps its sign
};

constexpr Quantity R = Quantity::Resistance;
constexpr Quantity C = Quantity::Capacitance;

constexpr SlotRule slot_rules[] = {
    {1, 0, R, 1, 1, 0},                      // the loop (also the temperature probe): a, strap, b
    {4, 0, R, 1, 1, 0},                      // Murray: the loop
    {4, 1, R, 0.5, 0.5, 0},                  //   half of it
    {4, 2, R, 1, 0, 0},                      //   to the fault, measured from wire a
    {9, 0, R, 0.5, 0.5, 0},                  // Kuepfmueller: half the loop
    {9, 1, R, 1, 0, 0},                      //   to the fault, from wire a
    {17, 0, R, 1, 1, 0},                     // Ra + Rb
    {17, 1, R, 1, -1, 0, true},              // Ra - Rb
    {29, 0, R, 1, 0, 0},                     // Ra
    {29, 1, R, 0, 1, 0},                     // Rb
    {29, 2, R, 0, 0, 1},                     // R0, through the earth lead
    {6, 0, C, 0, 0, 0},                      // the capacitance of the check screen
    {7, 1, C, 0, 0, 0}, {7, 2, C, 0, 0, 0},  // Ca0, Cb0
    {8, 3, C, 0, 0, 0}, {8, 4, C, 0, 0, 0},  // Ca0, Cb0
    {28, 0, C, 0, 0, 0}, {28, 3, C, 0, 0, 0}, {28, 6, C, 0, 0, 0},  // Cab, Cb0, Ca0
    {11, 0, Quantity::AcVoltage, 0, 0, 0},   // AC Vab
    {11, 1, Quantity::DcVoltage, 0, 0, 0},   // DC Vab, signed
    {19, 2, Quantity::AcVoltage, 0, 0, 0},   // AC common mode
    {19, 3, Quantity::CommonMode, 0, 0, 0},  // DC common mode
};

// A ratio of two of a test's resistances: it follows what the leads do to them.
struct RatioRule {
    std::uint8_t test;
    std::uint8_t ratio, numerator, denominator;
};

constexpr RatioRule ratio_rules[] = {
    {4, 4, 2, 1},  // Murray: Rx / (RL / 2)
    {9, 4, 1, 0},  // Kuepfmueller: Rx / (RL / 2)
};

double scale_of(Quantity q, const BridgeCardCalibration& c) {
    switch (q) {
    case Quantity::Resistance: return c.resistance;
    case Quantity::Capacitance: return c.capacitance;
    case Quantity::AcVoltage: return c.acVoltage;
    case Quantity::DcVoltage: return c.dcVoltage;
    case Quantity::CommonMode: return c.commonMode;
    }
    return 1.0;
}

bool was_written(std::uint16_t written, int slot) { return (written >> slot & 1u) != 0; }

// The card's own constants, which a calibration finds: the resistance standard exactly, the
// factors off the values it was built for by a few per cent.
constexpr double true_constants[5] = {10000.0, 11.0 * 1.02, 5.686352 * 0.985, 13.33 * 1.012, 19.5 * 0.99};
constexpr double noise_of[5] = {0.00005, 0.1, 0.001, 0.001, 0.001};

std::uint32_t noise_state = 1;

// Uniform in -1..1.
double noise() {
    noise_state = noise_state * 1103515245u + 12345u;
    return static_cast<double>((noise_state >> 8) & 0xFFFF) / 32767.5 - 1.0;
}

}  // namespace

void applyBridgeCalibration(std::uint8_t test, float* values, std::uint16_t written, const BridgeCardCalibration& c) {
    float before[9];
    for (int i = 0; i < 9; ++i) before[i] = values[i];
    for (const SlotRule& r : slot_rules) {
        if (r.test != test || !was_written(written, r.slot)) continue;
        const double lead = r.a * c.leadA + r.b * c.leadB + r.e * c.leadE;
        double v = values[r.slot] * scale_of(r.quantity, c) - lead;
        // Leads longer than what they measured leave nothing of it.
        if (lead > 0.0 && !r.difference && v < 0.0) v = 0.0;
        values[r.slot] = static_cast<float>(v);
    }
    for (const RatioRule& r : ratio_rules) {
        if (r.test != test || !was_written(written, r.ratio)) continue;
        const double num = before[r.numerator], den = values[r.denominator];
        // A loop no larger than the leads leaves no ratio to correct.
        if (num == 0.0 || !(den > 0.0)) continue;
        values[r.ratio] = static_cast<float>(values[r.ratio] * (values[r.numerator] / num) * (before[r.denominator] / den));
    }
}

double bridge_calibration_reading(int constantIndex, double reference, double constant) {
    if (constantIndex < 0 || constantIndex >= 5) return 0.0;
    return reference * constant / true_constants[constantIndex] * (1.0 + noise_of[constantIndex] * noise());
}

void bridge_card_cold_start() { noise_state = 1; }
