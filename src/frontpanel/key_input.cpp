// Reports from key windows and the PC keyboard become queue codes.
#include "frontpanel/front_panel.h"
#include "frontpanel/movie.h"
#include "frontpanel/panel.h"
#include "frontpanel/key_table.h"

void panel_input_seen() { init_keys_cancel(); }

void panel_report(int key_index, int count) {
    // Comes before the checks, so even a report ignored during a movie cancels a pending
    // continuation.
    panel_input_seen();
    if (movie_playing()) return;
    if (key_index < 0 || key_index >= key_count) return;
    const KeyDef& key = key_table[static_cast<std::size_t>(key_index)];
    if (key.repeat == KeyRepeat::Single) {
        // A held Single key gives one code, since its later reports have counts above 1.
        if (count == 1) key_put(static_cast<std::uint32_t>(key_index));
        return;
    }
    key_put(static_cast<std::uint32_t>(count < fast_from_report ? key_index : key_index + fast_code_offset));
}

void key_put(std::uint32_t code) {
    PanelState& s = panel_state();
    // Recorded before the queue is tried, so a code that a full queue refuses is in the movie too.
    movie_record(code);
    s.activity = true;
    // While the firmware runs, the contrast key toggles the dimming here and never reaches the
    // queue.
    if (s.firmware == FirmwareState::Running && code == contrast_key_index) {
        lcd_dim(2);
        return;
    }
    if (!s.queue.put(code)) return;
    if (code == KeyQueue::power_code) {
        init_keys_drop_waiting();
        s.firmware = FirmwareState::ShuttingDown;
    }
}

void panel_power_down() {
    PanelState& s = panel_state();
    s.activity = true;
    // Puts the code straight into the queue, because key_put would record it.
    if (s.firmware == FirmwareState::Running && s.queue.put(KeyQueue::power_code)) s.firmware = FirmwareState::ShuttingDown;
}
