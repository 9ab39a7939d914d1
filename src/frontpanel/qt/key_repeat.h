// The press count of a key window held down with the mouse: a report at once, the next after
// 500 ms, then one every 100 ms. The count stays at most 255.
#pragma once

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
    // the repeat delay (after the first, longer wait).
    struct Repeat {
        int report;
        bool switch_to_repeat_delay;
    };
    Repeat repeat() {
        const Repeat r{count + 1, count == 1};
        count = count + 1 > max_count ? max_count : count + 1;
        return r;
    }

    void release() { count = 0; }
};
