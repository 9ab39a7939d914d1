/*
 * Shows the built-in help and lets the user move through it. showHelp saves the drawing state,
 * switches to the second page and runs helpBrowser, which draws either an index menu (negative
 * topic) or a page and then waits for a key that names the next topic. Drawing a page fills the
 * shared links array that the browser reads for F1 to F6. Page text passes through renderHelpText,
 * which collects words in a Renderer and swaps placeholders for this unit's values before it
 * breaks lines.
 */
#include "core/help.h"

#include <cstdio>
#include <cstring>

#include "core/hardware_config.h"
#include "core/help_texts.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr int right_edge = 320;
constexpr int first_margin = 18;
constexpr int first_row = 4;
constexpr int line_gap = 2;
// Serves twice: as the character code given to put_char and as the width in the edge test.
constexpr std::uint8_t word_space = 3;  // a space is drawn as the 3-column spacer
constexpr std::uint8_t pointer_glyph = 0x10;
constexpr int history_size = 10;
constexpr int word_size = text_buffer_size;

// ---- text rendering ---------------------------------------------------------------------

struct Renderer {
    // Where new lines start. It lasts until the next carriage-return code changes it.
    int margin = first_margin;
    char word[word_size] = {};
    int length = 0;
    int width = 0;

    void new_line() {
        text_x = static_cast<std::uint32_t>(margin);
        text_y = static_cast<std::uint8_t>(text_y + font_height() + line_gap);
    }

    void flush() {
        if (length == 0) return;
        word[length] = 0;
        // The line break is decided on the word as it will be shown: a placeholder's value is
        // often wider than its name and would otherwise run over the right edge.
        expandPlaceholder(word);
        width = text_width(word);
        // A word must end before column 319: at text_x 300 a width of 19 still fits, while 20
        // reaches 320 and moves to the next line.
        if (static_cast<int>(text_x) + width >= right_edge) new_line();
        lcd_printf("%s", word);
        length = 0;
        width = 0;
    }

    void append(char c) {
        // A word longer than the buffer is written in pieces rather than overrun it.
        if (length >= 63) flush();
        word[length++] = c;
        width += char_width(static_cast<std::uint8_t>(c));
    }
};

// Up to three decimal digits after a code; advances p past them.
int read_number(const char*& p) {
    // No digit gives 0, and a fourth digit is left in the text, so numbers followed by a digit
    // must be padded to three places.
    int n = 0;
    for (int i = 0; i < 3 && *p >= '0' && *p <= '9'; ++i, ++p) n = 10 * n + (*p - '0');
    return n;
}

// Numbers 2001 to 2100 are looked up in the first set, 2101 to 2200 in the second and higher ones
// in the third. A text placed in the wrong set is not found.
const HelpText* text_set(std::uint32_t number) {
    if (number <= 2000) return nullptr;
    if (number <= 2100) return helpTextSet1;
    if (number <= 2200) return helpTextSet2;
    return helpTextSet3;
}

// ---- pages -------------------------------------------------------------------------------

const HelpPage* find_page(std::int32_t page) {
    if (page <= 0) return nullptr;
    for (const HelpPage* p = helpPages; p->page != 0; ++p)
        if (p->page == static_cast<std::uint32_t>(page)) return p;
    return nullptr;
}

// The topics behind F1 to F6 of the page on show, 0 for a key without one. Index menus leave them
// all 0.
std::int32_t links[6];

// Only labelled keys are written, so old links stay unless the caller clears the array first, as
// helpBrowser does.
void draw_page_keys(const HelpPage& page) {
    for (int k = 0; k < 6; ++k) {
        if (page.softKeyLabel[k] == 0) continue;
        softkey_label(k + 1, page.softKeyLabel[k]);
        links[k] = page.softKeyLink[k];
    }
}

// ---- index menus -------------------------------------------------------------------------

const MenuPlace& place_of(const HelpIndexEntry& e) { return e.place[language <= 2 ? language : 0]; }

void draw_index(const HelpIndexEntry* index) {
    clear_layer(layer_base);
    draw_layer = layer_base;
    for (const HelpIndexEntry* e = index; e->text != 0; ++e) {
        const MenuPlace& p = place_of(*e);
        // On this row x is the soft key's number and not a pixel column.
        if (p.y == softkey_row) {
            softkey_label(p.x, e->text);
            continue;
        }
        printAtPlace(p.x, p.y, e->text);
    }
}

void index_pointer(const HelpIndexEntry& e, std::uint8_t glyph) {
    pointerAtPlace(place_of(e).x, place_of(e).y, glyph);
}

int entry_count(const HelpIndexEntry* index) {
    int n = 0;
    while (index[n].text != 0) ++n;
    return n;
}

