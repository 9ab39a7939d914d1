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

void pump_once(bool may_block, std::uint64_t wake_ms) {
    PanelState& s = panel_state();
    // What is drawn while shutting down is never shown: the flag is cleared all the same.
    if (s.display_changed && s.firmware != FirmwareState::ShuttingDown) backend_repaint();
    s.display_changed = false;
    backend_pump_events(may_block, std::min(wake_ms, s.next_tick_ms));
    run_timers();
}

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

bool key_wait_ready() {
    PanelState& s = panel_state();
    s.idle_polls = s.activity ? 0 : s.idle_polls + 1;
    s.activity = false;
    pump_once(s.idle_polls >= idle_polls_before_blocking, s.next_tick_ms);
    return !s.queue.empty();
}

std::uint32_t key_get() {
    PanelState& s = panel_state();
    while (s.queue.empty()) key_wait_ready();
    return *s.queue.take();
}
