/*
 * Carries out a SHORT or LONG run and leaves its values in currentProgram.measured.
 * runTestSequence clears the arrays, chooses the multi-tone or single-carrier sequence by the
 * system's group, and every step then goes through measure_into or measure_dc_kind, which check
 * the keypad, call the row mark, measure and store. A false from a step is passed straight up, so
 * an aborted run keeps what it had stored and leaves the rest unset. The row mark is shared by all
 * steps and is set only while a sequence runs.
 */
#include "autotest/test_run.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <type_traits>

#include "autotest/auto_measure.h"
#include "autotest/capacity.h"
#include "autotest/demo_curves.h"
#include "autotest/free_sequence.h"
#include "autotest/system_params.h"
#include "core/measurement.h"
#include "hwlink/front_end.h"
#include "platform/keypad.h"

namespace {

// The measured data is packed into the program record at odd offsets: its values are
// written byte-wise, never through a reference to a member.
struct Field {
    // A byte address, as the value may start at an odd one; the length beside it counts 16-bit
    // values, not bytes.
    std::uint8_t* at;
    int values;
};

// The length is taken from the member's whole size, so an array of several parts counts the values
// of all of them; part() then cuts out one.
#define KORA_I16_FIELD(object, member)                                                                         \
    Field {                                                                                                    \
        reinterpret_cast<std::uint8_t*>(&(object)) + offsetof(std::remove_reference_t<decltype(object)>, member), \
            static_cast<int>(sizeof((object).member) / sizeof(std::int16_t))                                   \
    }

// Part `index` of a field made of parts of `values` values each.
Field part(Field f, int index, int values) { return {f.at + index * values * 2, values}; }

// The copy stops at the field's own length, so a surplus from the measurement cannot run into the
// next member. With fewer values the tail keeps its earlier filling.
void store_i16(Field f, const std::int16_t* values, int count) {
    std::memcpy(f.at, values, static_cast<std::size_t>(std::min(count, f.values)) * 2);
}

void fill_i16(Field f) {
    for (int i = 0; i < f.values; ++i) std::memcpy(f.at + 2 * i, &value_unset, 2);
}

void fill_f32(std::uint8_t* at, int values) {
    for (int i = 0; i < values; ++i) std::memcpy(at + 4 * i, &float_unset, 4);
}

// Decides which of measured.multi and measured.single is cleared and filled; clearing and
// measuring must agree on it.
bool is_multi_tone() { return isMultiToneGroup(currentProgram.header.group); }

// START or ESC waiting ends the run; other keys are dropped.
bool abort_requested() {
    // Waiting keys are taken until START or ESC turns up or none is left, so an ESC behind other
    // keys still counts. The key is consumed: a second call would not see it, and callers must act
    // on true at once.
    while (key_poll()) {
        const std::uint8_t key = get_key();
        if (key == KEY_START || key == KEY_ESC) return true;
    }
    return false;
}

// The run's row marks.
void (*row_mark)(int kind, int pair, int end, bool done) = nullptr;

void mark(int kind, int pair, int end, bool done) {
    if (row_mark) row_mark(kind, pair, end, done);
}

// Measures a kind into a field; false when the run is to end. A kind that returns nothing
// leaves its field unset.
bool measure_into(int kind, int pair, int end, Field field) {
    if (abort_requested()) return false;
    mark(kind, pair, end, false);
    std::int16_t buffer[measure_buffer_values];
    const int count = measureKind(kind, pair, end, buffer);
    store_i16(field, buffer, count);
    mark(kind, pair, end, true);
    // The second check catches a key pressed during the measurement: the run ends, but this kind's
    // values are already stored and its row marked done.
    return !abort_requested();
}

void store_f32(std::uint8_t* at, float value) { std::memcpy(at, &value, 4); }

// One multimeter value of a pair (kind_capacitance, kind_insulation or kind_loop_resistance);
// false when the run is to end. The insulation comes from the card's three channels, the
// capacitance is the card's demonstration value, the loop resistance the simulated line's.
template <typename Arrays>
bool measure_dc_kind(Arrays& a, int kind, int pair) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(&a);
    if (abort_requested()) return false;
    mark(kind, pair, 0, false);
    if (kind == kind_capacitance) {
        store_f32(bytes + offsetof(Arrays, capacitance) + 4 * pair, dmm_capacitance_reading());
    } else if (kind == kind_insulation) {
        const int channels[3] = {dmm_channel_ab, dmm_channel_ae, dmm_channel_be};
        // The result slots are not in channel order: k = 1 measures dmm_channel_ae, reads
        // values[2] and writes it at byte 4 of the pair's three floats.
        const int slots[3] = {0, 2, 1};
        for (int k = 0; k < 3; ++k) {
            const int result = dmmMeasure(dmm_insulation, channels[k]);
            // A stop or escape ends the run without the done mark. Any other result except
            // front_end_measured just skips the store, so that channel stays unset and the next
            // one is tried.
            if (result == front_end_stopped || result == front_end_escaped) return false;
            if (result == front_end_measured)
                store_f32(bytes + offsetof(Arrays, insulation) + 12 * pair + 4 * k, frontEndResults.values[slots[k]]);
        }
    } else {
        store_f32(bytes + offsetof(Arrays, loopResistance) + 4 * pair, demo_loop_resistance);
    }
    mark(kind, pair, 0, true);
    return !abort_requested();
}

