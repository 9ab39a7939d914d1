/*
 * Converts between raw bytes and movie records or init-key sections, keeping no state from one
 * call to the next. Single reads and the whole-file parse share one record decoder, so both stop
 * at the same place when a file ends inside a record. Only the file reader touches the disk.
 */
#include "frontpanel/movie_file.h"

#include <algorithm>
#include <cstdio>

std::optional<MovieRecord> decode_movie_record(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < movie_record_size) return std::nullopt;
    // Each byte is widened first, because a plain bytes[4] << 24 would shift into the sign bit of
    // an int from 128 up.
    const std::uint32_t tick = static_cast<std::uint32_t>(bytes[1]) | static_cast<std::uint32_t>(bytes[2]) << 8 |
                               static_cast<std::uint32_t>(bytes[3]) << 16 | static_cast<std::uint32_t>(bytes[4]) << 24;
    return MovieRecord{bytes[0], tick};
}

std::array<std::uint8_t, movie_record_size> encode_movie_record(MovieRecord record) {
    return {record.code, static_cast<std::uint8_t>(record.tick), static_cast<std::uint8_t>(record.tick >> 8),
            static_cast<std::uint8_t>(record.tick >> 16), static_cast<std::uint8_t>(record.tick >> 24)};
}

std::vector<MovieRecord> parse_movie(std::span<const std::uint8_t> bytes) {
    std::vector<MovieRecord> records;
    records.reserve(bytes.size() / movie_record_size);
    // Each decoded record proves five bytes, so the offset cannot pass the end: 12 bytes give
    // records at 0 and 5, and the two left over end the loop.
    for (std::size_t at = 0; auto r = decode_movie_record(bytes.subspan(at)); at += movie_record_size)
        records.push_back(*r);
    return records;
}

std::vector<std::uint64_t> movie_queue_ticks(const std::vector<MovieRecord>& records) {
    std::vector<std::uint64_t> at;
    at.reserve(records.size());
    std::uint64_t previous = 1;  // the first tick of playback only reads the first record
    for (const MovieRecord& r : records) {
        // Recorded ticks 1, 1, 10 are queued at 2, 3, 10. The 64-bit sum cannot wrap after a tick
        // of 0xFFFFFFFF.
        previous = std::max<std::uint64_t>(r.tick, previous + 1);
        at.push_back(previous);
    }
    return at;
}

InitKeySection init_keys_section(std::span<const std::uint8_t> bytes, std::size_t from) {
    InitKeySection section{{}, 0};
    for (std::size_t at = from; at < bytes.size(); ++at) {
        if (bytes[at] == init_keys_pause) {
            // At least 1, so 0 stays free to mean the end.
            section.resume = at + 1;
            break;
        }
        section.codes.push_back(bytes[at]);
    }
    return section;
}

FileRead read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t max_bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return FileRead::unreadable;
    std::uint8_t buffer[4096];
    std::size_t n;
    while (bytes.size() <= max_bytes && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    // A read error also ends the loop, and must be asked for before the file is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return FileRead::unreadable;
    if (bytes.size() > max_bytes) {
        bytes.clear();
        return FileRead::too_large;
    }
    return FileRead::ok;
}
