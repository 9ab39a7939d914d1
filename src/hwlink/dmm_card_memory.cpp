#include "hwlink/dmm_card_memory.h"

#include <cstring>

bool dmm_card_fitted = true;

namespace {

// What the card itself holds.
DmmCardMemory card_memory{};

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
    return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

bool dmmChecksumValid(const DmmCardMemory& m) { return m.bytes[dmm_mem_checksum] == dmmChecksumByte(m); }

void dmmSetChecksum(DmmCardMemory& m) { m.bytes[dmm_mem_checksum] = dmmChecksumByte(m); }

bool dmmSoftwareIdValid(const DmmCardMemory& m) {
    return std::memcmp(m.bytes + dmm_mem_software_id, dmm_software_id, sizeof dmm_software_id) == 0;
}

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
    std::memset(m.bytes + offset, 0, static_cast<std::size_t>(size));
    const std::size_t n = std::strlen(text);
    std::memcpy(m.bytes + offset, text, n < static_cast<std::size_t>(size - 1) ? n : static_cast<std::size_t>(size - 1));
}

DmmCardMemory dmmNominalMemory(const char* type_text, std::uint32_t date) {
    DmmCardMemory m{};
    setDmmText(m, dmm_mem_software_id, dmm_mem_software_id_size, dmm_software_id);
    setDmmText(m, dmm_mem_card_type, dmm_mem_card_type_size, type_text);
    setDmmDate(m, date);
    for (int i = 0; i < dmm_constant_count; ++i) setDmmConstant(m, i, 1.0f);
    dmmSetChecksum(m);
    return m;
}

void dmm_card_cold_start() {
    dmm_card_fitted = true;
    card_memory = dmmNominalMemory("DMC-DEMO", demonstration_calibration_date);
}
