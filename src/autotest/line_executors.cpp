/*
 * Carries out one request on the signal processor, point after point. The measuring executors pick
 * the command, circuit and impedance of their side, set the front end, send the setup command and
 * then loop from p = -1, a first pass with average 1 whose result is not kept. executeReceive
 * takes each point as soon as its result is there, while the two timed executors pace their points
 * by the same slot length, worked out from avg. The waits between steps poll the keys, and a leave
 * key comes back through the helpers as false and ends the command as aborted.
 */
#include "autotest/line_executors.h"

#include <algorithm>
#include <cstring>

#include "core/measurement.h"
#include "frontpanel/front_panel.h"
#include "hwlink/dsp_link.h"
#include "hwlink/front_end.h"
#include "hwlink/line_modem.h"
#include "platform/keypad.h"
#include "singletest/measurement_setup.h"

namespace {

constexpr std::uint32_t receive_settle_ms = 200;
constexpr std::uint32_t slot_start_ms = 3;
constexpr std::uint32_t slot_receive_ms = 20;
constexpr std::uint32_t adapter_unit_ms = 5;
constexpr std::uint32_t relay_unit_ms = 25;
constexpr std::uint32_t memory_busy_word = 256;

constexpr std::int32_t receiving_commands[] = {2819, 2821, 2823, 2825, 2835, 2863, 8705, 8707, 8712, 8713};

// A key that waits is taken; ESC and the power key end the command, others are dropped.
bool escaped() {
    // last_key also takes the keys that are dropped, so it names a leaving key only after a true
    // return.
    while (key_ready()) {
        last_key = get_key();
        if (is_leave_key(last_key)) return true;
    }
    return false;
}

struct SideFields {
    std::int32_t command;
    std::int32_t circuit;
    std::int32_t impedance;
};

SideFields side_fields(const RequestBlock& q, LineSide side) {
    if (side == LineSide::master) return {q.mastercmd, q.mastercirc, q.masterimp};
    return {q.slavecmd, q.slavecirc, q.slaveimp};
}

// Issues a measurement command and waits for its result; false when a key ended the wait.
bool measure(std::int32_t command) {
    dsp_send_command(command, false);
    for (;;) {
        // A leave key pressed while the result arrived still counts, but the measurement is over
        // and needs no stop.
        if (dsp_result()) return !escaped();
        if (escaped()) {
            dsp_stop();
            return false;
        }
        key_wait_ready();
    }
}

void select_line(const SideFields& f) {
    dsp_cmd.circuit = f.circuit;
    dsp_cmd.impedance = f.impedance;
    dsp_send_command(dsp_cmd_setup, false);
}

// Waits until the processor's memory is free for a timed measurement.
bool memory_free() {
    while (dsp_read(dsp_data_memory + memory_busy_word) != 0) {
        if (escaped()) return false;
        key_wait_ready();
    }
    return true;
}

// The point's frequency: the list entry (the settling point takes the first) or the running one.
std::int32_t point_frequency(const RequestBlock& q, int p, std::int32_t running) {
    if (q.step != -1) return running;
    // In list mode p = -1 clamps to entry 0, and points past the end of the list repeat its last
    // entry.
    return q.list[std::clamp(p, 0, request_list_entries - 1)];
}

// Appends the readings of one point: num1 result registers, or |num1| memory values.
void append_readings(const RequestBlock& q, std::int32_t freq, AnswerBlock& a) {
    // Overwritten at each point, so the answer ends up with the register of the last one, even
    // when num1 is 0 and no reading is added.
    a.first_register = dsp_res.rxlevel[0];
    // num1 = -5 gives 5 memory values and 0 gives none. The limit is applied before the sign is
    // turned, so even the most negative num1 yields answer_readings.
    const int wanted = q.num1 > 0 ? std::min(q.num1, request_registers) : -std::max(q.num1, -answer_readings);
    for (int k = 0; k < wanted && a.count < answer_readings; ++k) {
        std::int32_t value = 0;
        if (q.num1 > 0) {
            value = dsp_res.rxlevel[k];
        } else {
            // Here the frequency is an index into memory: freq 100, k 2 and resolution 3 read the
            // word 306 past dsp_data_memory. The 64-bit product cannot wrap into a valid address,
            // and one out of range stores 0, so later readings keep their places.
            const long long address = (static_cast<long long>(freq) + k) * q.resolution + dsp_data_memory;
            if (address >= dsp_data_memory && address <= 0xFFFFFFFFLL)
                value = dsp_read(static_cast<std::uint32_t>(address));
            value = value < 0 ? -value : value;
        }
        a.readings[a.count++] = value;
    }
}

// The timed steps run in slots from t0; the processor takes each command at once, so the
// slot clock counts the waits themselves.
struct SlotClock {
    std::uint32_t now = 0;
    // The time is absolute on this clock, which starts at 0. A time already reached returns true
    // without looking at the keys.
    bool until(std::uint32_t at) {
        if (at <= now) return true;
        const bool ok = lineWait(at - now);
        now = at;
        return ok;
    }
};

// avg 10 gives a slot of 76 ms. The clamp turns a negative avg into the shortest slot, 16 ms, and
// keeps the product far below overflow.
std::uint32_t slot_ms(std::int32_t avg) { return static_cast<std::uint32_t>(std::clamp(avg, 0, 100000)) * 6 + 16; }

}  // namespace

