// The text field: letters by repeated presses of the digit keys, and the check of stored names.
#include <cstring>

#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

// Places not listed are zero and end their row; the longest row, five characters and its NUL,
// fills multitap_row_size. text_validate searches this table too, so taking a character out also
// makes stored names that hold it invalid.
const MultitapTable multitap_letters = {
    {'0', ' '},
    {'1', '(', ')'},
    {'A', 'B', 'C', '2'},
    {'D', 'E', 'F', '3'},
    {'G', 'H', 'I', '4'},
    {'J', 'K', 'L', '5'},
    {'M', 'N', 'O', '6'},
    {'P', 'Q', 'R', 'S', '7'},
    {'T', 'U', 'V', '8'},
    {'W', 'X', 'Y', 'Z', '9'},
    {'-', '.', '+'},
};

// The '/' of the last row is missing from multitap_letters, so text_validate empties a text that
// holds it.
const MultitapTable multitap_digits = {
    {'0', ' '},
    {'1', '(', ')'},
    {'2', 'A', 'B', 'C'},
    {'3', 'D', 'E', 'F'},
    {'4', 'G', 'H', 'I'},
    {'5', 'J', 'K', 'L'},
    {'6', 'M', 'N', 'O'},
    {'7', 'P', 'Q', 'R', 'S'},
    {'8', 'T', 'U', 'V'},
    {'9', 'W', 'X', 'Y', 'Z'},
    {'/', '-', '.', '+'},
};

namespace {

constexpr std::uint32_t tap_ticks = 20;  // a second: a press later than this starts a new character

// The first put_char moves text_x on, so it is set back before the character itself is drawn in
// the same cell.
void write_cell(int x, std::uint8_t y, int cell, char c) {
    text_at(x + 8 * cell, y);
    put_char(8);
    text_x = static_cast<std::uint32_t>(x + 8 * cell);
    put_char(static_cast<std::uint8_t>(c));
}

// The row of the multitap table for a key, or a negative number for a key that types nothing.
int tap_row(std::uint8_t key) {
    if (key == KEY_MINUS) return 10;
    return digit_value(key);
}

}  // namespace

void text_entry(int x, std::uint8_t y, int size, const MultitapTable& table) {
    if (size > entry_buffer_size) size = entry_buffer_size;
    const int m = size > 1 ? size - 1 : 0;  // cells of the field
    const std::uint8_t height = font_height();

    fill_box(x, y, 8 * m, height, 0);
    int p = 0;
    while (p < m && entry_buffer[p] != 0) {
        text_at(x + 8 * p, y);
        put_char(static_cast<std::uint8_t>(entry_buffer[p]));
        ++p;
    }
    // A pending character is one the next press of its key may still change.
    bool pending = false;
    // A text that fills the field leaves no free cell, so its last character counts as pending:
    // LEFT then clears that cell, and ENTER puts the NUL behind it.
    if (m > 0 && p == m) {
        pending = true;
        p = m - 1;
    }
    highlight_bar(x, y, 8 * m);

    std::uint8_t tap_key = 0;
    int tap_index = 0;
    std::uint32_t tap_time = 0;
    for (;;) {
        // While a character is pending, p is its own cell and the cursor stands one further,
        // except in the last cell; otherwise p is the free cell that is written next.
        const int cell = pending && p < m - 1 ? p + 1 : p;
        blink_box(x + 8 * cell, y, 6, static_cast<std::uint8_t>(height - 1), 1);
        last_key = get_key();
        if (last_key == KEY_ENTER || last_key == KEY_ESC) break;
        if (last_key == KEY_LEFT || last_key == KEY_XLEFT) {
            // A pending character is cleared where it stands; without one, p first steps back to
            // the character before it.
            if (!pending && p > 0) --p;
            text_at(x + 8 * p, y);
            if (m > 0) put_char(8);
            pending = false;
            continue;
        }
        const int row = tap_row(last_key);
        if (row < 0 || m == 0) continue;
        const std::uint32_t now = ticks();
        // The unsigned difference stays right when the tick count wraps. With multitap_letters,
        // key 2 pressed again 19 ticks later turns A into B, while at 20 ticks it starts a new A
        // in the next cell.
        if (pending && last_key == tap_key && now - tap_time < tap_ticks) {
            ++tap_index;
            // Past the last character of the row the presses begin again at its first.
            if (tap_index >= multitap_row_size || table[row][tap_index] == 0) tap_index = 0;
        } else {
            if (pending) {
                if (p >= m - 1) continue;  // the last cell is taken: only LEFT frees it
                ++p;
            }
            tap_index = 0;
        }
        const char c = table[row][tap_index];
        entry_buffer[p] = c;
        write_cell(x, y, p, c);
        pending = true;
        tap_key = last_key;
        tap_time = now;
    }

    const bool escaped = last_key == KEY_ESC;
    // A pending character belongs to the text, so the NUL goes behind it: after A and B, p is 1
    // and the NUL lands at 2. After LEFT, p is the cleared cell and takes the NUL itself.
    entry_buffer[escaped ? 0 : (pending ? p + 1 : p)] = 0;
    fill_box(x, y, 8 * m, height, 0);
    text_at(x, y);
    lcd_printf("%s", entry_buffer);
    last_key = escaped ? KEY_ESC : KEY_ENTER;
    highlight_bar(x, y, 0);
}

void text_validate(char* text, int length) {
    const char* set = &multitap_letters[0][0];
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == 0) return;
        if (std::memchr(set, c, sizeof multitap_letters) == nullptr) {
            text[0] = 0;
            return;
        }
    }
    // Reached when no NUL was found within length. A length of 0 also ends here and writes
    // text[0], so text needs room for at least one character.
    text[0] = 0;
}
