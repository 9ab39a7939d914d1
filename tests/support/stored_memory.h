// The instrument's non-volatile memory as bytes, for the tests and the fuzz target that damage
// it: every stored area, each store's directory entries and payloads, and records filled with
// valid content.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "autotest/user_systems.h"
#include "core/hardware_config.h"
#include "core/records.h"
#include "core/results_store.h"
#include "core/settings.h"

struct StoredArea {
    const char* name;
    std::uint8_t* bytes;
    std::size_t size;
};

// Every area the power cycle keeps: settings, identity, the configuration's slot counts,
// the directories of the stores and the banked result memory (payloads, user systems).
inline std::vector<StoredArea> stored_areas() {
    auto area = [](const char* name, void* p, std::size_t n) { return StoredArea{name, static_cast<std::uint8_t*>(p), n}; };
    std::vector<StoredArea> areas{
        area("settings", &settings, sizeof settings),
        area("identity", &instrumentIdentity, sizeof instrumentIdentity),
        area("automatic slots", &hardwareConfig.AutoResultSlots, sizeof hardwareConfig.AutoResultSlots),
        area("TDR slots", &hardwareConfig.TdrResultSlots, sizeof hardwareConfig.TdrResultSlots),
    };
    static const char* const directories[result_store_count] = {"automatic directory", "single directory", "TDR directory",
                                                                "meter directory"};
    for (int store = 0; store < result_store_count; ++store)
        if (const StoreKind* k = storeKind(store))
            areas.push_back(area(directories[store], k->directory, std::size_t{k->max_slots} * k->entry_size));
    areas.push_back(area("banks", resultBanks, sizeof resultBanks));
    return areas;
}

inline std::uint8_t* directory_entry(int store, int slot, std::size_t& size) {
    size = storeKind(store)->entry_size;
    return storeEntry(store, slot);
}

// A stored result as bytes: its directory entry and its payload pieces one after another.
struct StoredRecord {
    std::vector<std::uint8_t> entry, payload;
    bool operator==(const StoredRecord&) const = default;
};

inline StoredRecord read_record(int store, int slot) {
    std::size_t size = 0;
    const std::uint8_t* e = directory_entry(store, slot, size);
    StoredRecord r{{e, e + size}, {}};
    PayloadPiece pieces[3];
    int n = 0;
    payloadPieces(store, slot, pieces, n);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = &resultBanks[pieces[i].bank][pieces[i].offset];
        r.payload.insert(r.payload.end(), p, p + pieces[i].length);
    }
    return r;
}

inline void write_record(int store, int slot, const StoredRecord& r) {
    std::size_t size = 0;
    std::uint8_t* entry = directory_entry(store, slot, size);
    std::memcpy(entry, r.entry.data(), size);
    PayloadPiece pieces[3];
    int n = 0;
    payloadPieces(store, slot, pieces, n);
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        std::memcpy(&resultBanks[pieces[i].bank][pieces[i].offset], r.payload.data() + at, pieces[i].length);
        at += pieces[i].length;
    }
}

// Does the entry pass the start-up check of its store?
inline bool entry_valid(int store, const std::vector<std::uint8_t>& entry) {
    return entry[0] != 0 && storeTypeValid(store, entry[0]) && recordSumsToZero(entry.data(), entry.size());
}

// A valid type byte of each store, picked by n.
inline std::uint8_t valid_type(int store, unsigned n) {
    static const std::uint8_t groups[] = {1, 2, 3, 6, 7, 9, 10, 11, 12, 13, 14};
    switch (store) {
    case store_auto: return groups[n % sizeof groups];
    case store_single: return static_cast<std::uint8_t>(10 + n % 20);
    case store_tdr: return static_cast<std::uint8_t>(30 + n % 3);
    default: return static_cast<std::uint8_t>(40 + n % 38);
    }
}

// Sets the entry's checksum byte so that the entry adds up to 0.
inline void make_entry_sum(int store, std::uint8_t* entry) {
    const std::size_t at = storeKind(store)->fields.checksum;
    entry[at] = recordChecksum(entry, storeKind(store)->entry_size, at);
}

// A valid stored result whose every byte depends on the tag: type, names and time stamp in
// the entry, a pattern in the payload.
inline StoredRecord valid_record(int store, unsigned tag) {
    StoredRecord r = read_record(store, 0);
    for (std::size_t i = 0; i < r.payload.size(); ++i) r.payload[i] = static_cast<std::uint8_t>(tag * 131 + i * 7 + (i >> 8));
    std::fill(r.entry.begin(), r.entry.end(), 0);
    r.entry[0] = valid_type(store, tag);
    const std::string name = "R" + std::to_string(store) + "-" + std::to_string(tag);
    const EntryFields& f = storeKind(store)->fields;
    std::memcpy(r.entry.data() + f.object_name.offset, name.data(), std::min<std::size_t>(name.size(), f.object_name.size - 1));
    const std::uint32_t stamp = 300000000u + tag * 3601u;
    std::memcpy(r.entry.data() + f.time_stamp, &stamp, sizeof stamp);
    make_entry_sum(store, r.entry.data());
    return r;
}

inline UserSystemRecord valid_user_system(unsigned tag) {
    static const std::uint8_t groups[] = {group_adsl_old, group_adsl, group_one_pair, group_two_pair, group_voice};
    UserSystemRecord u{};
    u.group = groups[tag % sizeof groups];
    const std::string name = "USER " + std::to_string(tag);
    std::memcpy(u.system_name, name.data(), name.size());
    return u;
}
