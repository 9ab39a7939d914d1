// The drawing state as one value: the layer and page drawn on, the font and the text cursor.
// A routine that draws elsewhere for a moment (the highlight bar, the blinking box, help)
// saves it and puts it back whole, so its caller goes on where it was.
#pragma once

#include <cstdint>

struct DrawState {
    std::uint32_t layer;  // draw_layer
    int page;             // draw_page: 0, or 3 for the second page
    std::uint8_t font;    // current_font
    std::uint32_t x;      // text_x
    std::uint8_t y;       // text_y

    bool operator==(const DrawState&) const = default;
};

// What the instrument draws with when it starts: the base layer of the normal page, font 1,
// the cursor at the top left.
inline constexpr DrawState draw_state_cold{0, 0, 1, 0, 0};

DrawState draw_state_save();
// Puts every part back; the page is shown again only when it changes, and the font is
// selected in the current language.
void draw_state_restore(const DrawState& state);
