/*
 * Turns the packed slots of a micro-interruption record into a paged list or a graph with a
 * cursor, and runs the keys that switch between them. runMicroPages keeps one Pages state for the
 * visit; the drawing functions read it and the key handling changes it. The number of slots to
 * show is worked out again from the record's elapsed time, and list, graph and cursor all stop at
 * it. A change of view goes through draw and repaints the whole screen, while a cursor step
 * repaints just its marks and the fields that describe the slot.
 */
#include "singletest/micro_pages.h"

#include <cmath>
#include <cstdio>

#include "data/text_ids.h"
#include "frontpanel/clock_fields.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "singletest/interruption_detector.h"
#include "singletest/slot_codec.h"

// The label's right end is moved left by the width of the colon, so that the colon itself still
// ends at x.
void print_label_with_colon(int x, std::uint8_t y, std::uint32_t id) {
    text_at(x - char_width(':'), y);
    print_text_right(id);
    lcd_printf(":");
}

// Counts completed slots only, since both divisions drop the remainder: with 1080 s slots, 2000 s
// elapsed give 1 slot. The limit of profile_slots keeps callers inside the slots array.
int filledSlots(const MicroRecord& r) {
    const std::uint32_t length = slotSeconds(r);
    if (length == 0) return 0;
    const std::uint32_t slots = r.elapsed / units_per_second / length;
    return slots > profile_slots ? profile_slots : static_cast<int>(slots);
}

// Multiplies before dividing to keep short times: 4 minutes give 240 / 240 = 1 s a slot, 72 hours
// give 259200 / 240 = 1080 s. Less than 4 minutes gives 0, which filledSlots checks before it
// divides.
std::uint32_t slotSeconds(const MicroRecord& r) { return static_cast<std::uint32_t>(r.measuringMinutes) * 60u / profile_slots; }

