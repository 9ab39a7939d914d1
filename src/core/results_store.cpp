#include "core/results_store.h"

#include <cstring>

#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "platform/keypad.h"

std::uint8_t resultBanks[bank_count][bank_size];

TestProgramHeader autoDirectory[max_auto_slots];
ResultEntry singleDirectory[single_slots];
ResultEntry tdrDirectory[max_tdr_slots];
ResultEntry meterDirectory[meter_slots];

SingleWork singleWork;
TdrWork tdrWork;
MeterWork meterWork;

namespace {

bool bank_range_ok(int bank, std::uint32_t offset, std::uint32_t length) {
    return bank >= 0 && bank < bank_count && bank != program_bank && offset <= bank_size &&
           length <= bank_size - offset;
}

// The directory entry of a slot as bytes, and its size.
std::uint8_t* entry_bytes(int store, int slot, std::size_t& size) {
    switch (store) {
    case store_auto:
        size = sizeof(TestProgramHeader);
        return reinterpret_cast<std::uint8_t*>(&autoDirectory[slot]);
    case store_single:
        size = sizeof(ResultEntry);
        return reinterpret_cast<std::uint8_t*>(&singleDirectory[slot]);
    case store_tdr:
        size = sizeof(ResultEntry);
        return reinterpret_cast<std::uint8_t*>(&tdrDirectory[slot]);
    default:
        size = sizeof(ResultEntry);
        return reinterpret_cast<std::uint8_t*>(&meterDirectory[slot]);
    }
}

// The work buffer's pieces in the order of payloadPieces, after the entry.
int work_pieces(int store, std::uint8_t* pieces[3], std::uint8_t*& entry) {
    switch (store) {
    case store_auto:
        entry = reinterpret_cast<std::uint8_t*>(&currentProgram.header);
        pieces[0] = reinterpret_cast<std::uint8_t*>(&currentProgram.measured);
        pieces[1] = reinterpret_cast<std::uint8_t*>(&currentProgram.system_block);
        pieces[2] = reinterpret_cast<std::uint8_t*>(&currentProgram.cable_block);
        return 3;
    case store_single:
        entry = reinterpret_cast<std::uint8_t*>(&singleWork.entry);
        pieces[0] = singleWork.payload;
        return 1;
    case store_tdr:
        entry = reinterpret_cast<std::uint8_t*>(&tdrWork.entry);
        pieces[0] = tdrWork.payload;
        return 1;
    default:
        entry = reinterpret_cast<std::uint8_t*>(&meterWork.entry);
        pieces[0] = meterWork.payload;
        return 1;
    }
}

bool slot_ok(int store, int slot) { return store >= 0 && store < result_store_count && slot >= 0 && slot < storeSlots(store); }

// Moves slot `from` (entry and payload) onto slot `to` of the same store.
void move_slot(int store, int from, int to) {
    std::size_t size = 0;
    std::uint8_t* source = entry_bytes(store, from, size);
    std::uint8_t* destination = entry_bytes(store, to, size);
    std::memmove(destination, source, size);
    PayloadPiece a[3], b[3];
    int na = 0, nb = 0;
    if (!payloadPieces(store, from, a, na) || !payloadPieces(store, to, b, nb)) return;
    for (int i = 0; i < na && i < nb; ++i)
        bankCopy(a[i].bank, nullptr, a[i].offset, b[i].bank, nullptr, b[i].offset, a[i].length);
}

}  // namespace

bool bankCopy(int source_bank, const void* source_address, std::uint32_t source_offset, int destination_bank,
              void* destination_address, std::uint32_t destination_offset, std::uint32_t length) {
    if (source_bank == program_bank && destination_bank == program_bank) return true;
    const std::uint8_t* from = nullptr;
    std::uint8_t* to = nullptr;
    if (source_bank == program_bank) {
        from = static_cast<const std::uint8_t*>(source_address);
    } else {
        if (!bank_range_ok(source_bank, source_offset, length)) return false;
        from = &resultBanks[source_bank][source_offset];
    }
    if (destination_bank == program_bank) {
        to = static_cast<std::uint8_t*>(destination_address);
    } else {
        if (!bank_range_ok(destination_bank, destination_offset, length)) return false;
        to = &resultBanks[destination_bank][destination_offset];
    }
    if (!from || !to) return false;
    if (length > 0) std::memmove(to, from, length);
    return true;
}

