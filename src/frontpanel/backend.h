// What the front-panel core asks of the backend a program links: the Qt window or the
// headless runner. The backend hands its operations over when it opens; until then the
// panel has no time, no input and nowhere to show anything.
#pragma once

#include <cstdint>

enum class MessageIcon { Information, Warning, Stop };

struct PanelBackend {
    // Monotonic milliseconds: wall time in the window, virtual time headless.
    std::uint64_t (*now_ms)();
    // Takes and dispatches every waiting input. With may_block the backend may wait for the
    // next input, but not past wake_ms (the next timer the core needs). Until quiet_until_ms
    // (never before wake_ms) the firmware only waits for input and the timers only count, so
    // a backend on virtual time may jump there at once; the window wakes at wake_ms all the same.
    void (*pump_events)(bool may_block, std::uint64_t wake_ms, std::uint64_t quiet_until_ms);
    // The composed display changed: show it (and the magnified view) at the next paint.
    void (*repaint)();
    void (*lamp)(int lamp, bool on);
    // A modal message; returns only when the user has answered it.
    void (*message)(const char* caption, const char* text, MessageIcon icon);
    // A modal Yes/No question; true for Yes.
    bool (*ask_yes_no)(const char* caption, const char* text);
    // The menu bar's items or check marks changed (Continue, Play, Record).
    void (*menu_changed)();
};

// The backend's operations from now on (they must outlive their use).
void panel_use_backend(const PanelBackend& backend);

// The core's calls, answered by the backend in use.
std::uint64_t backend_now_ms();
void backend_pump_events(bool may_block, std::uint64_t wake_ms, std::uint64_t quiet_until_ms);
void backend_repaint();
void backend_lamp(int lamp, bool on);
void backend_message(const char* caption, const char* text, MessageIcon icon);
bool backend_ask_yes_no(const char* caption, const char* text);
void backend_menu_changed();
