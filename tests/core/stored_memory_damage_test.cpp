// Power-on over damaged stored memory: random bytes, memory erased to 0x00 or 0xFF, entries
// written only half and bits flipped, over every stored area and with several seeds. Every
// entry that was not damaged survives, in order, with its payload; every damaged one is gone
// unless it still passes its store's check; settings, identity and slot counts come back valid;
// the lists and recalls over what is left run cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "autotest/auto_results.h"
#include "autotest/default_programs.h"
#include "platform/widgets.h"
#include "singletest/single_results.h"
#include "support/headless_fixture.h"
#include "support/stored_memory.h"

namespace {

enum class Damage { random_bytes, erased_zero, erased_ones, half_written, bit_flips };

const char* name(Damage d) {
    switch (d) {
    case Damage::random_bytes: return "random bytes";
    case Damage::erased_zero: return "erased to 0x00";
    case Damage::erased_ones: return "erased to 0xFF";
    case Damage::half_written: return "half-written entries";
    case Damage::bit_flips: return "bits flipped";
    }
    return "?";
}

void PrintTo(Damage d, std::ostream* os) { *os << name(d); }

constexpr int filled_per_store = 12;
constexpr int filled_user_systems = 9;

struct Memory {
    std::vector<StoredRecord> records[result_store_count];  // by slot, as filled
    std::vector<UserSystemRecord> users;                    // by slot, as written
};

std::vector<StoredRecord> every_slot(int store) {
    std::vector<StoredRecord> all;
    for (int s = 0; s < storeSlots(store); ++s) all.push_back(read_record(store, s));
    return all;
}

std::vector<UserSystemRecord> every_user_slot() {
    std::vector<UserSystemRecord> all(user_system_slots);
    for (int s = 0; s < user_system_slots; ++s) bankRead(0, user_systems_offset + s * sizeof(UserSystemRecord), &all[s], sizeof all[s]);
    return all;
}

// Valid settings, the standard slot counts, and every store filled with distinct results.
Memory fill(std::mt19937& random) {
    for (const StoredArea& a : stored_areas()) std::memset(a.bytes, 0, a.size);
    hardwareConfig.AutoResultSlots = 28;
    hardwareConfig.TdrResultSlots = 30;
    std::strcpy(settings.operator_name, "OPERATOR");
    std::strcpy(settings.object_name, "OBJECT");
    settings.power_off_time = power_off_times[1];
    settings.program_number = 2;
    settings.program_subnumber = 1;
    settings.calibration_code = default_calibration_code;
    std::copy(std::begin(default_service_codes), std::end(default_service_codes), settings.service_codes);
    for (int store = 0; store < result_store_count; ++store)
        for (int slot = 0; slot < filled_per_store; ++slot) write_record(store, slot, valid_record(store, random() % 100000));
    for (int slot = 0; slot < filled_user_systems; ++slot) {
        UserSystemRecord u = valid_user_system(random() % 1000);
        writeUserSlot(slot, u);
    }
    Memory m;
    for (int store = 0; store < result_store_count; ++store) m.records[store] = every_slot(store);
    m.users = every_user_slot();
    return m;
}

void random_bytes(std::mt19937& random, std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(random());
}

// Several bits at once, in bytes of their own or the same byte.
void flip_bits(std::mt19937& random, std::uint8_t* p, std::size_t n) {
    const int flips = 2 + static_cast<int>(random() % 6);
    for (int i = 0; i < flips; ++i) p[random() % n] ^= static_cast<std::uint8_t>(1u << (random() % 8));
}

// One kind of damage to a record's bytes; `other` is the record a cut-short write was writing.
void damage_bytes(Damage d, std::mt19937& random, std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& other) {
    switch (d) {
    case Damage::random_bytes: random_bytes(random, bytes.data(), bytes.size()); break;
    case Damage::half_written: std::copy(other.begin(), other.begin() + static_cast<std::ptrdiff_t>(other.size() / 2), bytes.begin()); break;
    case Damage::bit_flips: flip_bits(random, bytes.data(), bytes.size()); break;
    default: break;
    }
}

void damage(Damage d, std::mt19937& random) {
    if (d == Damage::erased_zero || d == Damage::erased_ones) {
        for (const StoredArea& a : stored_areas()) std::memset(a.bytes, d == Damage::erased_zero ? 0x00 : 0xFF, a.size);
        return;
    }
    // About a third of the entries, of the payloads and of the user systems; the small
    // areas always.
    for (int store = 0; store < result_store_count; ++store) {
        for (int slot = 0; slot < filled_per_store; ++slot) {
            StoredRecord r = read_record(store, slot);
            const StoredRecord other = valid_record(store, 100000 + random() % 1000);
            const unsigned pick = random() % 6;
            if (pick < 2) damage_bytes(d, random, r.entry, other.entry);
            if (pick == 2 || pick == 0) damage_bytes(d, random, r.payload, other.payload);
            write_record(store, slot, r);
        }
        // An entry erased on its own leaves a free slot in front of used ones.
        if (d == Damage::random_bytes) {
            std::size_t size = 0;
            std::uint8_t* entry = directory_entry(store, static_cast<int>(random() % filled_per_store), size);
            std::memset(entry, 0, size);
        }
    }
    for (int slot = 0; slot < filled_user_systems; ++slot) {
        if (random() % 3 != 0) continue;
        UserSystemRecord u{};
        bankRead(0, user_systems_offset + slot * sizeof u, &u, sizeof u);
        std::vector<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(&u), reinterpret_cast<std::uint8_t*>(&u) + sizeof u);
        UserSystemRecord o = valid_user_system(500 + random() % 100);
        o.checksum = recordChecksum(&o, sizeof o, offsetof(UserSystemRecord, checksum));
        const std::vector<std::uint8_t> other(reinterpret_cast<std::uint8_t*>(&o), reinterpret_cast<std::uint8_t*>(&o) + sizeof o);
        damage_bytes(d, random, bytes, other);
        bankWrite(0, user_systems_offset + slot * sizeof u, bytes.data(), sizeof u);
    }
    for (const StoredArea& a : stored_areas()) {
        if (a.size > sizeof(Settings) + sizeof(InstrumentIdentity)) continue;  // the directories and banks: above
        std::vector<std::uint8_t> bytes(a.bytes, a.bytes + a.size), other(a.size);
        random_bytes(random, other.data(), other.size());
        damage_bytes(d, random, bytes, other);
        std::memcpy(a.bytes, bytes.data(), a.size);
    }
}