int frontEndModeFor(std::int32_t command) {
    return std::find(std::begin(receiving_commands), std::end(receiving_commands), command) != std::end(receiving_commands) ? 3 : 2;
}

// Slices of at most 10 ms keep the keys responsive: 25 ms runs as 10, 10 and 5. The check after
// the loop means that a wait of 0 ms still sees a key.
bool lineWait(std::uint32_t ms) {
    while (ms > 0) {
        const std::uint32_t slice = std::min<std::uint32_t>(ms, 10);
        panel_delay(slice);
        ms -= slice;
        if (escaped()) return false;
    }
    return !escaped();
}

LineOutcome executeReceive(const RequestBlock& q, LineSide side, AnswerBlock& a) {
    const SideFields f = side_fields(q, side);
    line_front_end_mode(frontEndModeFor(f.command));
    // Switched before the settling wait, so that the wait covers the relay too.
    if (side == LineSide::slave) line_relay(line_relay_loop);
    if (!lineWait(receive_settle_ms)) return LineOutcome::aborted;
    select_line(f);
    std::int32_t freq = q.freq;
    dsp_cmd.filter = q.filter;
    dsp_cmd.txfreq = freq;
    dsp_cmd.rxfreq = freq;
    dsp_cmd.resolution = q.resolution;
    dsp_cmd.word14 = q.lofreq;
    dsp_cmd.word15 = q.hifreq;
    dsp_cmd.txlevel = q.txlevel;
    // num = 3 measures four times and stores three readings sets; num = 0 still runs the settling
    // pass.
    for (int p = -1; p < q.num; ++p) {
        const std::int32_t at = point_frequency(q, p, freq);
        dsp_cmd.txfreq = at;
        dsp_cmd.rxfreq = at;
        if (q.txsetcmd != 0) dsp_send_command(q.txsetcmd, false);
        dsp_cmd.average = p < 0 ? 1 : q.avg;
        if (!measure(f.command)) return LineOutcome::aborted;
        if (p < 0) continue;
        append_readings(q, at, a);
        // Reached only after a stored point, so the settling pass and point 0 share the frequency
        // q.freq.
        if (q.step != -1) freq += q.step;
    }
    return LineOutcome::answered;
}

