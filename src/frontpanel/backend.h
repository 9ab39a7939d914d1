// What the front-panel core asks of the backend a program links: the Qt window or the
// headless runner. Each backend library defines every function here.
#pragma once

#include <cstdint>

enum class MessageIcon { Information, Warning, Stop };

// Monotonic milliseconds: wall time in the window, virtual time headless.
std::uint64_t backend_now_ms();
// Takes and dispatches every waiting input. With may_block the backend may wait for the
// next input, but not past wake_ms (the next timer the core needs). Until quiet_until_ms
// (never before wake_ms) the firmware only waits for input and the timers only count, so a
// backend on virtual time may jump there at once; the window wakes at wake_ms all the same.
void backend_pump_events(bool may_block, std::uint64_t wake_ms, std::uint64_t quiet_until_ms);
// The composed display changed: show it (and the magnified view) at the next paint.
void backend_repaint();
void backend_lamp(int lamp, bool on);
// A modal message; returns only when the user has answered it.
void backend_message(const char* caption, const char* text, MessageIcon icon);
// A modal Yes/No question; true for Yes.
bool backend_ask_yes_no(const char* caption, const char* text);
// The menu bar's items or check marks changed (Continue, Play, Record).
void backend_menu_changed();