// Capacitance, insulation and loop resistance of a pair, each a row of its own.
template <typename Arrays>
bool measure_dc(Arrays& a, int pair) {
    for (int kind : {kind_capacitance, kind_insulation, kind_loop_resistance})
        if (!measure_dc_kind(a, kind, pair)) return false;
    return true;
}

// The capacitance, loop resistance and insulation of a pair, not measured.
template <typename Arrays>
void clear_dc_values(Arrays& a, int pair) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(&a);
    fill_f32(bytes + offsetof(Arrays, capacitance) + 4 * pair, 1);
    fill_f32(bytes + offsetof(Arrays, loopResistance) + 4 * pair, 1);
    // Insulation has three 4-byte floats a pair, hence the step of 12; the other two have one
    // each.
    fill_f32(bytes + offsetof(Arrays, insulation) + 12 * pair, 3);
}

bool run_multi_tone(const RunOptions& o) {
    MultiToneArrays& a = currentProgram.measured.multi;
    clear_dc_values(a, 0);
    if (!measure_into(kind_tone_loss, 0, 0, KORA_I16_FIELD(a, toneLoss))) return false;
    if (!measure_into(kind_noise_down, 0, 0, KORA_I16_FIELD(a, noiseDown))) return false;
    if (!measure_into(kind_noise_up, 0, 1, KORA_I16_FIELD(a, noiseUp))) return false;
    if (o.depth != depth_long) return true;
    // Buffer 0 holds the remote end, buffer 1 the central end, whichever end the master is at.
    const int master_buffer = o.master_at_central ? 1 : 0;
    // With the master at the central end master_buffer is 1, so end 0 fills part 1 of each field
    // and end 1 fills part 0; otherwise the two are the other way round.
    const Field fields[] = {KORA_I16_FIELD(a, dmtReturnLoss), KORA_I16_FIELD(a, dmtImpedance), KORA_I16_FIELD(a, dmtBalance)};
    const int kinds[] = {kind_dmt_return_loss, kind_dmt_impedance, kind_dmt_balance};
    for (int k = 0; k < 3; ++k) {
        if (!measure_into(kinds[k], 0, 0, part(fields[k], master_buffer, dmt_point_values))) return false;
        if (!measure_into(kinds[k], 0, 1, part(fields[k], 1 - master_buffer, dmt_point_values))) return false;
    }
    if (o.dc) return measure_dc(a, 0);
    return true;
}

bool run_one_pair(const RunOptions& o, int pair, bool crosstalk) {
    SingleCarrierArrays& a = currentProgram.measured.single;
    clear_dc_values(a, pair);
    if (!measure_into(kind_loss, pair, 0, part(KORA_I16_FIELD(a, loss), pair, sc_points))) return false;
    // Loss has one part per pair, but noise and the LONG kinds have one per pair and end: pair 1,
    // end 0 goes to part 1 * 2 + 0 = 2.
    for (int end = 0; end < 2; ++end)
        if (!measure_into(kind_noise, pair, end, part(KORA_I16_FIELD(a, noise), pair * 2 + end, sc_points))) return false;
    if (o.depth != depth_long) return true;
    const Field fields[] = {KORA_I16_FIELD(a, returnLoss), KORA_I16_FIELD(a, impedance), KORA_I16_FIELD(a, balance)};
    const int kinds[] = {kind_return_loss, kind_impedance, kind_balance};
    for (int k = 0; k < 3; ++k)
        for (int end = 0; end < 2; ++end)
            if (!measure_into(kinds[k], pair, end, part(fields[k], pair * 2 + end, sc_points))) return false;
    // The multimeter values need the far-end adapter, whose check fails in this build.
    if (!crosstalk) return true;
    // FEXT and NEXT parts are chosen by end alone, so a second pair would overwrite the first;
    // runTestSequence therefore asks for crosstalk with pair 0 only.
    for (int end = 0; end < 2; ++end)
        if (!measure_into(kind_fext, pair, end, part(KORA_I16_FIELD(a, fext), end, sc_points))) return false;
    for (int end = 0; end < 2; ++end)
        if (!measure_into(kind_next, pair, end, part(KORA_I16_FIELD(a, next), end, sc_points))) return false;
    return true;
}

}  // namespace

