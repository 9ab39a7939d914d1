// The two steps the battery and service screens are built of: a screen of centred message
// lines, and a wait that a key ends early.
#pragma once

#include <cstdint>

struct MessageLine {
    std::uint8_t row;
    std::uint32_t textId;  // 0 ends the lines
};

// Clears the base layer and centres each line on column 160; a soft key label 1..6 when
// softKeyText is not 0.
void messageScreen(const MessageLine* lines, int softKey = 0, std::uint32_t softKeyText = 0);

// Waits ms, or until a key waits; returns that key (read, and left in last_key) or 0 when the
// time ran out. F3 reads as ESC when asked. The power key arrives as ESC as well.
std::uint8_t waitOrKey(std::uint32_t ms, bool f3AsEsc = false);
