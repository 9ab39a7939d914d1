// The headless backend: the same instrument on a virtual clock, driven by a key script.
// Same inputs, same pixels, every run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontpanel/command_line.h"
#include "frontpanel/display_planes.h"

struct ScriptEvent {
    enum class Kind { Report, QueueCode, MenuCommand };
    std::uint64_t at_ms;
    Kind kind;
    int value;      // key index, queue code or menu command
    int count = 1;  // report count
};

// Each key word is one report, then 300 ms pass; HOLD:NAME:MS reports at 0, 500, 600, ...
// for MS milliseconds, then 300 ms pass; WAIT:MS lets MS pass; CONTINUE chooses Continue.
// Appends from time `at` and advances it; false with a message for a bad word.
bool parse_key_script(std::string_view script, std::uint64_t& at, std::vector<ScriptEvent>& out, std::string& error);

inline constexpr std::uint64_t script_key_gap_ms = 300;

struct HeadlessOptions {
    int config = 2;
    int language = 0;
    std::uint32_t clock = 0;  // instrument seconds at start
    CommandLine command_line;
    std::vector<ScriptEvent> events;
    std::uint64_t end_ms = 500;  // virtual time at which the run ends
    bool play_movie = false;     // plays command_line.movie_file once from the start
    void (*instrument)() = nullptr;  // what the power key switches on; null: nothing runs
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
