/*
 * Turns a fixed-width date and time such as 2024-02-29T08:05:00 into clock seconds, leaving the
 * output untouched on failure.
 */
#include <cstdio>

#include "frontpanel/clock_fields.h"
#include "frontpanel/web/web_panel.h"

bool parse_clock_text(const std::string& text, std::uint32_t& seconds) {
    ClockFields f{};
    char tail = 0;
    if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &f.year, &f.month, &f.day, &f.hour,
                                         &f.minute, &f.second, &tail) != 6)
        return false;
    // Scanned numbers may be short or padded, so 2024-1- 05T10:20:30 gets this far; column 7
    // rejects it.
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return false;
    // The month is tested before month_length needs it.
    if (f.year < 2000 || f.year > 2099 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > month_length(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 59 || f.hour < 0 ||
        f.minute < 0 || f.second < 0)
        return false;
    seconds = fields_to_clock(f);
    return true;
}
