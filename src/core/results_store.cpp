/*
 * Keeps saved results in stores: a registered store has a directory of fixed-size entries and, for
 * its payload, pieces at computed places in resultBanks. Results travel through the store's work
 * buffers, which storeResult copies out to a slot and loadResult fills from one. The first byte of
 * an entry is its type, 0 meaning free, and the used entries stand in front; deleteResult closes
 * gaps and storeUsed relies on that. A store has no slots until registerStore has run, so
 * checkStore passes over it.
 */
#include "core/results_store.h"

#include <cstring>
#include <initializer_list>

#include "platform/keypad.h"

std::uint8_t resultBanks[bank_count][bank_size];

namespace {

// Holds addresses only, so a registered StoreKind must stay alive and in place.
const StoreKind* store_kinds[result_store_count] = {};

// Testing offset first keeps bank_size - offset from wrapping below 0, and comparing length with
// the remainder avoids a sum that could overflow.
bool bank_range_ok(int bank, std::uint32_t offset, std::uint32_t length) {
    return bank >= 0 && bank < bank_count && bank != program_bank && offset <= bank_size &&
           length <= bank_size - offset;
}

std::uint8_t* entry_at(const StoreKind& k, int slot) {
    return static_cast<std::uint8_t*>(k.directory) + static_cast<std::size_t>(slot) * k.entry_size;
}

bool slot_ok(int store, int slot) { return storeKind(store) && slot >= 0 && slot < storeSlots(store); }

// Moves slot `from` (entry and payload) onto slot `to` of the same store.
void move_slot(int store, int from, int to) {
    const StoreKind& k = *storeKind(store);
    std::memmove(entry_at(k, to), entry_at(k, from), k.entry_size);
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
    // memmove, because source and destination may overlap within one bank.
    if (length > 0) std::memmove(to, from, length);
    return true;
}

bool bankRead(int bank, std::uint32_t offset, void* destination, std::uint32_t length) {
    // bankCopy reports success without copying when both ends are program_bank, so that bank is
    // refused here.
    return bank != program_bank && bankCopy(bank, nullptr, offset, program_bank, destination, 0, length);
}

bool bankWrite(int bank, std::uint32_t offset, const void* source, std::uint32_t length) {
    return bank != program_bank && bankCopy(program_bank, source, 0, bank, nullptr, offset, length);
}

void setEntryChecksum(ResultEntry& entry) {
    entry.checksum = recordChecksum(&entry, sizeof entry, offsetof(ResultEntry, checksum));
}

void registerStore(int store, const StoreKind& kind) {
    if (store >= 0 && store < result_store_count) store_kinds[store] = &kind;
}

const StoreKind* storeKind(int store) { return store >= 0 && store < result_store_count ? store_kinds[store] : nullptr; }

int storeSlots(int store) {
    const StoreKind* k = storeKind(store);
    if (!k) return 0;
    // Without a configured count the store has its maximum. Otherwise the configured number is
    // held between 0 and max_slots: with a maximum of 50, 80 gives 50 and -3 gives 0.
    if (!k->configured_slots) return k->max_slots;
    const int n = hardwareConfig.*(k->configured_slots);
    return n < 0 ? 0 : n > k->max_slots ? k->max_slots : n;
}

std::uint8_t* storeEntry(int store, int slot) {
    return slot_ok(store, slot) ? entry_at(*storeKind(store), slot) : nullptr;
}

std::uint8_t storeType(int store, int slot) {
    const std::uint8_t* entry = storeEntry(store, slot);
    return entry ? entry[0] : 0;
}

int storeUsed(int store) {
    const int n = storeSlots(store);
    // Stops at the first free slot: types 5, 5, 0, 5 count as 2, which is why checkStore closes
    // gaps.
    for (int s = 0; s < n; ++s)
        if (storeType(store, s) == 0) return s;
    return n;
}

int storeFree(int store) { return storeSlots(store) - storeUsed(store); }

bool storeTypeValid(int store, std::uint8_t type) {
    const StoreKind* k = storeKind(store);
    return k && k->type_valid && k->type_valid(type);
}

bool payloadPieces(int store, int slot, PayloadPiece pieces[3], int& count) {
    count = 0;
    if (!slot_ok(store, slot)) return false;
    const StoreKind& k = *storeKind(store);
    const auto s = static_cast<std::uint32_t>(slot);
    // With 4 slots in a bank, slot 9 lies in the third bank (9 / 4 = 2) at place 1 (9 % 4). A
    // piece of 1000 bytes at offset 200 then starts at 200 + 1 * 1000 = 1200.
    const auto bank = static_cast<std::uint8_t>(k.first_bank() + s / k.slots_per_bank);
    const std::uint32_t k_in_bank = s % k.slots_per_bank;
    for (int i = 0; i < k.piece_count; ++i)
        pieces[i] = {bank, k.pieces[i].offset + k_in_bank * k.pieces[i].length, k.pieces[i].length};
    count = k.piece_count;
    return true;
}

bool storeResult(int store, int slot) {
    if (!slot_ok(store, slot)) return false;
    const StoreKind& k = *storeKind(store);
    // The work entry is copied as it stands, so its checksum must be set before.
    std::memcpy(entry_at(k, slot), k.work_entry, k.entry_size);
    PayloadPiece pieces[3];
    int count = 0;
    payloadPieces(store, slot, pieces, count);
    // The bank call stands before the && ok, so a failed piece does not keep the others from being
    // copied.
    bool ok = true;
    for (int i = 0; i < count; ++i)
        ok = bankWrite(pieces[i].bank, pieces[i].offset, k.work_pieces[i], pieces[i].length) && ok;
    return ok;
}

bool loadResult(int store, int slot) {
    if (!slot_ok(store, slot)) return false;
    const StoreKind& k = *storeKind(store);
    auto* work_entry = static_cast<std::uint8_t*>(k.work_entry);
    std::memcpy(work_entry, entry_at(k, slot), k.entry_size);
    PayloadPiece pieces[3];
    int count = 0;
    payloadPieces(store, slot, pieces, count);
    bool ok = true;
    for (int i = 0; i < count; ++i)
        ok = bankRead(pieces[i].bank, pieces[i].offset, k.work_pieces[i], pieces[i].length) && ok;
    // Names are shown and compared as C strings: a stored one always ends inside its field.
    const EntryFields& names = k.fields;
    // The terminators go into the work copy; the directory keeps its bytes. A field of size 0 is
    // skipped.
    for (const EntryField& f : {names.object_name, names.operator_name, names.system_name, names.program_text})
        if (f.size > 0) work_entry[f.offset + f.size - 1] = 0;
    return ok;
}

void deleteResult(int store, int slot) {
    if (!slot_ok(store, slot)) return;
    const int n = storeSlots(store);
    // Ascending order matters, since a slot must be read before the next move overwrites it: with
    // 5 slots, deleting 1 moves 2 to 1, 3 to 2 and 4 to 3, and then slot 4 is freed.
    for (int s = slot; s + 1 < n; ++s) move_slot(store, s + 1, s);
    entry_at(*storeKind(store), n - 1)[0] = 0;
}

void emptyStore(int store) {
    const int n = storeSlots(store);
    for (int s = 0; s < n; ++s) storeEntry(store, s)[0] = 0;
}

namespace {

bool used_after(int store, int slot) {
    for (int s = slot + 1; s < storeSlots(store); ++s)
        if (storeType(store, s) != 0) return true;
    return false;
}

}  // namespace

void checkStore(int store) {
    const int n = storeSlots(store);
    int s = 0;
    int examined = 0;
    // Every deletion frees the last slot, so at most n deletions and n steps are possible.
    while (s < n && examined < 2 * n) {
        ++examined;
        key_poll();
        const std::uint8_t* bytes = storeEntry(store, s);
        if (bytes[0] == 0) {
            // Used entries always lead, so a free slot before a used one is damage: closing it
            // up keeps the entries behind it in the list instead of hidden past its end.
            if (used_after(store, s)) deleteResult(store, s);
            else ++s;
            continue;
        }
        if (!storeTypeValid(store, bytes[0]) || !recordSumsToZero(bytes, storeKind(store)->entry_size)) {
            // s stays, because the entry behind has moved into this slot and needs its own test.
            deleteResult(store, s);
            continue;
        }
        ++s;
    }
}

void checkResultStores() {
    for (int store = 0; store < result_store_count; ++store) checkStore(store);
}

std::uint32_t resultTypeName(std::uint8_t type) {
    // The first store that has a name for the type supplies it; the result is 0 when none does.
    for (int store = 0; store < result_store_count; ++store) {
        const StoreKind* k = storeKind(store);
        const std::uint32_t name = k && k->type_name ? k->type_name(type) : 0;
        if (name) return name;
    }
    return 0;
}
