#include "calibration/text_format.h"

#include <cstdarg>
#include <cstdio>

#include "platform/catalogue.h"
#include "platform/text.h"

void printTextFormat(int x, std::uint8_t y, std::uint32_t id, ...) {
    char format[64];
    copy_text(id, format);
    char line[96];
    va_list args;
    va_start(args, id);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text_at(x, y);
    lcd_printf("%s", line);
}