LineOutcome executeTimedReceive(const RequestBlock& q, LineSide side, AnswerBlock& a) {
    const SideFields f = side_fields(q, side);
    line_front_end_mode(frontEndModeFor(f.command));
    select_line(f);
    if (!memory_free()) return LineOutcome::aborted;
    dsp_cmd.gain = 0;
    dsp_cmd.filter = q.filter;
    std::int32_t freq = q.freq;
    dsp_cmd.rxfreq = freq;
    dsp_cmd.resolution = q.resolution;
    SlotClock clock;
    std::uint32_t t0 = 0;
    for (int p = -1; p < q.num; ++p) {
        const std::int32_t at = point_frequency(q, p, freq);
        dsp_cmd.rxfreq = at;
        // The measurement starts 23 ms into its slot; with avg 10 that leaves 53 of the 76 ms.
        if (!clock.until(t0 + slot_start_ms) || !clock.until(clock.now + slot_receive_ms)) return LineOutcome::aborted;
        dsp_cmd.average = p < 0 ? 1 : q.avg;
        if (!measure(f.command)) return LineOutcome::aborted;
        if (p >= 0) {
            append_readings(q, at, a);
            if (q.step != -1) freq += q.step;
        }
        if (!clock.until(t0 + slot_ms(q.avg))) return LineOutcome::aborted;
        t0 += slot_ms(q.avg);
    }
    return LineOutcome::answered;
}

// Only sends, so the answer block is left as it came.
LineOutcome executeTimedTransmit(const RequestBlock& q, LineSide side, AnswerBlock&) {
    const SideFields f = side_fields(q, side);
    line_front_end_mode(frontEndModeFor(f.command));
    select_line(f);
    if (!memory_free()) return LineOutcome::aborted;
    std::int32_t freq = q.freq;
    dsp_cmd.txfreq = freq;
    dsp_cmd.resolution = q.resolution;
    dsp_cmd.txlevel = q.txlevel;
    SlotClock clock;
    std::uint32_t t0 = 0;
    for (int p = -1; p < q.num; ++p) {
        dsp_cmd.txfreq = point_frequency(q, p, freq);
        if (q.txsetcmd != 0) dsp_send_command(q.txsetcmd, false);
        dsp_cmd.average = p < 0 ? 1 : q.avg;
        // Sent without waiting for a result, unlike measure(); the rest of the slot is the time
        // the command gets.
        dsp_send_command(f.command, false);
        if (!clock.until(t0 + slot_ms(q.avg))) return LineOutcome::aborted;
        t0 += slot_ms(q.avg);
        // The frequency moves under the same condition as in executeTimedReceive, so for one
        // request slot n has the same frequency in both.
        if (p >= 0 && q.step != -1) freq += q.step;
    }
    return LineOutcome::answered;
}

LineOutcome executeMultimeter(const RequestBlock& q, AnswerBlock& a) {
    const int result = front_end_measure(static_cast<std::uint8_t>(std::clamp(q.num, 0, 29)));
    if (result != front_end_measured) return LineOutcome::aborted;
    // The values travel as the bits of their floats.
    const int n = std::min<int>(frontEndResults.count, 9);
    // A conversion would cut 1.5 to 1; the copied bits, 0x3FC00000, keep the fraction for a
    // receiver that copies them back.
    for (int k = 0; k < n; ++k) std::memcpy(&a.readings[a.count++], &frontEndResults.values[k], 4);
    a.first_register = result;
    return LineOutcome::answered;
}

LineOutcome executeAdapter(const RequestBlock& q) {
    lineModem.adapter = q.num != 0;
    // num1 = 200 holds for one second, and the clamp allows ten at most. With num = 0 the same
    // time passes with the adapter off.
    const bool ok = lineWait(static_cast<std::uint32_t>(std::clamp(q.num1, 0, 2000)) * adapter_unit_ms);
    // Cleared before the outcome is looked at, so a key that ends the wait does not leave the
    // adapter on.
    lineModem.adapter = false;
    return ok ? LineOutcome::answered : LineOutcome::aborted;
}

LineOutcome executeRelay(const RequestBlock& q) {
    if (q.num == 1 || q.num == 2) {
        line_relay(q.num == 1 ? 6 : 7);
        // Units of 25 ms: num1 = 40 holds the relay for one second, the cap of 400 for ten. Any
        // other num skips this and goes straight to listening.
        if (!lineWait(static_cast<std::uint32_t>(std::clamp(q.num1, 0, 400)) * relay_unit_ms)) return LineOutcome::aborted;
    }
    line_relay(line_relay_listen);
    return LineOutcome::answered;
}
