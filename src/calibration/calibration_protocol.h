// The layout of a calibration protocol in the array area of a test program's measured data.
#pragma once

#include <cstdint>
#include <cstring>

#include "autotest/measured_data.h"

inline constexpr int protocol_area_bytes = 4176;  // 2088 words
inline constexpr std::int16_t protocol_unset = -20000;
inline constexpr int protocol_rows = 80;
inline constexpr int protocol_level_name_size = 16;
inline constexpr char protocol_depth_text[] = "xDSL_CAL";
inline constexpr std::uint16_t protocol_master_id = 4711;

// Byte offsets.
enum : int {
    pr_mode = 0,         // i16: 1 check run, 0 adjust run
    pr_level_name = 2,   // 16 bytes, zero-terminated
    pr_counter = 18,     // u16
    pr_date = 20,        // u32
    pr_reference = 24,   // u16
    pr_tx_absolute = 26,
    pr_rx_absolute = 28,
    pr_tx_gain = 30,     // rows 1..3: the 135-ohm block at 6, 12 and 18 dB
    pr_rx_gain = 38,     // steps 1..8
    pr_frequency = 58,   // u16 per row, 100 Hz; -20000 ends the rows
    pr_impedance = 218,  // u16 per row
    pr_tx_response = 378,
    pr_rx_response = 538,
};

inline std::uint8_t* protocolArea(MeasuredData& m) { return reinterpret_cast<std::uint8_t*>(&m.multi); }
inline const std::uint8_t* protocolArea(const MeasuredData& m) { return reinterpret_cast<const std::uint8_t*>(&m.multi); }

// A 16-bit word of the area at a byte offset; written cut to 16 bits.
inline std::int16_t protocolWord(const std::uint8_t* area, int offset) {
    std::int16_t v;
    std::memcpy(&v, area + offset, sizeof v);
    return v;
}
inline void setProtocolWord(std::uint8_t* area, int offset, std::int32_t value) {
    const std::int16_t v = static_cast<std::int16_t>(value);
    std::memcpy(area + offset, &v, sizeof v);
}
