// The test-program records: byte layout, checksums, names, the catalogue and the defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "autotest/default_programs.h"
#include "autotest/system_catalogue.h"
#include "autotest/system_params.h"
#include "autotest/user_systems.h"
#include "core/hardware_config.h"
#include "core/results_store.h"
#include "platform/catalogue.h"

namespace {

// Checks the test-program records at two levels: as raw bytes, for field offsets, byte order and
// checksums, and as loaded programs, for names, catalogue data, defaults and user slots. The
// loaders write their result to the global currentProgram, which the tests then read, often
// through references. The catalogue loader also takes rateChoice, maskChoice and ecSelected as
// inputs from globals, so the test that sets them puts them back. Words are copied out with memcpy
// because a record field can lie at an odd offset.
std::int16_t word_at(const void* record, std::size_t offset) {
    std::int16_t v;
    std::memcpy(&v, static_cast<const std::uint8_t*>(record) + offset, 2);
    return v;
}

TEST(SystemParameters, FieldsLieAtTheirStoredOffsetsLittleEndian) {
    SystemParameters s{};
    s.kind = 10;
    // The two halves differ, so the byte checks below can tell the low byte, which is stored
    // first, from the high one.
    s.name_id[1] = 0x1234;
    s.multi.tx_level[0] = -365;
    s.multi.rate[1] = 1024;
    s.multi.impedance = 2;
    s.name_id4 = 117;
    s.system_code = 153;
    s.esel = -5;
    const auto* b = reinterpret_cast<const std::uint8_t*>(&s);
    EXPECT_EQ(b[4], 0x34);
    EXPECT_EQ(b[5], 0x12);
    EXPECT_EQ(word_at(&s, 16), -365);
    EXPECT_EQ(word_at(&s, 22), 1024);
    EXPECT_EQ(word_at(&s, 36), 2);
    EXPECT_EQ(word_at(&s, 40), 117);
    EXPECT_EQ(b[42], 153);
    EXPECT_EQ(static_cast<std::int8_t>(b[43]), -5);

    // A second record is needed because the two layouts share storage: single.filter and
    // multi.rate[1] both lie at offset 22.
    SystemParameters t{};
    t.single.level = 1300;
    t.single.filter = 5;
    t.single.max_bits_per_hz = 6;
    EXPECT_EQ(word_at(&t, 14), 1300);
    EXPECT_EQ(word_at(&t, 22), 5);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&t)[26], 6);

    CableParameters c{};
    c.rows[row_loss_max][2] = 3390;
    c.loop_r_limit = 1.5f;
    // Five bytes precede the rows, and a row is twelve 2-byte columns, or 24 bytes. Row 1, column
    // 2 is therefore at 5 + 24 + 4 = 33.
    EXPECT_EQ(word_at(&c, 5 + 24 * 1 + 2 * 2), 3390);
    float f;
    std::memcpy(&f, reinterpret_cast<const std::uint8_t*>(&c) + 221, 4);
    EXPECT_EQ(f, 1.5f);
}

TEST(RecordChecksum, MakesEveryRecordSumToZero) {
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        TestProgramHeader h;
        auto* b = reinterpret_cast<std::uint8_t*>(&h);
        // The checksum byte gets random data too, so setHeaderChecksum must not let its old value
        // count towards the new one.
        for (std::size_t i = 0; i < sizeof h; ++i) b[i] = static_cast<std::uint8_t>(random());
        setHeaderChecksum(h);
        EXPECT_TRUE(headerChecksumValid(h));
        unsigned sum = 0;
        for (std::size_t i = 0; i < sizeof h; ++i) sum += b[i];
        EXPECT_EQ(sum % 256, 0u);
        // Flipping bit n changes the byte sum by 2^n, at most 128, which cannot be a multiple of
        // 256. One flipped bit therefore has to be detected.
        b[random() % 100] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        EXPECT_FALSE(headerChecksumValid(h));

        ResultEntry e;
        auto* eb = reinterpret_cast<std::uint8_t*>(&e);
        for (std::size_t i = 0; i < sizeof e; ++i) eb[i] = static_cast<std::uint8_t>(random());
        setEntryChecksum(e);
        EXPECT_TRUE(recordSumsToZero(&e, sizeof e));
    }
}

