// The operations the instrument software sees of the PC. Everything the firmware draws,
// waits for or reads passes through here; nothing below this seam knows a PC exists.
#pragma once

#include <cstdint>

// Drains the PC's input and timers once; repaints what was drawn since the last pump.
void panel_pump();
// Pumps until the given number of milliseconds has passed.
void panel_delay(std::uint32_t ms);
// Pumps until the key queue holds a code, then takes it.
std::uint32_t key_get();
// Pumps once; true when a code waits in the key queue.
bool key_ready();
// The same poll for a loop that only waits (for a key, for the next tick): once polls keep
// finding nothing new it sleeps until the next input or tick, so waiting costs no CPU.
bool key_wait_ready();
// key_wait_ready for a wait that nothing but a key ends before the tick counter reaches
// quiet_tick: on the virtual clock the ticks up to it may pass in one step.
bool key_wait_ready_until(std::uint32_t quiet_tick);

// Display planes 0..5: plane = 3 * page + layer. Rectangles have exclusive right/bottom.
void lcd_fill(int plane, int left, int top, int right, int bottom, int value);
void lcd_line(int plane, int x0, int y0, int x1, int y1, int value);  // end point not drawn
void lcd_pixel(int plane, int x, int y, int value);
void lcd_bits(int plane, int x, int y, std::uint8_t byte, int count);  // MSB leftmost
void lcd_light(int mode);  // 0 off, 1 on, 2 toggle
void lcd_dim(int mode);    // 0 off, 1 on, 2 toggle
void lcd_layer(int layer, int visible);
void lcd_page(int page);

// The display memory runs on row after row: a column past the right edge (319) is the left
// edge of the row below. Glyph pixels and the text cursor after a glyph wrap this way.
template <typename Row>
constexpr void wrap_past_right_edge(std::uint32_t& x, Row& y) {
    if (x >= 320) {
        x -= 320;
        ++y;
    }
}

// Where count columns (at most 32) of a glyph cell's row, starting at column x of row y, lie on
// the display, by the wrap above; what falls outside the display is left out. Calls
// piece(column, row, bits, n) for the one or two pieces on the display, with the piece's bits
// taken from bits (bit 31 the cell row's first column) and moved up to bit 31. The glyph
// writer draws the pieces a row at a time and the transcript reads them back the same way.
template <typename Piece>
constexpr void cell_row_segments(std::uint32_t x, int y, std::uint32_t bits, int count, Piece piece) {
    if (count <= 0) return;
    // Columns count in 32 bits, as the cursor does: columns that pass 2^32 start again at 0,
    // and the ones before lie far off the display.
    const std::uint64_t past_top = std::uint64_t{1} << 32;
    if (x + static_cast<std::uint64_t>(count) > past_top) {
        const int skipped = static_cast<int>(past_top - x);
        cell_row_segments(0, y, bits << skipped, count - skipped, piece);
        return;
    }
    const std::uint64_t first = x;
    const std::uint64_t end = first + static_cast<std::uint64_t>(count);
    if (first < 320 && y <= 239) piece(static_cast<int>(first), y, bits, static_cast<int>((end < 320 ? end : 320) - first));
    // The part past column 319 goes on one row lower; what lies past column 639 even then is
    // not drawn.
    const std::uint64_t wrapped = first > 320 ? first : 320;
    const std::uint64_t wrapped_end = end < 640 ? end : 640;
    if (wrapped >= wrapped_end) return;
    std::uint32_t column = static_cast<std::uint32_t>(wrapped);
    int row = y;
    wrap_past_right_edge(column, row);
    if (row <= 239) piece(static_cast<int>(column), row, bits << (wrapped - first), static_cast<int>(wrapped_end - wrapped));
}

// A glyph row (bit 15 leftmost) as the first columns of a cell row from bit 31, nothing past
// the glyph's width.
constexpr std::uint32_t cell_glyph_bits(std::uint16_t glyph_row_bits, int width) {
    const std::uint32_t columns = width <= 0 ? 0 : ~std::uint32_t{0} << (32 - (width < 32 ? width : 32));
    return (std::uint32_t{glyph_row_bits} << 16) & columns;
}

void panel_led(int lamp, int state);  // lamp 0 MEAS, 1 REMOTE
void panel_message(const char* caption, const char* text);
// The instrument removes its own power: every open screen unwinds as after the power key
// (nothing more is shown) and the panel waits for the power key. A movie does not record it.
void panel_power_down();

// Handed to the instrument at start and kept by the front panel across power cycles.
extern std::uint32_t panel_seconds;  // instrument clock: seconds since 2000-01-01 00:00:00
extern std::uint32_t panel_ticks;    // 50 ms ticks, advanced only while the firmware pumps
extern int panel_config;             // 0 basic, 1 with DMM option, 2 with BRIDGE option
extern int panel_language;           // 0 English, 1 Russian (others read as 0)

