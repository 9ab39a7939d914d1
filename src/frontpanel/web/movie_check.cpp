// A movie file picked by the user is outside input: it is read whole and checked before
// playback starts, so that a file of anything else is refused with a reason.
#include "frontpanel/key_table.h"
#include "frontpanel/movie_file.h"
#include "frontpanel/web/web_panel.h"

namespace {

bool known_queue_code(std::uint8_t code) {
    if (code < key_count) return true;
    if (code < fast_code_offset) return false;
    const int index = code - fast_code_offset;
    return index < key_count && key_table[static_cast<std::size_t>(index)].repeat == KeyRepeat::Fast;
}

}  // namespace

std::string movie_bytes_problem(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return "the file is empty";
    if (bytes.size() > max_key_file_bytes) return "the file is too large";
    if (bytes.size() % movie_record_size != 0) return "its length is not a whole number of 5-byte records";
    std::uint32_t last_tick = 0;
    for (const MovieRecord& r : parse_movie(bytes)) {
        if (!known_queue_code(r.code)) return "it holds a code no key gives (" + std::to_string(r.code) + ")";
        if (r.tick < last_tick) return "its ticks go backwards";
        last_tick = r.tick;
    }
    return {};
}
