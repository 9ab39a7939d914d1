// A key held down as the mouse holds a key window: a report at once, the next after 500 ms,
// then one every 100 ms. The window's repeat timer and the headless runner's HOLD words both
// count this way, so a hold gives the same codes in both.
#pragma once

#include <cstdint>

struct KeyHold {
    static constexpr int first_delay_ms = 500;
    static constexpr int repeat_delay_ms = 100;
    static constexpr int max_count = 255;

    int count = 0;  // 0 while the key is up

    bool pressed() const { return count != 0; }

    // Button down: the report count is 1; the repeat timer starts at first_delay_ms.
    int press() {
        count = 1;
        return count;
    }

    // A repeat-timer tick: the count to report, and whether the timer must be restarted at
    // the repeat delay (after the first, longer wait). Neither passes max_count.
    struct Repeat {
        int report;
        bool switch_to_repeat_delay;
    };
    Repeat repeat() {
        count = count + 1 > max_count ? max_count : count + 1;
        return Repeat{count, count == 2};
    }

    void release() { count = 0; }
};

// Calls report(ms_after_press, count) for every report of a key held for hold_ms: the press
// itself, then each repeat that falls before the release.
template <typename Report>
void for_each_hold_report(std::uint64_t hold_ms, Report report) {
    KeyHold hold;
    report(std::uint64_t{0}, hold.press());
    for (std::uint64_t t = KeyHold::first_delay_ms; t < hold_ms; t += KeyHold::repeat_delay_ms)
        report(t, hold.repeat().report);
}
