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

