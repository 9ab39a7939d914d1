#include "frontpanel/key_queue.h"

bool KeyQueue::put(std::uint32_t code) {
    // The power key replaces whatever waits, so a full queue must not refuse it.
    if (code == power_code) {
        // Slots 0..15 hold ESC and slot 16 the power code; reading starts after slot 0.
        for (int i = 0; i <= escapes_before_power; ++i) slots_[i] = esc_code;
        slots_[escapes_before_power + 1] = power_code;
        read_ = 0;
        write_ = escapes_before_power + 1;
        return true;
    }
    const std::uint32_t next = (write_ + 1) % capacity;
    if (next == read_) return false;
    write_ = next;
    slots_[write_] = code;
    return true;
}

std::optional<std::uint32_t> KeyQueue::take() {
    if (empty()) return std::nullopt;
    read_ = (read_ + 1) % capacity;
    return slots_[read_];
}
