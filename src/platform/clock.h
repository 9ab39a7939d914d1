// The instrument clock: seconds since 1 January 2000 00:00:00, valid for 2000..2099. The
// running count is the front panel's seconds counter; this reads, prints and edits it.
#pragma once

#include <cstdint>

#include "frontpanel/clock_fields.h"

// The one shared broken-down time that reading, showing and editing the clock work on.
extern ClockFields clock_fields;

// Where the settings screen shows the date and the time.
extern int clock_date_x;
extern std::uint8_t clock_date_y;
extern int clock_time_x;
extern std::uint8_t clock_time_y;

// The counter into clock_fields; a count past the end of 2099 reads as its last second.
void clock_read();
// clock_fields into the counter.
void clock_write();

void print_date_short(std::uint32_t seconds, int x, std::uint8_t y);  // 31.12.99
void print_date_long(std::uint32_t seconds, int x, std::uint8_t y);   // 31-12-2099
void print_time(std::uint32_t seconds, int x, std::uint8_t y);        // 23:59

// Shows clock_fields (read from the counter first when asked) at the date and time places.
void show_clock(bool read);
// The date and time entries of the settings screen; ESC leaves the clock as it was.
void enter_date();
void enter_time();
