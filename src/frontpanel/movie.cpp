// Movie files: every queued code with its tick while recording, and the same codes queued
// again at their ticks while playing, in an endless loop that starts and ends at power-off.
#include "frontpanel/movie.h"

#include <cstdio>
#include <filesystem>

#include "frontpanel/backend.h"
#include "frontpanel/movie_file.h"
#include "frontpanel/panel.h"

namespace {

enum class MovieState { Idle, Recording, Playing };

struct Movie {
    MovieState state = MovieState::Idle;
    bool once = false;           // headless: no loop, no power key at the end
    std::uint32_t tick = 0;      // advanced on every 50 ms tick, whatever the state
    long position = 0;           // playback position in the file; 0 = nothing read yet
    std::uint8_t pending = 0;    // the code read last, queued when its tick comes
    std::uint32_t due = 0;
};

Movie movie;

const std::string& movie_path() { return panel_state().command_line.movie_file; }

bool movie_exists() {
    std::error_code ec;
    return std::filesystem::exists(movie_path(), ec);
}

void delete_movie() { std::remove(movie_path().c_str()); }

bool confirm_delete() { return backend_ask_yes_no("Warning", "Delete existing movie?"); }

// Starting or stopping a recording or playback switches a running instrument off, so that
// every movie begins at power-off.
void power_off_if_running() {
    if (panel_state().firmware == FirmwareState::Running) key_put(KeyQueue::power_code);
}

void show_checks() {
    PanelMenuState& m = panel_state().menu;
    m.play_checked = movie.state == MovieState::Playing;
    m.record_checked = movie.state == MovieState::Recording;
    backend_menu_changed();
}

// The next record at the playback position, or nothing at the end of the file (or of the
// last whole record); nullopt with `readable` false when the file cannot be opened.
std::optional<MovieRecord> read_record_at(long position, bool& readable) {
    std::FILE* f = std::fopen(movie_path().c_str(), "rb");
    readable = f != nullptr;
    if (!f) return std::nullopt;
    // An endless device is no movie: it ends where the largest movie file would.
    if (static_cast<std::size_t>(position) + movie_record_size > max_key_file_bytes) {
        std::fclose(f);
        return std::nullopt;
    }
    std::uint8_t bytes[movie_record_size];
    std::size_t n = 0;
    if (std::fseek(f, position, SEEK_SET) == 0) n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    return decode_movie_record(std::span<const std::uint8_t>(bytes, n));
}

void command_record() {
    if (movie.state == MovieState::Playing) return;
    if (movie.state == MovieState::Idle) {
        if (movie_exists() && !confirm_delete()) return;
        delete_movie();
        power_off_if_running();  // still idle, so the power key is not recorded
        movie.state = MovieState::Recording;
    } else {
        movie.state = MovieState::Idle;
    }
    movie.tick = 0;
    show_checks();
}

void start_playing(bool once) {
    movie.state = MovieState::Playing;
    movie.once = once;
    movie.tick = 0;
    movie.position = 0;
    movie.due = 0;
}

void command_play() {
    if (movie.state == MovieState::Recording) return;
    if (movie.state == MovieState::Idle && !movie_exists()) {
        backend_message("Warning", "Movie not found.", MessageIcon::Stop);
        return;
    }
    power_off_if_running();
    if (movie.state == MovieState::Idle) {
        start_playing(false);
    } else {
        movie.state = MovieState::Idle;
        movie.tick = 0;
        movie.position = 0;
        movie.due = 0;
    }
    show_checks();
}

void command_delete() {
    if (movie.state != MovieState::Idle) return;
    if (movie_exists() && !confirm_delete()) return;
    delete_movie();
}

}  // namespace

void movie_record(std::uint32_t code) {
    if (movie.state != MovieState::Recording) return;
    // Opened and closed for every code, so a recording survives however the program ends.
    std::FILE* f = std::fopen(movie_path().c_str(), "ab");
    if (!f) return;
    const auto bytes = encode_movie_record({static_cast<std::uint8_t>(code), movie.tick});
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void movie_step() {
    ++movie.tick;
    if (movie.state != MovieState::Playing || movie.tick < movie.due) return;
    if (movie.position != 0) key_put(movie.pending);
    bool readable = false;
    const std::optional<MovieRecord> next = read_record_at(movie.position, readable);
    if (!readable) return;  // tried again at the next tick
    if (next) {
        movie.pending = next->code;
        movie.due = next->tick;
        movie.position += static_cast<long>(movie_record_size);
        return;
    }
    if (movie.once) {
        movie = Movie{};
        show_checks();
        return;
    }
    // An empty file plays nothing and keeps waiting; a movie that ran starts over.
    if (movie.position == 0) return;
    movie.position = 0;
    movie.tick = 0;
    movie.due = 0;
    power_off_if_running();
}

bool movie_playing() { return movie.state == MovieState::Playing; }

std::uint32_t movie_quiet_ticks() {
    if (movie.state != MovieState::Playing) return 0xFFFFFFFF;
    if (movie.position == 0 || movie.tick >= movie.due) return 1;
    return movie.due - movie.tick;
}

void movie_play_once() {
    movie = Movie{};
    start_playing(true);
}

void movie_reset() {
    movie = Movie{};
    init_keys_reset();
}

void panel_menu_command(int command) {
    switch (command) {
    case cmd_movie_play: command_play(); break;
    case cmd_movie_record: command_record(); break;
    case cmd_movie_delete: command_delete(); break;
    // Only while the item is on the bar: after a key has dropped the rest there is nothing
    // to continue, and starting the file over would replay its first section.
    case cmd_continue:
        if (panel_state().menu.continue_shown) init_keys_play();
        break;
    default: break;
    }
}
