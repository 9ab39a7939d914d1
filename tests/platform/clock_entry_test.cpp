/*
 * Drives the date and time entry with scripted keys and checks how the clock is printed. Each
 * entry case sets the counter, runs enter_date or enter_time with its keys and turns the counter
 * back into fields, so it sees what was really written. The print test reads the screen back as a
 * text transcript, in which each run carries its position.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontpanel/front_panel.h"
#include "frontpanel/text_runs.h"
#include "frontpanel/transcript.h"
#include "platform/clock.h"
#include "platform/cold_start.h"
#include "platform/display.h"
#include "platform/text.h"
#include "support/headless_fixture.h"

namespace {

// One run of an entry: the clock it starts from, the keys separated by blanks, and the clock
// expected afterwards.
struct EntryCase {
    const char* what;
    bool time;  // enter_time, else enter_date
    ClockFields start;
    const char* keys;
    ClockFields want;  // seconds ignored: the counter runs on after the entry
};

ClockFields run_entry(const EntryCase& c) {
    const HeadlessResult r = run_with_keys([&] {
        panel_seconds = fields_to_clock(c.start);
        clock_date_x = 100;
        clock_date_y = 50;
        clock_time_x = 100;
        clock_time_y = 80;
        if (c.time) enter_time();
        else enter_date();
    }, c.keys, 3000);
    // The entry must end by itself once the keys are used up; a field still waiting for input
    // would show here.
    EXPECT_TRUE(r.returned) << c.what;
    // The result is taken from the counter and not from clock_fields, so an entry left with ESC is
    // seen to have written nothing.
    return clock_to_fields(panel_seconds);
}

TEST(ClockEntry, DateAndTimeFieldsValidateKeepAndEscape) {
    // A field is complete with its last digit and needs no ENTER; ENTER on an empty field keeps
    // the old value. A refused value is asked again in the same field: "1 9 9 9 2 0 0 5 1 3 0 6 1
    // 1" gives up 1999 and takes 2005, gives up 13 and takes 06, then takes day 11. The day is
    // checked against the chosen year and month, so a kept 31 is refused in February.
    const EntryCase cases[] = {
        {"29 February 2001 is refused, 28 taken", false, {2001, 1, 15, 10, 20, 30}, "ENTER 0 2 2 9 2 8", {2001, 2, 28, 10, 20, 0}},
        {"29 February 2004 is taken", false, {2004, 1, 15, 10, 20, 30}, "ENTER 0 2 2 9", {2004, 2, 29, 10, 20, 0}},
        {"ENTER on each empty field keeps it", false, {2001, 1, 15, 10, 20, 30}, "ENTER ENTER ENTER", {2001, 1, 15, 10, 20, 0}},
        {"ESC in the month leaves the clock", false, {2001, 1, 15, 10, 20, 30}, "2 0 3 0 ESC", {2001, 1, 15, 10, 20, 30}},
        {"year 1999 and month 13 are asked again", false, {2001, 1, 15, 10, 20, 30}, "1 9 9 9 2 0 0 5 1 3 0 6 1 1", {2005, 6, 11, 10, 20, 0}},
        {"a kept day the new month lacks is asked again", false, {2001, 1, 31, 10, 20, 30}, "ENTER 0 2 ENTER 2 8", {2001, 2, 28, 10, 20, 0}},
        {"time typed in full", true, {2001, 1, 15, 10, 20, 30}, "1 3 4 5", {2001, 1, 15, 13, 45, 0}},
        {"hour 25 refused, minute kept", true, {2001, 1, 15, 10, 20, 30}, "2 5 0 9 ENTER", {2001, 1, 15, 9, 20, 0}},
        {"hour 24 refused", true, {2001, 1, 15, 10, 20, 30}, "2 4 0 9 ENTER", {2001, 1, 15, 9, 20, 0}},
        {"hour 23 taken", true, {2001, 1, 15, 10, 20, 30}, "2 3 ENTER", {2001, 1, 15, 23, 20, 0}},
        {"hour 00 taken", true, {2001, 1, 15, 10, 20, 30}, "0 0 ENTER", {2001, 1, 15, 0, 20, 0}},
        {"minute 60 refused", true, {2001, 1, 15, 10, 20, 30}, "1 1 6 0 4 5", {2001, 1, 15, 11, 45, 0}},
        {"minute 59 taken", true, {2001, 1, 15, 10, 20, 30}, "2 3 5 9", {2001, 1, 15, 23, 59, 0}},
        {"day 31 of a 31-day month taken", false, {2001, 1, 15, 10, 20, 30}, "ENTER 1 2 3 1", {2001, 12, 31, 10, 20, 0}},
        {"day 31 of a 30-day month refused", false, {2001, 1, 15, 10, 20, 30}, "ENTER 0 4 3 1 3 0", {2001, 4, 30, 10, 20, 0}},
        {"year 2099 taken, 2100 refused", false, {2001, 1, 15, 10, 20, 30}, "2 1 0 0 2 0 9 9 ENTER ENTER", {2099, 1, 15, 10, 20, 0}},
        {"ESC in the time leaves the clock", true, {2001, 1, 15, 10, 20, 30}, "1 ESC", {2001, 1, 15, 10, 20, 30}},
    };
    for (const EntryCase& c : cases) {
        const ClockFields got = run_entry(c);
        EXPECT_EQ(got.year, c.want.year) << c.what;
        EXPECT_EQ(got.month, c.want.month) << c.what;
        EXPECT_EQ(got.day, c.want.day) << c.what;
        EXPECT_EQ(got.hour, c.want.hour) << c.what;
        EXPECT_EQ(got.minute, c.want.minute) << c.what;
        // A written clock starts the minute at second 0; an abandoned one runs on untouched.
        EXPECT_LT(got.second - c.want.second, 15) << c.what;
        // With the limit above, the seconds may be 0 to 14 past the expected value, which leaves
        // room for the counter to run during the keys. An abandoned entry started at 30 must
        // therefore read 30 to 44, which a clock rewritten to second 0 would not.
        EXPECT_GE(got.second - c.want.second, 0) << c.what;
    }
}

TEST(ClockPrint, ShortLongAndTimeFormatsAndTheClockLine) {
    std::string transcript;
    on_panel([&] {
        text_runs_reset();
        // Counter 0 is the first second of 2000, so the short form shows the year as 00 and the
        // time as midnight.
        print_date_short(0, 10, 20);
        print_time(0, 100, 20);
        // The other end of the range: the long form has all four digits of the year, and 23:59:59
        // prints as 23:59 without being rounded up.
        const std::uint32_t last = fields_to_clock({2099, 12, 31, 23, 59, 59});
        print_date_long(last, 10, 40);
        print_time(last, 100, 40);
        print_date_short(fields_to_clock({2004, 2, 29, 7, 5, 0}), 10, 60);
        // The clock line is printed from clock_fields at the four position globals, so both are
        // set by hand. Second 33 is chosen to be nonzero, so that the reset checked at the end can
        // be seen.
        clock_fields = {2004, 2, 9, 7, 5, 33};
        clock_date_x = 10;
        clock_date_y = 80;
        clock_time_x = 100;
        clock_time_y = 80;
        show_clock(false);
        transcript = text_transcript();
    });
    // Each expected line includes its coordinates and the line end, so a text at the wrong place
    // or with extra characters behind it does not match.
    EXPECT_NE(transcript.find("10 20 1 01.01.00\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("100 20 1 00:00\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("10 40 1 31-12-2099\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("100 40 1 23:59\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("10 60 1 29.02.04\n"), std::string::npos) << transcript;
    // Spacers read as blanks: two columns before each separator, one after.
    EXPECT_NE(transcript.find("10 80 1 09 - 02 - 2004\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("100 80 1 07 : 05\n"), std::string::npos) << transcript;
    EXPECT_EQ(clock_fields.second, 0);  // showing the clock starts its minute again
}

}  // namespace
