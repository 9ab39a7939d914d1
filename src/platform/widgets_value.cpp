// The decimal value entry of the cable and bridge screens.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

// The character places, the cursor and the frame width are computed from this and not from the
// glyphs, so it must suit the font that is current during the entry.
constexpr int cell = 6;  // pixels a character
// Both digit counts are clamped to this, so the longest text is sign, 9 digits, point and 9
// digits: 20 characters and a NUL, within the 22 bytes of text.
constexpr int max_digits = 9;

struct ValueField {
    int x;
    std::uint8_t y;
    int integers;
    int decimals;
    bool signed_field;
    char text[max_digits * 2 + 4];  // sign, digits, point, digits
    int length;

    int first_digit() const { return signed_field ? 1 : 0; }
    bool is_digit_place(int p) const { return p >= first_digit() && p < length && text[p] != '.'; }
};

// Builds the text at a fixed length, so the point stays in one column. With 3 integer digits and 2
// decimals, 12.5 prints as "012.50", the wanted 6 characters. 999.999 rounds to "1000.00", which
// is 7, so the digits all start at 0.
void fill_from(ValueField& f, double value) {
    const int digits = f.integers + f.decimals;
    const double magnitude = std::fabs(value);
    char number[32];
    if (f.decimals > 0)
        std::snprintf(number, sizeof number, "%0*.*f", digits + 1, f.decimals, magnitude);
    else
        std::snprintf(number, sizeof number, "%0*.0f", digits, magnitude);
    const int wanted = digits + (f.decimals > 0 ? 1 : 0);
    int n = 0;
    if (f.signed_field) f.text[n++] = value < 0 ? '-' : ' ';
    const bool fits = static_cast<int>(std::strlen(number)) == wanted;
    for (int i = 0; i < wanted; ++i) {
        const bool point = f.decimals > 0 && i == f.integers;
        f.text[n++] = point ? '.' : (fits ? number[i] : '0');
    }
    f.text[n] = 0;
    f.length = n;
}

void draw_field(const ValueField& f) {
    const DrawState found = draw_state_save();
    draw_layer = layer_base;
    const int width = cell * (f.length + (f.decimals > 0 ? 0 : 1));
    fill_box(f.x - 2, static_cast<std::uint8_t>(f.y - 2), width + 3, static_cast<std::uint8_t>(font_height() + 3), 0);
    frame_box(f.x - 2, static_cast<std::uint8_t>(f.y - 2), width + 3, static_cast<std::uint8_t>(font_height() + 3), 1);
    for (int p = 0; p < f.length; ++p) {
        text_at(f.x + cell * p, f.y);
        put_char(static_cast<std::uint8_t>(f.text[p]));
    }
    draw_state_restore(found);
}

// Passes over the point and stops at both ends without wrapping: in "012.50" a step right from
// place 2 lands on 4, and one from place 5 stays there.
int step(const ValueField& f, int p, int direction) {
    for (int q = p + direction; q >= 0 && q < f.length; q += direction)
        if (f.is_digit_place(q)) return q;
    return p;
}

// The slack keeps a value typed exactly at a limit from failing on binary rounding; for 0..100 it
// is about 1e-7.
bool within(double v, double min, double max) {
    const double slack = 1e-9 * (std::fabs(min) + std::fabs(max) + 1);
    return v >= min - slack && v <= max + slack;
}

}  // namespace

double valueEntry(double value, int integer_digits, int decimals, int x, std::uint8_t y, double min, double max) {
    ValueField f{};
    f.x = x;
    f.y = y;
    f.integers = integer_digits < 1 ? 1 : (integer_digits > max_digits ? max_digits : integer_digits);
    f.decimals = decimals < 0 ? 0 : (decimals > max_digits ? max_digits : decimals);
    f.signed_field = min < 0;
    fill_from(f, value);
    draw_field(f);
    int p = f.first_digit();
    for (;;) {
        blink_box(f.x + cell * p, f.y, cell - 1, static_cast<std::uint8_t>(font_height() - 1), 0);
        last_key = get_key();
        const std::uint8_t key = last_key;
        if (key == KEY_ENTER || is_leave_key(key)) break;
        if (digit_value(key) >= 0) {
            // The digit key's code is stored as the character itself, which strtod reads back at
            // the end.
            f.text[p] = static_cast<char>(key);
            p = step(f, p, 1);
        } else if (key == KEY_MINUS && f.signed_field) {
            f.text[0] = f.text[0] == '-' ? ' ' : '-';
        } else if (key == KEY_LEFT || key == KEY_XLEFT) {
            p = step(f, p, -1);
        } else if (key == KEY_RIGHT || key == KEY_XRIGHT) {
            p = step(f, p, 1);
        } else {
            // A key without a meaning here changes nothing, so the redraw is skipped.
            continue;
        }
        draw_field(f);
    }
    const DrawState found = draw_state_save();
    draw_layer = layer_base;
    // Must match the width in draw_field, or part of the frame stays on the screen.
    const int width = cell * (f.length + (f.decimals > 0 ? 0 : 1));
    fill_box(f.x - 2, static_cast<std::uint8_t>(f.y - 2), width + 3, static_cast<std::uint8_t>(font_height() + 3), 0);
    draw_state_restore(found);
    // The caller's own value goes back, not the text read again: 12.3456 shown as 012.35 stays
    // 12.3456 after a leave key, while ENTER gives 12.35.
    if (last_key != KEY_ENTER) return value;
    const double typed = std::strtod(f.text[0] == ' ' ? f.text + 1 : f.text, nullptr);
    return within(typed, min, max) ? typed : value;
}
