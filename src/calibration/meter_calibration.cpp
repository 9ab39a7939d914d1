/*
 * Holds the rules of the bridge and multimeter calibrations: which reference values are accepted,
 * how a new constant follows from the readings, and when it may be stored. Opening a yearly
 * calibration clears the flags of its meter, and noteCalibrationFlags sets them from evaluated
 * outcomes. storeOffered then combines these flags with the state left by the readjustment code.
 * The flags and the state live in meterCalibration, so calibrations that others depend on have to
 * be done first.
 */
#include "calibration/meter_calibration.h"

#include <cmath>
#include <cstdio>

#include "calibration/bridge_constants.h"
#include "core/settings.h"

namespace {

constexpr MeterCalibrationState initial_state{cal_state_no_code, process_yearly, false, false, {}};

}  // namespace

MeterCalibrationState meterCalibration = initial_state;

void meterRecordCalibrationFields(std::uint8_t& state, std::uint8_t& kind) {
    state = meterCalibration.state;
    kind = meterCalibration.processKind;
}

void meter_calibration_cold_start() { meterCalibration = initial_state; }

// Besides clearing the two bridge flags this drops an accepted readjustment code, so it must be
// entered again before storeOffered can agree.
void openBridgeYearlyCalibration() {
    meterCalibration.state = cal_state_no_code;
    meterCalibration.processKind = bridgeCalibration.neverCalibrated ? process_first : process_yearly;
    meterCalibration.resistanceCalibrated = false;
    meterCalibration.dcVoltageCalibrated = false;
}

// Clears only the voltage range flags; the code state and the bridge flags stay as they are.
void openDmmYearlyCalibration(bool cardNeverCalibrated) {
    meterCalibration.processKind = cardNeverCalibrated ? process_first : process_yearly;
    for (bool& r : meterCalibration.voltageRange) r = false;
}

// Leaving the entry counts as a wrong code, whatever was typed.
void takeReadjustmentCode(std::uint32_t typed, bool escaped) {
    const bool correct = !escaped && isAccessCode(typed, settings.calibration_codes[cal_code_readjustment]);
    meterCalibration.state = correct ? cal_state_code_correct : cal_state_code_wrong;
}

// The row number is the kind, so the order is fixed. The five bridge rows come first;
// storeMultimeterConstant subtracts that 5 to get the card's constant number.
const CalibrationKind calibrationKinds[calibration_kind_count] = {
    {false, 10000.0, 1.0, 5, 1, 100000.0, 55, 9900.0, 10100.0, -1, false},  // bridge resistance
    {false, 100.0, 1.0, 3, 2, 1000.0, 56, 80.0, 120.0, -1, false},         // bridge capacitance, nF
    {false, 100.0, 1.0, 3, 2, 1000.0, 57, 0.0, 300.0, -1, false},          // AC voltage factor
    {false, 100.0, 1.0, 3, 2, 1000.0, 58, 0.0, 300.0, -1, false},          // DC voltage factor
    {false, 100.0, 1.0, 3, 2, 1000.0, 59, 0.0, 300.0, -1, false},          // common-mode factor
    {true, 10.0, 1.0, 2, 3, 0.0, 64, 0.0, 0.0, 3, false},                  // 10 V
    {true, 100.0, 1.0, 3, 2, 0.0, 65, 0.0, 0.0, 4, false},                 // 100 V
    {true, 180.0, 1.0, 3, 2, 0.0, 66, 0.0, 0.0, 5, false},                 // 180 V
    {true, 200.0, 0.001, 3, 2, 0.0, 67, 0.0, 0.0, 0, false},               // 200 mV
    {true, 2.0, 1.0, 1, 4, 0.0, 68, 0.0, 0.0, 1, false},                   // 2 V
    {true, 3.0, 1.0, 1, 4, 0.0, 69, 0.0, 0.0, 2, false},                   // 3 V
    {true, 100.0, 0.001, 3, 2, 0.0, 70, 0.0, 0.0, -1, true},               // current, mA
    {true, 1000.0, 1.0, 4, 2, 0.0, 71, 0.0, 0.0, -1, true},                // loop resistance
    {true, 100.0, 1e6, 3, 2, 0.0, 72, 0.0, 0.0, -1, true},                 // insulation, Mohm
    {true, 100.0, 1.0, 3, 1, 0.0, 74, 0.0, 0.0, -1, false},                // 100 nF
    {true, 500.0, 1.0, 3, 1, 0.0, 75, 0.0, 0.0, -1, false},                // 500 nF
};

