// Built-in help, drawn on the second display page so the screen below stays untouched:
// index menus that lead to topics, and pages of pictures, mark-up text and linked soft keys.
#pragma once

#include <cstdint>

#include "core/menu.h"
#include "platform/picture.h"

// Opens help on a topic: a page number (2001 and above), a negative index menu (-1..-7),
// or 0 (no page). Leaves last_key 0, so the caller does not see the ESC that ended help.
void showHelp(std::int32_t topic);
// The key loop of help: follows links, keeps a history of ten topics.
void helpBrowser(std::int32_t topic);
// Draws one page into the current page's base layer (cleared first); unknown pages stay empty.
void drawHelpPage(std::int32_t page);
// Renders a text in the help mark-up from the top left of the page.
void renderHelpText(const char* text);
// Replaces a placeholder word by its value for this instrument; other words stay.
void expandPlaceholder(char* word);
// Service: steps through every page (DOWN, UP, 0 ten on, MINUS ten back, RIGHT and LEFT the
// language); ESC restores the language and the font.
void helpTextTest();
// The help text of a number in the current language, or null.
const char* helpText(std::uint32_t number);

// Constant tables in program memory, read field by field: no packing needed.
struct HelpPicture {
    std::uint8_t x;  // pixel column, a multiple of 8
    std::uint8_t reserved[3];
    std::uint8_t y;
    const Picture* image;  // null: none
    void (*draw)(const Picture& image, int x, int y);  // null: drawn as it is
};

struct HelpPage {
    std::uint32_t page;  // 0 ends the table
    std::uint32_t text;  // 0: pictures only
    HelpPicture picture[3];
    std::uint32_t softKeyLabel[6];  // text ids, 0 = none
    std::int32_t softKeyLink[6];    // topics, 0 = no link
};

struct HelpIndexEntry {
    MenuPlace place[3];      // y = 227: a soft-key label at position x
    std::uint8_t selectable;  // the pointer can rest on it
    std::uint32_t text;       // 0 ends the index
    std::int32_t target;
};

extern const HelpPage helpPages[];
// 130 pages, the two cable-library pages its screens open directly and the level meter's
// page for its high-impedance input.
inline constexpr int help_page_count = 139;

// The index menu of a topic (-7..-1) for this instrument, or null.
const HelpIndexEntry* helpIndex(std::int32_t topic);
