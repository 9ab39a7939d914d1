/*
 * Turns character codes, strings and catalogue ids into glyphs at a shared cursor and lays them
 * out left, centred, right, clipped or on soft keys. The output paths end in put_char, which
 * reports the glyph to the run transcript, draws it through the active font record's writer and
 * advances the cursor. Strings are bracketed by text_run_open and text_run_close, so that they are
 * recorded as one run. The aligned forms first measure the text in the active font and move the
 * cursor left, so the font must be selected before they are called.
 */
#include "platform/text.h"

#include <cstdarg>
#include <cstdio>

#include "frontpanel/front_panel.h"
#include "frontpanel/text_runs.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/font.h"

// The run table reads font records by the same numbers.
static_assert(text_run_fonts == font_count);

std::uint32_t text_x = 0;
std::uint8_t text_y = 0;
std::uint8_t current_font = 1;
std::uint8_t active_font_record = 1;

namespace {

const FontRecord& active() { return font_records[active_font_record]; }

// How the transcript finds a recorded glyph's pixels again.
std::uint16_t recorded_glyph_row(int font_record, std::uint8_t code, int row) {
    // Looks the record up by the number stored with the glyph, not through active(), because
    // another font may be selected by the time the row is asked for.
    return glyph_row(font_records[font_record], code, row);
}

// Writes a NUL-terminated string as one run.
void write_run(const char* text) {
    text_run_open();
    for (const char* p = text; *p; ++p) put_char(static_cast<std::uint8_t>(*p));
    text_run_close();
}

// Only the font is put back; the cursor stays after the text, so output can continue on the same
// row.
void print_in_font(std::uint32_t id, int font) {
    const std::uint8_t previous = current_font;
    select_font(font);
    print_text(id);
    select_font(previous);
}

// Moves the cursor left by d, or to column 0 when d does not fit (computed unsigned, so the
// widths 0 and 1 give a huge d when centring).
void move_left(std::uint32_t d) {
    if (d < text_x) text_x -= d;
    else text_x = 0;
}

struct SoftkeyClear {
    std::uint32_t x;
    std::uint8_t spacers[9];  // blank spacer codes, 0 ends
};

// Blank spacers covering exactly each key's column band in font 1.
constexpr SoftkeyClear softkey_bands[6] = {
    {0, {8, 8, 8, 8, 8, 8, 8, 0}},
    {56, {8, 8, 8, 8, 8, 8, 5, 0}},
    {109, {3, 8, 8, 8, 8, 8, 8, 2, 0}},
    {162, {6, 8, 8, 8, 8, 8, 8, 0}},
    {215, {1, 8, 8, 8, 8, 8, 8, 4, 0}},
    {268, {4, 8, 8, 8, 8, 8, 8, 0}},
};

}  // namespace

// A number outside 0..3 falls back to font 1. The language is read here and not in put_char, so a
// language change shows only after the next selection. Font 2 in language 1 gives record 6.
void select_font(int font) {
    if (font < 0 || font >= font_count) font = 1;
    current_font = static_cast<std::uint8_t>(font);
    active_font_record = static_cast<std::uint8_t>(font_record_index(font, language));
}

std::uint8_t font_height() { return active().height; }

void put_char(std::uint8_t code) {
    const FontRecord& f = active();
    const int w = glyph_width(f, code);
    // Must come before the cursor moves, since the transcript takes the glyph's position from
    // text_x and text_y as they stand here.
    text_run_glyph({static_cast<std::int8_t>(layer_plane(draw_layer)), active_font_record, f.height, text_x, text_y, code,
                    static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(code >= 32 ? f.spacing : 0),
                    recorded_glyph_row});
    f.renderer(f, code, w, code >= 32 ? f.spacing : 0);
    text_x += static_cast<std::uint32_t>(w + (code >= 32 ? f.spacing : 0));
    wrap_past_right_edge(text_x, text_y);
}

int lcd_printf(const char* format, ...) {
    char buffer[64];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return 0;
    write_run(buffer);
    // vsnprintf returns the untruncated length, so a 100-character result is reported as the 63
    // that fit the buffer.
    return n < static_cast<int>(sizeof buffer) ? n : static_cast<int>(sizeof buffer) - 1;
}

