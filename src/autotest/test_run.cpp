#include "autotest/test_run.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "autotest/auto_measure.h"
#include "autotest/capacity.h"
#include "autotest/demo_curves.h"
#include "autotest/system_params.h"
#include "platform/keypad.h"

namespace {

template <typename T, std::size_t N>
void fill_unset(T (&values)[N]) {
    if constexpr (std::is_array_v<T>) {
        for (auto& inner : values) fill_unset(inner);
    } else if constexpr (std::is_floating_point_v<T>) {
        std::fill(std::begin(values), std::end(values), float_unset);
    } else {
        std::fill(std::begin(values), std::end(values), value_unset);
    }
}

bool is_multi_tone() {
    const std::uint8_t g = currentProgram.header.group;
    return g == group_adsl || g == group_adsl_old;
}

// START or ESC waiting ends the run; other keys are dropped.
bool abort_requested() {
    while (key_poll()) {
        const std::uint8_t key = get_key();
        if (key == KEY_START || key == KEY_ESC) return true;
    }
    return false;
}

// Measures a kind into `field` (at most n values); false when the run is to end.
template <std::size_t N>
bool measure_into(int kind, int pair, int end, std::int16_t (&field)[N]) {
    if (abort_requested()) return false;
    std::int16_t buffer[measure_buffer_values];
    std::fill(std::begin(buffer), std::end(buffer), value_unset);
    const int count = std::min<int>(measureKind(kind, pair, end, buffer), N);
    std::copy(buffer, buffer + count, field);  // a kind that returns nothing stays unset
    return !abort_requested();
}

void clear_dc_values(float& capacitance, float& loop, float (&insulation)[3]) {
    capacitance = float_unset;
    loop = float_unset;
    std::fill(std::begin(insulation), std::end(insulation), float_unset);
}

bool run_multi_tone(const RunOptions& o) {
    MultiToneArrays& a = currentProgram.measured.multi;
    clear_dc_values(a.capacitance[0], a.loopResistance[0], a.insulation[0]);
    if (!measure_into(kind_tone_loss, 0, 0, a.toneLoss)) return false;
    if (!measure_into(kind_noise_down, 0, 0, a.noiseDown)) return false;
    if (!measure_into(kind_noise_up, 0, 1, a.noiseUp)) return false;
    if (o.depth != depth_long) return true;
    const int master_buffer = o.master_at_central ? 0 : 1;
    for (int kind : {kind_dmt_return_loss, kind_dmt_impedance, kind_dmt_balance}) {
        auto& field = kind == kind_dmt_return_loss ? a.dmtReturnLoss : kind == kind_dmt_impedance ? a.dmtImpedance : a.dmtBalance;
        if (!measure_into(kind, 0, 0, field[master_buffer])) return false;
        if (!measure_into(kind, 0, 1, field[1 - master_buffer])) return false;
    }
    return true;
}

bool run_one_pair(const RunOptions& o, int pair, bool crosstalk) {
    SingleCarrierArrays& a = currentProgram.measured.single;
    clear_dc_values(a.capacitance[pair], a.loopResistance[pair], a.insulation[pair]);
    if (!measure_into(kind_loss, pair, 0, a.loss[pair])) return false;
    for (int end = 0; end < 2; ++end)
        if (!measure_into(kind_noise, pair, end, a.noise[pair][end])) return false;
    if (o.depth != depth_long) return true;
    for (int kind : {kind_return_loss, kind_impedance, kind_balance}) {
        auto& field = kind == kind_return_loss ? a.returnLoss : kind == kind_impedance ? a.impedance : a.balance;
        for (int end = 0; end < 2; ++end)
            if (!measure_into(kind, pair, end, field[pair][end])) return false;
    }
    // The multimeter values need the far-end adapter, whose check fails in this build.
    if (!crosstalk) return true;
    for (int end = 0; end < 2; ++end)
        if (!measure_into(kind_fext, pair, end, a.fext[end])) return false;
    for (int end = 0; end < 2; ++end)
        if (!measure_into(kind_next, pair, end, a.next[end])) return false;
    return true;
}

}  // namespace

int measuringSpan(int f_max, bool in_hz) {
    constexpr int spans[] = {50, 100, 500, 1000, 2000, 5000, 10000, 20000};
    const long wanted = in_hz ? f_max / 100L : f_max * 10L;
    for (int span : spans)
        if (span >= wanted) return span;
    return spans[std::size(spans) - 1];
}

void clearMeasuredArrays() {
    MeasuredData& m = currentProgram.measured;
    if (is_multi_tone()) {
        MultiToneArrays& a = m.multi;
        fill_unset(a.toneLoss);
        fill_unset(a.noiseDown);
        fill_unset(a.noiseUp);
        fill_unset(a.dmtReturnLoss);
        fill_unset(a.dmtImpedance);
        fill_unset(a.dmtBalance);
        fill_unset(a.capacitance);
        fill_unset(a.loopResistance);
        fill_unset(a.insulation);
        a.measuringMode = 1;
    } else {
        SingleCarrierArrays& a = m.single;
        fill_unset(a.loss);
        fill_unset(a.noise);
        fill_unset(a.returnLoss);
        fill_unset(a.impedance);
        fill_unset(a.balance);
        fill_unset(a.fext);
        fill_unset(a.next);
        fill_unset(a.capacitance);
        fill_unset(a.loopResistance);
        fill_unset(a.insulation);
    }
}

bool runTestSequence(const RunOptions& o) {
    clearMeasuredArrays();
    capacityMeasurementRunning = true;
    bool done;
    if (is_multi_tone()) {
        done = run_multi_tone(o);
    } else {
        const std::uint8_t g = currentProgram.header.group;
        currentProgram.measured.frequencyRange = static_cast<std::int16_t>(
            measuringSpan(currentProgram.system_block.system.single.f_max, g == group_voice) / 10);
        const bool crosstalk_group = g == group_two_pair || g == group_free_sequence;
        done = run_one_pair(o, 0, crosstalk_group);
        if (done && crosstalk_group && o.two_pairs) done = run_one_pair(o, 1, false);
    }
    capacityMeasurementRunning = false;
    return done;
}
