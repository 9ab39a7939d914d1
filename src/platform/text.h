// Text output: the text cursor, four proportional fonts in two character sets, formatted
// output, catalogue texts left, centred or right, and the soft-key labels.
#pragma once

#include <cstdint>

extern std::uint32_t text_x;  // column of the next glyph's left edge
extern std::uint8_t text_y;   // row of the glyph's top row
extern std::uint8_t current_font;

void select_font(int font);
std::uint8_t font_height();  // glyph rows of the current font
void put_char(std::uint8_t code);
int lcd_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int char_width(std::uint8_t code);
int text_width(const char* text);
int text_width(std::uint32_t id);
void print_text(std::uint32_t id);
void print_text_small(std::uint32_t id);
void print_text_large(std::uint32_t id);
void print_text_centred(std::uint32_t id);
void print_text_right(std::uint32_t id);
void print_str_centred(const char* text);
void print_str_right(const char* text);
void print_str_clipped(const char* text, std::uint32_t limit);
void text_cell(int column, int row);
void softkey_label(int key, std::uint32_t id);
void softkey_clear(int key);