// What start-up must leave of a store: the entries that pass its check, in slot order.
std::vector<StoredRecord> expected_survivors(int store) {
    std::vector<StoredRecord> kept;
    for (const StoredRecord& r : every_slot(store))
        if (entry_valid(store, r.entry)) kept.push_back(r);
    return kept;
}

bool name_valid(const char* text, std::size_t size) {
    std::vector<char> copy(text, text + size);
    text_validate(copy.data(), static_cast<int>(size));
    return std::memcmp(copy.data(), text, size) == 0 && strnlen(text, size) < size;
}

// The stores' lists, a recall in each, and back: run over whatever start-up left.
const std::string power_on_and_lists =
    "POWER WAIT:9000 DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER"
    " ENTER DOWN ENTER ESC ESC DOWN ENTER DOWN DOWN ENTER ESC ESC DOWN ENTER ENTER ESC ESC DOWN ENTER ENTER ESC ESC";

class DamagedMemory : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedMemory, UndamagedEntriesSurviveInOrderAndTheRestComesBackValid) {
    for (const unsigned seed : {11u, 2024u, 777u}) {
        SCOPED_TRACE(std::string(name(GetParam())) + ", seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const Memory before = fill(random);
        damage(GetParam(), random);
        // Names without their end byte that still add up, in a slot of their own.
        if (GetParam() == Damage::random_bytes) {
            std::memset(singleDirectory[filled_per_store].object_name, 'X', object_name_size);
            std::memset(singleDirectory[filled_per_store].operator_name, 'Y', operator_name_size);
            singleDirectory[filled_per_store].type = 12;
            setEntryChecksum(singleDirectory[filled_per_store]);
        }
        // The expectation is taken with the real slot counts, before they are damaged too.
        hardwareConfig.AutoResultSlots = 28;
        hardwareConfig.TdrResultSlots = 30;
        std::vector<StoredRecord> damaged[result_store_count], expected[result_store_count];
        for (int store = 0; store < result_store_count; ++store) {
            damaged[store] = every_slot(store);
            expected[store] = expected_survivors(store);
        }
        const std::vector<UserSystemRecord> users = every_user_slot();
        if (GetParam() != Damage::erased_zero && GetParam() != Damage::erased_ones) {
            hardwareConfig.AutoResultSlots = static_cast<std::int8_t>(random());
            hardwareConfig.TdrResultSlots = static_cast<std::int8_t>(random());
        }

        run_script(power_on_and_lists, {.config = 2, .run_ms = 1000});

        EXPECT_EQ(hardwareConfig.AutoResultSlots, 28);
        EXPECT_EQ(hardwareConfig.TdrResultSlots, 30);
        for (int store = 0; store < result_store_count; ++store) {
            SCOPED_TRACE("store " + std::to_string(store));
            std::vector<StoredRecord> shown;
            for (int s = 0; s < storeUsed(store); ++s) shown.push_back(read_record(store, s));
            // Used entries lead; the rest of the store is free.
            for (int s = storeUsed(store); s < storeSlots(store); ++s) EXPECT_EQ(storeType(store, s), 0) << s;
            ASSERT_GE(shown.size(), expected[store].size());
            // Start-up adds the default programs behind what survived.
            const std::size_t added = store == store_auto ? std::min<std::size_t>(default_program_count, 28 - expected[store].size()) : 0;
            ASSERT_EQ(shown.size(), expected[store].size() + added);
            for (std::size_t i = 0; i < expected[store].size(); ++i) EXPECT_TRUE(shown[i] == expected[store][i]) << "slot " << i;
            for (std::size_t i = 0; i < added; ++i)
                EXPECT_STREQ(autoDirectory[expected[store].size() + i].program_name, defaultProgramNames[i]);
            // Every undamaged entry is among the survivors, in its order, with its payload.
            const std::vector<StoredRecord>& was = before.records[store];
            std::size_t at = 0;
            for (std::size_t i = 0; i < was.size(); ++i) {
                if (was[i].entry[0] == 0 || !(damaged[store][i] == was[i])) continue;
                while (at < shown.size() && !(shown[at] == was[i])) ++at;
                EXPECT_LT(at, shown.size()) << "the undamaged entry of slot " << i << " is lost or out of order";
                ++at;
            }
            for (const StoredRecord& r : shown) EXPECT_TRUE(entry_valid(store, r.entry));
        }
        // User systems keep their slots: an undamaged one reads back whole, a damaged one as
        // free unless it still adds up; every one that loads has a name that ends in its field.
        for (int s = 0; s < user_system_slots; ++s) {
            UserSystemRecord r;
            readUserSlot(s, r);
            if (std::memcmp(&users[s], &before.users[s], sizeof r) == 0 && before.users[s].group != 0) {
                EXPECT_EQ(std::memcmp(&r, &before.users[s], sizeof r), 0) << "user system " << s;
            }
            if (loadUserSlot(s)) {
                EXPECT_LT(std::strlen(currentProgram.header.system_name), static_cast<std::size_t>(system_name_size));
            }
        }
        EXPECT_LE(settings.language, 1);
        EXPECT_NE(std::find(std::begin(power_off_times), std::end(power_off_times), settings.power_off_time), std::end(power_off_times));
        EXPECT_TRUE(settings.calibration_code > 0 && settings.calibration_code <= 999999);
        for (std::uint32_t code : settings.service_codes) EXPECT_TRUE(code > 0 && code <= 999999);
        EXPECT_TRUE(settings.program_number >= 0 && settings.program_number <= 6);
        EXPECT_TRUE(settings.program_subnumber >= 0 && settings.program_subnumber <= 4);
        EXPECT_TRUE(name_valid(settings.operator_name, sizeof settings.operator_name));
        EXPECT_TRUE(name_valid(settings.object_name, sizeof settings.object_name));
        EXPECT_STREQ(instrumentIdentity.device_name, "KORA+");
        EXPECT_STREQ(instrumentIdentity.hardware_version, "PCDEMO");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DamagedMemory,
                         ::testing::Values(Damage::random_bytes, Damage::erased_zero, Damage::erased_ones,
                                           Damage::half_written, Damage::bit_flips),
                         [](const auto& info) {
                             std::string n = name(info.param);
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
