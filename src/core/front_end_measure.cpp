// The option cards' measurements: the simulated front end and multimeter card (hwlink) run
// through the measurement runner.
#include "core/measurement.h"
#include "hwlink/front_end.h"
#include "hwlink/status.h"
#include "platform/keypad.h"

namespace {

// The front end wants 10 ms after its lamp bits switch; the card is looked at every 50 ms.
constexpr MeasurementKind front_end_kind{front_end_lamp_bits, 10, 50, false, 0, front_end_ready};
// A value of a sequence may be skipped with ENTER.
constexpr MeasurementKind skippable_kind{front_end_lamp_bits, 10, 50, false, KEY_ENTER, front_end_ready};
// The multimeter card answers any key at once; F1 asks to save at once.
constexpr MeasurementKind dmm_kind{lamp_meas, 0, 100, true, KEY_F1, dmm_ready};
// A step of the insulation sequence: ENTER skips the pair; F1, which ends the wait as any
// key does, saves at once.
constexpr MeasurementKind dmm_step_kind{lamp_meas, 0, 100, true, KEY_ENTER, dmm_ready};

int abort_code() {
    switch (last_key) {
    case KEY_START: return front_end_stopped;
    case KEY_F1: return front_end_save_now;
    case KEY_ENTER: return front_end_skipped;
    default: return front_end_escaped;  // ESC or the power key
    }
}

int run_front_end(std::uint8_t test, const MeasurementKind& kind) {
    front_end_start(test);
    if (runMeasurement(kind) == measurement_aborted) {
        front_end_abort();
        return abort_code();
    }
    return front_end_finish();
}

}  // namespace

int front_end_measure(std::uint8_t test) { return run_front_end(test, front_end_kind); }

int front_end_measure_skippable(std::uint8_t test) { return run_front_end(test, skippable_kind); }

int dmmInsulationStep(int pair, int step) {
    dmm_insulation_step_start(pair, step);
    if (runMeasurement(dmm_step_kind) == measurement_aborted) return abort_code();
    if (last_key == KEY_F1) return front_end_save_now;
    return dmm_insulation_step_finish();
}

int dmmMeasure(int kind, int channel) {
    dmm_start(kind, channel);
    if (runMeasurement(dmm_kind) == measurement_aborted) return abort_code();
    return dmm_finish();
}
