// The far end's test signal of the micro-interruption watch, as the receiver sees it. The
// simulated line holds the reference level and breaks on a fixed schedule that repeats every
// four minutes: a break too short to count, then at least one break of every duration
// category; the first minute of a run is always clean.
#pragma once

#include <cstdint>

// Times in units of 0.1 ms since the watch began; levels in 0.01 dBm.
inline constexpr std::uint64_t test_signal_period = 2'400'000;  // 240 s
inline constexpr std::int32_t test_signal_reference = 0;         // what the receiver measures
inline constexpr std::int32_t test_signal_lost = -9000;          // the level during a break

// The level at time t.
std::int32_t test_signal_level(std::uint64_t t);
// The first time after t at which the level changes.
std::uint64_t test_signal_next_change(std::uint64_t t);
