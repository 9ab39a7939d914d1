// The byte formats of the movie and init-key files as plain functions over bytes, shared by
// the window, the headless runner, the tests and the fuzzer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One queued code and the movie tick (50 ms, counted from the start of the recording) at
// which it was queued; stored as the code byte and the tick, 32-bit little-endian.
struct MovieRecord {
    std::uint8_t code;
    std::uint32_t tick;
    bool operator==(const MovieRecord&) const = default;
};

inline constexpr std::size_t movie_record_size = 5;
inline constexpr std::uint8_t init_keys_pause = 255;

// The record at the start of the bytes, or nothing when fewer than five remain: a record cut
// short ends the movie as the end of the file does.
std::optional<MovieRecord> decode_movie_record(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, movie_record_size> encode_movie_record(MovieRecord record);
// Every whole record, in file order.
std::vector<MovieRecord> parse_movie(std::span<const std::uint8_t> bytes);
// The playback tick at which each record is queued. Playback reads one record per tick and
// queues it at the first tick at or after its own, so records never share a tick and the
// first one cannot come before tick 2. The movie ends at the last of these ticks.
std::vector<std::uint64_t> movie_queue_ticks(const std::vector<MovieRecord>& records);

// One section of an init-key file, from a position up to the next pause byte or the end.
struct InitKeySection {
    std::vector<std::uint8_t> codes;
    std::size_t resume;  // position after the pause byte; 0 when the section reached the end
};
InitKeySection init_keys_section(std::span<const std::uint8_t> bytes, std::size_t from);

// Key, movie and init-key files hold a few thousand presses; anything larger is no such
// file (an endless device among them) and is refused after reading one byte past the bound.
inline constexpr std::size_t max_key_file_bytes = 4u << 20;

enum class FileRead { ok, unreadable, too_large };
// The whole file; unreadable when it cannot be opened or read (a directory among them).
FileRead read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes,
                         std::size_t max_bytes = max_key_file_bytes);