int measuringSpan(int f_max, bool in_hz) {
    constexpr int spans[] = {50, 100, 500, 1000, 2000, 5000, 10000, 20000};
    // Both units become 0.1 kHz: 1100 kHz gives 11000 and takes span 20000, while 3400 Hz gives 34
    // and takes 50. The list must stay ascending, because the first span that is large enough
    // wins.
    const long wanted = in_hz ? f_max / 100L : f_max * 10L;
    for (int span : spans)
        if (span >= wanted) return span;
    return spans[std::size(spans) - 1];
}

void clearMeasuredArrays() {
    MeasuredData& m = currentProgram.measured;
    if (is_multi_tone()) {
        MultiToneArrays& a = m.multi;
        for (Field f : {KORA_I16_FIELD(a, toneLoss), KORA_I16_FIELD(a, noiseDown), KORA_I16_FIELD(a, noiseUp),
                        KORA_I16_FIELD(a, dmtReturnLoss), KORA_I16_FIELD(a, dmtImpedance), KORA_I16_FIELD(a, dmtBalance)})
            fill_i16(f);
        clear_dc_values(a, 0);
        // The multi-tone sequence measures pair 0 only; clearing pair 1 as well keeps an earlier
        // program's values from showing there.
        clear_dc_values(a, 1);
        a.measuringMode = 1;
    } else {
        SingleCarrierArrays& a = m.single;
        for (Field f : {KORA_I16_FIELD(a, loss), KORA_I16_FIELD(a, noise), KORA_I16_FIELD(a, returnLoss),
                        KORA_I16_FIELD(a, impedance), KORA_I16_FIELD(a, balance), KORA_I16_FIELD(a, fext),
                        KORA_I16_FIELD(a, next)})
            fill_i16(f);
        clear_dc_values(a, 0);
        clear_dc_values(a, 1);
    }
}

bool measureDcValue(int kind, int pair) {
    // A single value has no run behind it, so no row callback may be called.
    row_mark = nullptr;
    // The pair becomes a byte offset into the packed arrays, so it is held to 0 or 1 before use.
    pair = std::clamp(pair, 0, 1);
    if (is_multi_tone()) {
        clear_dc_values(currentProgram.measured.multi, pair);
        return measure_dc_kind(currentProgram.measured.multi, kind, pair);
    }
    clear_dc_values(currentProgram.measured.single, pair);
    return measure_dc_kind(currentProgram.measured.single, kind, pair);
}

bool runTestSequence(const RunOptions& o) {
    row_mark = o.mark;
    clearMeasuredArrays();
    // Stays true for the whole sequence, and there is no return before it is reset, so an aborted
    // run drops it too.
    capacityMeasurementRunning = true;
    bool done;
    if (is_multi_tone()) {
        done = run_multi_tone(o);
    } else {
        const std::uint8_t g = currentProgram.header.group;
        // The span is in 0.1 kHz and is stored divided by 10, in kHz: 20000 becomes 2000, and a
        // voice system's 50 becomes 5.
        currentProgram.measured.frequencyRange = static_cast<std::int16_t>(
            measuringSpan(currentProgram.system_block.system.single.f_max,
                          g == group_voice || (g == group_free_sequence && freeRangeInHz())) / 10);
        const bool crosstalk_group = g == group_two_pair || g == group_free_sequence;
        done = run_one_pair(o, 0, crosstalk_group);
        // Pair 2 runs only when pair 1 was completed, and without crosstalk, which the first pass
        // has already measured.
        if (done && crosstalk_group && o.two_pairs) done = run_one_pair(o, 1, false);
    }
    capacityMeasurementRunning = false;
    row_mark = nullptr;
    return done;
}