namespace {

constexpr int rows_per_page = 20;

// Page, cursor and category survive a switch between list and graph, so each view comes back where
// it was left. The record is held by reference and must outlive the state.
struct Pages {
    const MicroRecord& record;
    bool graph;
    bool duration = false;
    int page = 0;
    int cursor = 0;
    int category = 0;
};

void print_day_time(std::uint32_t seconds) {
    // Days count from the start of the month: a watch of up to three days reads plainly.
    const ClockFields f = clock_to_fields(seconds);
    lcd_printf("%02d-%02d:%02d:%02d", static_cast<int>(f.day), static_cast<int>(f.hour), static_cast<int>(f.minute),
               static_cast<int>(f.second));
}

std::uint32_t slot_start(const Pages& p, int slot) { return p.record.startStamp + static_cast<std::uint32_t>(slot) * slotSeconds(p.record); }

void title() {
    clear_all_layers();
    draw_layer = layer_base;
    select_font(0);
    print_text_centred_at(140, 2, txt_mi_list_title);
}

void draw_list(const Pages& p) {
    title();
    print_text_at(20, 12, txt_rs_time);
    if (p.duration) print_text_at(80, 12, txt_mi_relative_duration);
    else
        for (int j = 0; j < interruption_categories; ++j)
            print_text_at(70 + 50 * j, 12, txt_mi_column_0 + static_cast<std::uint32_t>(j));
    const int filled = filledSlots(p.record);
    const int first = p.page * rows_per_page;
    // Rows run from 24 to 214 in steps of 10; the last page may be shorter, as the loop also ends
    // at the filled slots.
    for (int slot = first; slot < filled && slot < first + rows_per_page; ++slot) {
        const auto y = static_cast<std::uint8_t>(24 + 10 * (slot - first));
        text_at(0, y);
        print_day_time(slot_start(p, slot));
        const SlotCounts c = unpackSlot(p.record.slots[slot]);
        // An overflowed slot has no usable numbers, so one dash stands for the whole row in both
        // views.
        if (c.overflow) {
            text_at(p.duration ? 90 : 70, y);
            lcd_printf("-");
            continue;
        }
        if (p.duration) {
            text_at(90, y);
            lcd_printf("%.2E", slotRelativeDuration(p.record.slots[slot], slotSeconds(p.record)));
            continue;
        }
        for (int j = 0; j < interruption_categories; ++j) {
            text_at(70 + 50 * j, y);
            lcd_printf("%4u", decodeSlotCount(c.counts[j]));
        }
    }
    select_font(1);
    softkey_label(2, txt_st_sk_graph);
    softkey_label(3, p.duration ? txt_mi_count : txt_mi_sk_dur);
    // The paging labels follow the same conditions as F5 and F6 in runMicroPages; change them
    // together.
    if (p.page > 0) softkey_label(5, txt_rs_page_up);
    if (first + rows_per_page < filled) softkey_label(6, txt_rs_page_down);
}

// Row of a slot's line top in the graph; 150 when nothing is drawn.
int column_top(const Pages& p, int slot) {
    const SlotCounts c = unpackSlot(p.record.slots[slot]);
    if (p.duration) {
        const double v = slotRelativeDuration(p.record.slots[slot], slotSeconds(p.record));
        // Anything up to 1E-6 would fall on the base line or below, and zero has no logarithm.
        if (v <= 0.000001) return 150;
        // Each decade takes 20 rows: 1E-1 gives row 50 and 1E-5 row 130, matching the dotted lines
        // in draw_graph.
        return static_cast<int>(30 - 20 * std::log10(v));
    }
    // Overflow rises to just under the frame's top, above the highest labelled count on row 34.
    if (c.overflow) return 31;
    const SlotCount n = c.counts[p.category];
    if (n.mantissa == 0) return 150;
    // Each exponent step lifts the top by 28 rows and each mantissa step by 2. Mantissa 2 gives
    // row 144 with exponent 0 (label 2) and row 60 with exponent 3 (label 2000).
    return 148 - 28 * n.exponent - 2 * n.mantissa;
}

// Draws the two arrow heads outside the frame with value 1 and removes them with 0. The caller's
// layer is put back, because later drawing relies on draw_layer.
void draw_cursor(const Pages& p, int value) {
    const std::uint32_t layer = draw_layer;
    draw_layer = layer_inverse;
    const int x = 41 + p.cursor;
    hline(x - 2, 27, 5, value);
    hline(x - 1, 28, 3, value);
    hline(x, 29, 1, value);
    hline(x, 151, 1, value);
    hline(x - 1, 152, 3, value);
    hline(x - 2, 153, 5, value);
    draw_layer = layer;
}

void print_cursor_fields(const Pages& p) {
    fill_box(170, 204, 150, font_height(), 0);
    fill_box(170, 190, 150, font_height(), 0);
    // With no filled slot the fields stay blank, as slot 0 holds no finished count.
    if (filledSlots(p.record) == 0) return;
    text_at(170, 204);
    const SlotCounts c = unpackSlot(p.record.slots[p.cursor]);
    if (c.overflow) lcd_printf("-");
    else if (p.duration) lcd_printf("%.2E", slotRelativeDuration(p.record.slots[p.cursor], slotSeconds(p.record)));
    else lcd_printf("%u", decodeSlotCount(c.counts[p.category]));
    const std::uint32_t at = slot_start(p, p.cursor);
    print_date_long(at, 170, 190);
    print_time(at, 240, 190);
    lcd_printf(":%02u", at % 60);
}

void draw_graph(const Pages& p) {
    title();
    frame_box(40, 30, 242, 121, 1);
    static const char* const count_labels[5] = {"15000", " 2000", "  200", "   20", "    2"};
    static const char* const duration_labels[5] = {"1E-1", "1E-2", "1E-3", "1E-4", "1E-5"};
    for (int i = 0; i < 5; ++i) {
        const auto y = static_cast<std::uint8_t>(p.duration ? 50 + 20 * i : (i == 0 ? 34 : 60 + 28 * (i - 1)));
        dotted_hline(41, y, 240, 2, 1);
        text_at(p.duration ? 15 : 9, static_cast<std::uint8_t>(y - 4));
        lcd_printf("%s", p.duration ? duration_labels[i] : count_labels[i]);
    }
    if (p.duration) print_text_at(15, 16, txt_mi_relative_duration);
    else print_text_at(9, 16, txt_mi_count);
    const int filled = filledSlots(p.record);
    // One pixel column per slot: 240 slots fill columns 41 to 280 inside the frame.
    for (int slot = 0; slot < filled; ++slot) {
        const int top = column_top(p, slot);
        if (top < 150) vline(41 + slot, static_cast<std::uint8_t>(top), static_cast<std::uint8_t>(150 - top + 1), 1);
    }
    print_text_centred_at(160, 157, txt_rs_time);
    text_at(10, 157);
    print_day_time(p.record.startStamp);
    if (filled > 0) {
        text_at(250, 157);
        print_day_time(slot_start(p, filled - 1));
    }
    select_font(1);
    if (!p.duration) {
        print_label_with_colon(155, 176, txt_mi_category);
        print_text_at(170, 176, txt_mi_category_0 + static_cast<std::uint32_t>(p.category));
    }
    print_label_with_colon(155, 204, p.duration ? txt_mi_relative_duration : txt_mi_count);
    print_text_right_at(160, 190, txt_st_cursor);
    print_cursor_fields(p);
    if (filled > 0) draw_cursor(p, 1);
    softkey_label(2, txt_st_sk_list);
    softkey_label(3, p.duration ? txt_mi_count : txt_mi_sk_dur);
    if (!p.duration) softkey_label(4, txt_mi_sk_cat);
}

void draw(const Pages& p) {
    if (p.graph) draw_graph(p);
    else draw_list(p);
}

// The old marks must be erased before the cursor changes, since their column comes from it. Steps
// are clamped: with 57 slots, 10 to the right of 50 stops at 56.
void move_cursor(Pages& p, int step) {
    const int filled = filledSlots(p.record);
    if (filled == 0) return;
    draw_cursor(p, 0);
    p.cursor += step;
    if (p.cursor < 0) p.cursor = 0;
    if (p.cursor > filled - 1) p.cursor = filled - 1;
    draw_cursor(p, 1);
    print_cursor_fields(p);
}

void choose_category(Pages& p) {
    int c = p.category;
    for (;;) {
        fill_box(170, 176, 150, font_height(), 0);
        print_text_at(170, 176, txt_mi_category_0 + static_cast<std::uint32_t>(c));
        highlight_bar(169, 176, 120);
        last_key = wait_keys(3, KEY_UP, KEY_DOWN, KEY_ENTER);
        if (last_key == KEY_ENTER || is_leave_key(last_key)) break;
        // Adding the number of categories less one steps down without going negative, so 0 wraps
        // to the last category.
        c = last_key == KEY_UP ? (c + 1) % interruption_categories : (c + interruption_categories - 1) % interruption_categories;
    }
    highlight_bar(0, 0, 0);
    // The choice is made on a copy, so leaving with another key keeps the old category.
    if (last_key == KEY_ENTER) p.category = c;
}

}  // namespace

