/*
 * Keeps the one memory image of the simulated card and turns its raw bytes into checksums, texts,
 * dates and scale factors. Callers work on their own DmmCardMemory: they read it, change fields,
 * call dmmSetChecksum last and write it back, because the field setters do not update the
 * checksum. Range scales and calibration readings come straight from the card's image, so a
 * written constant counts from the next reading on, and dmm_card_fitted plays no part in them.
 */
#include "hwlink/dmm_card_memory.h"

#include <cstring>

bool dmm_card_fitted = true;

namespace {

constexpr char demonstration_card_type[] = "DMC-DEMO";

// What the card itself holds: as the demonstration card left the factory, nominal constants,
// dated 21.09.2010.
DmmCardMemory card_memory = dmmNominalMemory(demonstration_card_type, demonstration_calibration_date);

// Each range's deviation from its nominal scale, as the simulated card was built.
constexpr float range_deviations[dmm_constant_count] = {1.031f, 0.962f, 1.047f, 0.978f, 1.018f, 0.991f,
                                                        1.055f, 0.945f, 1.022f, 0.971f, 1.038f};
std::uint32_t noise_state = 1;

// -1..1, uniformly.
float noise() {
    noise_state = noise_state * 1103515245u + 12345u;
    // Takes 0..32767 from the upper half of the state: 0 gives -1, and 32767 / 16383.5 - 1 gives
    // +1.
    return static_cast<float>((noise_state >> 16) & 0x7FFF) / 16383.5f - 1.0f;
}

}  // namespace

bool dmm_card_read(DmmCardMemory& out) {
    if (!dmm_card_fitted) return false;
    out = card_memory;
    return true;
}

bool dmm_card_write(const DmmCardMemory& in) {
    if (!dmm_card_fitted) return false;
    card_memory = in;
    return true;
}

std::uint8_t dmmChecksumByte(const DmmCardMemory& m) {
    unsigned sum = 0;
    for (int i = 0; i < dmm_mem_checksum; ++i) sum += m.bytes[i];
    // A sum of 0x1F0 gives 0x10; a sum whose low byte is 0 gives 0x100, which the cast turns into
    // 0.
    return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

bool dmmChecksumValid(const DmmCardMemory& m) { return m.bytes[dmm_mem_checksum] == dmmChecksumByte(m); }

void dmmSetChecksum(DmmCardMemory& m) { m.bytes[dmm_mem_checksum] = dmmChecksumByte(m); }

bool dmmSoftwareIdValid(const DmmCardMemory& m) {
    // sizeof counts the terminating zero, so a longer text with the same start fails.
    return std::memcmp(m.bytes + dmm_mem_software_id, dmm_software_id, sizeof dmm_software_id) == 0;
}

// A memory of zeros has a matching checksum, so only the identification rejects it.
bool dmmCalibrated(const DmmCardMemory& m) { return dmmChecksumValid(m) && dmmSoftwareIdValid(m); }

float dmmConstant(const DmmCardMemory& m, int index) {
    if (index < 0 || index >= dmm_constant_count) return 0.0f;
    float v;
    std::memcpy(&v, m.bytes + dmm_mem_constants + 4 * index, sizeof v);
    return v;
}

void setDmmConstant(DmmCardMemory& m, int index, float value) {
    if (index < 0 || index >= dmm_constant_count) return;
    std::memcpy(m.bytes + dmm_mem_constants + 4 * index, &value, sizeof value);
}

std::uint32_t dmmDate(const DmmCardMemory& m) {
    std::uint32_t v;
    std::memcpy(&v, m.bytes + dmm_mem_date, sizeof v);
    return v;
}

void setDmmDate(DmmCardMemory& m, std::uint32_t seconds) { std::memcpy(m.bytes + dmm_mem_date, &seconds, sizeof seconds); }

void setDmmText(DmmCardMemory& m, int offset, int size, const char* text) {
    // Clearing first removes the tail of a longer old text and supplies the terminating zero, as
    // at most size - 1 characters are copied.
    std::memset(m.bytes + offset, 0, static_cast<std::size_t>(size));
    const std::size_t n = std::strlen(text);
    std::memcpy(m.bytes + offset, text, n < static_cast<std::size_t>(size - 1) ? n : static_cast<std::size_t>(size - 1));
}

DmmCardMemory dmmNominalMemory(const char* type_text, std::uint32_t date, std::uint8_t unused) {
    DmmCardMemory m;
    std::memset(m.bytes, unused, sizeof m.bytes);
    setDmmText(m, dmm_mem_software_id, dmm_mem_software_id_size, dmm_software_id);
    setDmmText(m, dmm_mem_card_type, dmm_mem_card_type_size, type_text);
    setDmmText(m, dmm_mem_card_number, dmm_mem_card_number_size, "");
    setDmmDate(m, date);
    for (int i = 0; i < dmm_constant_count; ++i) setDmmConstant(m, i, 1.0f);
    // Must come last: the sum covers every field set above.
    dmmSetChecksum(m);
    return m;
}

float dmmRangeScale(int constantIndex) {
    const float constant = dmmConstant(card_memory, constantIndex);
    // Zero, negative values, values above 10 and NaN all fail this test and read as 1.
    return constant > 0.0f && constant <= 10.0f ? constant : 1.0f;
}

int dmmVoltageRange(float volts) {
    struct Range {
        float top;
        int index;
    };
    constexpr Range ranges[] = {{0.2f, dmm_range_200mv}, {2.0f, dmm_range_2v}, {3.0f, dmm_range_3v},
                                {10.0f, dmm_range_10v}, {100.0f, dmm_range_100v}};
    const float size = volts < 0.0f ? -volts : volts;
    // The tops rise and are inclusive: 10.0 stays on the 10 V range, -10.327 goes to the 100 V
    // range.
    for (const Range& r : ranges)
        if (size <= r.top) return r.index;
    return dmm_range_180v;
}

float dmm_calibration_reading(int constantIndex, float reference) {
    if (constantIndex < 0 || constantIndex >= dmm_constant_count) return 0.0f;
    // With constant 1 and reference 10, index 0 reads about 10.31; storing 10 / 10.31 = 0.970
    // brings the next reading to about 10.
    return reference * range_deviations[constantIndex] * dmmRangeScale(constantIndex) * (1.0f + 0.0002f * noise());
}

void dmm_card_cold_start() {
    dmm_card_fitted = true;
    noise_state = 1;
    card_memory = dmmNominalMemory(demonstration_card_type, demonstration_calibration_date);
}
