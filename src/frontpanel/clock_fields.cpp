#include "frontpanel/clock_fields.h"

// Every fourth year from 2000 is a leap year; the month lengths follow from the 30-day base
// with a day added for odd months below August and even months from August on, so the days
// gained before a month are half its number, counted one higher from September.
std::uint32_t fields_to_clock(const ClockFields& f) {
    const std::int32_t y = f.year - 2000;
    std::int32_t days = 365 * y + y / 4 + 30 * (f.month - 1) + f.day - 1;
    if (y % 4 != 0) days += 1;
    days += (f.month + (f.month > 8 ? 1 : 0)) / 2;
    if (f.month > 2) days -= (y % 4 != 0) ? 2 : 1;
    return static_cast<std::uint32_t>(days) * 86400u + static_cast<std::uint32_t>(3600 * f.hour + 60 * f.minute + f.second);
}

int month_length(std::int32_t year, std::int32_t month) {
    if (month == 2) return year % 4 == 0 ? 29 : 28;
    return 30 + (month < 8 ? month : month + 1) % 2;
}

ClockFields clock_to_fields(std::uint32_t seconds) {
    ClockFields f{};
    f.year = static_cast<std::int32_t>(4 * (seconds / 126230400u));
    std::uint32_t d = (seconds / 86400u) % 1461u;
    if (d > 365) {
        f.year += static_cast<std::int32_t>((d - 1) / 365);
        d = (d - 1) % 365;
    }
    f.year += 2000;
    f.month = 1;
    for (; f.month <= 11; ++f.month) {
        const auto length = static_cast<std::uint32_t>(month_length(f.year, f.month));
        if (d < length) break;
        d -= length;
    }
    f.day = static_cast<std::int32_t>(d) + 1;
    f.hour = static_cast<std::int32_t>((seconds % 86400u) / 3600u);
    f.minute = static_cast<std::int32_t>((seconds % 3600u) / 60u);
    f.second = static_cast<std::int32_t>(seconds % 60u);
    return f;
}

bool parse_clock_text(std::string_view text, std::uint32_t& seconds) {
    constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return false;
    }
    const auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) v = 10 * v + (text[i] - '0');
        return v;
    };
    const ClockFields f{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
    if (f.year < 2000 || f.year > 2099 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > month_length(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 59)
        return false;
    seconds = fields_to_clock(f);
    return true;
}
