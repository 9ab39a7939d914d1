/*
 * Packs the measured trace or the envelopes, with their settings, into the work buffer for the
 * store, and checks and unpacks records found there. Saving and loading the memory trace share
 * tdrWork, so each overwrites what the other left in it. A payload has to pass tdrRecordValid
 * before its settings are used as table indices.
 */
#include "tdr/tdr_record.h"

#include <cstring>

#include "core/hardware_config.h"
#include "core/result_list.h"

namespace {

void write_trace(std::uint8_t* at, const TdrTrace& trace) { std::memcpy(at, trace.data(), tdr_trace_bytes); }

// At most size - 1 characters of a field that need not end with a NUL.
void copy_text(char* to, std::size_t size, const char* from, std::size_t from_size) {
    // Stopping at size - 1 leaves room for the NUL, and the fill below clears the rest: the 8-byte
    // version field holds at most 7 characters.
    std::size_t n = 0;
    while (n + 1 < size && n < from_size && from[n] != 0) {
        to[n] = from[n];
        ++n;
    }
    std::memset(to + n, 0, size - n);
}

}  // namespace

std::uint8_t tdrKindOf(std::uint8_t mode) {
    if (mode == trace_xtalk) return tdr_kind_xtalk;
    if (tdrEnvelope(mode)) return tdr_kind_envelope;
    return tdr_kind_trace;
}

void tdrWriteRecord() {
    const std::uint8_t mode = tdrSettings.traceMode;
    TdrRecordHeader h{};
    h.kind = tdrKindOf(mode);
    // L1 & L2, L1 & M and L1 - M keep the measured L1 trace (not the difference).
    h.traceMode = h.kind == tdr_kind_trace && mode != trace_l2 ? std::uint8_t{trace_l1} : mode;
    h.pulse = tdrSettings.pulse;
    h.gain = tdrSettings.gain;
    h.range = tdrSettings.range;
    h.pvf = static_cast<float>(tdrSettings.pvf);
    copy_text(h.version, sizeof h.version, softwareVersion, sizeof softwareVersion);
    copy_text(h.serial, sizeof h.serial, instrumentIdentity.serial_number, sizeof instrumentIdentity.serial_number);
    std::uint8_t* p = tdrWork.payload;
    // Cleared first, so a single trace does not carry an earlier record's points in the second
    // trace's place.
    std::memset(p, 0, sizeof tdrWork.payload);
    std::memcpy(p, &h, sizeof h);
    if (h.kind == tdr_kind_envelope) {
        write_trace(p + sizeof h, tdrView.envelopeMin);
        // The maximum follows the minimum, at byte 33 + 2002 = 2035; tdrReadTrace counts on this
        // order.
        write_trace(p + sizeof h + tdr_trace_bytes, tdrView.envelopeMax);
    } else {
        write_trace(p + sizeof h, tdrView.measured);
    }
    tdrWork.entry.type = h.kind;
}

TdrRecordHeader tdrRecordHeader(const std::uint8_t* payload) {
    TdrRecordHeader h;
    std::memcpy(&h, payload, sizeof h);
    return h;
}

bool tdrRecordValid(std::uint8_t type, const std::uint8_t* payload) {
    const TdrRecordHeader h = tdrRecordHeader(payload);
    // Type, kind and trace mode must agree: kind 31 with mode 8 passes, kind 31 with mode 0 does
    // not.
    if (h.kind != type || !tdrModeValid(h.traceMode) || tdrKindOf(h.traceMode) != h.kind) return false;
    // Modes 4, 5 and 6 also map to the trace kind, but tdrWriteRecord stores them as L1, so a
    // record that names one is refused.
    if (h.traceMode != trace_l1 && h.traceMode != trace_l2 && h.kind == tdr_kind_trace) return false;
    return h.range < tdr_range_count && h.pulse < tdr_pulse_count && h.gain < tdr_gain_count && tdrPvfValid(h.pvf);
}

void tdrReadTrace(const std::uint8_t* payload, int which, TdrTrace& into) {
    const std::uint8_t* at = payload + sizeof(TdrRecordHeader) + which * tdr_trace_bytes;
    for (int i = 0; i < tdr_points; ++i) {
        std::int16_t v;
        // Copied bytewise because the 33-byte header puts the 16-bit samples at odd offsets in the
        // payload.
        std::memcpy(&v, at + 2 * i, sizeof v);
        into[static_cast<std::size_t>(i)] = tdrClampSample(v);
    }
}

void tdrTakeName(const ResultEntry& entry) {
    copy_text(tdrView.memoryName, sizeof tdrView.memoryName, entry.object_name, sizeof entry.object_name);
}

std::uint8_t tdrSaveTrace() {
    tdrWriteRecord();
    return saveResult(store_tdr);
}

bool tdrLoadMemoryTrace() {
    // Emptied before loading, so a failure leaves a zero reference and no name instead of the
    // previous ones.
    tdrView.second.fill(0);
    tdrView.memoryName[0] = 0;
    if (!loadResult(store_tdr, tdrMemorySlot)) return false;
    // Envelope and crosstalk records are valid in themselves but cannot serve as the reference.
    if (!tdrRecordValid(tdrWork.entry.type, tdrWork.payload) || tdrWork.entry.type != tdr_kind_trace) return false;
    tdrReadTrace(tdrWork.payload, 0, tdrView.second);
    tdrTakeName(tdrWork.entry);
    return true;
}
