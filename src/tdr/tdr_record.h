// The stored trace: a 33-byte header (kind, trace mode, pulse, gain, range, PVF, software
// version and serial number) and 1001 points, and for the envelope kind a second 1001. The
// operator's name and the time stamp are in the directory entry.
#pragma once

#include <cstdint>

#include "tdr/tdr_results.h"
#include "tdr/tdr_state.h"

// Kinds (the directory entry's type).
enum : std::uint8_t { tdr_kind_trace = 30, tdr_kind_envelope = 31, tdr_kind_xtalk = 32 };

#pragma pack(push, 1)
struct TdrRecordHeader {
    std::uint8_t kind;
    std::uint8_t traceMode;
    std::uint8_t pulse;
    std::uint8_t gain;
    std::uint8_t range;
    float pvf;
    char version[8];
    char serial[16];
};
#pragma pack(pop)
static_assert(sizeof(TdrRecordHeader) == 33, "the trace header is 33 bytes");
inline constexpr int tdr_trace_bytes = tdr_points * 2;
inline constexpr int tdr_record_size = static_cast<int>(sizeof(TdrRecordHeader)) + 2 * tdr_trace_bytes;
static_assert(tdr_record_size == 4037 && tdr_record_size <= tdr_result_size, "two traces fit the slot");

// The kind a trace mode saves as: the crosstalk, the envelopes, every other as one L1 or L2
// trace.
std::uint8_t tdrKindOf(std::uint8_t mode);
// Writes the shown trace into the work buffer's payload and its kind into the entry.
void tdrWriteRecord();
// A stored record whose kind fits its trace mode and whose settings lie in their tables.
bool tdrRecordValid(std::uint8_t type, const std::uint8_t* payload);
// The header of a payload.
TdrRecordHeader tdrRecordHeader(const std::uint8_t* payload);
// Point i of the payload's first (0) or second (1) trace, clamped.
void tdrReadTrace(const std::uint8_t* payload, int which, TdrTrace& into);

// The entry's object name as the title's name of the stored trace.
void tdrTakeName(const ResultEntry& entry);

// SAVE: stops nothing, writes the record and runs the store's save dialog; 1 when stored.
std::uint8_t tdrSaveTrace();
// The memory trace (the slot recalled last) into the second trace and its name into the
// title; false when the slot holds no valid trace.
bool tdrLoadMemoryTrace();
