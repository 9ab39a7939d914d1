// The text transcript of the shown page: one line "X Y FONT TEXT" per text run still intact
// on the display, sorted by row then column, TEXT in UTF-8, and a leading '*' when the run
// lies under the inverse layer's highlight. Read on the PC side (the headless runner's
// --text, the window's "Copy text").
#pragma once

#include <cstdint>
#include <string>

std::string text_transcript();

// Rows from here down hold the soft-key tabs, the frame of every screen: the inverse layer
// set there marks no highlight.
inline constexpr int transcript_frame_row = 223;

// One instrument code as UTF-8 in a font record's character set (spacers read as blanks,
// symbols as their Unicode look-alikes).
std::string text_code_utf8(std::uint8_t code, int font_record);
