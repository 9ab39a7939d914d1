/*
 * Squeezes the five interruption counts of a time slot into four bytes and turns them back into
 * counts or into a share of lost time. Packing encodes each count first and then lays out the
 * bits; unpacking reverses the layout, and the relative duration is worked out from the unpacked
 * form. The coding loses digits, so a decoded count can be lower than the one stored, but not
 * higher.
 */
#include "singletest/slot_codec.h"

#include <cmath>

// Counts up to 15 are exact and larger ones are cut to the step of their exponent: 149 becomes 14
// and 1, read back as 140. The gaps need their own lines: 17 would be 1 times 10, so 15 is kept as
// the closer value, and likewise 180 is held as 150 and 1800 as 1500.
SlotCount encodeSlotCount(std::uint32_t n) {
    if (n < 16) return {static_cast<std::uint8_t>(n), 0};
    if (n < 20) return {15, 0};
    if (n <= 150) return {static_cast<std::uint8_t>(n / 10), 1};
    if (n < 200) return {15, 1};
    if (n <= 1500) return {static_cast<std::uint8_t>(n / 100), 2};
    if (n < 2000) return {15, 2};
    if (n < 15000) return {static_cast<std::uint8_t>(n / 1000), 3};
    return {15, 3};
}

std::uint32_t decodeSlotCount(SlotCount c) {
    static constexpr std::uint32_t powers[4] = {1, 10, 100, 1000};
    // The masks keep the power index within the table whatever the bytes hold.
    return static_cast<std::uint32_t>(c.mantissa & 0x0F) * powers[c.exponent & 3];
}

PackedSlot packSlot(const std::uint32_t (&counts)[interruption_categories], bool overflow) {
    SlotCount c[interruption_categories];
    for (int i = 0; i < interruption_categories; ++i) c[i] = encodeSlotCount(counts[i]);
    PackedSlot p{};
    // The second count's exponent sits in the top bits here, apart from its mantissa in the next
    // byte. Counts of 7 and 30 give 7 and 0 for the first, 3 and 1 for the second, so this byte is
    // 0x47 and the next one's low half is 3.
    p[0] = static_cast<std::uint8_t>(c[0].mantissa | c[0].exponent << 4 | c[1].exponent << 6);
    p[1] = static_cast<std::uint8_t>(c[1].mantissa | c[2].mantissa << 4);
    p[2] = static_cast<std::uint8_t>(c[2].exponent | c[3].exponent << 2 | c[3].mantissa << 4);
    // The flag sets both top bits; unpacking accepts either of them.
    p[3] = static_cast<std::uint8_t>(c[4].mantissa | c[4].exponent << 4 | (overflow ? 0xC0 : 0));
    return p;
}

SlotCounts unpackSlot(const PackedSlot& p) {
    SlotCounts s{};
    s.counts[0] = {static_cast<std::uint8_t>(p[0] & 0x0F), static_cast<std::uint8_t>(p[0] >> 4 & 3)};
    s.counts[1] = {static_cast<std::uint8_t>(p[1] & 0x0F), static_cast<std::uint8_t>(p[0] >> 6 & 3)};
    s.counts[2] = {static_cast<std::uint8_t>(p[1] >> 4), static_cast<std::uint8_t>(p[2] & 3)};
    s.counts[3] = {static_cast<std::uint8_t>(p[2] >> 4), static_cast<std::uint8_t>(p[2] >> 2 & 3)};
    s.counts[4] = {static_cast<std::uint8_t>(p[3] & 0x0F), static_cast<std::uint8_t>(p[3] >> 4 & 3)};
    s.overflow = (p[3] & 0xC0) != 0;
    return s;
}

double slotRelativeDuration(const PackedSlot& slot, std::uint32_t slotSeconds) {
    const SlotCounts s = unpackSlot(slot);
    if (s.overflow || slotSeconds == 0) return 1.0;
    // The first and last categories add nothing. Counts of 5, 3 and 1 in the middle three give
    // 0.05 + 0.3 + 4.3 = 4.65 s, which is 0.465 of a 10 s slot.
    const double lost = decodeSlotCount(s.counts[1]) * 0.01 + decodeSlotCount(s.counts[2]) * 0.1 +
                        decodeSlotCount(s.counts[3]) * 4.3;
    const double v = lost / slotSeconds;
    // The weights are fixed durations per category, so their sum can exceed the slot's length and
    // is capped.
    return v > 1.0 ? 1.0 : v;
}
