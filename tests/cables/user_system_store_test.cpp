// The user-defined systems' store and lists: kinds, order after a delete, the FREE count, a
// full store, the test run with a chosen system, random bytes in the slots, the power key.
#include <gtest/gtest.h>

#include <cstring>
#include <array>
#include <random>
#include <string>

#include "autotest/system_params.h"
#include "autotest/user_systems.h"
#include "cables/user_system_list.h"
#include "core/results_store.h"
#include "platform/keypad.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

class UserSystemStore : public testing::Test {
protected:
    void SetUp() override { clear_store(); }
    void TearDown() override { instrumentColdStart(); }
    // Writes a zeroed record over every slot in the bank, so each test starts with an empty store
    // and its counts do not depend on what ran before.
    static void clear_store() {
        UserSystemRecord empty{};
        for (int s = 0; s < user_system_slots; ++s) bankWrite(0, user_systems_offset + s * sizeof empty, &empty, sizeof empty);
    }
};

// The record starts zeroed and the copy stops one short of the field, so a name that is too long
// is cut but still ends with a NUL.
UserSystemRecord system_named(std::uint8_t group, const std::string& name, std::int16_t rate = 800) {
    UserSystemRecord r{};
    r.group = group;
    std::strncpy(r.system_name, name.c_str(), system_name_size - 1);
    r.system.single.bit_rate = rate;
    return r;
}

// The names the list shows, from its first row down.
std::string listed(std::uint8_t group, std::uint8_t key = KEY_ENTER) {
    run_with_keys([&] { userSystemList(group, key, 0, false); }, "");
    std::string names;
    // Picks the names by position: x = 8 is the name column, and y from 32 to below 180 the list
    // rows. The semicolon after each name lets one string check both order and number, and ""
    // means an empty list.
    for (const ShownRun& r : shown_runs())
        if (r.x == 8 && r.y >= 32 && r.y < 180) names += r.text + ";";
    return names;
}

TEST_F(UserSystemStore, KindsListedByGroup) {
    UserSystemRecord a = system_named(group_adsl_old, "OLD ADSL");
    // Writing the slot directly keeps the old kind, where saveUserSystem would change it. The list
    // for group_adsl has to show both kinds.
    writeUserSlot(0, a);  // stored by an earlier editor as kind 1
    UserSystemRecord b = system_named(group_one_pair, "ONE");
    ASSERT_TRUE(saveUserSystem(b));
    UserSystemRecord c = system_named(group_adsl_old, "NEW ADSL");
    ASSERT_TRUE(saveUserSystem(c));
    UserSystemRecord read;
    readUserSlot(2, read);
    EXPECT_EQ(read.group, group_adsl);  // saved as kind 10
    EXPECT_EQ(listed(group_adsl), "OLD ADSL;NEW ADSL;");
    EXPECT_EQ(listed(group_one_pair), "ONE;");
    EXPECT_EQ(listed(group_two_pair), "");
    // Three of the 36 slots are taken, whatever their kind.
    EXPECT_TRUE(shows("33"));
    EXPECT_TRUE(shows("/36 FREE"));
}

TEST_F(UserSystemStore, DeleteTheFirstOfThree) {
    for (const char* n : {"FIRST", "SECOND", "THIRD"}) {
        UserSystemRecord r = system_named(group_two_pair, n);
        ASSERT_TRUE(saveUserSystem(r));
    }
    EXPECT_EQ(freeUserSlots(), 33);
    // F4 asks, ENTER confirms and ESC leaves the list.
    const std::uint8_t ended = ended_with([] { deleteUserSystem(group_two_pair); }, "F4 ENTER ESC");
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(listed(group_two_pair, KEY_F4), "SECOND;THIRD;");
    EXPECT_EQ(freeUserSlots(), 34);
    // ESC at the question keeps it.
    run_with_keys([&] { deleteUserSystem(group_two_pair); }, "DOWN F4 ESC ESC");
    // The first ESC answers the question and the second leaves the list, so both systems remain.
    EXPECT_EQ(userSystemCount(group_two_pair), 2);
}

