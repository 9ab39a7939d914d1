/*
 * Adds bytes modulo 256, so a record can be verified without knowing where its checksum byte
 * stands.
 */
#include "core/records.h"

std::uint8_t recordChecksum(const void* record, std::size_t n, std::size_t at) {
    const auto* bytes = static_cast<const std::uint8_t*>(record);
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (i != at) sum = static_cast<std::uint8_t>(sum + bytes[i]);
    // When the other bytes add up to 250 the result is 6, since 250 + 6 = 256.
    return static_cast<std::uint8_t>(-sum);
}

bool recordSumsToZero(const void* record, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(record);
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
    return sum == 0;
}
