// The four result stores as a model: layout in the banks, packing, emptying, start-up checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "autotest/auto_results.h"
#include "autotest/user_systems.h"
#include "core/hardware_config.h"
#include "core/result_list.h"
#include "core/results_store.h"
#include "dmmbridge/meter_results.h"
#include "frontpanel/headless/headless.h"
#include "singletest/single_results.h"
#include "support/headless_fixture.h"
#include "tdr/tdr_results.h"

namespace {

// Checks the result stores as data: where payloads lie in the memory banks, and that storing,
// deleting, emptying and the start-up check keep directory and payloads in step. Results pass
// through shared work buffers: a put helper fills one, sets the checksum and stores it, and a load
// brings a slot back into the same buffer. The buffer must hold something else before a load, or
// stale bytes would pass for stored ones. The slot counts in hardwareConfig decide how automatic
// and TDR results share banks, so SetUp sets them before each test.
class ResultStores : public ::testing::Test {
protected:
    void SetUp() override {
        hardwareConfig.AutoResultSlots = 28;
        hardwareConfig.TdrResultSlots = 30;
    }

    // Stores a single-test result whose payload is filled with `fill`.
    static void put_single(int slot, std::uint8_t type, const char* object, std::uint8_t fill) {
        std::memset(&singleWork, 0, sizeof singleWork);
        singleWork.entry.type = type;
        std::strncpy(singleWork.entry.object_name, object, object_name_size - 1);
        std::memset(singleWork.payload, fill, sizeof singleWork.payload);
        setEntryChecksum(singleWork.entry);
        // A failed ASSERT leaves only this helper; the calling test runs on, already marked as
        // failed.
        ASSERT_TRUE(storeResult(store_single, slot));
    }
    static void put_auto(int slot, std::uint8_t group, const char* name, std::uint8_t fill) {
        // The whole program gets the fill first and the header is cleared afterwards; in the other
        // order the fill would destroy the header.
        std::memset(&currentProgram, fill, sizeof currentProgram);
        std::memset(&currentProgram.header, 0, sizeof currentProgram.header);
        currentProgram.header.group = group;
        std::strncpy(currentProgram.header.program_name, name, program_name_size - 1);
        setHeaderChecksum(currentProgram.header);
        storeAutoResult(slot);
    }
    static std::string single_name(int slot) {
        // The length is bounded by the field, so a name that fills it without a terminating zero
        // is still read correctly.
        return std::string(singleDirectory[slot].object_name, strnlen(singleDirectory[slot].object_name, object_name_size));
    }
    // Single-test payloads lie one after another in bank 6, so at counts from the start of the
    // slot's own payload.
    static std::uint8_t single_payload_byte(int slot, int at) { return resultBanks[6][slot * single_result_size + at]; }
};

TEST_F(ResultStores, PayloadsLieAtTheBankOffsetsOfTheirStore) {
    // Automatic results start in bank 2 with 14 to a bank: slot 49 is 3 * 14 + 7, the eighth in
    // bank 5. TDR results follow in the next bank, so they start in bank 4 after 28 automatic
    // slots but in bank 5 after 42.
    struct Case {
        int store, slot, auto_slots, tdr_slots;
        PayloadPiece first;
    } cases[] = {
        {store_auto, 0, 28, 30, {2, 0, 4234}},
        {store_auto, 13, 28, 30, {2, 13 * 4234, 4234}},
        {store_auto, 14, 28, 30, {3, 0, 4234}},
        {store_auto, 49, 50, 0, {5, 7 * 4234, 4234}},
        {store_single, 49, 28, 30, {6, 49 * 1083, 1083}},
        {store_tdr, 0, 28, 30, {4, 0, 4042}},
        {store_tdr, 16, 28, 30, {5, 4042, 4042}},
        {store_tdr, 0, 42, 15, {5, 0, 4042}},
        {store_meter, 49, 28, 30, {0, 49 * 275, 275}},
    };
    for (const Case& c : cases) {
        hardwareConfig.AutoResultSlots = static_cast<std::int8_t>(c.auto_slots);
        hardwareConfig.TdrResultSlots = static_cast<std::int8_t>(c.tdr_slots);
        // Three is the largest number of pieces, needed by the automatic tests; the other stores
        // use one.
        PayloadPiece p[3];
        int n = 0;
        ASSERT_TRUE(payloadPieces(c.store, c.slot, p, n));
        EXPECT_EQ(p[0].bank, c.first.bank) << c.store << "/" << c.slot;
        EXPECT_EQ(p[0].offset, c.first.offset) << c.store << "/" << c.slot;
        EXPECT_EQ(p[0].length, c.first.length);
        if (c.store == store_auto) {
            ASSERT_EQ(n, 3);
            // The small pieces lie behind the 14 large ones: 14 * 4234 = 59276, and 14 * 48 more
            // gives 59948. Slot 49 is number 7 in its bank, so its pieces start at 59612 and
            // 62111.
            EXPECT_EQ(p[1].offset, 59276 + (c.slot % 14) * 48u);
            EXPECT_EQ(p[2].offset, 59948 + (c.slot % 14) * 309u);
            EXPECT_LE(p[2].offset + p[2].length, static_cast<std::uint32_t>(bank_size));
        }
    }
    hardwareConfig.AutoResultSlots = 28;
    hardwareConfig.TdrResultSlots = 30;
    PayloadPiece p[3];
    int n = 0;
    // With 28 slots the last valid one is 27, so 28 is the first that must be refused.
    EXPECT_FALSE(payloadPieces(store_auto, 28, p, n));
    EXPECT_FALSE(payloadPieces(store_single, -1, p, n));
    // The user-defined systems in bank 0 start after the last meter payload.
    EXPECT_LE(50u * 275u, 32768u);
}

// Payloads of different stores share banks: no piece of any slot may lie over another's, nor
// over the user-defined systems in bank 0, in any configuration.
TEST_F(ResultStores, NoTwoPayloadPiecesOverlapInAnyConfiguration) {
    // Each pair fills the same four banks, 2 to 5: automatic tests take two, three or four of them
    // at 14 a bank, and TDR results take the rest at 15 a bank.
    struct Config {
        int auto_slots, tdr_slots;
    } configs[] = {{28, 30}, {42, 15}, {50, 0}};
    for (const Config& c : configs) {
        hardwareConfig.AutoResultSlots = static_cast<std::int8_t>(c.auto_slots);
        hardwareConfig.TdrResultSlots = static_cast<std::int8_t>(c.tdr_slots);
        struct Span {
            int bank;
            std::uint32_t from, to;
        };
        // The user-defined systems go in as the first span, so the comparison below covers them
        // like a payload piece.
        std::vector<Span> spans{{0, user_systems_offset, user_systems_offset + user_system_slots * sizeof(UserSystemRecord)}};
        for (int store = 0; store < result_store_count; ++store) {
            // A store without slots, such as TDR in the 50/0 configuration, adds no spans.
            for (int slot = 0; slot < storeSlots(store); ++slot) {
                PayloadPiece p[3];
                int n = 0;
                ASSERT_TRUE(payloadPieces(store, slot, p, n));
                for (int i = 0; i < n; ++i) {
                    ASSERT_NE(p[i].bank, program_bank);
                    ASSERT_LT(p[i].bank, bank_count);
                    ASSERT_LE(p[i].offset + p[i].length, static_cast<std::uint32_t>(bank_size));
                    spans.push_back({p[i].bank, p[i].offset, p[i].offset + p[i].length});
                }
            }
        }
        // Compares each pair of spans once. The ends are exclusive, so neighbours may touch: a
        // single-test payload ending at 1083 does not overlap the next one starting there. The
        // 28/30 configuration gives 215 spans and about 23,000 pairs.
        for (std::size_t a = 0; a < spans.size(); ++a)
            for (std::size_t b = a + 1; b < spans.size(); ++b)
                ASSERT_FALSE(spans[a].bank == spans[b].bank && spans[a].from < spans[b].to && spans[b].from < spans[a].to)
                    << c.auto_slots << "/" << c.tdr_slots << ": bank " << spans[a].bank << " at " << spans[a].from
                    << " and " << spans[b].from;
    }
}

TEST_F(ResultStores, AStoreWithoutARowHoldsNothing) {
    // The first number after the last store, so a bounds check that is off by one would show here.
    const int none = result_store_count;
    PayloadPiece p[3];
    // Starts at a nonzero value so the check below proves that a refused call still sets the count
    // to 0.
    int n = 7;
    EXPECT_EQ(storeKind(none), nullptr);
    EXPECT_EQ(storeSlots(none), 0);
    EXPECT_EQ(storeUsed(none), 0);
    EXPECT_EQ(storeType(none, 0), 0);
    EXPECT_FALSE(storeTypeValid(none, 12));
    EXPECT_FALSE(storeResult(none, 0));
    EXPECT_FALSE(loadResult(none, 0));
    EXPECT_FALSE(payloadPieces(none, 0, p, n));
    EXPECT_EQ(n, 0);
    // These three return nothing; the test is that they come back without reaching for a store
    // that does not exist.
    deleteResult(none, 0);
    emptyStore(none);
    checkStore(none);
    // Called without a key script, so it has to return before it opens a dialog.
    EXPECT_EQ(saveResult(none), 0);
}

TEST_F(ResultStores, BankCopiesStayInsideTheirBanks) {
    std::uint8_t buffer[16] = {1, 2, 3};
    // The last byte written is the last byte of the bank; one byte further on must be refused, not
    // cut short.
    EXPECT_TRUE(bankWrite(3, bank_size - 16, buffer, 16));
    EXPECT_FALSE(bankWrite(3, bank_size - 15, buffer, 16));
    EXPECT_FALSE(bankWrite(7, 0, buffer, 1));
    EXPECT_FALSE(bankRead(program_bank, 0, buffer, 1));
    // Source bank, pointer and offset come first, then the same for the target. The copy fetches
    // the 16 bytes just written at the end of bank 3, so byte 1 in bank 6 is the 2 from the
    // buffer.
    EXPECT_TRUE(bankCopy(3, nullptr, bank_size - 16, 6, nullptr, 0, 16));
    EXPECT_EQ(resultBanks[6][1], 2);
    EXPECT_TRUE(bankCopy(program_bank, buffer, 0, program_bank, buffer + 8, 0, 8));  // does nothing
    // A real copy would have brought the 1 from buffer[0] here.
    EXPECT_EQ(buffer[8], 0);
}

TEST_F(ResultStores, StoreAndLoadRoundTripTheWorkBuffer) {
    put_auto(0, group_adsl, "FIRST", 0x5A);
    // Clearing the buffer makes sure that what is read next came from the store.
    std::memset(&currentProgram, 0, sizeof currentProgram);
    loadAutoResult(0);
    EXPECT_EQ(std::string(currentProgram.header.program_name), "FIRST");
    // The measured data and the cable block are stored as separate pieces, so a byte of each is
    // checked.
    EXPECT_EQ(currentProgram.measured.masterVersion[0], 0x5A);
    EXPECT_EQ(currentProgram.cable_block.reserved[71], 0x5A);
    EXPECT_TRUE(headerChecksumValid(autoDirectory[0]));
}

TEST_F(ResultStores, DeletingPacksEntriesAndPayloads) {
    put_single(0, 12, "ONE", 0x11);
    put_single(1, 13, "TWO", 0x22);
    put_single(2, 14, "THREE", 0x33);
    ASSERT_EQ(storeUsed(store_single), 3);
    deleteSingleResult(1);  // the middle one
    EXPECT_EQ(storeUsed(store_single), 2);
    EXPECT_EQ(storeFree(store_single), 48);
    EXPECT_EQ(single_name(1), "THREE");
    EXPECT_EQ(single_payload_byte(1, 500), 0x33);
    // Type 0 marks a free slot; the old third place has to be released after its entry moved up.
    EXPECT_EQ(singleDirectory[2].type, 0);
    // Two entries are left, so slot 1 is now the last and nothing has to move.
    deleteSingleResult(1);  // the last one
    deleteSingleResult(0);
    EXPECT_EQ(storeUsed(store_single), 0);
    deleteSingleResult(50);  // outside the store: nothing
    EXPECT_EQ(storeUsed(store_single), 0);
}

// A tagged result in any store: the entry's name and both ends of every payload piece carry
// the tag, so a slot read back tells whose entry and whose payload pieces it holds.
struct Tagged {
    std::string name;
    std::vector<int> ends;  // first and last byte of each piece, minus the piece's mark
};

// Describes where a store's work buffer keeps its payload. The pointers lead into the shared
// global buffers and own nothing, so the bytes behind them change with the next put or load.
struct WorkPieces {
    std::vector<std::pair<std::uint8_t*, std::size_t>> pieces;
    ResultEntry* entry = nullptr;  // null for the automatic tests
};

// The order of the pieces matters: put_tagged and read_tagged both derive a piece's mark from its
// index. The default branch serves the meter store.
WorkPieces work_of(int store) {
    switch (store) {
    case store_auto:
        return {{{reinterpret_cast<std::uint8_t*>(&currentProgram.measured), sizeof currentProgram.measured},
                 {reinterpret_cast<std::uint8_t*>(&currentProgram.system_block), sizeof currentProgram.system_block},
                 {reinterpret_cast<std::uint8_t*>(&currentProgram.cable_block), sizeof currentProgram.cable_block}},
                nullptr};
    case store_single: return {{{singleWork.payload, sizeof singleWork.payload}}, &singleWork.entry};
    case store_tdr: return {{{tdrWork.payload, sizeof tdrWork.payload}}, &tdrWork.entry};
    default: return {{{meterWork.payload, sizeof meterWork.payload}}, &meterWork.entry};
    }
}

// Fills piece i with tag + 40 * i and makes its last byte one higher. Tag 61 gives 61, 101 and
// 141, ending in 62, 102 and 142. The highest tag used is 110, so the largest value, 191, still
// fits a byte.
void put_tagged(int store, int slot, int tag) {
    const std::string name = "T" + std::to_string(tag);
    const WorkPieces work = work_of(store);
    if (work.entry) {
        std::memset(work.entry, 0, sizeof *work.entry);
        work.entry->type = store == store_single ? 12 : store == store_tdr ? 30 : 40;
        std::strncpy(work.entry->object_name, name.c_str(), object_name_size - 1);
        setEntryChecksum(*work.entry);
    } else {
        std::memset(&currentProgram.header, 0, sizeof currentProgram.header);
        currentProgram.header.group = group_adsl;
        std::strncpy(currentProgram.header.program_name, name.c_str(), program_name_size - 1);
        setHeaderChecksum(currentProgram.header);
    }
    for (std::size_t i = 0; i < work.pieces.size(); ++i) {
        // The binding copies the pointer, not the bytes, so the writes below land in the work
        // buffer itself.
        auto [bytes, size] = work.pieces[i];
        std::memset(bytes, tag + 40 * static_cast<int>(i), size);
        // A last byte that differs from the rest shows up a copy that stops short or runs into the
        // neighbouring slot.
        bytes[size - 1] = static_cast<std::uint8_t>(tag + 40 * static_cast<int>(i) + 1);
    }
    ASSERT_TRUE(storeResult(store, slot)) << store << "/" << slot;
}

Tagged read_tagged(int store, int slot) {
    // EXPECT instead of ASSERT, because a fatal check needs a function that returns void.
    EXPECT_TRUE(loadResult(store, slot)) << store << "/" << slot;
    const WorkPieces work = work_of(store);
    Tagged t{work.entry ? work.entry->object_name : currentProgram.header.program_name, {}};
    for (std::size_t i = 0; i < work.pieces.size(); ++i) {
        auto [bytes, size] = work.pieces[i];
        // Taking off the mark gives the bare tag back. Had two pieces been swapped, the result
        // would be off by 40. The subtraction is done in int, so an unexpectedly small byte turns
        // negative instead of wrapping round.
        t.ends.push_back(bytes[0] - 40 * static_cast<int>(i));
        t.ends.push_back(bytes[size - 1] - 40 * static_cast<int>(i) - 1);
    }
    return t;
}

// Deleting from a full store moves every later entry with its whole payload (for automatic
// tests all three pieces) down by one, the last entry included, and frees the last slot; in
// each configuration of the banks, and without touching the other stores' payloads.
TEST_F(ResultStores, DeletingFromAFullStoreMovesEveryLaterEntryWithItsWholePayload) {
    struct Config {
        int auto_slots, tdr_slots;
    };
    for (const Config config : {Config{28, 30}, Config{42, 15}, Config{50, 0}}) {
        hardwareConfig.AutoResultSlots = static_cast<std::int8_t>(config.auto_slots);
        hardwareConfig.TdrResultSlots = static_cast<std::int8_t>(config.tdr_slots);
        for (int store = 0; store < result_store_count; ++store) {
            const int n = storeSlots(store);
            // Without slots, n - 2 and n - 1 would be negative slot numbers.
            if (n == 0) continue;
            // The first, one across a bank boundary (14 -> 13), the middle, the last two.
            for (const int removed : {0, 13, n / 2, n - 2, n - 1}) {
                SCOPED_TRACE(::testing::Message() << "store " << store << " of " << n << " slots, slot " << removed
                                                  << " deleted, configuration " << config.auto_slots << "/"
                                                  << config.tdr_slots);
                // All stores are filled again for each deletion, since the previous one left a
                // free slot behind. The store under test uses tags from 61 and the others 1 to 50
                // at most, so a payload from the wrong store cannot pass.
                for (int s = 0; s < result_store_count; ++s) {
                    emptyStore(s);
                    for (int slot = 0; slot < storeSlots(s); ++slot) put_tagged(s, slot, (s == store ? 61 : 1) + slot);
                }
                ASSERT_EQ(storeUsed(store), n);
                deleteResult(store, removed);
                EXPECT_EQ(storeUsed(store), n - 1);
                EXPECT_EQ(storeType(store, n - 1), 0);
                for (int slot = 0; slot < n - 1; ++slot) {
                    // Entries before the removed one keep their tag and later ones come from one
                    // slot further on. With slot 13 removed, slot 12 still has 73 and slot 13 now
                    // has 75.
                    const int tag = 61 + (slot < removed ? slot : slot + 1);
                    const Tagged got = read_tagged(store, slot);
                    EXPECT_EQ(got.name, "T" + std::to_string(tag)) << "slot " << slot;
                    for (int end : got.ends) EXPECT_EQ(end, tag) << "slot " << slot;
                }
                for (int other = 0; other < result_store_count; ++other) {
                    const int slots = storeSlots(other);
                    if (other == store || slots == 0) continue;
                    // Tags in the other stores start at 1, so the last slot's tag equals the
                    // number of slots.
                    for (int end : read_tagged(other, slots - 1).ends) EXPECT_EQ(end, slots) << "store " << other;
                }
            }
        }
    }
    hardwareConfig.AutoResultSlots = 28;
    hardwareConfig.TdrResultSlots = 30;
}

TEST_F(ResultStores, EmptyingKeepsPayloadsUntilTheNextStore) {
    put_single(0, 12, "ONE", 0x11);
    put_single(1, 12, "TWO", 0x22);
    emptyStore(store_single);
    EXPECT_EQ(storeUsed(store_single), 0);
    EXPECT_EQ(single_payload_byte(0, 0), 0x11);
    EXPECT_EQ(single_payload_byte(1, 0), 0x22);
    // Entries are packed, so the number used is also the first free slot, here 0.
    put_single(storeUsed(store_single), 20, "NEW", 0x44);
    EXPECT_EQ(single_name(0), "NEW");
    // 1082 is the last byte of a 1083-byte payload, so the new one was written in full.
    EXPECT_EQ(single_payload_byte(0, 1082), 0x44);
    EXPECT_EQ(single_payload_byte(1, 0), 0x22);
}

TEST_F(ResultStores, StartUpCheckRemovesDamagedEntriesAndMovesTheRestUp) {
    put_auto(0, group_adsl, "A0", 1);
    put_auto(1, 8, "BAD TYPE", 2);  // a group no stored program has
    put_auto(2, group_two_pair, "A2", 3);
    put_auto(3, group_quick_xtalk, "A3", 4);
    put_single(0, 12, "S0", 1);
    put_single(1, 15, "S1", 2);
    // Flipping one bit makes the checksum wrong while the type stays valid, so only the checksum
    // can get this entry removed.
    singleDirectory[1].checksum ^= 1;
    put_single(2, 16, "S2", 3);
    put_single(3, 30, "S3", 4);  // a TDR type in the single-test store
    put_single(4, 29, "S4", 5);
    tdrDirectory[0].type = 31;  // valid type, checksum never set
    // No keys are given, so the check has to finish without an answer from the keypad.
    call_with_keys([] { checkResultStores(); }, "", 60000);
    EXPECT_EQ(storeUsed(store_auto), 3);
    EXPECT_EQ(std::string(autoDirectory[1].program_name), "A2");
    EXPECT_EQ(std::string(autoDirectory[2].program_name), "A3");
    loadAutoResult(1);
    // 3 is the fill of A2: its payload moved up to slot 1 with the entry.
    EXPECT_EQ(currentProgram.measured.masterVersion[0], 3);
    // S0, S2 and S4 remain. S4 moves up past two removed entries, from slot 4 to slot 2, and its
    // payload must follow.
    EXPECT_EQ(storeUsed(store_single), 3);
    EXPECT_EQ(single_name(1), "S2");
    EXPECT_EQ(single_name(2), "S4");
    EXPECT_EQ(single_payload_byte(2, 7), 5);
    EXPECT_EQ(storeUsed(store_tdr), 0);
}

TEST_F(ResultStores, TypeNamesFollowTheModeColumn) {
    // Several types can share one name, as 41 and 61 do with 1123. An id of 0 means that the type
    // has no name, which covers 33 between the named types as well as values below 10 and above
    // 77.
    struct Case {
        std::uint8_t type;
        std::uint32_t id;
    } cases[] = {{10, 1100}, {23, 1113}, {24, 1114}, {26, 1114}, {29, 1118}, {32, 1121}, {41, 1123},
                 {61, 1123}, {44, 1126}, {73, 1126}, {59, 1141}, {64, 1144}, {69, 1144}, {72, 1147},
                 {75, 1149}, {77, 1151}, {0, 0}, {9, 0}, {33, 0}, {78, 0}, {255, 0}};
    // The cast makes a failure print the type as a number; a std::uint8_t would be written as a
    // character.
    for (const Case& c : cases) EXPECT_EQ(resultTypeName(c.type), c.id) << int(c.type);
}

}  // namespace
