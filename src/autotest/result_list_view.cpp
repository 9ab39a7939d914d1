/*
 * Shows a result curve as pages of labelled values and can send it out as plain numbers.
 * showResultList keeps a pointer to the caller's list in state and blocks in the key loop, so the
 * list lives as long as the handlers use it. The handlers take what they need from state and
 * last_key; page_key moves state.page by whole pages and redraws.
 */
#include "autotest/result_list_view.h"

#include <cstdio>

#include "autotest/serial_output.h"
#include "autotest/system_params.h"
#include "autotest/value_format.h"
#include "core/screen.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr std::uint8_t title_y = 2, head_y = 16, first_row_y = 30, row_pitch = 11;
constexpr int column_x[list_columns] = {4, 110, 216};
constexpr int value_dx = 40;

struct ListState {
    const ResultList* list;
    int page;  // first index shown
};

ListState state;

int count() { return state.list->last - state.list->first + 1; }

void draw_list_page() {
    const ResultList& l = *state.list;
    fill_box(0, head_y, 320, 223 - head_y, 0);
    select_font(0);
    for (int c = 0; c < list_columns; ++c) {
        print_text_at(column_x[c], head_y, l.tone_head ? txt_pg_n : txt_pg_khz);
        print_text_at(column_x[c] + value_dx, head_y, resultImpedanceKind(l.kind) ? txt_pg_ohm
                                                     : l.kind == 32                 ? txt_dbm_per_hz
                                                                                    : txt_pg_db);
    }
    for (int k = 0; k < list_page_values; ++k) {
        const int index = state.page + k;
        if (index > l.last) break;
        // Cells fill column by column: k = 20 is column 1, row 3, at y = 30 + 33 = 63.
        const int x = column_x[k / list_rows];
        const auto y = static_cast<std::uint8_t>(first_row_y + row_pitch * (k % list_rows));
        text_at(x, y);
        lcd_printf(l.label_format, l.label(index));
        text_at(x + value_dx, y);
        const int v = l.values[index];
        printResultValue(l.kind, v, false);
        // An unmeasured value gets no mark, whatever the limit says.
        if (l.fails && v != value_unset && l.fails(index, v)) print_text(txt_sf_fail_mark);
    }
    select_font(1);
}

// With first 0 and last 50 one page holds all 51 values; last 51 brings a second page.
bool has_next(void*) { return state.page + list_page_values <= state.list->last; }
bool has_previous(void*) { return state.page > state.list->first; }
bool dump_shown(void*) { return ResultDumpFlag; }

std::uint8_t page_key(void*);
std::uint8_t dump(void*) {
    if (ResultDumpFlag) dumpResultCurve(*state.list);
    return screen_stay;
}

constexpr ScreenKey list_keys[] = {
    {KEY_F1, txt_pg_sk_dump, dump, dump_shown},
    {KEY_F2, txt_pg_sk_graph, screenLeave, nullptr},
    {KEY_F3, txt_pg_sk_graph, screenLeave, nullptr},
    {KEY_F5, txt_pg_sk_page, page_key, has_previous},
    {KEY_F6, txt_pg_sk_page, page_key, has_next},
    {0, 0, nullptr, nullptr},
};

Screen list_screen{ScreenClear::AllLayers, 0, title_y, list_keys, 0, nullptr, nullptr};

std::uint8_t page_key(void*) {
    // Steps are whole pages counted from first, so paging back ends exactly on first.
    if (last_key == KEY_F6 && has_next(nullptr)) state.page += list_page_values;
    else if (last_key == KEY_F5 && has_previous(nullptr)) state.page -= list_page_values;
    else return screen_stay;
    draw_list_page();
    // Whether F5 and F6 are labelled depends on the page.
    screenLabels(list_screen);
    return screen_stay;
}

}  // namespace

void showResultList(const ResultList& list) {
    state = ListState{&list, list.first};
    // An empty range returns at once and leaves the screen and last_key as they were.
    if (count() <= 0) return;
    list_screen.title = list.title;
    screenFrame(list_screen);
    draw_list_page();
    screenKeyLoop(list_screen);
}

void dumpResultCurve(const ResultList& list) {
    for (int i = 0; i <= list.last; ++i) {
        // The longest line is "-32768" with newline and terminator, 8 bytes.
        char line[16];
        std::snprintf(line, sizeof line, "%d\n", int{list.values[i]});
        for (const char* c = line; *c; ++c) serialPutChar(*c);
    }
}