bool bankRead(int bank, std::uint32_t offset, void* destination, std::uint32_t length) {
    return bank != program_bank && bankCopy(bank, nullptr, offset, program_bank, destination, 0, length);
}

bool bankWrite(int bank, std::uint32_t offset, const void* source, std::uint32_t length) {
    return bank != program_bank && bankCopy(program_bank, source, 0, bank, nullptr, offset, length);
}

void setEntryChecksum(ResultEntry& entry) {
    entry.checksum = recordChecksum(&entry, sizeof entry, offsetof(ResultEntry, checksum));
}

int storeSlots(int store) {
    switch (store) {
    case store_auto: {
        const int n = hardwareConfig.AutoResultSlots;
        return n < 0 ? 0 : n > max_auto_slots ? max_auto_slots : n;
    }
    case store_single:
        return single_slots;
    case store_tdr: {
        const int n = hardwareConfig.TdrResultSlots;
        return n < 0 ? 0 : n > max_tdr_slots ? max_tdr_slots : n;
    }
    case store_meter:
        return meter_slots;
    default:
        return 0;
    }
}

std::uint8_t storeType(int store, int slot) {
    if (!slot_ok(store, slot)) return 0;
    std::size_t size = 0;
    return entry_bytes(store, slot, size)[0];
}

int storeUsed(int store) {
    const int n = storeSlots(store);
    for (int s = 0; s < n; ++s)
        if (storeType(store, s) == 0) return s;
    return n;
}

int storeFree(int store) { return storeSlots(store) - storeUsed(store); }

bool storeTypeValid(int store, std::uint8_t type) {
    switch (store) {
    case store_auto:
        return isStoredProgramGroup(type);
    case store_single:
        return type >= 10 && type <= 29;
    case store_tdr:
        return type >= 30 && type <= 32;
    case store_meter:
        return type >= 40 && type <= 77;
    default:
        return false;
    }
}

bool payloadPieces(int store, int slot, PayloadPiece pieces[3], int& count) {
    count = 0;
    if (!slot_ok(store, slot)) return false;
    const auto s = static_cast<std::uint32_t>(slot);
    switch (store) {
    case store_auto: {
        const std::uint8_t bank = static_cast<std::uint8_t>(2 + s / 14);
        const std::uint32_t k = s % 14;
        constexpr std::uint32_t measured = sizeof(MeasuredData), system = sizeof(SystemBlock), cable = sizeof(CableBlock);
        pieces[0] = {bank, k * measured, measured};
        pieces[1] = {bank, 59276 + k * system, system};
        pieces[2] = {bank, 59948 + k * cable, cable};
        count = 3;
        return true;
    }
    case store_single:
        pieces[0] = {6, s * single_result_size, single_result_size};
        break;
    case store_tdr: {
        const std::uint8_t first = hardwareConfig.TdrResultSlots == 15 ? 5 : 4;
        pieces[0] = {static_cast<std::uint8_t>(first + s / 15), (s % 15) * tdr_result_size, tdr_result_size};
        break;
    }
    default:
        pieces[0] = {0, s * meter_result_size, meter_result_size};
        break;
    }
    count = 1;
    return true;
}

bool storeResult(int store, int slot) {
    if (!slot_ok(store, slot)) return false;
    std::uint8_t* work[3];
    std::uint8_t* work_entry = nullptr;
    const int n = work_pieces(store, work, work_entry);
    std::size_t size = 0;
    std::uint8_t* entry = entry_bytes(store, slot, size);
    std::memcpy(entry, work_entry, size);
    PayloadPiece pieces[3];
    int count = 0;
    payloadPieces(store, slot, pieces, count);
    bool ok = true;
    for (int i = 0; i < n && i < count; ++i) ok = bankWrite(pieces[i].bank, pieces[i].offset, work[i], pieces[i].length) && ok;
    return ok;
}

