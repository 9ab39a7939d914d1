#include "hwlink/test_signal.h"

namespace {

struct Break {
    std::uint64_t start;     // within the period
    std::uint64_t duration;  // 0.1 ms
};

// In time order, all within one period: 0.2 ms (too short), 1 ms and 2.5 ms, 10 ms, 100 ms,
// 2 s and 61 s.
constexpr Break breaks[] = {
    {600'000, 2}, {610'000, 10}, {650'000, 25}, {700'000, 100}, {800'000, 1'000}, {900'000, 20'000},
    {1'200'000, 610'000},
};

}  // namespace

std::int32_t test_signal_level(std::uint64_t t) {
    const std::uint64_t p = t % test_signal_period;
    for (const Break& b : breaks)
        if (p >= b.start && p < b.start + b.duration) return test_signal_lost;
    return test_signal_reference;
}

std::uint64_t test_signal_next_change(std::uint64_t t) {
    const std::uint64_t base = t - t % test_signal_period;
    const std::uint64_t p = t % test_signal_period;
    for (const Break& b : breaks) {
        if (p < b.start) return base + b.start;
        if (p < b.start + b.duration) return base + b.start + b.duration;
    }
    return base + test_signal_period + breaks[0].start;
}