// Has to agree with the advance in put_char, or centred, right-aligned and clipped text would land
// off its place.
int char_width(std::uint8_t code) {
    const FontRecord& f = active();
    return glyph_width(f, code) + (code >= 32 ? f.spacing : 0);
}

int text_width(const char* text) {
    int w = 0;
    // The cast keeps codes from 128 up positive where char is signed; a negative value would not
    // select the right glyph.
    for (const char* p = text; *p; ++p) w += char_width(static_cast<std::uint8_t>(*p));
    return w;
}

int text_width(std::uint32_t id) { return text_width(catalogue_text(id, language)); }

void print_text(std::uint32_t id) {
    copy_text(id, text_buffer);
    write_run(text_buffer);
}

void print_text_small(std::uint32_t id) { print_in_font(id, 0); }
void print_text_large(std::uint32_t id) { print_in_font(id, 2); }

void print_text_centred(std::uint32_t id) {
    // A text 40 columns wide moves the cursor 19 left. Widths 0 and 1 wrap below zero, and
    // move_left then starts the text at column 0.
    move_left(static_cast<std::uint32_t>(text_width(id)) / 2 - 1);
    print_text(id);
}

void print_text_right(std::uint32_t id) {
    // One less than the width, so that the last column, spacing included, falls on text_x: 40
    // columns ending at 100 start at 61.
    move_left(static_cast<std::uint32_t>(text_width(id)) - 1);
    print_text(id);
}

void print_str_centred(const char* text) {
    move_left(static_cast<std::uint32_t>(text_width(text)) / 2 - 1);
    // Passing the text as an argument keeps a percent sign in it from being read as a format.
    lcd_printf("%s", text);
}

void print_str_right(const char* text) {
    move_left(static_cast<std::uint32_t>(text_width(text)) - 1);
    lcd_printf("%s", text);
}

void print_str_clipped(const char* text, std::uint32_t limit) {
    text_run_open();
    for (const char* p = text; *p; ++p) {
        const auto code = static_cast<std::uint8_t>(*p);
        // Equality also stops: with limit 100 and the cursor at 90, a 9-column character is
        // written and a 10-column one is not.
        if (text_x + static_cast<std::uint32_t>(char_width(code)) >= limit) break;
        put_char(code);
    }
    text_run_close();
}

void text_at(int x, std::uint8_t y) {
    text_x = static_cast<std::uint32_t>(x);
    text_y = y;
}

void print_text_at(int x, std::uint8_t y, std::uint32_t id) {
    text_at(x, y);
    print_text(id);
}

void print_text_centred_at(int x, std::uint8_t y, std::uint32_t id) {
    text_at(x, y);
    print_text_centred(id);
}

void print_text_right_at(int x, std::uint8_t y, std::uint32_t id) {
    text_at(x, y);
    print_text_right(id);
}

void text_cell(int column, int row) {
    text_x = static_cast<std::uint32_t>(8 * column);
    text_y = static_cast<std::uint8_t>(row * (font_height() + 2));
}

void softkey_label(int key, std::uint32_t id) {
    if (key < 1 || key > 6) return;
    const int w = text_width(id) & 0xFF;
    // Keys are 53 columns apart with 51 for the label: key 2 with a 31-column label starts at 53 +
    // 3 + 10 = 66.
    const int x = 53 * (key - 1) + 3 + ((51 - w) >> 1);
    // A label too wide for key 1 would start left of the display: it starts at column 0.
    text_x = static_cast<std::uint32_t>(x < 0 ? 0 : x);
    text_y = softkey_row;
    print_text(id);
}

void softkey_clear(int key) {
    if (key < 1 || key > 6) return;
    const std::uint8_t previous = current_font;
    // The spacer bands are laid out for font 1, whatever font the caller uses. The font is put
    // back at the end, but the cursor is left in the soft-key row.
    select_font(1);
    const SoftkeyClear& band = softkey_bands[key - 1];
    text_x = band.x;
    text_y = softkey_row;
    text_run_open();
    for (const std::uint8_t* p = band.spacers; *p; ++p) put_char(*p);
    text_run_close();
    select_font(previous);
}

void softkey_clear_all() {
    for (int key = 1; key <= 6; ++key) softkey_clear(key);
}
