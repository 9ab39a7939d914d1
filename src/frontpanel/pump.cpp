// The one place where input, timers, recording, playback and repainting meet. The firmware
// reaches it whenever it waits.
#include <algorithm>

#include "frontpanel/backend.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/movie.h"
#include "frontpanel/panel.h"

namespace {

constexpr std::uint64_t tick_ms = 50;
constexpr std::uint64_t second_ms = 1000;
// Waiting polls in a row that found nothing new (no input, no tick, no drawing) before one
// may sleep until the next event, which is never more than a tick away.
constexpr int idle_polls_before_blocking = 3;

// Counted from the monotonic clock at each pump, so a slow stretch loses no tick.
void run_timers() {
    PanelState& s = panel_state();
    const std::uint64_t now = backend_now_ms();
    while (now >= s.next_second_ms) {
        s.next_second_ms += second_ms;
        ++panel_seconds;
    }
    while (now >= s.next_tick_ms) {
        s.next_tick_ms += tick_ms;
        ++panel_ticks;
        s.activity = true;
        movie_step();
    }
}

void pump_once(bool may_block, std::uint64_t wake_ms, std::uint64_t quiet_ms = 0) {
    PanelState& s = panel_state();
    // What is drawn while shutting down is never shown: the flag is cleared all the same.
    if (s.display_changed && s.firmware != FirmwareState::ShuttingDown) backend_repaint();
    s.display_changed = false;
    const std::uint64_t wake = std::min(wake_ms, s.next_tick_ms);
    backend_pump_events(may_block, wake, std::max(wake, quiet_ms));
    run_timers();
    init_keys_feed();
}

// The time of the tick `ahead` ticks from now (1: the next one), where the firmware may act;
// a playing movie may act sooner.
std::uint64_t quiet_until_ms(std::uint64_t ahead) {
    const PanelState& s = panel_state();
    ahead = std::min<std::uint64_t>(ahead, movie_quiet_ticks());
    if (ahead <= 1) return s.next_tick_ms;
    return s.next_tick_ms + (ahead - 1) * tick_ms;
}

// A waiting poll: after a few that found nothing new it may sleep until the next tick, or
// over the next `quiet_ticks` ticks in which nothing but input ends the wait.
bool wait_ready(std::uint64_t quiet_ticks) {
    PanelState& s = panel_state();
    s.idle_polls = s.activity ? 0 : s.idle_polls + 1;
    s.activity = false;
    const bool idle = s.idle_polls >= idle_polls_before_blocking;
    // A code already waiting is the firmware's to take: no stretch is quiet then.
    const bool quiet = idle && s.queue.empty();
    pump_once(idle, s.next_tick_ms, quiet ? quiet_until_ms(quiet_ticks) : 0);
    return !s.queue.empty();
}

// Ticks as far as a 32-bit count goes: a wait that only a key ends.
constexpr std::uint64_t forever_ticks = 0xFFFFFFFF;

}  // namespace

void panel_pump() { pump_once(false, 0); }

void panel_delay(std::uint32_t ms) {
    const std::uint64_t due = backend_now_ms() + ms;
    while (backend_now_ms() < due) pump_once(true, due);
}

// A poll on the way through other work never sleeps: the store checks poll once per slot
// and would otherwise take a tick per slot.
bool key_ready() {
    pump_once(false, 0);
    return !panel_state().queue.empty();
}

bool key_wait_ready() { return wait_ready(0); }

bool key_wait_ready_until(std::uint32_t quiet_tick) {
    const std::uint32_t ahead = quiet_tick - panel_ticks;
    // A tick already passed (or more than half the count away) promises nothing.
    return wait_ready(ahead > 0x7FFFFFFF ? 0 : ahead);
}

std::uint32_t key_get() {
    PanelState& s = panel_state();
    while (s.queue.empty()) wait_ready(forever_ticks);
    return *s.queue.take();
}
