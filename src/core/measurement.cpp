/*
 * Waits for a measurement the hardware is already running, alternating between the keypad and the
 * kind's ready test until one of them ends the loop. Both exits go through the same clean-up.
 */
#include "core/measurement.h"

#include "core/status_bar.h"
#include "frontpanel/front_panel.h"
#include "hwlink/status.h"
#include "platform/keypad.h"

namespace {

void lamps(const MeasurementKind& kind, bool on) {
    const auto bits = kind.lampBits;
    // Only this kind's bits change; the other lamps keep the state held in the image.
    port_write(port_lamps, static_cast<std::uint8_t>(on ? (lamp_port_image | bits) : (lamp_port_image & ~bits)));
}

void settle(const MeasurementKind& kind) {
    if (kind.settleMs != 0) panel_delay(kind.settleMs);
}

bool aborts(const MeasurementKind& kind, std::uint8_t key) {
    // Without the test for 0, a kind that has no abort key would match key code 0.
    return key == KEY_START || is_leave_key(key) || (kind.abortKey != 0 && key == kind.abortKey);
}

void end(const MeasurementKind& kind, BusyPlace busy) {
    lamps(kind, false);
    if (busy.x != 0 || busy.y != 0) busyIndicatorAt(0, 0);
    settle(kind);
}

}  // namespace

std::uint8_t runMeasurement(const MeasurementKind& kind, BusyPlace busy) {
    last_key = 0;
    if (busy.x != 0 || busy.y != 0) busyIndicatorAt(busy.x, busy.y);
    lamps(kind, true);
    settle(kind);
    for (;;) {
        // The keys first: a key pressed during the last round still counts.
        if (key_poll()) {
            last_key = get_key();
            if (aborts(kind, last_key)) {
                end(kind, busy);
                return measurement_aborted;
            }
            if (kind.keyEndsWait) break;  // the key is dropped, the hardware answers now
        }
        // Tested before the delay: with settleMs 10, roundMs 50 and success on the third look, the
        // delays add up to 10 + 50 + 50 + 10 = 120 ms.
        if (kind.ready()) break;
        panel_delay(kind.roundMs);
    }
    end(kind, busy);
    return measurement_done;
}