bool loadResult(int store, int slot) {
    if (!slot_ok(store, slot)) return false;
    std::uint8_t* work[3];
    std::uint8_t* work_entry = nullptr;
    const int n = work_pieces(store, work, work_entry);
    std::size_t size = 0;
    const std::uint8_t* entry = entry_bytes(store, slot, size);
    std::memcpy(work_entry, entry, size);
    PayloadPiece pieces[3];
    int count = 0;
    payloadPieces(store, slot, pieces, count);
    bool ok = true;
    for (int i = 0; i < n && i < count; ++i) ok = bankRead(pieces[i].bank, pieces[i].offset, work[i], pieces[i].length) && ok;
    if (store == store_auto) {
        // Names are shown and compared as C strings: a stored one always ends inside its field.
        TestProgramHeader& h = currentProgram.header;
        h.system_name[system_name_size - 1] = 0;
        h.depth_text[depth_text_size - 1] = 0;
        h.program_name[program_name_size - 1] = 0;
        h.operator_name[operator_name_size - 1] = 0;
    } else {
        auto* e = reinterpret_cast<ResultEntry*>(work_entry);
        e->object_name[object_name_size - 1] = 0;
        e->operator_name[operator_name_size - 1] = 0;
    }
    return ok;
}

void deleteResult(int store, int slot) {
    if (!slot_ok(store, slot)) return;
    const int n = storeSlots(store);
    for (int s = slot; s + 1 < n; ++s) move_slot(store, s + 1, s);
    std::size_t size = 0;
    entry_bytes(store, n - 1, size)[0] = 0;
}

void emptyStore(int store) {
    const int n = storeSlots(store);
    std::size_t size = 0;
    for (int s = 0; s < n; ++s) entry_bytes(store, s, size)[0] = 0;
}

void storeAutoResult(int slot) { storeResult(store_auto, slot); }
void loadAutoResult(int slot) { loadResult(store_auto, slot); }
void deleteAutoResult(int slot) { deleteResult(store_auto, slot); }
void deleteSingleResult(int slot) { deleteResult(store_single, slot); }
void deleteTdrResult(int slot) { deleteResult(store_tdr, slot); }
void deleteMeterResult(int slot) { deleteResult(store_meter, slot); }

void checkStore(int store) {
    const int n = storeSlots(store);
    int s = 0;
    int examined = 0;
    // Every deletion frees the last slot, so at most n deletions and n steps are possible.
    while (s < n && examined < 2 * n) {
        ++examined;
        key_poll();
        std::size_t size = 0;
        const std::uint8_t* bytes = entry_bytes(store, s, size);
        if (bytes[0] == 0) {
            ++s;
            continue;
        }
        if (!storeTypeValid(store, bytes[0]) || !recordSumsToZero(bytes, size)) {
            deleteResult(store, s);
            continue;
        }
        ++s;
    }
}

void checkResultStores() {
    checkStore(store_auto);
    checkStore(store_single);
    checkStore(store_tdr);
    checkStore(store_meter);
}

void checkAutoTestResults() { checkStore(store_auto); }
void checkSingleTestResults() { checkStore(store_single); }
void checkTdrResults() { checkStore(store_tdr); }
void checkMeterResults() { checkStore(store_meter); }

namespace {

// Type code to name index (0 = no name): names follow the MODE column's table.
constexpr std::uint8_t type_name_index(std::uint8_t type) {
    if (type >= 10 && type <= 23) return static_cast<std::uint8_t>(type - 9);  // 1..14
    switch (type) {
    case 24: case 26: return 15;  // SPECTRUM
    case 25: return 16;           // LOADCOIL
    case 27: return 17;
    case 28: return 18;
    case 29: return 19;
    default: break;
    }
    if (type >= 30 && type <= 32) return static_cast<std::uint8_t>(20 + type - 30);  // 20..22
    if (type >= 40 && type <= 45) return static_cast<std::uint8_t>(23 + type - 40);  // VOLT..TEMP 23..28
    if (type >= 46 && type <= 59) return static_cast<std::uint8_t>(29 + type - 46);  // MURRAY..YCALCDC 29..42
    switch (type) {
    case 60: return 43;  // VOLTAGE
    case 61: return 24;  // INSRES
    case 62: return 25;  // LOOPRES
    case 63: return 44;  // CURRENT
    case 73: return 27;  // CAP
    default: break;
    }
    if (type >= 64 && type <= 69) return 45;                                         // CAL.VOLT
    if (type >= 70 && type <= 72) return static_cast<std::uint8_t>(46 + type - 70);  // 46..48
    if (type == 74 || type == 75) return static_cast<std::uint8_t>(49 + type - 74);  // 49, 50
    if (type == 76 || type == 77) return static_cast<std::uint8_t>(51 + type - 76);  // 51, 52
    return 0;
}

}  // namespace

std::uint32_t resultTypeName(std::uint8_t type) {
    const std::uint8_t i = type_name_index(type);
    return i == 0 ? 0 : txt_rs_type_names_first + i - 1;
}
