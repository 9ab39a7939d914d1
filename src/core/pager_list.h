// The pager list: the rows of a list screen a page at a time, the highlight bar on the
// selected row, the PAGE soft keys (F5 back, F6 on) and a text for an empty list. The
// stored-result lists run on it, and so can every list of records a mode shows (cables,
// traces, user systems, programs): the screen says where the rows stand and draws a row
// when asked.
#pragma once

#include <cstdint>

struct PagerList;
using PagerDraw = void (*)(const PagerList& list);
// Draws item `item` (0..count-1) with its text row at y.
using PagerRowDraw = void (*)(const PagerList& list, int item, std::uint8_t y);

// Where a list's rows stand on the screen.
struct PagerGeometry {
    std::uint8_t first_row;   // text row of a page's first row
    std::uint8_t row_height;  // rows between two list rows
    int rows;                 // rows of a page
    int bar_x;                // the highlight bar of the selected row
    int bar_width;
    int area_x;               // cleared before a page is drawn
    std::uint8_t area_y;
    int area_width;
    std::uint8_t area_height;
};

struct PagerList {
    const PagerGeometry* geometry;
    PagerRowDraw drawRow;
    PagerDraw drawAround;    // what the screen draws with every page, before the rows; may be null
    PagerDraw drawSelected;  // the screen's view of the selection, before the bar; may be null
    void* context;           // the screen's own, for the callbacks
    int count;               // rows that can be selected
    int selection;
    std::uint32_t emptyText;  // centred on the first row while count is 0; 0: none
    bool pageKeys;            // F5 and F6 page, labelled while there is a page that way
};

// The first item of the selection's page.
int pagerPageStart(const PagerList& list);
// The text row of an item on its page.
std::uint8_t pagerRowY(const PagerList& list, int item);
// Clears the area, labels the PAGE keys, runs drawAround, draws the page's rows (or the
// empty text), all in the base layer.
void pagerDrawPage(const PagerList& list);
// Runs drawSelected, then puts the bar on the selected row (off when nothing is selected).
void pagerShowSelection(const PagerList& list);
// UP and DOWN (held too) move by a row, F5 and F6 (with pageKeys) by a page, never past the
// ends; what changed is drawn again. True when the key is one of these.
bool pagerKey(PagerList& list, std::uint8_t key);
