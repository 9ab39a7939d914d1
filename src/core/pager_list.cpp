/*
 * Turns a key into a new selection and redraws as little as that needs. The page is not stored: it
 * follows from the selection and the rows per page, so a caller that changes count or selection
 * itself must call pagerDrawPage and then pagerShowSelection. pagerKey does the same after a move,
 * but draws the page only when the selection has crossed onto another one.
 */
#include "core/pager_list.h"

#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr int page_back_key = 5;
constexpr int page_on_key = 6;

// A row count below 1 is taken as 1, because the page arithmetic divides by it.
int rows_of(const PagerList& list) { return list.geometry->rows > 0 ? list.geometry->rows : 1; }

void page_labels(const PagerList& list) {
    const int start = pagerPageStart(list);
    softkey_clear(page_back_key);
    softkey_clear(page_on_key);
    if (start > 0) softkey_label(page_back_key, txt_rs_page_up);
    if (start + rows_of(list) < list.count) softkey_label(page_on_key, txt_rs_page_down);
}

// Where a key moves the selection; the selection itself when it cannot move.
int target_of(const PagerList& list, std::uint8_t key, bool& pager_key) {
    const int rows = rows_of(list);
    const int start = pagerPageStart(list);
    const int s = list.selection;
    pager_key = true;
    switch (key) {
    case KEY_UP:
    case KEY_XUP: return s > 0 ? s - 1 : s;
    case KEY_DOWN:
    case KEY_XDOWN: return s + 1 < list.count ? s + 1 : s;
    case KEY_F6:
        if (!list.pageKeys) break;
        if (start + rows >= list.count) return s;
        // A jump past the end lands on the last item: with 23 items and 10 rows, 15 goes to 22,
        // while 5 goes to 15.
        return s + rows < list.count ? s + rows : list.count - 1;
    case KEY_F5:
        if (!list.pageKeys) break;
        if (start == 0) return s;
        return s >= rows ? s - rows : 0;
    default: break;
    }
    pager_key = false;
    return s;
}

}  // namespace

int pagerPageStart(const PagerList& list) {
    const int rows = rows_of(list);
    // Integer division drops the place on the page: with 10 rows, selection 23 gives 20.
    return rows * (list.selection / rows);
}

std::uint8_t pagerRowY(const PagerList& list, int item) {
    const PagerGeometry& g = *list.geometry;
    return static_cast<std::uint8_t>(g.first_row + g.row_height * (item % rows_of(list)));
}

void pagerDrawPage(const PagerList& list) {
    const PagerGeometry& g = *list.geometry;
    draw_layer = layer_base;
    fill_box(g.area_x, g.area_y, g.area_width, g.area_height, 0);
    if (list.pageKeys) page_labels(list);
    // Comes after the fill, which would erase what the callback draws inside the area.
    if (list.drawAround) list.drawAround(list);
    const int start = pagerPageStart(list);
    for (int item = start; item < start + rows_of(list) && item < list.count; ++item)
        list.drawRow(list, item, pagerRowY(list, item));
    if (list.count == 0 && list.emptyText != 0)
        print_text_centred_at(g.bar_x + g.bar_width / 2, g.first_row, list.emptyText);
}

void pagerShowSelection(const PagerList& list) {
    if (list.drawSelected) list.drawSelected(list);
    const PagerGeometry& g = *list.geometry;
    if (list.selection >= 0 && list.selection < list.count)
        highlight_bar(g.bar_x, pagerRowY(list, list.selection), g.bar_width);
    else
        highlight_bar(0, 0, 0);
}

bool pagerKey(PagerList& list, std::uint8_t key) {
    bool pager_key = false;
    const int next = target_of(list, key, pager_key);
    // At either end the key still counts as handled, but nothing is drawn.
    if (next == list.selection) return pager_key;
    const int rows = rows_of(list);
    const bool new_page = next / rows != list.selection / rows;
    list.selection = next;
    if (new_page) pagerDrawPage(list);
    pagerShowSelection(list);
    return true;
}
