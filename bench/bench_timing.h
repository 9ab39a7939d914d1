// The wall time of a piece of work run over and over, for the benchmarks that time one call.
#pragma once

#include <chrono>

template <typename Body>
double microseconds_each(int runs, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) body();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}