void runMicroPages(const MicroRecord& record, bool graphFirst) {
    Pages p{record, graphFirst};
    draw(p);
    for (;;) {
        last_key = get_key();
        // Kept apart from last_key, which choose_category overwrites with the key that ended it.
        const std::uint8_t key = last_key;
        if (is_leave_key(key)) break;
        const int filled = filledSlots(record);
        switch (key) {
        case KEY_F2: p.graph = !p.graph; break;
        case KEY_F3: p.duration = !p.duration; break;
        case KEY_F4:
            if (!p.graph || p.duration) continue;
            choose_category(p);
            // Power must end the pages and stay in last_key for the caller; ESC ends just the
            // choice and the graph is drawn again.
            if (last_key == KEY_POWER) return;
            break;
        case KEY_F5:
            if (p.graph || p.page == 0) continue;
            --p.page;
            break;
        case KEY_F6:
            if (p.graph || (p.page + 1) * rows_per_page >= filled) continue;
            ++p.page;
            break;
        case KEY_LEFT: case KEY_RIGHT: case KEY_XLEFT: case KEY_XRIGHT:
            if (!p.graph) continue;
            move_cursor(p, key == KEY_LEFT ? -1 : key == KEY_RIGHT ? 1 : key == KEY_XLEFT ? -10 : 10);
            continue;
        // Within this switch, continue skips the redraw and break leads to it.
        default: continue;
        }
        draw(p);
    }
    select_font(1);
    highlight_bar(0, 0, 0);
    clear_all_layers();
}
