// The init-key file: in capture mode the front panel queues a prepared key sequence at
// start, up to each pause point, and the user continues by the menu bar's Continue.
#include <vector>

#include "frontpanel/backend.h"
#include "frontpanel/movie.h"
#include "frontpanel/movie_file.h"
#include "frontpanel/panel.h"

namespace {

std::size_t continuation = 0;  // file position after the last pause point; 0 = none pending

void show_continue(bool shown) {
    panel_state().menu.continue_shown = shown;
    backend_menu_changed();
}

}  // namespace

void init_keys_play() {
    PanelState& s = panel_state();
    if (!s.command_line.capture_mode) return;
    std::vector<std::uint8_t> bytes;
    if (!read_file_bytes(s.command_line.init_keys_file, bytes)) return;  // a missing file is ignored
    const InitKeySection section = init_keys_section(bytes, continuation);
    for (const std::uint8_t code : section.codes) key_put(code);
    if (section.resume == 0) {
        if (continuation != 0) show_continue(false);
        continuation = 0;
        return;
    }
    if (continuation == 0) show_continue(true);
    continuation = section.resume;
}

void init_keys_cancel() {
    if (continuation == 0) return;
    continuation = 0;
    show_continue(false);
}

void init_keys_reset() { continuation = 0; }
