#include "calibration/text_format.h"

#include <cstdarg>
#include <cstdio>

#include "platform/catalogue.h"
#include "platform/text.h"

namespace {

void format_text(char (&line)[96], std::uint32_t id, va_list args) {
    char format[64];
    copy_text(id, format);
    std::vsnprintf(line, sizeof line, format, args);
}

}  // namespace

void printTextFormat(int x, std::uint8_t y, std::uint32_t id, ...) {
    char line[96];
    va_list args;
    va_start(args, id);
    format_text(line, id, args);
    va_end(args);
    text_at(x, y);
    lcd_printf("%s", line);
}

void printTextFormatCentred(int x, std::uint8_t y, std::uint32_t id, ...) {
    char line[96];
    va_list args;
    va_start(args, id);
    format_text(line, id, args);
    va_end(args);
    text_at(x, y);
    print_str_centred(line);
}