TEST_F(UserSystemStore, FullStore) {
    for (int i = 0; i < user_system_slots; ++i) {
        // Alternates two kinds over the 36 slots, 18 of each: even numbers are ADSL, odd ones
        // one-pair.
        UserSystemRecord r = system_named(i % 2 ? group_one_pair : group_adsl_old, "S" + std::to_string(i));
        ASSERT_TRUE(saveUserSystem(r)) << i;
    }
    EXPECT_EQ(freeUserSlots(), 0);
    UserSystemRecord extra = system_named(group_adsl, "EXTRA");
    EXPECT_FALSE(saveUserSystem(extra));
    EXPECT_EQ(userSystemCount(group_adsl), 18);
    // The list pages: twelve a page, PAGE down to the next.
    run_with_keys([&] { userSystemList(group_adsl, KEY_ENTER, 0, false); }, "F6");
    // Pages count the systems of the listed kind, not slots. The ADSL list is S0, S2, S4 and so
    // on, so its thirteenth entry, the first of page two, is S24.
    EXPECT_TRUE(shows("S24"));
    EXPECT_FALSE(shows("S0"));
}

TEST_F(UserSystemStore, TestRunLoadsTheChosenSystem) {
    UserSystemRecord a = system_named(group_one_pair, "FIRST", 100);
    UserSystemRecord b = system_named(group_one_pair, "SECOND", 2000);
    ASSERT_TRUE(saveUserSystem(a));
    ASSERT_TRUE(saveUserSystem(b));
    // DOWN ENTER takes the second system of the group. The rates 100 and 2000 differ, so the
    // checks show that the parameters were loaded along with the name.
    const std::uint8_t ended = ended_with([] { runUserSystemTest(group_one_pair); }, "DOWN ENTER WAIT:300 ESC");
    EXPECT_EQ(ended, 0);
    EXPECT_STREQ(currentProgram.header.system_name, "SECOND");
    EXPECT_EQ(int(currentProgram.header.group), group_one_pair);
    EXPECT_EQ(int(currentProgram.system_block.system.single.bit_rate), 2000);
    // The chosen system opens the program screen; ESC there goes back to the list.
    run_with_keys([&] { runUserSystemTest(group_one_pair); }, "DOWN ENTER WAIT:300");
    EXPECT_TRUE(shows("USER SHORT"));
    EXPECT_TRUE(find_run(shown_runs(), "SECOND").has_value());
    EXPECT_TRUE(shows("SLAVE:"));
}

TEST_F(UserSystemStore, RandomBytesNeverCrash) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(17);
    for (int round = 0; round < 4; ++round) {
        std::uint8_t bytes[sizeof(UserSystemRecord)];
        for (int s = 0; s < user_system_slots; ++s) {
            for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
            if (s % 3 == 0) {  // some that pass the checksum with a group's kind and no NUL
                // Byte 5 is the group. The slots taken here are 0, 3, 6, 9 and so on, whose
                // remainders by 4 run 0, 3, 2, 1, so all four kinds occur.
                bytes[5] = static_cast<std::uint8_t>(std::array<int, 4>{1, 2, 3, 10}[s % 4]);
                // Byte 4 is the checksum and must be zero while the others are added. It then gets
                // the negative sum, so the whole record adds up to 0 modulo 256: a sum of 48 gives
                // 208.
                bytes[4] = 0;
                std::uint8_t sum = 0;
                for (auto b : bytes) sum = static_cast<std::uint8_t>(sum + b);
                bytes[4] = static_cast<std::uint8_t>(-sum);
            }
            bankWrite(0, user_systems_offset + s * sizeof bytes, bytes, sizeof bytes);
        }
        // There are no expectations here; the test passes if listing, deleting and running each
        // return with such records in the store.
        for (std::uint8_t g : {group_adsl, group_one_pair, group_two_pair, group_voice}) {
            listed(g);
            run_with_keys([&] { deleteUserSystem(g); }, "F4 ENTER F6 F4 ENTER ESC");
            run_with_keys([&] { runUserSystemTest(g); }, "ENTER WAIT:300 ESC");
        }
    }
}

TEST_F(UserSystemStore, PowerKeyUnwindsTheLists) {
    UserSystemRecord a = system_named(group_voice, "VOICE");
    ASSERT_TRUE(saveUserSystem(a));
    struct Case {
        const char* keys;
        bool remove;
    };
    // The last case presses the power key at the delete question, which must not count as a yes:
    // the system is still there at the end.
    const Case cases[] = {{"POWER", false}, {"POWER", true}, {"F4 POWER", true}};
    for (const Case& c : cases) {
        const std::uint8_t ended = ended_with_reopening([&] {
            if (c.remove) deleteUserSystem(group_voice);
            else runUserSystemTest(group_voice);
        }, c.keys, 3000);
        EXPECT_EQ(ended, KEY_POWER) << c.keys;
    }
    EXPECT_EQ(userSystemCount(group_voice), 1);
}

}  // namespace
