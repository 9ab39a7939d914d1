/*
 * Formats a catalogue text with the caller's arguments and prints the line at a place; both entry
 * points share print_formatted, and the arguments must match the conversions in the text.
 */
#include "calibration/text_format.h"

#include <cstdarg>
#include <cstdio>

#include "platform/catalogue.h"
#include "platform/text.h"

namespace {

void print_formatted(int x, std::uint8_t y, bool centred, std::uint32_t id, va_list args) {
    char format[64];
    copy_text(id, format);
    char line[96];
    // Longer lines are cut to 95 characters.
    std::vsnprintf(line, sizeof line, format, args);
    text_at(x, y);
    if (centred) print_str_centred(line);
    else lcd_printf("%s", line);
}

}  // namespace

void printTextFormat(int x, std::uint8_t y, std::uint32_t id, ...) {
    va_list args;
    va_start(args, id);
    print_formatted(x, y, false, id, args);
    va_end(args);
}

void printTextFormatCentred(int x, std::uint8_t y, std::uint32_t id, ...) {
    va_list args;
    va_start(args, id);
    print_formatted(x, y, true, id, args);
    va_end(args);
}