// Entries on the soft-key row are left out because the pointer glyph would be drawn at a key
// number.
bool selectable(const HelpIndexEntry& e) { return e.selectable != 0 && place_of(e).y != softkey_row; }

// The next selectable entry from i in direction dir, wrapping; i itself when it is the only one.
int step_pointer(const HelpIndexEntry* index, int i, int dir) {
    // In a list of seven whose entry 0 is a heading, DOWN from 6 goes to 7, wraps to 0, skips it
    // and stops at 1. After n steps the search is back at its start, so the loop ends even if
    // nothing is selectable.
    const int n = entry_count(index);
    for (int tries = 0; tries < n; ++tries) {
        i += dir;
        if (i < 0) i = n - 1;
        if (i >= n) i = 0;
        if (selectable(index[i])) return i;
    }
    return i;
}

int first_selectable(const HelpIndexEntry* index) {
    const int n = entry_count(index);
    for (int i = 0; i < n; ++i)
        if (selectable(index[i])) return i;
    return -1;
}

// One history step: the topic and the entry its pointer stood on, -1 for a page or an index with
// nothing to select.
struct Visit {
    std::int32_t topic;
    int pointer;
};

}  // namespace

// Returns null for numbers up to 2000 and for numbers missing from their set. Language 0 picks the
// English text, all other values the Russian one.
const char* helpText(std::uint32_t number) {
    const HelpText* set = text_set(number);
    if (set == nullptr) return nullptr;
    for (; set->number != 0; ++set)
        if (set->number == number) return language == 0 ? set->en : set->ru;
    return nullptr;
}

// Rewrites the word in place, so the buffer must hold word_size characters. Only a whole word
// matches: "2100" is replaced, "2100," is not.
void expandPlaceholder(char* word) {
    const bool older = hardwareConfig.BoardVariant == board_older;
    auto text = [&](std::uint32_t first, std::uint32_t other) { copy_text(older ? first : other, word); };
    if (std::strcmp(word, "KORA+") == 0) {
        std::snprintf(word, word_size, "%s", hardwareConfig.EditionName);
    } else if (std::strcmp(word, "2.1") == 0) {
        // A limit of 2200 kHz prints as "2.2" and 2000 as "2", since %g drops trailing zeros.
        std::snprintf(word, word_size, "%g", hardwareConfig.UpperFrequencyLimit * 0.001);
    } else if (std::strcmp(word, "2100") == 0) {
        std::snprintf(word, word_size, "%d", static_cast<int>(hardwareConfig.UpperFrequencyLimit));
    } else if (std::strcmp(word, "minlev") == 0) {
        std::snprintf(word, word_size, "%d", older ? -6 : -24);
    } else if (std::strcmp(word, ".imp.") == 0) {
        text(849, 850);
    } else if (std::strcmp(word, "maximp") == 0) {
        text(39, 40);
    } else if (std::strcmp(word, "spimp1") == 0) {
        text(851, 852);
    } else if (std::strcmp(word, "spimp2") == 0) {
        text(853, 854);
    } else if (std::strcmp(word, "spterm") == 0) {
        text(855, 856);
    }
}

// Each code flushes the pending word first, so that the word is still drawn at the old position
// and in the old font. The caller's font is selected again at the end.
void renderHelpText(const char* text) {
    const std::uint8_t saved_font = current_font;
    select_font(1);
    Renderer r;
    text_at(first_margin, first_row);
    for (const char* p = text; *p != 0;) {
        const char c = *p++;
        switch (c) {
        case '\t':
            r.flush();
            text_x = static_cast<std::uint32_t>(read_number(p));
            break;
        case '\v':
            r.flush();
            text_y = static_cast<std::uint8_t>(read_number(p));
            break;
        case '\r':
            r.flush();
            // Sets the margin for later lines only; the current position does not move.
            r.margin = read_number(p);
            break;
        case '\f':
            r.flush();
            if (*p == '1') select_font(0);
            else if (*p == '2') select_font(1);
            else if (*p == '3') select_font(2);
            // The digit is skipped even when it names no font, but the closing NUL is not, or the
            // loop would run past the text.
            if (*p != 0) ++p;
            break;
        case ' ':
            r.flush();
            // A space that would reach the edge turns into a line break, so the next word starts
            // at the margin.
            if (static_cast<int>(text_x) + word_space >= right_edge) r.new_line();
            else put_char(word_space);
            break;
        case '\n':
            r.flush();
            r.new_line();
            break;
        default: r.append(c); break;
        }
    }
    // The last word has no space or code after it to push it out.
    r.flush();
    select_font(saved_font);
}

