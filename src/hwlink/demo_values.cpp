/*
 * Computes demonstration curve points from a table or a linear formula.
 */
#include "hwlink/demo_values.h"

namespace {

// After the 30000 plateau the curve dips to 2751 at index 17 and peaks at 14152 at index 28.
constexpr std::int32_t load_coil_table[load_coil_points] = {
    8480,  0,     30000, 30000, 30000, 30000, 30000, 21704, 16040, 12218, 9449,  7491,  5973,
    4823,  3915,  3270,  2870,  2751,  2944,  3463,  4323,  5508,  7012,  8690,  10486, 12091,
    13320, 14043, 14152, 13882, 13320, 12657, 11884, 11149, 10420, 9766,  9149,  8592,  8066,
    7608,  7190,  6823,  6484,  6170,  5878,  5619,  5388,  5160,  4956,  4764,  4591,
};

}  // namespace

std::int32_t dsp_demo_value(DemoCurve curve, int index) {
    switch (curve) {
    // Counts from 1, unlike the others: point 3 gives 4410.
    case DemoCurve::impedance_sweep: return index >= 1 && index <= 400 ? 4500 - 45 * (index - 1) : 0;
    case DemoCurve::load_coil: return index >= 0 && index < load_coil_points ? load_coil_table[index] : 0;
    case DemoCurve::group_delay_loss:
    // One ramp serves both units: index 35 gives 4500, meaning 45 dB or 4.5 ms.
    case DemoCurve::group_delay: return index >= 0 && index < group_delay_points ? 1000 + 100 * index : 0;
    }
    return 0;
}
