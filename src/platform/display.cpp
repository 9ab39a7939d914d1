#include "platform/display.h"

#include "frontpanel/front_panel.h"
#include "frontpanel/transcript.h"
#include "platform/draw_state.h"
#include "platform/text.h"

// The transcript tells highlights from the soft-key tabs by the frame's row.
static_assert(softkey_frame_row == transcript_frame_row);

std::uint32_t draw_layer = layer_base;
int draw_page = 0;

namespace {

// The plane a layer value names on the current page, or -1 for a value that names none.
int plane_of(std::uint32_t layer) {
    switch (layer) {
    case layer_base: return draw_page;
    case layer_inverse: return draw_page + 1;
    case layer_overlay: return draw_page + 2;
    default: return -1;
    }
}

void plot(int x, std::uint8_t y, int value) {
    const int plane = plane_of(draw_layer);
    if (plane >= 0) lcd_pixel(plane, x, y, value);
}

// Rows count with 8-bit arithmetic: a column or band that runs past row 255 goes on at row 0.
// Calls rows(top, bottom) for the one or two ranges (bottom exclusive) that rows
// y .. y + count - 1 make, so that each range is one call to the panel.
template <typename Rows>
void wrapped_rows(std::uint8_t y, int count, Rows rows) {
    const int end = y + count;
    rows(static_cast<int>(y), end < 256 ? end : 256);
    if (end > 256) rows(0, end - 256);
}

struct Bar {
    int x = 0;
    std::uint8_t y = 0;
    int width = 0;
};
Bar remembered_bar;

}  // namespace

void pixel_on(int x, std::uint8_t y) { plot(x, y, 1); }
void pixel_off(int x, std::uint8_t y) { plot(x, y, 0); }

void put_bits(int x, std::uint8_t y, std::uint32_t bits, int count) {
    const int plane = plane_of(draw_layer);
    if (plane < 0) return;
    if (count > 32) count = 32;
    for (int k = 0; k < count; k += 8)
        lcd_bits(plane, x + k, y, static_cast<std::uint8_t>(bits >> (24 - k)), count - k < 8 ? count - k : 8);
}

void hline(int x, std::uint8_t y, int length, int value) {
    const int plane = plane_of(draw_layer);
    if (plane >= 0) lcd_line(plane, x, y, x + length, y, value);
}

void vline(int x, std::uint8_t y, std::uint8_t length, int value) {
    const int plane = plane_of(draw_layer);
    if (plane < 0 || length == 0) return;
    wrapped_rows(y, length, [&](int top, int bottom) { lcd_line(plane, x, top, x, bottom, value != 0); });
}

// A gap below 0 would never advance; such a line is only its first dot.
void dotted_hline(int x, std::uint8_t y, int length, std::int8_t gap, int value) {
    const int step = gap + 1;
    for (int px = x; px < x + length - 1; px += step) {
        plot(px, y, value == 1);
        if (step < 1) break;
    }
}

void dotted_vline(std::uint8_t x, std::uint8_t y, std::uint8_t length, std::int8_t gap, int value) {
    const int step = gap + 1;
    for (int row = y; row < y + length - 1; row += step) {
        plot(x, static_cast<std::uint8_t>(row), value == 1);
        if (step < 1) break;
    }
}

void frame_box(int x, std::uint8_t y, int width, std::uint8_t height, int value) {
    hline(x, y, width, value);
    hline(x, static_cast<std::uint8_t>(y + height - 1), width, value);
    vline(x, y, height, value);
    vline(x + width - 1, y, height, value);
}

// A step of 0 would rule the same row for ever: it rules the top row only.
void ruled_box(int x, std::uint8_t y, int width, std::uint8_t height, std::uint8_t step, int value) {
    vline(x, y, static_cast<std::uint8_t>(height + 1), value);
    vline(x + width - 1, y, static_cast<std::uint8_t>(height + 1), value);
    const int last = static_cast<std::uint8_t>(y + height);
    for (int r = y; r <= last; r += step) {
        hline(x + 1, static_cast<std::uint8_t>(r), width - 2, 1);
        if (step == 0) break;
    }
}

