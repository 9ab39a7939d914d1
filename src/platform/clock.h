// The instrument clock: seconds since 1 January 2000 00:00:00, valid for 2000..2099.
#pragma once

#include <cstdint>

struct ClockFields {
    std::int32_t year, month, day, hour, minute, second;
};

ClockFields clock_to_fields(std::uint32_t seconds);
std::uint32_t fields_to_clock(const ClockFields& f);
