// The key scripts the speed benchmark runs. Each screen family adds its own rows to the
// table in bench_scripts.cpp, so that every screen is held to the same figures.
#pragma once

#include <string>
#include <vector>

struct BenchScript {
    const char* name;
    std::string keys;  // a kora-headless key script, from power-off
    int config = 2;    // 0 basic, 1 with DMM option, 2 with BRIDGE option
    int runs = 10;     // how often the script runs; the figures are the median run
};

const std::vector<BenchScript>& bench_scripts();

// "word word ..." n times, each followed by a blank.
std::string repeat_words(const std::string& words, int n);
