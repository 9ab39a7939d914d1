/*
 * Turns a typed text into a stored field value with integer arithmetic, so no binary rounding
 * enters. Sign and point are checked before a digit is read; then whole and fractional digits are
 * collected apart and joined for the range check.
 */
#include "cables/system_field_text.h"

#include <cstdint>

FieldTextError readFieldText(const char* text, const FieldRange& range, std::int16_t& value) {
    int length = 0;
    while (text[length] != 0) ++length;
    int last = length - 1;
    while (last >= 0 && text[last] == ' ') --last;
    int first = 0;
    while (first <= last && text[first] == ' ') ++first;
    // A minus sign only in front, once, and with something after it.
    for (int i = first; i <= last; ++i)
        if (text[i] == '-' && (i != first || i == last)) return FieldTextError::Signum;
    int points = 0;
    for (int i = first; i <= last; ++i) points += text[i] == '.';
    if (points > 1) return FieldTextError::Point;
    if (points == 1 && !range.one_decimal) return FieldTextError::IntegerOnly;

    bool digits = false;
    bool after_point = false;
    int fraction_digits = 0;
    std::int64_t whole = 0;
    std::int64_t hundredths = 0;
    for (int i = first; i <= last; ++i) {
        const char c = text[i];
        if (c == '.') after_point = true;
        if (c < '0' || c > '9') continue;
        digits = true;
        if (!after_point) {
            // No more digits are taken from a million on, which prevents overflow; such a value
            // exceeds the 16-bit limits anyway and is refused below.
            if (whole < 1'000'000) whole = 10 * whole + (c - '0');
        } else if (fraction_digits < 2) {  // the rest is truncated
            hundredths = 10 * hundredths + (c - '0');
            ++fraction_digits;
        }
    }
    // Leaves before the range check, since field_empty marks a blank field.
    if (!digits) {
        value = field_empty;
        return FieldTextError::None;
    }
    // Fills up to hundredths: "2.3" leaves 3, which becomes 30, and 2 * 100 + 30 gives 230.
    while (fraction_digits < 2) {
        hundredths *= 10;
        ++fraction_digits;
    }
    std::int64_t v = range.one_decimal ? whole * 100 + hundredths : whole;
    if (text[first] == '-') v = -v;
    if (v < range.min || v > range.max) return FieldTextError::OutOfRange;
    value = static_cast<std::int16_t>(v);
    return FieldTextError::None;
}
