// Stored records carry a checksum byte that makes all their bytes add up to 0 modulo 256.
#pragma once

#include <cstddef>
#include <cstdint>

// The byte that, stored at `at`, makes the n bytes of the record add up to 0 modulo 256.
std::uint8_t recordChecksum(const void* record, std::size_t n, std::size_t at);
// True when the n bytes add up to 0 modulo 256.
bool recordSumsToZero(const void* record, std::size_t n);
