/*
 * Converts the last record's queue tick to milliseconds: tick 40 ends playback at 2000 ms.
 */
#include "frontpanel/headless/headless.h"
#include "frontpanel/movie_file.h"

std::uint64_t movie_end_ms(const std::vector<std::uint8_t>& movie_bytes) {
    constexpr std::uint64_t tick_ms = 50;
    const std::vector<std::uint64_t> at = movie_queue_ticks(parse_movie(movie_bytes));
    return at.empty() ? 0 : at.back() * tick_ms;
}
