// The stored micro-interruption measurement: the data part of a single-test record of type
// 28, little-endian, cleared when a measurement starts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "singletest/slot_codec.h"

inline constexpr int profile_slots = 240;

#pragma pack(push, 1)
struct MicroRecord {
    std::uint16_t measuringMinutes;
    std::uint16_t testSignal;  // 0.1 kHz
    std::uint16_t threshold;   // 0.01 dB below the reference
    std::int16_t reference;    // 0.01 dBm
    std::uint8_t impedanceIndex;
    std::uint8_t zero[3];
    std::uint32_t startStamp;  // seconds of the clock
    std::uint32_t elapsed;     // 0.1 ms; 72 hours need all 32 bits
    std::uint32_t counts[interruption_categories];
    std::uint32_t totalDuration;  // 0.1 ms
    std::uint32_t erroredSeconds;
    PackedSlot slots[profile_slots];
};
#pragma pack(pop)
static_assert(sizeof(MicroRecord) == 1008);
static_assert(offsetof(MicroRecord, impedanceIndex) == 8);
static_assert(offsetof(MicroRecord, startStamp) == 12);
static_assert(offsetof(MicroRecord, elapsed) == 16);
static_assert(offsetof(MicroRecord, counts) == 20);
static_assert(offsetof(MicroRecord, totalDuration) == 40);
static_assert(offsetof(MicroRecord, erroredSeconds) == 44);
static_assert(offsetof(MicroRecord, slots) == 48);
