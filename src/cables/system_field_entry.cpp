/*
 * Shows an editor field as text and edits that text in place. editFieldText works on a local copy
 * built by fieldValueText, redraws it for every key, and passes it to readFieldText only on ENTER.
 * The caller's value is written only when that succeeds, and the field is then redrawn from the
 * value, so a refused text disappears. How the edit ended is also left in last_key.
 */
#include "cables/system_field_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

constexpr int cell = 6;
constexpr std::uint32_t point_ticks = 20;
constexpr int message_x = 91;
constexpr std::uint8_t message_row = 210;

void draw_text(int x, std::uint8_t y, int width, const char* text) {
    draw_layer = layer_base;
    // Clears the full field width first, so a text that got shorter leaves no old characters
    // behind.
    fill_box(x, y, cell * width + 1, font_height(), 0);
    for (int i = 0; text[i] != 0; ++i) {
        text_at(x + cell * i, y);
        put_char(static_cast<std::uint8_t>(text[i]));
    }
}

std::uint32_t message_of(FieldTextError e) {
    switch (e) {
    case FieldTextError::Signum: return txt_se_signum_error;
    case FieldTextError::Point: return txt_se_point_error;
    case FieldTextError::IntegerOnly: return txt_se_integer_only;
    default: return txt_se_out_of_range;
    }
}

}  // namespace

void fieldValueText(char* out, int size, std::int16_t value, bool one_decimal) {
    if (value == field_empty) {
        out[0] = 0;
        return;
    }
    if (!one_decimal) {
        std::snprintf(out, static_cast<std::size_t>(size), "%d", value);
        return;
    }
    // The sign is printed apart because the integer part of a small negative value is 0: -50 gives
    // "-0.5". The second decimal is cut, not rounded, so 237 shows as "2.3".
    const int magnitude = std::abs(static_cast<int>(value));
    std::snprintf(out, static_cast<std::size_t>(size), "%s%d.%d", value < 0 ? "-" : "", magnitude / 100,
                  magnitude % 100 / 10);
}

FieldTextError editFieldText(int x, std::uint8_t y, int width, const FieldRange& range, std::int16_t& value) {
    // Keeps one byte of the buffer for the terminating zero.
    if (width > field_text_size - 1) width = field_text_size - 1;
    char text[field_text_size] = {};
    fieldValueText(text, sizeof text, value, range.one_decimal);
    text[width] = 0;
    int length = static_cast<int>(std::strlen(text));
    int p = length;
    int minus_at = -1;
    std::uint32_t minus_tick = 0;
    softkey_clear(6);
    softkey_label(6, txt_se_sk_delete);
    for (;;) {
        draw_text(x, y, width, text);
        blink_box(x + cell * p, y, cell - 1, static_cast<std::uint8_t>(font_height() - 1), 0);
        last_key = get_key();
        const std::uint8_t key = last_key;
        if (is_leave_key(key)) {
            fieldValueText(text, sizeof text, value, range.one_decimal);
            draw_text(x, y, width, text);
            return FieldTextError::None;
        }
        if (key == KEY_ENTER) break;
        if (key == KEY_LEFT || key == KEY_XLEFT) {
            if (p > 0) --p;
        } else if (key == KEY_RIGHT || key == KEY_XRIGHT) {
            if (p < length) ++p;
        } else if (key == KEY_F6) {
            if (p < length) {
                // The count takes in the terminating zero, so the text stays closed.
                std::memmove(text + p, text + p + 1, static_cast<std::size_t>(length - p));
                --length;
            }
        } else if (key == KEY_MINUS && p > 0 && minus_at == p && ticks() - minus_tick <= point_ticks &&
                   (text[p - 1] == '-' || text[p - 1] == '.')) {
            text[p - 1] = text[p - 1] == '-' ? '.' : '-';
            minus_tick = ticks();
        } else if ((key == KEY_MINUS || digit_value(key) >= 0) && length < width) {
            std::memmove(text + p + 1, text + p, static_cast<std::size_t>(length - p + 1));
            text[p++] = key == KEY_MINUS ? '-' : static_cast<char>(key);
            ++length;
            if (key == KEY_MINUS) {
                minus_at = p;
                minus_tick = ticks();
            }
        }
    }
    // A copy, so that a refused text cannot touch value.
    std::int16_t typed = value;
    const FieldTextError error = readFieldText(text, range, typed);
    if (error == FieldTextError::None) value = typed;
    fieldValueText(text, sizeof text, value, range.one_decimal);
    draw_text(x, y, width, text);
    if (error != FieldTextError::None) {
        draw_layer = layer_base;
        print_text_at(message_x, message_row, message_of(error));
        const std::uint8_t next = get_key();  // taken by the message
        fill_box(0, message_row - 1, 320, 12, 0);
        // A leave key that dismisses the message still counts as leaving; other keys count as
        // ENTER.
        last_key = is_leave_key(next) ? next : static_cast<std::uint8_t>(KEY_ENTER);
    }
    return error;
}
