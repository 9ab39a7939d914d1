// The bridge and multimeter calibrations' rules: the calibration state the re-adjustment code
// leaves, the process kind, the table of calibration kinds, the evaluation of ten readings
// against a reference, when STORE is offered, and the multimeter card's constants.
#pragma once

#include <cstdint>

#include "hwlink/dmm_card_memory.h"

// The calibration state kept with every bridge and multimeter record.
enum : std::uint8_t {
    cal_state_no_code = 10,  // no re-adjustment code entered since BRIDGE YEARLY CALIBRATION opened
    cal_state_code_correct = 20,
    cal_state_code_wrong = 30,
};
// The process kind kept with every record.
enum : std::uint8_t {
    process_first = 0,   // "FIRST CALIBRATION PROCESS"
    process_yearly = 1,  // "YEARLY CALIBRATION PROCESS"
};

inline constexpr int dmm_voltage_ranges = 6;

struct MeterCalibrationState {
    std::uint8_t state;
    std::uint8_t processKind;
    bool resistanceCalibrated;  // needed before a capacitance factor may be stored
    bool dcVoltageCalibrated;   // needed before a common-mode factor may be stored
    bool voltageRange[dmm_voltage_ranges];  // the range's last calibration changed it by < 0.1 %
};
extern MeterCalibrationState meterCalibration;

void meter_calibration_cold_start();
// What every bridge and multimeter record keeps of it: the state and the process kind.
void meterRecordCalibrationFields(std::uint8_t& state, std::uint8_t& kind);
// BRIDGE YEARLY CALIBRATION opened: no code yet, the two bridge flags cleared, and the first
// calibration process for a bridge never calibrated.
void openBridgeYearlyCalibration();
// DMM YEARLY CALIBRATION opened: the six voltage flags cleared, and the first calibration
// process for a card that had to get its type (one never calibrated).
void openDmmYearlyCalibration(bool cardNeverCalibrated);
// The end of CALIBRATION CODE: ESC (escaped) counts as a wrong code.
void takeReadjustmentCode(std::uint32_t typed, bool escaped);

struct CalibrationKind {
    bool multimeter;
    double nominal;        // the reference's nominal value in the entry's unit
    double toBase;         // the entry's unit in V, A, ohm or nF
    int integerDigits, decimals;
    double largest;        // of the entry; 0: the multimeter's +-10 % window alone
    std::uint8_t recordType;
    double windowLow, windowHigh;  // each bridge reading; both 0: none
    int voltageRange;      // the multimeter's DC range 0..5; -1: none
    bool needsVoltageRanges;  // STORE only once all six ranges are calibrated
};
inline constexpr int calibration_kind_count = 16;
extern const CalibrationKind calibrationKinds[calibration_kind_count];
enum : int {
    kind_bridge_resistance = 0,
    kind_bridge_capacitance = 1,
    kind_bridge_ac_voltage = 2,
    kind_bridge_dc_voltage = 3,
    kind_bridge_common_mode = 4,
    kind_dmm_10v = 5,
    kind_dmm_100v = 6,
    kind_dmm_180v = 7,
    kind_dmm_200mv = 8,
    kind_dmm_2v = 9,
    kind_dmm_3v = 10,
    kind_dmm_current = 11,
    kind_dmm_loop = 12,
    kind_dmm_insulation = 13,
    kind_dmm_100nf = 14,
    kind_dmm_500nf = 15,
};

// A reference as typed: within the entry's limits (and, for the multimeter, within 10 % of
// the nominal value).
bool referenceAccepted(int kind, double reference);

struct CalibrationOutcome {
    double average;
    double difference;  // |average / reference x 100 - 100| in percent
    double newConstant;
    bool tooLarge;      // above 10 %, or no average to divide by
};
// Ten readings against the reference: the new constant from the old one.
CalibrationOutcome evaluateCalibration(int kind, double reference, const double* readings, int count,
                                       double oldConstant);
// The flags an accepted evaluation sets (resistance, DC voltage, a multimeter range).
void noteCalibrationFlags(int kind, const CalibrationOutcome& outcome, double reference, double oldConstant);
// Whether STORE is offered for the kind in the current state.
bool storeOffered(int kind);

// The multimeter's constants in the card's memory: kinds 5..15.
bool storeMultimeterConstant(int kind, float value, std::uint32_t date);
// A card memory that was never written (every byte 255) made usable: nominal constants, the
// identification, the type as typed after the card-type prefix, and the checksum.
DmmCardMemory firstCardMemory(const char* typedType);
