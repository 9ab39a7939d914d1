// The slot profile's packed counts: five category counts in four bytes, each a 4-bit
// mantissa and a 2-bit decimal exponent, and a flag for a slot interrupted throughout.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int interruption_categories = 5;

struct SlotCount {
    std::uint8_t mantissa;  // 0..15
    std::uint8_t exponent;  // 0..3
};

// A count as a mantissa and exponent: saturates at 15000.
SlotCount encodeSlotCount(std::uint32_t count);
std::uint32_t decodeSlotCount(SlotCount c);

using PackedSlot = std::array<std::uint8_t, 4>;
struct SlotCounts {
    SlotCount counts[interruption_categories];
    bool overflow;  // the slot was interrupted throughout: shown as "-", counted as all lost
};
PackedSlot packSlot(const std::uint32_t (&counts)[interruption_categories], bool overflow);
SlotCounts unpackSlot(const PackedSlot& slot);
// The slot's relative duration (0..1): categories 1, 2 and 3 counted as 10 ms, 100 ms and
// 4.3 s; 1 for a slot interrupted throughout.
double slotRelativeDuration(const PackedSlot& slot, std::uint32_t slotSeconds);