bool referenceAccepted(int kind, double reference) {
    const CalibrationKind& k = calibrationKinds[kind];
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // values.
    if (!(reference > 0.0)) return false;
    if (k.largest > 0.0 && reference > k.largest) return false;
    if (!k.multimeter) return true;
    // Both sides are compared in base units. For the 200 mV row a typed 190 becomes 0.19, inside
    // 0.18 to 0.22, and is accepted.
    const double base = reference * k.toBase;
    const double nominal = k.nominal * k.toBase;
    return base >= nominal * 0.9 && base <= nominal * 1.1;
}

// The reference must not be 0, as it divides the average. An average of 98 against 100 with an old
// constant of 1.0 gives a difference of 2 percent and a new constant of about 1.0204. Without a
// usable average the old constant is returned with tooLarge set.
CalibrationOutcome evaluateCalibration(int kind, double reference, const double* readings, int count,
                                       double oldConstant) {
    const CalibrationKind& k = calibrationKinds[kind];
    CalibrationOutcome o{0.0, 0.0, oldConstant, false};
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += readings[i];
    o.average = count > 0 ? sum / count : 0.0;
    // No average to divide by: no constant can come of it.
    if (o.average == 0.0 || !std::isfinite(o.average)) {
        o.tooLarge = true;
        return o;
    }
    o.difference = std::fabs(o.average / reference * 100.0 - 100.0);
    o.tooLarge = o.difference > 10.0;
    // Computed even when tooLarge is set, so callers have to look at the flag before using it.
    o.newConstant = k.multimeter ? reference / std::fabs(o.average) * oldConstant : oldConstant * reference / o.average;
    return o;
}

// An outcome that is too large leaves the flags untouched; otherwise the kind's flag is set or
// cleared by the latest result. For resistance the change of the constant must stay below 1:
// reference 10000, average 10000.5 and constant 10000 give about 0.5, which passes.
void noteCalibrationFlags(int kind, const CalibrationOutcome& o, double reference, double oldConstant) {
    if (o.tooLarge) return;
    const CalibrationKind& k = calibrationKinds[kind];
    if (kind == kind_bridge_resistance)
        meterCalibration.resistanceCalibrated = std::fabs(1.0 - reference / o.average) * oldConstant < 1.0;
    if (kind == kind_bridge_dc_voltage) meterCalibration.dcVoltageCalibrated = o.difference < 0.1;
    // The old constant divides here, so 0 is skipped. The range passes when its constant would
    // move by less than 0.1 percent.
    if (k.voltageRange >= 0 && oldConstant != 0.0)
        meterCalibration.voltageRange[k.voltageRange] = std::fabs(o.newConstant / oldConstant - 1.0) < 0.001;
}

// Capacitance waits for the resistance, common mode for the DC voltage, and current, loop
// resistance and insulation for all voltage ranges. Kinds without such a dependency need only the
// correct code.
bool storeOffered(int kind) {
    if (meterCalibration.state != cal_state_code_correct) return false;
    if (kind == kind_bridge_capacitance) return meterCalibration.resistanceCalibrated;
    if (kind == kind_bridge_common_mode) return meterCalibration.dcVoltageCalibrated;
    if (calibrationKinds[kind].needsVoltageRanges)
        for (bool r : meterCalibration.voltageRange)
            if (!r) return false;
    return true;
}

// Reads the whole card memory first, so that the other constants are written back unchanged. The
// checksum is set after the constant and the date because it has to cover both. A bridge kind
// fails before the card is touched.
bool storeMultimeterConstant(int kind, float value, std::uint32_t date) {
    DmmCardMemory m;
    if (kind < 5 || kind >= calibration_kind_count || !dmm_card_read(m)) return false;
    setDmmConstant(m, kind - 5, value);
    setDmmDate(m, date);
    dmmSetChecksum(m);
    return dmm_card_write(m);
}

DmmCardMemory firstCardMemory(const char* typedType) {
    char type[dmm_mem_card_type_size];
    // At most 11 characters of the typed text are used, behind the fixed prefix.
    std::snprintf(type, sizeof type, "%s%.11s", dmm_card_type_prefix, typedType);
    return dmmNominalMemory(type, 0, 0xFF);
}
