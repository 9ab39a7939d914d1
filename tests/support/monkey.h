// A monkey at the front panel: seeded random key words, weighted to reach deep screens, played
// into the whole instrument on the virtual clock. Every run starts from power-on in a child
// process of its own, so runs never share the instrument's memory and a crash, a sanitizer
// report or a hang ends only the child. After the words the run switches the instrument off
// and on again: it must come back to the main menu. Shared by the suite and bench/monkey.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The instrument's clock in every run, so that a replay shows the same screens.
inline constexpr const char* monkey_clock = "2026-03-14T09:26:53";

// The moves of a run, from its seed alone: key presses, holds, waits and switching off and on
// (a move of four words, kept whole).
std::vector<std::string> monkey_words(std::uint64_t seed, int count);

// What a run plays: power-on, the words, then POWER, and POWER again with the start-up time.
std::string monkey_script(const std::vector<std::string>& words);

enum class MonkeyVerdict { passed, not_main_menu, hang, crashed };
const char* monkey_verdict_name(MonkeyVerdict v);

struct MonkeyOutcome {
    MonkeyVerdict verdict = MonkeyVerdict::passed;
    std::string detail;  // what was wrong, with the keys that led there
};

struct MonkeyOptions {
    int config = 2;
    int language = 0;
    // Real seconds a key may take without one pump before the watchdog reports it.
    double watchdog_seconds = 3;
};

// Plays the words in a fresh child process and judges the outcome.
MonkeyOutcome monkey_run(const MonkeyOptions& how, const std::vector<std::string>& words);

// A shorter list of words that fails with the same verdict (delta debugging), within
// max_runs runs.
std::vector<std::string> monkey_shrink(const MonkeyOptions& how, std::vector<std::string> words, MonkeyVerdict verdict,
                                       int max_runs);

// The command that replays a script written to keys_file.
std::string monkey_replay_command(const MonkeyOptions& how, const std::string& keys_file);