// Parts are joined with one space and an id of 0 is skipped, so the first case goes from its
// second part straight to its fourth without a double space.
TEST(SystemName, JoinsThePartsOfTheCurrentLanguage) {
    struct Case {
        std::int16_t kind, a, b, c, d;
        const char* name;
    } cases[] = {
        {10, 102, 107, 0, 117, "ADSL2+ >ISDN EC"},
        {10, 103, 109, 0, 0, "ADSL2+D ADSL>POTS"},  // no fourth part
        {2, 1050, 1054, 0, 117, "HDSL 1 PAIR 2B1Q G.991.1"},  // fourth part only for multi-tone
        {6, 1059, 1060, 1061, 0, "POTS OR MODEM V.26"},
        {10, 1057, 1055, 1050, 118, "ISDN PRIMARY RATE ISDN BASIC RATE"},  // cut at 33 characters
    };
    for (const Case& k : cases) {
        SystemParameters s{};
        s.kind = k.kind;
        s.name_id[0] = k.a;
        s.name_id[1] = k.b;
        s.name_id[2] = k.c;
        s.name_id4 = k.d;
        char name[system_name_size + 8];
        // Filled with x rather than zeros so that buildSystemName has to write the terminator
        // itself; without one, the x characters would show up in the comparison.
        std::memset(name, 'x', sizeof name);
        buildSystemName(s, name);
        EXPECT_EQ(std::string(name), k.name);
        EXPECT_LT(std::strlen(name), static_cast<std::size_t>(system_name_size));
    }
}

TEST(Catalogue, LoadsTheMenuItemsWithTheirRatesAndLimits) {
    // The loader reads this global while it runs, so it must be set before the call. With 8 the
    // upstream band reaches tone 64.
    maskChoice = 8;
    ASSERT_EQ(loadStandardSystem(std_adsl2p_j, false), program_kind_multi_tone);
    const SystemParameters& s = currentProgram.system_block.system;
    EXPECT_EQ(+s.kind, kind_multi_tone);
    EXPECT_EQ(+s.multi.max_tone[1], 64);
    EXPECT_EQ(+s.multi.rate[0], 8192);
    EXPECT_EQ(+s.multi.rate[1], 3072);
    EXPECT_EQ(+s.system_code, code_adsl2plus_jm);
    EXPECT_EQ(+s.multi.tx_level[0], -365);
    EXPECT_EQ(+s.multi.tx_level[1], -165);
    EXPECT_EQ(std::string(currentProgram.header.system_name), "ADSL2+D ADSL>ISDN FDD");
    maskChoice = 0;

    ASSERT_EQ(loadStandardSystem(std_adsl_isdn_ec2, false), program_kind_multi_tone);
    const CableParameters& c = currentProgram.cable_block.cable;
    const std::int16_t loss[6] = {3390, 5240, 6610, 7660, 8710, 9630};
    const std::int16_t tone[6] = {1, 48, 102, 150, 204, 255};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(+c.rows[row_frequency][k], tone[k]);
        EXPECT_EQ(+c.rows[row_loss_max][k], loss[k]);
        EXPECT_EQ(+c.rows[row_lcl_min][k], 4000);
    }
    EXPECT_EQ(+c.rows[row_frequency][6], 0);  // ends the columns
    EXPECT_EQ(+c.rows[row_lcl_min][6], value_unset);
    EXPECT_EQ(+c.rows[row_refl_min][0], value_unset);
    EXPECT_EQ(+c.line_code, 224);
    EXPECT_EQ(+s.multi.rate[0], 2048);
    EXPECT_EQ(+s.multi.rate[1], 256);
    EXPECT_EQ(std::string(currentProgram.header.system_name), "ADSL >ISDN EC");

    // Both choices are read during the next load. s and c refer to the global program, so they
    // show the new system without being taken again.
    rateChoice = 3;
    ecSelected = true;
    loadStandardSystem(std_adsl2p_a, false);
    EXPECT_EQ(+s.multi.rate[0], 24576);
    EXPECT_EQ(+s.multi.rate[1], 1296);
    EXPECT_EQ(+s.multi.min_tone[0], 6);
    EXPECT_EQ(+c.rows[row_loss_max][5], 4080);
    rateChoice = 1;
    ecSelected = false;

    ASSERT_EQ(loadStandardSystem(std_hdsl2_2b1q, false), program_kind_two_pair);
    EXPECT_EQ(currentProgram.header.group, group_two_pair);
    EXPECT_EQ(currentProgram.header.pair_mode, 2);
    EXPECT_EQ(+s.single.bit_rate, 1168);
    EXPECT_EQ(+s.single.filter, 4);
    EXPECT_EQ(+c.line_code, 3);
    EXPECT_EQ(+c.rows[row_next_min][6], 4500);
    ASSERT_EQ(loadStandardSystem(std_v92, false), program_kind_voice);
    EXPECT_EQ(+s.single.impedance, 4);
    EXPECT_EQ(+c.rows[row_frequency][4], 3800);
    EXPECT_EQ(std::string(currentProgram.header.system_name), "ANALOGUE MODEM V.92");
    // The count is one past the last valid index, and 0 reports that no system was loaded.
    EXPECT_EQ(loadStandardSystem(standard_system_count, false), 0);
}

