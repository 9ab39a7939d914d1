// The drawing layer every screen uses: the current layer and page, pixels, lines, boxes,
// packed pictures, the soft-key frame and the highlight bar.
#pragma once

#include <cstdint>

// Layers are named by their offset in the instrument's display memory.
inline constexpr std::uint32_t layer_base = 0;
inline constexpr std::uint32_t layer_inverse = 9728;   // exclusive or: bars, cursors, tabs
inline constexpr std::uint32_t layer_overlay = 19456;  // or: traces and markers

inline constexpr int softkey_row = 227;
inline constexpr int softkey_frame_row = 223;

extern std::uint32_t draw_layer;  // layer of every operation that names none
extern int draw_page;             // plane of the current page's base layer: 0, or 3 for the second page

#include "platform/picture.h"

// The display plane a layer names on the current page, or -1 for a value that names none.
int layer_plane(std::uint32_t layer);

void pixel_on(int x, std::uint8_t y);
void pixel_off(int x, std::uint8_t y);
// Sets and clears count pixels (at most 32) of row y from x on, from bit 31 of bits on.
void put_bits(int x, std::uint8_t y, std::uint32_t bits, int count);
void hline(int x, std::uint8_t y, int length, int value);
void vline(int x, std::uint8_t y, std::uint8_t length, int value);
void dotted_hline(int x, std::uint8_t y, int length, std::int8_t gap, int value);
void dotted_vline(std::uint8_t x, std::uint8_t y, std::uint8_t length, std::int8_t gap, int value);
void frame_box(int x, std::uint8_t y, int width, std::uint8_t height, int value);
void ruled_box(int x, std::uint8_t y, int width, std::uint8_t height, std::uint8_t step, int value);
void grid_box(int x, std::uint8_t y, int width, std::uint8_t height, std::uint8_t first, std::uint8_t step, int value);
void fill_box(int x, std::uint8_t y, int width, std::uint8_t height, int value);
void dot_row(int x, std::uint8_t y, std::uint8_t offset, std::int8_t step, int count);
void clear_band(std::uint8_t y);
void clear_layer(std::uint32_t layer);
void clear_inverse_full();
// The start of a screen: the base and the inverse layer cleared, the soft-key tabs drawn
// again, the base layer selected.
void clear_screen();
// All three layers of the current page cleared (the tabs stay) and the highlight bar
// forgotten with them; the base layer selected.
void clear_all_layers();
void draw_picture(Picture picture, std::uint8_t byte_column, std::uint8_t row, std::uint32_t layer);
void softkey_frame(std::uint32_t layer);
// Moves the one highlight bar of the inverse layer; the drawing state is left as it was.
void highlight_bar(int x, std::uint8_t y, int width);
// Forgets the bar without drawing, for when its pixels are gone (cleared layers, power-off).
void highlight_forget();
void highlight_text(int x, std::uint8_t y, int count);
void second_page_on();
void second_page_off();