void grid_box(int x, std::uint8_t y, int width, std::uint8_t height, std::uint8_t first, std::uint8_t step, int value) {
    frame_box(x, y, width, height, value);
    for (int r = first; r < height; r += step) {
        dotted_hline(x + 1, static_cast<std::uint8_t>(y + r), width, 5, 1);
        if (step == 0) break;
    }
}

void fill_box(int x, std::uint8_t y, int width, std::uint8_t height, int value) {
    const int plane = plane_of(draw_layer);
    if (plane < 0 || height == 0) return;
    if (width < 0) {  // each row's line runs leftwards from x
        for (int row = 0; row < height; ++row) hline(x, static_cast<std::uint8_t>(y + row), width, value);
        return;
    }
    wrapped_rows(y, height, [&](int top, int bottom) { lcd_fill(plane, x, top, x + width, bottom, value); });
}

void dot_row(int x, std::uint8_t y, std::uint8_t offset, std::int8_t step, int count) {
    const std::uint8_t row = static_cast<std::uint8_t>(y + 1);
    for (int i = 0; i < count; ++i) pixel_on(x + offset + i * step, row);
}

void clear_band(std::uint8_t y) {
    const int plane = plane_of(draw_layer);
    if (plane < 0) return;
    wrapped_rows(y, 11, [&](int top, int bottom) { lcd_fill(plane, 0, top, 320, bottom, 0); });
}

void clear_layer(std::uint32_t layer) {
    const int plane = plane_of(layer);
    if (plane < 0) return;
    // The soft-key tabs in rows 223..239 of the inverse layer survive a screen's start.
    const int bottom = layer == layer_inverse ? softkey_frame_row : 240;
    lcd_fill(plane, 0, 0, 320, bottom, 0);
}

void clear_screen() {
    clear_layer(layer_base);
    clear_layer(layer_inverse);
    softkey_frame(layer_inverse);
    draw_layer = layer_base;
}

void clear_all_layers() {
    clear_layer(layer_base);
    clear_layer(layer_inverse);
    clear_layer(layer_overlay);
    highlight_forget();  // its pixels went with the inverse layer
    draw_layer = layer_base;
}

void clear_inverse_full() { lcd_fill(plane_of(layer_inverse), 0, 0, 320, 240, 0); }

void draw_picture(Picture picture, std::uint8_t byte_column, std::uint8_t row, std::uint32_t layer) {
    const PictureSize size = picture_size(picture);
    const int plane = plane_of(layer);
    PictureReader reader(picture);
    for (int r = 0; r < size.height; ++r) {
        for (int b = 0; b < size.bytes_per_row; ++b) {
            const std::uint8_t bits = reader.next();
            if (plane >= 0) lcd_bits(plane, 8 * (byte_column + b), static_cast<std::uint8_t>(row + r), bits, 8);
        }
    }
}

void softkey_frame(std::uint32_t layer) { draw_picture(softkey_frame_picture, 0, softkey_frame_row, layer); }

void highlight_bar(int x, std::uint8_t y, int width) {
    const DrawState found = draw_state_save();
    draw_layer = layer_inverse;
    const std::uint8_t height = static_cast<std::uint8_t>(font_height() + 1);
    if (remembered_bar.width != 0) {
        fill_box(remembered_bar.x - 1, static_cast<std::uint8_t>(remembered_bar.y - 1), remembered_bar.width, height, 0);
        remembered_bar = Bar{};
    }
    if (width != 0) {
        remembered_bar = Bar{x, y, width};
        fill_box(x - 1, static_cast<std::uint8_t>(y - 1), width, height, 1);
    }
    draw_state_restore(found);
}

void highlight_forget() { remembered_bar = Bar{}; }

void highlight_text(int x, std::uint8_t y, int count) { highlight_bar(x, y, count > 0 ? 6 * count + 1 : 0); }

void second_page_on() {
    draw_page = 3;
    lcd_page(1);
    clear_layer(layer_base);
    clear_layer(layer_inverse);
    clear_layer(layer_overlay);
    softkey_frame(layer_inverse);
}

void second_page_off() {
    draw_page = 0;
    lcd_page(0);
}

int layer_plane(std::uint32_t layer) { return plane_of(layer); }
