// Names and identity strings live in fixed fields of stored records.
#pragma once

#include <cstddef>
#include <cstring>

// Copies a string into a field of `size` bytes: at most size - 1 characters, the rest NUL,
// so the field always ends and stored bytes never keep stale characters.
inline void copy_text_field(char* field, std::size_t size, const char* text) {
    if (size == 0) return;
    std::size_t n = 0;
    while (n < size - 1 && text[n] != 0) ++n;
    std::memcpy(field, text, n);
    std::memset(field + n, 0, size - n);
}

// The same for a field declared as an array: its size comes with it.
template <std::size_t N>
void copy_text_field(char (&field)[N], const char* text) {
    copy_text_field(field, N, text);
}
