// The init-key file: in capture mode the front panel queues a prepared key sequence at
// start, up to each pause point, and the user continues by the menu bar's Continue.
#include <deque>
#include <vector>

#include "frontpanel/backend.h"
#include "frontpanel/movie.h"
#include "frontpanel/movie_file.h"
#include "frontpanel/panel.h"

namespace {

std::size_t continuation = 0;  // file position after the last pause point; 0 = none pending
// Codes of a played section that found the queue full: they follow as the firmware reads.
std::deque<std::uint8_t> waiting;

// Queues one code of a section, or keeps it for later behind those already waiting. A
// power code resets the queue, which drops whatever came before it, waiting codes too.
void play_code(std::uint8_t code) {
    PanelState& s = panel_state();
    if (code == KeyQueue::power_code) {
        waiting.clear();
        key_put(code);
    } else if (!waiting.empty() || s.queue.full()) {
        waiting.push_back(code);
    } else {
        key_put(code);
    }
}

void show_continue(bool shown) {
    panel_state().menu.continue_shown = shown;
    backend_menu_changed();
}

}  // namespace

void init_keys_play() {
    PanelState& s = panel_state();
    if (!s.command_line.capture_mode) return;
    std::vector<std::uint8_t> bytes;
    // A missing file is ignored, and so is one too large to be a key file.
    if (read_file_bytes(s.command_line.init_keys_file, bytes) != FileRead::ok) return;
    const InitKeySection section = init_keys_section(bytes, continuation);
    for (const std::uint8_t code : section.codes) play_code(code);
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

void init_keys_feed() {
    PanelState& s = panel_state();
    while (!waiting.empty() && !s.queue.full()) {
        const std::uint8_t code = waiting.front();
        waiting.pop_front();
        key_put(code);
    }
}

void init_keys_drop_waiting() { waiting.clear(); }

std::size_t init_keys_waiting() { return waiting.size(); }

void init_keys_reset() {
    continuation = 0;
    waiting.clear();
}
