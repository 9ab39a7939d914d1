// The status bar every screen shares: the battery gauge in the top-right corner and the busy
// indicator a screen can show while it works. Both are kept up by a duty of the key poll.
#pragma once

#include <cstdint>

// Registers the status bar's duty with the key poll; registering again changes nothing.
void statusBarStart();

inline constexpr std::uint32_t gauge_interval_ticks = 15000;
extern std::uint32_t gauge_next_tick;

// Draws the gauge in the top-right corner of the current drawing layer, or nothing while the
// battery level is unknown.
void battery_gauge();

// Busy indicator. Screens store a position to show it and (0, 0) to remove it; the poll
// draws and erases the glyph.
inline constexpr std::uint8_t busy_first_glyph = 137;
inline constexpr std::uint8_t busy_last_glyph = 140;
extern std::uint32_t busy_x;  // requested position
extern std::uint8_t busy_y;
extern std::uint32_t busy_shown_x;  // position of the glyph on the display, (0, 0) when none
extern std::uint8_t busy_shown_y;
extern std::uint8_t busy_glyph;
extern std::uint32_t busy_next_tick;

void busy_step(bool restart);
// Shows the busy indicator at (x, y); (0, 0) removes it.
void busyIndicatorAt(int x, int y);