void drawHelpPage(std::int32_t page) {
    clear_layer(layer_base);
    draw_layer = layer_base;
    const HelpPage* p = find_page(page);
    if (p == nullptr) return;
    for (const HelpPicture& pic : p->picture) {
        if (pic.image == nullptr) continue;
        // A picture's own draw function gets the pixel column, while draw_picture gets x / 8;
        // column 16 is passed as 2.
        if (pic.draw != nullptr) pic.draw(*pic.image, pic.x, pic.y);
        else draw_picture(*pic.image, static_cast<std::uint8_t>(pic.x / 8), pic.y, draw_layer);
    }
    if (p->text > 2000)
        if (const char* text = helpText(p->text)) renderHelpText(text);
    draw_page_keys(*p);
}

// From index -1 to index -4 to page 2214 the history holds three visits. ESC drops the last, reads
// -4 and its pointer from the second, and removes that one too, because showing the topic pushes
// it again.
void helpBrowser(std::int32_t topic) {
    Visit history[history_size];
    int depth = 0;
    int restore = -1;  // pointer to put back when coming back through the history
    for (;;) {
        // Show the topic.
        for (std::int32_t& l : links) l = 0;
        const HelpIndexEntry* index = nullptr;
        int pointer = -1;
        if (topic < 0) {
            index = helpIndex(topic);
            // An unknown index ends help altogether, even when it was reached through a link.
            if (index == nullptr) return;
            draw_index(index);
            pointer = restore >= 0 ? restore : first_selectable(index);
            if (pointer >= 0) index_pointer(index[pointer], pointer_glyph);
        } else {
            drawHelpPage(topic);
        }
        restore = -1;
        // When full, the oldest visit is dropped, so ESC goes back at most nine topics before it
        // leaves help.
        if (depth == history_size) {
            for (int i = 1; i < history_size; ++i) history[i - 1] = history[i];
            --depth;
        }
        history[depth++] = Visit{topic, pointer};

        // Keys until the topic changes.
        std::int32_t next = 0;
        bool back = false;
        // A key without a link or target leaves next at 0, and the loop simply waits for another
        // key.
        while (next == 0 && !back) {
            const std::uint8_t key = get_key();
            if (key >= KEY_F1 && key <= KEY_F6 && links[key - KEY_F1] != 0) {
                next = links[key - KEY_F1];
            } else if (key == KEY_ESC) {
                // The first visit in the history has nothing before it, so ESC leaves help here.
                if (depth == 1) return;
                back = true;
            } else if (index != nullptr && pointer >= 0) {
                if (key == KEY_ENTER) {
                    next = index[pointer].target;
                    history[depth - 1].pointer = pointer;
                } else if (key == KEY_UP || key == KEY_XUP || key == KEY_DOWN || key == KEY_XDOWN) {
                    index_pointer(index[pointer], ' ');
                    pointer = step_pointer(index, pointer, key == KEY_UP || key == KEY_XUP ? -1 : 1);
                    index_pointer(index[pointer], pointer_glyph);
                    history[depth - 1].pointer = pointer;
                }
            }
        }
        if (back) {
            --depth;
            topic = history[depth - 1].topic;
            restore = history[depth - 1].pointer;
            --depth;  // shown again and pushed again
        } else {
            topic = next;
        }
    }
}

// Help draws on its own page; the screen below gets back the page, layer, font and cursor
// it had.
void showHelp(std::int32_t topic) {
    const DrawState found = draw_state_save();
    second_page_on();
    helpBrowser(topic);
    second_page_off();
    draw_state_restore(found);
    last_key = 0;
}

// Service: every page of the table in turn, in any of the three languages.
void helpTextTest() {
    const std::uint8_t saved_language = language;
    const DrawState found = draw_state_save();
    int count = 0;
    while (helpPages[count].page != 0) ++count;
    int at = 0;
    for (;;) {
        second_page_on();
        drawHelpPage(static_cast<std::int32_t>(helpPages[at].page));
        const std::uint8_t key = get_key();
        if (key == KEY_ESC) break;
        if (key == KEY_DOWN && at + 1 < count) ++at;
        if (key == KEY_UP && at > 0) --at;
        // Steps of ten stop at the ends: with 132 pages, 0 on index 125 goes to 131, and MINUS on
        // index 7 goes to 0.
        if (key == KEY_0) at = at + 10 < count ? at + 10 : count - 1;
        if (key == KEY_MINUS) at = at >= 10 ? at - 10 : 0;
        if (key == KEY_RIGHT && language < 2) ++language;
        if (key == KEY_LEFT && language > 0) --language;
        // The language may just have changed, so the font is selected again before the next page
        // is drawn.
        select_font(current_font);
    }
    second_page_off();
    language = saved_language;
    draw_state_restore(found);  // the font in the language restored
    last_key = 0;
}
