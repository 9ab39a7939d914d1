/*
 * Checks the conversion between the seconds counter, which starts at 2000-01-01 00:00:00, and
 * calendar fields, using the C library as an independent reference. Both directions are compared
 * over the whole century, then at hand-computed day numbers around the leap day. The last test
 * goes through the globals: clock_read turns panel_seconds into clock_fields, and clock_write goes
 * the other way.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "frontpanel/front_panel.h"
#include "platform/clock.h"

namespace {

// 2000-01-01 00:00:00 UTC as the C library counts.
std::time_t epoch_2000() {
    // tm_year counts from 1900, so 100 means 2000. timegm reads the fields as UTC; mktime would
    // shift the result by the local time zone.
    std::tm t{};
    t.tm_year = 100;
    t.tm_mon = 0;
    t.tm_mday = 1;
    return timegm(&t);
}

ClockFields oracle_fields(std::uint32_t seconds) {
    const std::time_t t = epoch_2000() + static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void expect_same(const ClockFields& a, const ClockFields& b, std::uint32_t seconds) {
    EXPECT_EQ(a.year, b.year) << seconds;
    EXPECT_EQ(a.month, b.month) << seconds;
    EXPECT_EQ(a.day, b.day) << seconds;
    EXPECT_EQ(a.hour, b.hour) << seconds;
    EXPECT_EQ(a.minute, b.minute) << seconds;
    EXPECT_EQ(a.second, b.second) << seconds;
}

// Every day of the century, each at a time of day that walks through hours, minutes and
// seconds, and the first and last second of every day.
TEST(ClockConversion, AgreesWithTheCLibraryForEveryDayOf2000To2099) {
    // 100 years of 365 days plus 25 leap days, as 2000 is itself a leap year.
    const std::uint32_t days = 36525;
    int failures = 0;
    for (std::uint32_t d = 0; d < days && failures < 10; ++d) {
        // 7919 shares no factor with 86400, so no time of day repeats within the walk; day 1 gets
        // 02:11:59. The largest product, about 289 million, fits in 32 bits.
        const std::uint32_t times[] = {0, (d * 7919u) % 86400u, 86399};
        for (std::uint32_t t : times) {
            const std::uint32_t s = d * 86400u + t;
            const ClockFields want = oracle_fields(s);
            const ClockFields got = clock_to_fields(s);
            if (got.year != want.year || got.month != want.month || got.day != want.day || got.hour != want.hour ||
                got.minute != want.minute || got.second != want.second) {
                expect_same(got, want, s);
                ++failures;
            }
            if (fields_to_clock(want) != s) {
                EXPECT_EQ(fields_to_clock(want), s);
                ++failures;
            }
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(oracle_fields(days * 86400u).year, 2100);  // the walk covered the whole century
}

TEST(ClockConversion, DayNumbersOfTheFirstLeapCycle) {
    struct Case {
        ClockFields date;
        std::uint32_t day;
    };
    // Day numbers count from zero. 29 February 2000 is 31 + 28 = 59, 1 January 2001 is 366, and 1
    // March 2001 is 366 + 59 = 425.
    const Case cases[] = {
        {{2000, 3, 1, 0, 0, 0}, 60},
        {{2001, 1, 1, 0, 0, 0}, 366},
        {{2001, 3, 1, 0, 0, 0}, 425},
        {{2000, 2, 29, 0, 0, 0}, 59},
        {{2099, 12, 31, 0, 0, 0}, 36524},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fields_to_clock(c.date), c.day * 86400u) << c.day;
        expect_same(clock_to_fields(c.day * 86400u), c.date, c.day);
    }
    expect_same(clock_to_fields(0), ClockFields{2000, 1, 1, 0, 0, 0}, 0);
}

TEST(ClockConversion, MonthLengths) {
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(month_length(2001, m), common[m - 1]) << m;
        EXPECT_EQ(month_length(2004, m), m == 2 ? 29 : common[m - 1]) << m;
    }
}

TEST(ClockRead, PastTheEndOf2099ReadsAsItsLastSecond) {
    const std::uint32_t end_of_2099 = fields_to_clock({2099, 12, 31, 23, 59, 59});
    struct Case {
        std::uint32_t counter;
        ClockFields want;
    };
    // A 32-bit counter could run on into 2136, but reading stops at the last second of 2099, even
    // for the largest value.
    const Case cases[] = {
        {0, {2000, 1, 1, 0, 0, 0}},
        {end_of_2099, {2099, 12, 31, 23, 59, 59}},
        {end_of_2099 + 1, {2099, 12, 31, 23, 59, 59}},
        {0xFFFFFFFFu, {2099, 12, 31, 23, 59, 59}},
    };
    // The counter is shared with other tests, so its value is put back at the end.
    const std::uint32_t saved = panel_seconds;
    for (const Case& c : cases) {
        panel_seconds = c.counter;
        clock_read();
        expect_same(clock_fields, c.want, c.counter);
    }
    clock_fields = {2004, 2, 29, 12, 30, 15};
    clock_write();
    EXPECT_EQ(panel_seconds, fields_to_clock({2004, 2, 29, 12, 30, 15}));
    panel_seconds = saved;
}

}  // namespace
