// The instrument clock's count, seconds since 1 January 2000 00:00:00, and the civil date and
// time it stands for (2000..2099). The front panel hands the count over at start; the
// backends set it from the PC's clock or a given date.
#pragma once

#include <cstdint>
#include <string_view>

struct ClockFields {
    std::int32_t year, month, day, hour, minute, second;
};

ClockFields clock_to_fields(std::uint32_t seconds);
std::uint32_t fields_to_clock(const ClockFields& f);
// Days in a month of a year (every fourth year from 2000 is a leap year).
int month_length(std::int32_t year, std::int32_t month);
// The count of a date written exactly YYYY-MM-DDTHH:MM:SS, a real date of 2000..2099; false,
// and seconds untouched, for anything else.
bool parse_clock_text(std::string_view text, std::uint32_t& seconds);
