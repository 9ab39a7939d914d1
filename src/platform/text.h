// Text output: the text cursor, four proportional fonts in two character sets, formatted
// output, catalogue texts left, centred or right, and the soft-key labels. Everything is
// written opaquely into the current drawing layer (draw_layer, draw_page).
#pragma once

#include <cstdint>

extern std::uint32_t text_x;  // column of the next glyph's left edge
extern std::uint8_t text_y;   // row of the glyph's top row
extern std::uint8_t current_font;  // 0 small, 1 normal (the default), 2 large, 3 compact

// Selects font 0..3 with the character set of the current language (Cyrillic for 1).
void select_font(int font);
std::uint8_t font_height();  // glyph rows of the current font
// Writes one glyph at the cursor and advances; past column 319 it goes on one row lower.
void put_char(std::uint8_t code);
// Formats like printf (at most 63 characters) and writes them; returns the count written.
int lcd_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int char_width(std::uint8_t code);  // width plus spacing (spacing from code 32 up)
int text_width(const char* text);
int text_width(std::uint32_t id);
void print_text(std::uint32_t id);
void print_text_small(std::uint32_t id);  // in font 0, then the previous font again
void print_text_large(std::uint32_t id);  // in font 2, then the previous font again
void print_text_centred(std::uint32_t id);  // centred on text_x
void print_text_right(std::uint32_t id);    // ending on column text_x
void print_str_centred(const char* text);
void print_str_right(const char* text);
// Writes characters while the cursor plus the character's width stays below the limit.
void print_str_clipped(const char* text, std::uint32_t limit);
void text_at(int x, std::uint8_t y);  // moves the cursor there
void print_text_at(int x, std::uint8_t y, std::uint32_t id);
void print_text_centred_at(int x, std::uint8_t y, std::uint32_t id);  // centred on column x
void print_text_right_at(int x, std::uint8_t y, std::uint32_t id);    // ending on column x
void text_cell(int column, int row);  // text_x := 8 column, text_y := row (font height + 2)
void softkey_label(int key, std::uint32_t id);  // key 1..6, centred on its tab in row 227
void softkey_clear(int key);                    // erases key 1..6's label band
void softkey_clear_all();                       // erases all six
