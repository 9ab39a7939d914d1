/*
 * Forwards the core's calls through one pointer to a table of functions. The pointer starts at a
 * table that does nothing, and panel_use_backend replaces it, so the forwarding functions need no
 * null check.
 */
#include "frontpanel/backend.h"

namespace {

// Until a backend is set, time stands at 0 and a question is answered No.
const PanelBackend no_backend{
    [] { return std::uint64_t{0}; },
    [](bool, std::uint64_t, std::uint64_t) {},
    [] {},
    [](int, bool) {},
    [](const char*, const char*, MessageIcon) {},
    [](const char*, const char*) { return false; },
    [] {},
};

const PanelBackend* backend = &no_backend;

}  // namespace

void panel_use_backend(const PanelBackend& b) { backend = &b; }

std::uint64_t backend_now_ms() { return backend->now_ms(); }
void backend_pump_events(bool may_block, std::uint64_t wake_ms, std::uint64_t quiet_until_ms) {
    backend->pump_events(may_block, wake_ms, quiet_until_ms);
}
void backend_repaint() { backend->repaint(); }
void backend_lamp(int lamp, bool on) { backend->lamp(lamp, on); }
void backend_message(const char* caption, const char* text, MessageIcon icon) { backend->message(caption, text, icon); }
bool backend_ask_yes_no(const char* caption, const char* text) { return backend->ask_yes_no(caption, text); }
void backend_menu_changed() { backend->menu_changed(); }
