// The headless backend: time is virtual. A pump that may not wait moves the clock by ten
// microseconds, about what a pump costs on a PC; a pump that may wait jumps to the next
// timer or scripted input, or over a whole quiet stretch when no input falls inside it.
// Scripted inputs arrive when the clock reaches them, and the run ends by unwinding the
// instrument from inside its pump when the clock reaches the end.
#include <algorithm>
#include <limits>

#include "frontpanel/backend.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/key_hold.h"
#include "frontpanel/movie.h"
#include "frontpanel/panel.h"

namespace {

struct RunFinished {};

constexpr std::uint64_t pump_step_us = 10;

constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max();

// A key held down: its reports come one by one as the clock reaches them, counted as a key
// window counts them.
struct Hold {
    int key = -1;
    std::uint64_t start_ms = 0, length_ms = 0;
    std::uint64_t next_offset_ms = 0;  // of the next report, from the press
    KeyHold state;
    bool active() const { return key >= 0; }
    std::uint64_t next_ms() const { return active() ? start_ms + next_offset_ms : never; }
};

struct VirtualRun {
    std::uint64_t now_us = 0;
    std::uint64_t end_ms = 0;
    std::vector<ScriptEvent> events;  // by time
    std::size_t next_event = 0;
    Hold hold;
    ComposedFrame shown{};  // the display as last painted; painted in colours once at the end
    bool running = false;
    std::function<bool()> at_end;
};

VirtualRun run;

}  // namespace

std::vector<HeadlessDialog> headless_dialogs;
bool headless_answer_yes = true;
HeadlessProgress headless_progress;

std::uint64_t headless_now_ms() { return run.now_us / 1000; }

namespace {

void start_hold(const ScriptEvent& e) { run.hold = Hold{e.value, e.at_ms, e.hold_ms, 0, {}}; }

void deliver(const ScriptEvent& e) {
    switch (e.kind) {
    case ScriptEvent::Kind::Report: panel_report(e.value, e.count); break;
    case ScriptEvent::Kind::QueueCode: key_put(static_cast<std::uint32_t>(e.value)); break;
    case ScriptEvent::Kind::MenuCommand: panel_menu_command(e.value); break;
    case ScriptEvent::Kind::Hold: start_hold(e); break;
    }
}

std::uint64_t microseconds(std::uint64_t ms) { return ms >= never / 1000 ? never : ms * 1000; }

std::uint64_t next_input_ms() {
    const std::uint64_t scripted = run.next_event < run.events.size() ? run.events[run.next_event].at_ms : never;
    return std::min(scripted, run.hold.next_ms());
}

void deliver_due(std::uint64_t now_ms) {
    for (;;) {
        const std::uint64_t hold_at = run.hold.next_ms();
        const bool scripted_due = run.next_event < run.events.size() && run.events[run.next_event].at_ms <= now_ms;
        if (hold_at <= now_ms && (!scripted_due || hold_at <= run.events[run.next_event].at_ms)) {
            Hold& h = run.hold;
            panel_report(h.key, h.state.pressed() ? h.state.repeat().report : h.state.press());
            h.next_offset_ms += h.next_offset_ms == 0 ? KeyHold::first_delay_ms : KeyHold::repeat_delay_ms;
            if (h.next_offset_ms >= h.length_ms) h = Hold{};
        } else if (scripted_due) {
            deliver(run.events[run.next_event++]);
        } else {
            return;
        }
    }
}

void show_composed() { panel_state().display.compose(run.shown); }

void pump_events(bool may_block, std::uint64_t wake_ms, std::uint64_t quiet_until_ms) {
    headless_progress.pumps.fetch_add(1, std::memory_order_relaxed);
    std::uint64_t target = run.now_us + pump_step_us;
    if (may_block) {
        // The end of the run comes like an input: what lies before it still counts.
        const std::uint64_t input = std::min(next_input_ms(), run.end_ms);
        std::uint64_t wake_us = wake_ms * 1000;
        // A quiet stretch is jumped whole; with an input inside it, up to just before the
        // input, so that the input finds the ticks before it counted as one by one (the
        // recorder stamps it with them).
        if (quiet_until_ms > wake_ms && input > wake_ms)
            wake_us = input > quiet_until_ms ? quiet_until_ms * 1000 : input * 1000 - 1;
        target = std::max(std::min(wake_us, microseconds(input)), run.now_us);
    }
    run.now_us = target;
    const std::uint64_t now_ms = run.now_us / 1000;
    headless_progress.now_ms.store(now_ms, std::memory_order_relaxed);
    deliver_due(now_ms);
    while (run.running && now_ms >= run.end_ms) {
        const std::uint64_t end = run.end_ms;
        if (!run.at_end || !run.at_end() || run.end_ms <= end) throw RunFinished{};
        deliver_due(now_ms);
    }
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
    run.at_end = options.at_end;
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
    run.at_end = nullptr;
    return headless_snapshot();
}

}  // namespace

HeadlessResult headless_snapshot() {
    // The window paints what was drawn since the last pump at its next pump.
    PanelState& s = panel_state();
    if (s.display_changed && s.firmware != FirmwareState::ShuttingDown) show_composed();
    HeadlessResult result{{}, {s.lamps[0], s.lamps[1]}, run.now_us / 1000};
    paint_rgb(run.shown, result.shown);
    return result;
}

bool headless_continue(std::string_view script, std::uint64_t end_after_ms, std::string& error) {
    std::uint64_t at = headless_now_ms();
    std::vector<ScriptEvent> more;
    if (!parse_key_script(script, at, more, error)) return false;
    run.events.erase(run.events.begin(), run.events.begin() + static_cast<std::ptrdiff_t>(run.next_event));
    run.next_event = 0;
    run.events.insert(run.events.end(), more.begin(), more.end());
    std::stable_sort(run.events.begin(), run.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at_ms < b.at_ms; });
    run.end_ms = at + end_after_ms;
    return true;
}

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
