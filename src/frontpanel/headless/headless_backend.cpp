// The headless backend: time is virtual. A pump that may not wait moves the clock by ten
// microseconds, about what a pump costs on a PC; a pump that may wait jumps to the next
// timer or scripted input. Scripted
// inputs arrive when the clock reaches them, and the run ends by unwinding the instrument
// from inside its pump when the clock reaches the end.
#include <algorithm>

#include "frontpanel/backend.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/movie.h"
#include "frontpanel/panel.h"

namespace {

struct RunFinished {};

constexpr std::uint64_t pump_step_us = 10;

struct VirtualRun {
    std::uint64_t now_us = 0;
    std::uint64_t end_ms = 0;
    std::vector<ScriptEvent> events;  // by time
    std::size_t next_event = 0;
    ComposedFrame shown{};  // the display as last painted; painted in colours once at the end
    bool running = false;
};

VirtualRun run;

}  // namespace

std::vector<HeadlessDialog> headless_dialogs;
bool headless_answer_yes = true;

std::uint64_t headless_now_ms() { return run.now_us / 1000; }

namespace {

void deliver(const ScriptEvent& e) {
    switch (e.kind) {
    case ScriptEvent::Kind::Report: panel_report(e.value, e.count); break;
    case ScriptEvent::Kind::QueueCode: key_put(static_cast<std::uint32_t>(e.value)); break;
    case ScriptEvent::Kind::MenuCommand: panel_menu_command(e.value); break;
    }
}

void show_composed() { panel_state().display.compose(run.shown); }

void pump_events(bool may_block, std::uint64_t wake_ms) {
    std::uint64_t target = run.now_us + pump_step_us;
    if (may_block) {
        std::uint64_t wake = std::min(wake_ms, run.end_ms);
        if (run.next_event < run.events.size()) wake = std::min(wake, run.events[run.next_event].at_ms);
        target = std::max(wake * 1000, run.now_us);
    }
    run.now_us = target;
    const std::uint64_t now_ms = run.now_us / 1000;
    while (run.next_event < run.events.size() && run.events[run.next_event].at_ms <= now_ms)
        deliver(run.events[run.next_event++]);
    if (run.running && now_ms >= run.end_ms) throw RunFinished{};
}

const PanelBackend headless_backend{
    headless_now_ms,
    pump_events,
    show_composed,
    [](int, bool) {},
    [](const char* caption, const char* text, MessageIcon) { headless_dialogs.push_back({caption, text, false}); },
    [](const char* caption, const char* text) {
        headless_dialogs.push_back({caption, text, true});
        return headless_answer_yes;
    },
    [] {},
};

// A program that links this backend has it from the start, so that the panel's menu commands
// answer headless even outside a run.
const bool in_use_from_start = (panel_use_backend(headless_backend), true);

void start_run(const HeadlessOptions& options) {
    panel_use_backend(headless_backend);
    run = VirtualRun{};
    run.end_ms = options.end_ms;
    run.events = options.events;
    std::stable_sort(run.events.begin(), run.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at_ms < b.at_ms; });
    panel_reset(options.command_line);
    movie_reset();
    headless_dialogs.clear();
    if (options.play_movie) movie_play_once();
    panel_config = options.config;
    panel_language = options.language;
    panel_seconds = options.clock;
    show_composed();
    run.running = true;
}

HeadlessResult finish_run() {
    run.running = false;
    // The window paints what was drawn since the last pump at its next pump.
    PanelState& s = panel_state();
    if (s.display_changed && s.firmware != FirmwareState::ShuttingDown) show_composed();
    HeadlessResult result{{}, {s.lamps[0], s.lamps[1]}, run.now_us / 1000};
    paint_rgb(run.shown, result.shown);
    return result;
}

}  // namespace

HeadlessResult headless_run(const HeadlessOptions& options) {
    start_run(options);
    try {
        if (options.command_line.capture_mode) init_keys_play();
        panel_power_cycle(options.instrument);
    } catch (const RunFinished&) {
    }
    return finish_run();
}

HeadlessResult headless_call(const std::function<void()>& body, const HeadlessOptions& options) {
    start_run(options);
    panel_state().firmware = FirmwareState::Running;
    bool returned = false;
    try {
        body();
        returned = true;
    } catch (const RunFinished&) {
    }
    HeadlessResult result = finish_run();
    result.returned = returned;
    return result;
}
