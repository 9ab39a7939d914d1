// Numeric and digit entry fields.
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

char entry_buffer[entry_buffer_size];

namespace {

// Keeps one place of entry_buffer for the NUL: a length of 64 or more becomes 63, and a negative
// one becomes 0.
int clamp_length(int n) {
    if (n < 0) return 0;
    return n < entry_buffer_size - 1 ? n : entry_buffer_size - 1;
}

void open_number_field(int x, std::uint8_t y, int n) {
    highlight_text(x, y, n);
    text_at(x - 1, y);
    for (int i = 0; i < 7 * n; ++i) put_char(1);
}

// Shows and records one character and moves p on. The whole flags byte is compared, so
// entry_hidden combined with another flag shows the digits openly; entry_buffer gets the real
// character either way.
void store(int x, std::uint8_t y, int& p, char c, std::uint8_t flags) {
    text_at(x + 6 * p, y);
    put_char(static_cast<std::uint8_t>(flags == entry_hidden ? '*' : c));
    entry_buffer[p++] = c;
}

// The key loop shared by both numeric fields from position p; check_previous says whether a
// point may not follow a sign.
bool run_number_field(int x, std::uint8_t y, int n, std::uint8_t flags, int p, bool check_previous) {
    // Keeps the flags as passed, since the loop clears the sign and point bits in flags as they
    // are used up and the hidden test needs the whole byte unchanged.
    const std::uint8_t shown_as = flags;
    if (p >= n) last_key = KEY_ENTER;  // a field of no characters has nothing to wait for
    while (p < n) {
        blink_box(x + 6 * p, y, 4, static_cast<std::uint8_t>(font_height() - 1), 1);
        last_key = get_key();
        if (last_key == KEY_ENTER || last_key == KEY_ESC) break;
        char c = 0;
        if (digit_value(last_key) >= 0) {
            c = static_cast<char>(last_key);
        } else if (last_key == KEY_MINUS && shown_as != entry_hidden) {
            // MINUS serves for both signs, each accepted once because its bit is cleared. With
            // flags 0x03 the keys MINUS, 1, MINUS, 5 give "-1.5": the first stands at p == 0, the
            // second follows a digit.
            if ((flags & entry_sign) && p == 0) {
                c = '-';
                flags &= static_cast<std::uint8_t>(~entry_sign);
            } else if ((flags & entry_point) && p > 0 && (!check_previous || entry_buffer[p - 1] != '-')) {
                c = '.';
                flags &= static_cast<std::uint8_t>(~entry_point);
            }
        }
        // A refused key changes neither the buffer nor the position; the loop waits for the next
        // one.
        if (c == 0) continue;
        store(x, y, p, c, shown_as);
        if (p == n) last_key = KEY_ENTER;
    }
    entry_buffer[p] = 0;
    highlight_bar(x, y, 0);
    return last_key != KEY_ESC;
}

}  // namespace

bool number_entry(int x, std::uint8_t y, int length, std::uint8_t flags) {
    const int n = clamp_length(length);
    open_number_field(x, y, n);
    return run_number_field(x, y, n, flags, 0, true);
}

bool number_entry_from_key(int x, std::uint8_t y, int length, std::uint8_t flags) {
    const int n = clamp_length(length);
    open_number_field(x, y, n);
    int p = 0;
    if (n > 0) {
        // The character is stored without a check, so the caller must have put one that suits the
        // field in last_key. A sign or point given this way uses up its flag, and a second one is
        // refused.
        const char first = static_cast<char>(last_key);
        if (first == '-') flags &= static_cast<std::uint8_t>(~entry_sign);
        if (first == '.') flags &= static_cast<std::uint8_t>(~entry_point);
        store(x, y, p, first, flags);
        if (p == n) {
            last_key = KEY_ENTER;
            entry_buffer[p] = 0;
            highlight_bar(x, y, 0);
            return true;
        }
    }
    // With check_previous false a point may directly follow a sign, so "-.5" can be typed here but
    // not through number_entry.
    return run_number_field(x, y, n, flags, p, false);
}

std::uint8_t digit_entry(std::int32_t* result, int x, std::uint8_t y, int length) {
    const int n = length < 0 ? 0 : (length > 9 ? 9 : length);  // nine digits fit the result
    std::int32_t value = 0;
    int p = 0;
    highlight_bar(x, y, 7 * n);
    text_at(x, y);
    lcd_printf("%*s", n, "");
    std::uint8_t key = 0;
    while (p < n) {
        blink_box(x + 7 * p, y, 5, static_cast<std::uint8_t>(font_height() - 1), 1);
        key = get_key();
        if (key == KEY_ENTER || key == KEY_ESC) break;
        const int digit = digit_value(key);
        if (digit < 0) continue;
        value = 10 * value + digit;
        ++p;
        text_at(x, y);
        // Redraws the number from the left with p places, so leading zeros stay visible: 0 then 7
        // shows "07".
        lcd_printf("%0*ld", p, static_cast<long>(value));
    }
    // ENTER or ESC before the field is full still stores what was typed, so 1, 2, ESC gives 12;
    // the caller tells the cases apart by the returned key. result may be null.
    if (result) *result = value;
    highlight_bar(x, y, 0);
    clear_layer(layer_inverse);
    last_key = key;
    return key;
}
