// The option cards' measurements: the simulated front end and multimeter card (hwlink) run
// through the measurement runner.
#include "core/measurement.h"
#include "hwlink/front_end.h"
#include "hwlink/status.h"
#include "platform/keypad.h"

namespace {

// The front end wants 10 ms after its lamp bits switch; the card is looked at every 50 ms.
constexpr MeasurementKind front_end_kind{front_end_lamp_bits, 10, 50, false, 0, front_end_ready};
// The multimeter card answers any key at once; F1 asks to save at once.
constexpr MeasurementKind dmm_kind{lamp_meas, 0, 100, true, KEY_F1, dmm_ready};

int abort_code() {
    switch (last_key) {
    case KEY_START: return front_end_stopped;
    case KEY_F1: return front_end_save_now;
    default: return front_end_escaped;  // ESC or the power key
    }
}

}  // namespace

int front_end_measure(std::uint8_t test) {
    front_end_start(test);
    if (runMeasurement(front_end_kind) == measurement_aborted) {
        front_end_abort();
        return abort_code();
    }
    front_end_finish();
    return front_end_measured;
}

int dmmMeasure(int kind, int channel) {
    dmm_start(kind, channel);
    if (runMeasurement(dmm_kind) == measurement_aborted) return abort_code();
    return dmm_finish();
}
