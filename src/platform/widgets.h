// The shared screen widgets: numeric, digit and text entry fields, the selection list and
// the level scales of the graph screens. Fields run until ENTER or ESC and leave last_key
// holding the key that ended them.
#pragma once

#include <cstdint>

// Every entry field fills this buffer and ends it with a NUL; the text field also takes its
// first text from here. No field writes more than entry_buffer_size - 1 characters.
inline constexpr int entry_buffer_size = 64;
extern char entry_buffer[entry_buffer_size];

// Flags of the numeric fields.
inline constexpr std::uint8_t entry_point = 0x01;   // one decimal point
inline constexpr std::uint8_t entry_sign = 0x02;    // a leading minus sign
inline constexpr std::uint8_t entry_hidden = 0xF0;  // digits shown as '*' (access codes)

// The cursor of the entry fields: a box in the inverse layer that blinks until a key waits,
// then shows as initial_state (1 set, 0 clear) again; the drawing state is left as it was.
void blink_box(int x, std::uint8_t y, int width, std::uint8_t height, int initial_state);

// True unless ended by ESC; the typed characters are in entry_buffer either way.
bool number_entry(int x, std::uint8_t y, int length, std::uint8_t flags);
// The same field started by the character the caller put in last_key.
bool number_entry_from_key(int x, std::uint8_t y, int length, std::uint8_t flags);
// A fixed-length number (dates, times); returns the key that ended it, which is the last
// digit when the field was filled. At most 9 digits.
std::uint8_t digit_entry(std::int32_t* result, int x, std::uint8_t y, int length);

// Characters that successive presses of a key give: rows 0..9 for the digit keys, row 10
// for MINUS; each row ends with a NUL.
inline constexpr int multitap_rows = 11;
inline constexpr int multitap_row_size = 6;
using MultitapTable = char[multitap_rows][multitap_row_size];
extern const MultitapTable multitap_letters;  // letters first; also the name character set
extern const MultitapTable multitap_digits;   // digits first

// A name of at most size - 1 characters in 8-pixel cells; last_key ends as ENTER or ESC,
// and ESC empties the text.
void text_entry(int x, std::uint8_t y, int size, const MultitapTable& table);
// Empties a stored name that holds a character outside the name set or has no NUL within
// its first length characters.
void text_validate(char* text, int length);

#pragma pack(push, 1)
struct ListEntry {
    std::uint16_t value;
    std::uint32_t textId;  // 0 ends the list
    std::uint8_t flags;    // for the list's owner
};
#pragma pack(pop)
static_assert(sizeof(ListEntry) == 7, "a list entry is 7 bytes");

// UP steps to the next entry, DOWN to the previous, both wrapping; returns the value chosen
// with ENTER, or current after ESC.
std::uint16_t select_from_list(int x, std::uint8_t y, int width, std::uint16_t current, const ListEntry* list);

// Scale 5 counts to 1600 while the single tests measure below 10 kHz or in hertz, else to 400.
extern bool level_scale_fine;
void level_scale(int scale, int x, std::uint8_t y);
// A column of numbers in font 0, "%*d" of the given width, growing by step a row.
void scale_numbers(int x, std::uint8_t y, int row_step, int first, int step, int width, int count);
// The same column with the values in thousandths shown to one decimal, written condensed.
void scale_numbers_tenths(int x, std::uint8_t y, int row_step, int first, int step, int width, int count);

// The decimal value entry: a framed field of integer_digits + decimals + 1 characters (one
// more for the sign when min < 0) showing the old value; digits overwrite the one under the
// cursor and step right, LEFT/RIGHT move, MINUS turns the sign (only when min < 0), ENTER
// accepts. Returns the typed value, or the old one after ESC or when the typed one lies
// outside min..max. The field's band is cleared afterwards.
double valueEntry(double value, int integer_digits, int decimals, int x, std::uint8_t y, double min, double max);
