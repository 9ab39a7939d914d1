// The headless backend: the same instrument on a virtual clock, driven by a key script.
// Same inputs, same pixels, every run.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontpanel/command_line.h"
#include "frontpanel/display_planes.h"

struct ScriptEvent {
    enum class Kind { Report, QueueCode, MenuCommand, Hold };
    std::uint64_t at_ms;
    Kind kind;
    int value;      // key index, queue code or menu command
    int count = 1;  // report count
    std::uint64_t hold_ms = 0;  // Hold: the key's reports come as a held key window gives them, until hold_ms
};

// Each key word is one report, then 300 ms pass; HOLD:NAME:MS reports at 0, 500, 600, ...
// for MS milliseconds, then 300 ms pass; WAIT:MS lets MS pass; CONTINUE chooses Continue.
// Appends from time `at` and advances it; false with a message for a bad word, or for a
// script that would run past max_run_ms.
bool parse_key_script(std::string_view script, std::uint64_t& at, std::vector<ScriptEvent>& out, std::string& error);

inline constexpr std::uint64_t script_key_gap_ms = 300;

// The longest run the runner takes, in virtual time: script, movie and the time after them.
inline constexpr std::uint64_t max_run_ms = 30ull * 24 * 3600 * 1000;

// A word of outside input as a message may show it: bytes outside printable ASCII as \xNN,
// and cut after max_chars characters.
std::string message_word(std::string_view word, std::size_t max_chars = 40);

struct HeadlessOptions {
    int config = 2;
    int language = 0;
    std::uint32_t clock = 0;  // instrument seconds at start
    CommandLine command_line;
    std::vector<ScriptEvent> events;
    std::uint64_t end_ms = 500;  // virtual time at which the run ends
    bool play_movie = false;     // plays command_line.movie_file once from the start
    void (*instrument)() = nullptr;  // what the power key switches on; null: nothing runs
    // Called from inside the pump when the clock reaches end_ms: returns true to run on
    // after headless_continue has moved the end (a walk forks the run there, for instance).
    std::function<bool()> at_end;
};

struct HeadlessResult {
    ComposedImage shown;  // the display as the window would show it at the end
    bool lamps[2];
    std::uint64_t end_ms;
    bool returned = false;  // headless_call: the body returned before end_ms
};

// Runs the power cycle on the virtual clock until end_ms, then stops the instrument
// wherever it is. The panel is fresh at every run; the instrument's own memory is not.
HeadlessResult headless_run(const HeadlessOptions& options);

// Runs one piece of instrument code on the virtual clock as if the instrument were on: the
// panel is fresh, the firmware state Running, the events arrive at their times. Returns when
// the body returns or unwinds it when the clock reaches end_ms.
HeadlessResult headless_call(const std::function<void()>& body, const HeadlessOptions& options);

// The virtual time of the run in progress.
std::uint64_t headless_now_ms();

// The display as the window shows it now, and the lamps, in the middle of a run.
HeadlessResult headless_snapshot();
// From at_end: the script's events from now on, and the run's end end_after_ms after them.
bool headless_continue(std::string_view script, std::uint64_t end_after_ms, std::string& error);

// Pumps since the program started and the virtual time of the last one: a watchdog on
// another thread reads them to see that the instrument still pumps, and where it stands.
struct HeadlessProgress {
    std::atomic<std::uint64_t> pumps{0};
    std::atomic<std::uint64_t> now_ms{0};
};
extern HeadlessProgress headless_progress;

// A message box or Yes/No question the front panel showed.
struct HeadlessDialog {
    std::string caption, text;
    bool question;
};
// Every box shown since the start of the last run (or since cleared), in order.
extern std::vector<HeadlessDialog> headless_dialogs;
// What every question is answered: Yes unless a test says otherwise.
extern bool headless_answer_yes;

// Where a movie file's playback ends: its last record's queue tick in milliseconds of virtual
// time from the start of the run, or 0 for a file without a whole record.
std::uint64_t movie_end_ms(const std::vector<std::uint8_t>& movie_bytes);
