/*
 * Holds the single panel state and the global counters, and returns the state to its start for a
 * fresh run.
 */
#include "frontpanel/backend.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"

std::uint32_t panel_seconds = 0;
std::uint32_t panel_ticks = 0;
int panel_config = 2;
int panel_language = 0;

PanelState& panel_state() {
    // Built on the first call, so it exists whoever asks first.
    static PanelState state;
    return state;
}

void panel_reset(const CommandLine& command_line) {
    PanelState& s = panel_state();
    s.queue.clear();
    s.display = DisplayPlanes{};
    s.firmware = FirmwareState::Stopped;
    s.lamps[0] = s.lamps[1] = false;
    s.display_changed = false;
    s.command_line = command_line;
    s.menu = PanelMenuState{};
    s.first_pass = true;
    s.activity = false;
    s.idle_polls = 0;
    // One clock reading serves both deadlines, so the first second falls due together with the
    // twentieth tick.
    const std::uint64_t now = backend_now_ms();
    s.next_tick_ms = now + 50;
    s.next_second_ms = now + 1000;
    panel_ticks = 0;
}
