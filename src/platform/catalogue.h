// The two-language text catalogue: every word the instrument shows, named by a text id.
#pragma once

#include <cstdint>

extern std::uint8_t language;  // 0 English, 1 Russian (2 reads the Russian column)

inline constexpr int max_text_length = 51;
inline constexpr int text_buffer_size = 128;
extern char text_buffer[text_buffer_size];  // the shared buffer catalogue texts are copied to

// Copies the text of the current language, NUL included. An unused id gives the empty text.
void copy_text(std::uint32_t id, char* destination);
// The text of an id in a language, without copying. Language 0 reads the English column,
// any other value the Russian one.
const char* catalogue_text(std::uint32_t id, int lang);
// Whether the catalogue holds a text at the id.
bool text_in_use(std::uint32_t id);