TEST(Catalogue, WritesRatesInKilobitsBelowTenMegabits) {
    char text[16];
    EXPECT_EQ(formatRate(10240, text), formatRate(24576, text));
    // The two calls above share one buffer and C++ does not fix which argument is evaluated first,
    // so the text left there is uncertain. It is formatted again before being compared.
    formatRate(10240, text);
    EXPECT_EQ(std::string(text), "10.2");
    const std::uint32_t kbps = formatRate(8192, text);
    EXPECT_EQ(std::string(text), "8192");
    // The returned value identifies the unit. It differs between 8192 and 10000, so 10000 itself
    // already counts as megabits.
    EXPECT_NE(kbps, formatRate(10000, text));
    formatRate(448, text);
    EXPECT_EQ(std::string(text), "448");
}

TEST(DefaultPrograms, HeadersAndDataAreReadyToStore) {
    for (int i = 0; i < default_program_count; ++i) {
        buildDefaultProgram(i);
        const TestProgramHeader& h = currentProgram.header;
        EXPECT_EQ(h.group, group_adsl);
        EXPECT_EQ(std::string(h.depth_text), "LONG");
        EXPECT_EQ(std::string(h.operator_name), "DEMOMAN");
        EXPECT_EQ(std::string(h.program_name), defaultProgramNames[i]);
        EXPECT_TRUE(headerChecksumValid(h));
        EXPECT_GT(std::strlen(h.system_name), 0u);
        const MultiToneArrays& a = currentProgram.measured.multi;
        // Reads the arrays as 2-byte words whatever their field types, so an entry left unfilled
        // shows up as a zero. Missing values must hold an unset mark instead.
        for (int k = 0; k < 2064; ++k) EXPECT_NE(word_at(&a, 2 * static_cast<std::size_t>(k)), 0) << i << " " << k;
        EXPECT_EQ(+a.dmtReturnLoss[0][0], 4800);
        EXPECT_EQ(+a.dmtReturnLoss[1][43], 4300);
        EXPECT_EQ(+a.dmtImpedance[0][10], 1000);
        EXPECT_EQ(+a.dmtImpedance[1][10], 1010);
        EXPECT_EQ(+a.dmtBalance[0][20], 7200);
        EXPECT_EQ(+a.dmtBalance[1][20], 6800);
        // The 44 points use indexes 0 to 43, so the entry after them keeps the unset mark.
        EXPECT_EQ(+a.dmtBalance[1][44], value_unset);
        EXPECT_EQ(+a.insulation[1][2], float_unset);
        EXPECT_EQ(+a.loopResistance[0], float_unset);
        EXPECT_EQ(+a.noiseUp[200], value_unset);
    }
    EXPECT_STREQ(defaultProgramNames[0], "ADSL 2MBPS");
    EXPECT_STREQ(defaultProgramNames[9], "READSL2 Ltest");
}

TEST(UserSystems, SlotsAreCheckedFoundAndPacked) {
    // The slots live inside the result memory, which outlasts a single test, so they are emptied
    // before the search results are checked.
    std::memset(&resultBanks[0][user_systems_offset], 0, user_system_slots * sizeof(UserSystemRecord));
    UserSystemRecord r{};
    for (int s = 0; s < 4; ++s) {
        std::memset(&r, 0, sizeof r);
        r.group = s % 2 ? group_one_pair : group_adsl;
        std::snprintf(r.system_name, sizeof r.system_name, "USER %d", s);
        writeUserSlot(s, r);
    }
    // The second argument counts matches within the group from 0. The one-pair records are in
    // slots 1 and 3, so asking for a third match gives user_slot_none.
    EXPECT_EQ(findUserSlot(group_one_pair, 0), 1);
    EXPECT_EQ(findUserSlot(group_one_pair, 1), 3);
    EXPECT_EQ(findUserSlot(group_one_pair, 2), user_slot_none);
    // A damaged record reads as free and is not offered.
    resultBanks[0][user_systems_offset + sizeof(UserSystemRecord) + 20] ^= 0x10;
    // The changed byte belongs to slot 1, so slot 3 becomes the group's first match.
    EXPECT_EQ(findUserSlot(group_one_pair, 0), 3);
    readUserSlot(1, r);
    EXPECT_EQ(r.group, 0);
    // Deleting closes the gap: slot 1 moves to 0, USER 2 to slot 1 and USER 3 to slot 2, and the
    // last slot becomes free.
    deleteUserSlot(0);
    readUserSlot(0, r);
    EXPECT_EQ(r.group, 0);  // the damaged one moved down, still free
    readUserSlot(2, r);
    EXPECT_EQ(std::string(r.system_name), "USER 3");
    readUserSlot(user_system_slots - 1, r);
    EXPECT_EQ(r.group, 0);
    ASSERT_TRUE(loadUserSlot(1));
    EXPECT_EQ(currentProgram.header.group, group_adsl);
    EXPECT_EQ(std::string(currentProgram.header.system_name), "USER 2");
    EXPECT_EQ(loadedProgramKind, program_kind_user);
    // Slot 0 now holds the damaged record, which counts as free, so there is nothing to load from
    // it.
    EXPECT_FALSE(loadUserSlot(0));
    EXPECT_FALSE(loadUserSlot(36));
}

}  // namespace
