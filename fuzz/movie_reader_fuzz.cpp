// Any bytes as a movie file and as an init-key file: the readers must take every whole
// record and nothing else, and walking the init-key sections must always end.
#include <cstddef>
#include <cstdint>
#include <span>

#include "frontpanel/movie_file.h"

namespace {

// Traps instead of using assert, so the checks also hold in builds with NDEBUG.
void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Checks the parser by encoding its records again, then checks the order of the queue times.
void movie(std::span<const std::uint8_t> bytes) {
    const std::vector<MovieRecord> records = parse_movie(bytes);
    // The division rounds down: two and a half records' worth of bytes must give two records.
    check(records.size() == bytes.size() / movie_record_size);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto again = encode_movie_record(records[i]);
        for (std::size_t b = 0; b < movie_record_size; ++b) check(again[b] == bytes[i * movie_record_size + b]);
    }
    const std::vector<std::uint64_t> at = movie_queue_ticks(records);
    check(at.size() == records.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        check(at[i] >= records[i].tick);
        // Times rise strictly from 2 on: record ticks 0, 0, 5 need at least 2, 3, 5.
        check(at[i] >= (i == 0 ? 2 : at[i - 1] + 1));
    }
}

// Walks the sections from one pause byte to the next; a resume of 0 marks the last one.
void init_keys(std::span<const std::uint8_t> bytes) {
    std::size_t from = 0, codes = 0, pauses = 0;
    for (;;) {
        const InitKeySection s = init_keys_section(bytes, from);
        for (const std::uint8_t c : s.codes) check(c != init_keys_pause);
        codes += s.codes.size();
        if (s.resume == 0) break;
        // Resume must move forward and stay within the input, which is what bounds the loop.
        check(s.resume > from && s.resume <= bytes.size() && bytes[s.resume - 1] == init_keys_pause);
        ++pauses;
        from = s.resume;
    }
    // No byte is lost or counted twice: five bytes with one pause give four codes and one pause.
    check(codes + pauses == bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    movie(bytes);
    init_keys(bytes);
    return 0;
}
