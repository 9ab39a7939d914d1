// What the page's script calls (Module._kora_*). The handlers run while the instrument waits:
// they only queue input or read what the panel shows.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontpanel/key_table.h"
#include "frontpanel/movie_file.h"
#include "frontpanel/panel.h"
#include "frontpanel/transcript.h"
#include "frontpanel/web/web_page.h"
#include "frontpanel/web/web_panel.h"

namespace {

PcKey pc_key_from_dom(std::string_view key) {
    constexpr std::pair<std::string_view, PcKey> names[] = {
        {"F1", PcKey::F1},           {"F2", PcKey::F2},       {"F3", PcKey::F3},         {"F4", PcKey::F4},
        {"F5", PcKey::F5},           {"F6", PcKey::F6},       {"F12", PcKey::F12},       {"ArrowUp", PcKey::Up},
        {"ArrowDown", PcKey::Down},  {"ArrowLeft", PcKey::Left}, {"ArrowRight", PcKey::Right},
        {"Backspace", PcKey::Backspace}, {"Enter", PcKey::Enter}, {"Escape", PcKey::Escape},
    };
    for (const auto& [name, pc] : names)
        if (name == key) return pc;
    return PcKey::None;
}

// A PC key event's key (the DOM's name for it) as the instrument key it stands for, or -1.
int key_index_for_dom_key(std::string_view key) {
    const int index = key_index_for_pc_key(pc_key_from_dom(key));
    if (index >= 0 || key.size() != 1 || static_cast<unsigned char>(key[0]) >= 0x80) return index;
    return key_index_for_char(key[0]);
}

const KeyDef* key_at(int index) {
    return index >= 0 && index < key_count ? &key_table[static_cast<std::size_t>(index)] : nullptr;
}

const char* kept(std::string text) {
    static std::string shown;
    shown = std::move(text);
    return shown.c_str();
}

std::vector<std::uint8_t> movie_bytes;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int kora_key_count() { return key_count; }
EMSCRIPTEN_KEEPALIVE int kora_key_left(int i) { return key_at(i) ? key_at(i)->left : 0; }
EMSCRIPTEN_KEEPALIVE int kora_key_top(int i) { return key_at(i) ? key_at(i)->top : 0; }
EMSCRIPTEN_KEEPALIVE int kora_key_colour(int i) { return key_at(i) ? static_cast<int>(key_at(i)->colour) : 0; }
EMSCRIPTEN_KEEPALIVE const char* kora_key_label(int i) { return kept(key_at(i) ? std::string(key_at(i)->label) : ""); }
EMSCRIPTEN_KEEPALIVE const char* kora_key_name(int i) { return kept(key_at(i) ? std::string(key_at(i)->name) : ""); }

EMSCRIPTEN_KEEPALIVE void kora_press(int i) { page_input({PageInput::Kind::press, i}); }
EMSCRIPTEN_KEEPALIVE void kora_release(int i) { page_input({PageInput::Kind::release, i}); }

// Returns the key's index when the PC key stands for an instrument key (the page then keeps
// the browser from acting on it), else -1.
EMSCRIPTEN_KEEPALIVE int kora_pc_key(const char* dom_key) {
    const int index = key_index_for_dom_key(dom_key ? dom_key : "");
    page_input({PageInput::Kind::pc_key, index});
    return index;
}

EMSCRIPTEN_KEEPALIVE void kora_command(int command) { page_input({PageInput::Kind::command, command}); }

EMSCRIPTEN_KEEPALIVE const char* kora_transcript() { return kept(text_transcript()); }

EMSCRIPTEN_KEEPALIVE int kora_lamp(int lamp) { return lamp >= 0 && lamp < 2 && panel_state().lamps[lamp] ? 1 : 0; }

// A picked movie file: checked whole, then put where the panel's Play reads it. Returns why
// it is refused, or an empty text when playback may start.
EMSCRIPTEN_KEEPALIVE const char* kora_take_movie(const std::uint8_t* bytes, int size) {
    const std::span<const std::uint8_t> file(bytes, size > 0 ? static_cast<std::size_t>(size) : 0);
    if (std::string problem = movie_bytes_problem(file); !problem.empty()) return kept(problem);
    std::ofstream out(panel_state().command_line.movie_file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    return kept(out ? "" : "the movie cannot be kept in the page's memory");
}

// A recording starts afresh: the page keeps no movie from before (the user has the file).
EMSCRIPTEN_KEEPALIVE void kora_forget_movie() { std::remove(panel_state().command_line.movie_file.c_str()); }

// The recorded movie's bytes, read into the page's memory (kora_movie_data, kora_movie_size).
EMSCRIPTEN_KEEPALIVE int kora_read_movie() {
    return read_file_bytes(panel_state().command_line.movie_file, movie_bytes) == FileRead::ok
               ? static_cast<int>(movie_bytes.size())
               : -1;
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kora_movie_data() { return movie_bytes.data(); }

}  // extern "C"
