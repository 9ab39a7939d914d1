// Texts from the instrument (captions, messages) are in its own character set: Windows-1251
// for Russian, ASCII otherwise.
#pragma once

#include <string>
#include <string_view>

// The text as UTF-8.
std::string cp1251_to_utf8(std::string_view text);
