/*
 * Turns the panel's seconds counter into calendar fields and back, prints them, and runs the date
 * and time entries. The print routines convert the count they are given into a local copy, while
 * showing and editing share clock_fields. An entry loads the fields from the counter, edits them
 * one by one and writes them back only if no field was escaped; the closing show_clock reads the
 * counter again, which discards a half-finished edit.
 */
#include "platform/clock.h"

#include "frontpanel/front_panel.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

ClockFields clock_fields{2000, 1, 1, 0, 0, 0};
int clock_date_x = 0;
std::uint8_t clock_date_y = 0;
int clock_time_x = 0;
std::uint8_t clock_time_y = 0;

void clock_read() {
    clock_fields = clock_to_fields(panel_seconds);
    if (clock_fields.year > 2099) clock_fields = ClockFields{2099, 12, 31, 23, 59, 59};
}

void clock_write() { panel_seconds = fields_to_clock(clock_fields); }

void print_date_short(std::uint32_t seconds, int x, std::uint8_t y) {
    const ClockFields f = clock_to_fields(seconds);
    text_at(x, y);
    lcd_printf("%02d.%02d.%02d", f.day, f.month, f.year % 100);
}

void print_date_long(std::uint32_t seconds, int x, std::uint8_t y) {
    const ClockFields f = clock_to_fields(seconds);
    text_at(x, y);
    lcd_printf("%02d-%02d-%04d", f.day, f.month, f.year);
}

void print_time(std::uint32_t seconds, int x, std::uint8_t y) {
    const ClockFields f = clock_to_fields(seconds);
    text_at(x, y);
    lcd_printf("%02d:%02d", f.hour, f.minute);
}

// The separators stand between narrow spacers so the entry fields line up with the digits.
void show_clock(bool read) {
    if (read) clock_read();
    // The entries edit these same fields, so a completed entry sets the counter to the start of a
    // minute.
    clock_fields.second = 0;
    text_at(clock_date_x, clock_date_y);
    lcd_printf("%02d\x02-\x01%02d\x02-\x01%04d", clock_fields.day, clock_fields.month, clock_fields.year);
    text_at(clock_time_x, clock_time_y);
    lcd_printf("%02d\x01:\x01%02d", clock_fields.hour, clock_fields.minute);
}

namespace {

enum class FieldEnd { Taken, Kept, Escaped };

// One fixed-length field of the date or time: asked again until a full entry is valid.
// ENTER before the field is full keeps the present value, reprinted at keep_x.
FieldEnd ask_field(std::int32_t& value, int x, std::uint8_t y, int digits, int keep_x, bool (*valid)(std::int32_t)) {
    for (;;) {
        std::int32_t typed = 0;
        const std::uint8_t key = digit_entry(&typed, x, y, digits);
        if (key == KEY_ESC) return FieldEnd::Escaped;
        if (key == KEY_ENTER) {
            text_at(keep_x, y);
            lcd_printf("%0*d", digits, static_cast<int>(value));
            if (valid(value)) return FieldEnd::Kept;
            continue;  // a kept day that does not fit the new month is asked for again
        }
        // An out-of-range entry leaves value untouched and the loop asks again.
        if (valid(typed)) {
            value = typed;
            return FieldEnd::Taken;
        }
    }
}

bool valid_year(std::int32_t v) { return v >= 2000 && v <= 2099; }
bool valid_month(std::int32_t v) { return v >= 1 && v <= 12; }
// Depends on the year and month being edited, so both must be settled before the day is checked:
// 29 February passes for 2024 but not for 2023.
bool valid_day(std::int32_t v) { return v >= 1 && v <= month_length(clock_fields.year, clock_fields.month); }
bool valid_hour(std::int32_t v) { return v >= 0 && v < 24; }
bool valid_minute(std::int32_t v) { return v >= 0 && v < 60; }

}  // namespace

void enter_date() {
    show_clock(true);
    const int x = clock_date_x;
    const std::uint8_t y = clock_date_y;
    // The chain stops at the first ESC, and its order gives valid_day the new year and month. With
    // 31 January changed to month 2, ENTER on the day is refused and the day asked for again.
    if (ask_field(clock_fields.year, x + 42, y, 4, x + 42, valid_year) != FieldEnd::Escaped &&
        ask_field(clock_fields.month, x + 21, y, 2, x + 21, valid_month) != FieldEnd::Escaped &&
        ask_field(clock_fields.day, x, y, 2, x, valid_day) != FieldEnd::Escaped)
        clock_write();
    show_clock(true);
}

void enter_time() {
    show_clock(true);
    const int x = clock_time_x;
    const std::uint8_t y = clock_time_y;
    // Minutes are typed at x + 19, but a kept value is reprinted at x + 20.
    if (ask_field(clock_fields.hour, x, y, 2, x, valid_hour) != FieldEnd::Escaped &&
        ask_field(clock_fields.minute, x + 19, y, 2, x + 20, valid_minute) != FieldEnd::Escaped)
        clock_write();
    show_clock(true);
}
