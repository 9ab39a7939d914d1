// The front panel's ring of queue codes between the key windows and the firmware.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

class KeyQueue {
public:
    static constexpr std::uint32_t capacity = 1024;  // one slot always stays free
    static constexpr std::uint32_t power_code = 0;
    static constexpr std::uint32_t esc_code = 25;
    static constexpr int escapes_before_power = 15;

    // Queues a code; false when the queue is full and the code was dropped. The power code
    // replaces whatever waits, even in a full queue, by fifteen ESC codes and itself, so
    // every open screen unwinds.
    bool put(std::uint32_t code);
    std::optional<std::uint32_t> take();
    bool empty() const { return write_ == read_; }
    std::uint32_t size() const { return (write_ + capacity - read_) % capacity; }
    bool full() const { return size() == capacity - 1; }
    void clear() { write_ = read_ = 0; }

private:
    std::array<std::uint32_t, capacity> slots_{};
    std::uint32_t write_ = 0;  // both indices are advanced before use
    std::uint32_t read_ = 0;
};
