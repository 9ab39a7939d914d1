// The stored-results screens on the virtual clock: the list and its keys, the save dialogs,
// and the STORED RESULTS menu after power-on (start-up over damaged memory: stored_memory_damage_test).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "autotest/auto_results.h"
#include "autotest/default_programs.h"
#include "core/cold_start.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "core/result_list.h"
#include "core/results_store.h"
#include "core/settings.h"
#include "dmmbridge/meter_results.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/transcript.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "singletest/single_results.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"
#include "tdr/tdr_results.h"

namespace {

// Drives the stored-results screens with scripted keys and checks what they leave on the display
// and in the stores. A test seeds the single-test store through put_single, which builds an entry
// in the shared buffer singleWork and has storeResult place it in a slot, then runs the list or a
// save dialog as a lambda under run_with_keys. Afterwards it reads the final screen, last_key, the
// returned slot and the directory. Seeding overwrites singleWork, so a test that saves a
// particular result prepares it after seeding. The tests at the end go through a whole power-on
// with run_script instead of calling the list directly.
void put_single(int slot, std::uint8_t type, const std::string& object, std::uint8_t fill) {
    std::memset(&singleWork, 0, sizeof singleWork);
    singleWork.entry.type = type;
    // Copying at most one character less than the field keeps the last byte at the zero from the
    // memset, so a long name is still terminated.
    std::strncpy(singleWork.entry.object_name, object.c_str(), object_name_size - 1);
    std::strcpy(singleWork.entry.operator_name, "OP");
    // 3650 days and nine hours in seconds, 315,392,400, which still fits a 32-bit int.
    singleWork.entry.time_stamp = 86400 * 3650 + 3600 * 9;
    std::memset(singleWork.payload, fill, sizeof singleWork.payload);
    // The checksum comes after the last change to the entry, because the whole record has to sum
    // to zero; a field set later would make the entry invalid.
    setEntryChecksum(singleWork.entry);
    storeResult(store_single, slot);
}

std::string name_of(int slot) { return std::string(singleDirectory[slot].object_name); }

class ResultScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // The FREE figure on the list is counted against this number: ten stored programs give
        // 18/28.
        hardwareConfig.AutoResultSlots = 28;
        hardwareConfig.TdrResultSlots = 30;
        hardwareConfig.OptionCard = option_bridge;
        // The save dialogs copy this name into new entries. It differs from the "OP" of seeded
        // entries, so a test can tell which of the two it sees.
        std::strcpy(settings.operator_name, "TESTER");
    }
    // Returns the slot that is selected when the list closes, after ESC as well as after ENTER;
    // last_key tells which key ended it. The entry given as initial is the one selected on
    // opening.
    static std::uint8_t single_list(int initial = 0) {
        return resultList(singleDirectory, single_slots, &singleWork.entry, deleteSingleResult, 1071, false, initial);
    }
    // The inverse layer's selection bar covers list row r.
    static bool bar_on_row(int r) { return plane_pixel(1, 100, 80 + 12 * r + 2); }
};

TEST_F(ResultScreens, DeletingTheMiddleOfThreeMovesTheThirdUp) {
    for (int i = 0; i < 3; ++i) put_single(i, static_cast<std::uint8_t>(12 + i), "OBJ" + std::to_string(i), 0x10 + i);
    std::uint8_t slot = 0xFF;
    // DOWN selects slot 1, F3 asks, ENTER confirms the deletion and ESC leaves the list.
    run_with_keys([&] { slot = single_list(); }, "DOWN F3 ENTER ESC");
    EXPECT_EQ(last_key, KEY_ESC);
    // The selection keeps its index, which now belongs to the former third entry.
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(storeUsed(store_single), 2);
    EXPECT_EQ(name_of(1), "OBJ2");
    // Slot 1's payload starts one result size into bank 6. 0x12 is the fill of OBJ2, so the
    // payload moved up together with its entry.
    EXPECT_EQ(resultBanks[6][single_result_size + 3], 0x12);
    EXPECT_TRUE(shows("48/50"));
    EXPECT_TRUE(shows("FREE"));
    EXPECT_FALSE(shows("OBJ1"));
    EXPECT_TRUE(bar_on_row(1));
}

TEST_F(ResultScreens, DeletingTheLastEntryLeavesNoBarNorLabels) {
    put_single(0, 20, "ONLY", 1);
    // The list stays open after its only entry is gone, which is why a closing ESC is still
    // needed.
    run_with_keys([&] { single_list(); }, "F3 ENTER ESC");
    EXPECT_EQ(storeUsed(store_single), 0);
    EXPECT_TRUE(shows("50/50"));
    EXPECT_FALSE(shows("EMPTY"));
    EXPECT_FALSE(shows("DELETE"));
    EXPECT_FALSE(shows("ONLY"));
    EXPECT_FALSE(bar_on_row(0));
    // ESC at the question keeps the entry.
    put_single(0, 20, "KEPT", 1);
    // The first ESC answers the question, the second leaves the list.
    run_with_keys([&] { single_list(); }, "F3 ESC ESC");
    EXPECT_EQ(storeUsed(store_single), 1);
    EXPECT_TRUE(shows("DELETE"));
}

TEST_F(ResultScreens, EmptyingAsksTwiceKeepsPayloadsAndTheNextSaveTakesSlotZero) {
    put_single(0, 12, "ONE", 0x11);
    put_single(1, 12, "TWO", 0x22);
    run_with_keys([&] { single_list(); }, "F1 ESC ESC");
    EXPECT_EQ(storeUsed(store_single), 2);
    // The first question is accepted and the second refused, which must still keep both entries;
    // the last ESC leaves the list.
    run_with_keys([&] { single_list(); }, "F1 ENTER ESC ESC");
    EXPECT_EQ(storeUsed(store_single), 2);
    run_with_keys([&] { single_list(); }, "F1 ENTER ENTER ESC");
    EXPECT_EQ(storeUsed(store_single), 0);
    // Emptying frees the entries only. The old payload bytes stay in the bank until a later save
    // writes over them.
    EXPECT_EQ(resultBanks[6][0], 0x11);
    EXPECT_EQ(resultBanks[6][single_result_size], 0x22);

    std::memset(&singleWork, 0, sizeof singleWork);
    singleWork.entry.type = 14;
    std::memset(singleWork.payload, 0x33, sizeof singleWork.payload);
    std::uint8_t stored = 0;
    // One press of 2 types the letter A, the name expected below.
    run_with_keys([&] { stored = saveResult(store_single); }, "2 WAIT:1500 ENTER", 1500);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(storeUsed(store_single), 1);
    EXPECT_EQ(name_of(0), "A");
    EXPECT_EQ(resultBanks[6][0], 0x33);
    // The save went to slot 0 and wrote one payload length, so the old bytes of slot 1 are still
    // there.
    EXPECT_EQ(resultBanks[6][single_result_size], 0x22);
    EXPECT_TRUE(recordSumsToZero(&singleDirectory[0], sizeof(ResultEntry)));
}

TEST_F(ResultScreens, ElevenEntriesPageWithF6AndF5) {
    for (int i = 0; i < 11; ++i) put_single(i, 12, "E" + std::to_string(i), 0);
    std::uint8_t slot = 0;
    run_with_keys([&] { slot = single_list(); }, "ESC");
    EXPECT_TRUE(shows("PAGE\xE2\x86\x93"));  // PAGE and a down arrow
    EXPECT_FALSE(shows("PAGE\xE2\x86\x91"));
    EXPECT_TRUE(shows("E9"));
    EXPECT_FALSE(shows("E10"));
    run_with_keys([&] { slot = single_list(); }, "F6 ESC");
    EXPECT_EQ(slot, 10);
    EXPECT_TRUE(shows("E10"));
    EXPECT_FALSE(shows("E0"));
    EXPECT_TRUE(shows("PAGE\xE2\x86\x91"));
    EXPECT_FALSE(shows("PAGE\xE2\x86\x93"));
    EXPECT_TRUE(bar_on_row(0));
    // Ten on from entry 3 would be 13, but only slots 0 to 10 are used.
    run_with_keys([&] { slot = single_list(3); }, "F6 ESC");
    EXPECT_EQ(slot, 10);  // at most the last entry
    run_with_keys([&] { slot = single_list(); }, "F6 F5 ESC");
    EXPECT_EQ(slot, 0);
    EXPECT_TRUE(shows("E0"));
    // Entry 9 is the last row of the first page, so DOWN has to turn the page to reach slot 10.
    run_with_keys([&] { slot = single_list(9); }, "DOWN ENTER");
    EXPECT_EQ(slot, 10);
    EXPECT_EQ(last_key, KEY_ENTER);
}

// Writes slots 0 to count - 1 and leaves higher ones alone, so a caller that needs exactly count
// entries empties the store first.
void fill_single(int count) {
    for (int i = 0; i < count; ++i) put_single(i, 12, "E" + std::to_string(i), 0);
}

// The escapes are the UTF-8 bytes of the arrow. They have to end the string, since a hex digit
// directly after them would be read as part of the last escape.
constexpr const char* page_up = "PAGE\xE2\x86\x91";
constexpr const char* page_down = "PAGE\xE2\x86\x93";

// The PAGE keys are offered only where there is a page to go to: ten entries fill one page.
TEST_F(ResultScreens, PageKeysOnlyWhereAnotherPageExists) {
    // up is expected from entry 10 on, down when the page after the selected one has an entry.
    // With 20 entries, entry 9 has a next page starting at 10, while entry 10 would need one
    // starting at 20, which is unused.
    struct Case {
        int count, initial;
        bool up, down;
    } cases[] = {
        {0, 0, false, false},   {9, 0, false, false},  {10, 0, false, false}, {10, 9, false, false},
        {11, 0, false, true},   {11, 10, true, false}, {20, 9, false, true},  {20, 10, true, false},
        {21, 10, true, true},   {21, 20, true, false}, {30, 19, true, true},  {30, 29, true, false},
    };
    for (const Case& c : cases) {
        emptyStore(store_single);
        fill_single(c.count);
        run_with_keys([&] { single_list(c.initial); }, "ESC");
        EXPECT_EQ(shows(page_up), c.up) << c.count << " entries, entry " << c.initial;
        EXPECT_EQ(shows(page_down), c.down) << c.count << " entries, entry " << c.initial;
    }
}

// F6 goes ten entries on, but never past the last used entry, whatever the selection.
TEST_F(ResultScreens, F6StopsAtTheLastEntry) {
    // Where a next page exists, selected is the smaller of initial + 10 and count - 1: 12 entries
    // from 1 give 11, and from 2 also 11 instead of 12. Without a next page the selection stays,
    // as with 50 entries from 40.
    struct Case {
        int count, initial, selected;
    } cases[] = {
        {11, 0, 10}, {11, 1, 10}, {11, 9, 10}, {12, 1, 11}, {12, 2, 11}, {20, 9, 19},
        {20, 10, 10},  // no page after the second: F6 does nothing
        {21, 10, 20}, {21, 11, 20}, {30, 19, 29}, {50, 39, 49}, {50, 40, 40},
    };
    for (const Case& c : cases) {
        emptyStore(store_single);
        fill_single(c.count);
        // No slot has this number, so a list that returned nothing useful cannot match by chance.
        std::uint8_t slot = 0xFF;
        run_with_keys([&] { slot = single_list(c.initial); }, "F6 ENTER");
        EXPECT_EQ(slot, c.selected) << c.count << " entries, from " << c.initial;
        EXPECT_EQ(last_key, KEY_ENTER) << c.count << " entries, from " << c.initial;  // a used entry was chosen
        EXPECT_TRUE(bar_on_row(c.selected % 10)) << c.count << " entries, from " << c.initial;
    }
}

// Deleting the last entry moves the selection up to the new last one, on its page, with the
// bar on its row.
TEST_F(ResultScreens, DeletingTheLastRowMovesTheBarUp) {
    // With 11 and 21 entries the deleted one stands alone on its page, so the list must also go
    // back a page: deleting slot 10 selects slot 9, on row 9 of the first page.
    for (const int count : {2, 3, 10, 11, 12, 21}) {
        emptyStore(store_single);
        fill_single(count);
        std::uint8_t slot = 0xFF;
        // The first ENTER confirms the deletion, the second chooses the entry that is selected
        // afterwards.
        run_with_keys([&] { slot = single_list(count - 1); }, "F3 ENTER ENTER");
        EXPECT_EQ(slot, count - 2) << count << " entries";
        EXPECT_EQ(last_key, KEY_ENTER) << count << " entries";
        EXPECT_EQ(storeUsed(store_single), count - 1);
        EXPECT_TRUE(bar_on_row((count - 2) % 10)) << count << " entries";
        EXPECT_TRUE(shows("E" + std::to_string(count - 2))) << count << " entries";
        EXPECT_FALSE(shows("E" + std::to_string(count - 1))) << count << " entries";
    }
}

TEST_F(ResultScreens, TheObjectNameOfOneSaveIsOfferedInTheNext) {
    singleWork.entry.type = 12;
    run_with_keys([&] { saveResult(store_single); }, "", 300);  // stopped while the name is typed
    EXPECT_TRUE(shows("TESTER"));  // the new entry's operator
    EXPECT_TRUE(shows("SINGLE TESTS"));
    EXPECT_FALSE(shows("EMPTY"));
    EXPECT_EQ(storeUsed(store_single), 0);
    // Two presses of the same key give its second letter, E.
    run_with_keys([&] { saveResult(store_single); }, "3 3 WAIT:1500 ENTER", 1500);
    ASSERT_EQ(storeUsed(store_single), 1);
    EXPECT_EQ(name_of(0), "E");
    EXPECT_STREQ(settings.object_name, "E");
    EXPECT_STREQ(singleDirectory[0].operator_name, "TESTER");
    // Nothing is typed here, so the stored name can only be the one offered from the previous
    // save.
    run_with_keys([&] { saveResult(store_single); }, "ENTER", 1500);
    ASSERT_EQ(storeUsed(store_single), 2);
    EXPECT_EQ(name_of(1), "E");
    // Leaving the dialog stores nothing and keeps the name.
    run_with_keys([&] { EXPECT_EQ(saveResult(store_single), 0); }, "ESC");
    EXPECT_EQ(storeUsed(store_single), 2);
    EXPECT_STREQ(settings.object_name, "E");
}

TEST_F(ResultScreens, AFullStoreShowsMemoryFullAndStoresNothing) {
    for (int i = 0; i < single_slots; ++i) put_single(i, 12, "F" + std::to_string(i), 7);
    singleWork.entry.type = 13;
    // Preset to a value that is neither 0 nor 1, so the check proves that the call returned 0.
    std::uint8_t stored = 9;
    // No key is scripted: the message has to go away by itself and let the call return.
    const HeadlessResult single = run_with_keys([&] { stored = saveResult(store_single); }, "", 3000);
    EXPECT_EQ(stored, 0);
    ASSERT_TRUE(single.returned);
    EXPECT_GE(single.end_ms, 2000u);
    EXPECT_EQ(name_of(49), "F49");

    // Fills the 28 automatic slots by going round the default programs; each is built in the work
    // buffer and stored from there.
    for (int i = 0; i < 28; ++i) {
        buildDefaultProgram(i % default_program_count);
        storeResult(store_auto, i);
    }
    std::uint8_t saved = 9;
    const HeadlessResult automatic = run_with_keys([&] { saved = saveAutoResult(); }, "", 3000);
    EXPECT_EQ(saved, 0);  // not "saved" when nothing was kept
    EXPECT_EQ(last_key, 0);
    ASSERT_TRUE(automatic.returned);
    EXPECT_GE(automatic.end_ms, 2000u);
    EXPECT_EQ(storeUsed(store_auto), 28);
}

TEST_F(ResultScreens, MemoryFullIsShownForTwoSeconds) {
    for (int i = 0; i < single_slots; ++i) put_single(i, 12, "F", 7);
    run_with_keys([] { saveResult(store_single); }, "", 1400);  // stopped at 1.5 s, while the message shows
    const auto full = find_run(shown_runs(), "MEMORY FULL");
    // A fatal check, because the next line dereferences the optional result.
    ASSERT_TRUE(full);
    EXPECT_EQ(full->y, 211);
}

TEST_F(ResultScreens, SavingAnAutomaticTestFillsTheHeader) {
    buildDefaultProgram(2);
    std::strcpy(settings.object_name, "CABINET");
    std::uint8_t saved = 0;
    run_with_keys([&] { saved = saveAutoResult(); }, "ENTER", 1500);
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(storeUsed(store_auto), 1);
    EXPECT_STREQ(autoDirectory[0].program_name, "CABINET");
    EXPECT_STREQ(autoDirectory[0].operator_name, "TESTER");
    // The names are written into the header after the program was built, so the checksum has to be
    // renewed before storing.
    EXPECT_TRUE(headerChecksumValid(autoDirectory[0]));
}

TEST_F(ResultScreens, TheLengthColumnShowsTheWordAfterTheFirstBlank) {
    // The text after the first blank is shown, unless it is empty or starts with another blank;
    // then the column keeps the whole text. "USER  SHORT" has two blanks and therefore stays
    // whole.
    struct Case {
        const char* depth;
        const char* shown;  // "" for nothing
    } cases[] = {
        {"STANDARD LONG", "LONG"},
        {"USER  SHORT", "USER  SHORT"},
        {"DISCRETE", "DISCRETE"},
        {"FREE ", "FREE"},  // the transcript drops the trailing blank
        {"ABCDEFGHIJKLMNOPQRST", ""},
    };
    int slot = 0;
    for (const Case& c : cases) {
        std::memset(&currentProgram.header, 0, sizeof currentProgram.header);
        currentProgram.header.group = group_adsl;
        std::snprintf(currentProgram.header.program_name, program_name_size, "P%d", slot);
        std::strncpy(currentProgram.header.depth_text, c.depth, depth_text_size - 1);
        setHeaderChecksum(currentProgram.header);
        // The slot also numbers the program name, P0 to P4, so the loop below can pair each row
        // with its case.
        storeAutoResult(slot++);
    }
    run_with_keys([] { autoResultList(false, 0); }, "ESC");
    const auto runs = shown_runs();
    for (int i = 0; i < slot; ++i) {
        const int row = 80 + 12 * i;
        const auto name = find_run(runs, "P" + std::to_string(i));
        ASSERT_TRUE(name) << i;
        EXPECT_EQ(name->y, row);
        const auto length = run_at(runs, 246, row);
        // No text at the column's position counts as "", which is how the case without any length
        // is expressed.
        EXPECT_EQ(length ? length->text : "", cases[i].shown) << cases[i].depth;
    }
}

// --- after power-on -------------------------------------------------------------------

constexpr const char* to_stored_results = "POWER WAIT:9000 DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER";

// The stores keep their contents between the two scripts, so the second start appends: 10 entries
// leave 18 of 28 free, 20 leave 8.
TEST_F(ResultScreens, PowerOnListsTheTenDefaultProgramsAndEveryPowerOnAddsThem) {
    run_script(std::string(to_stored_results) + " ENTER", {.run_ms = 1000});
    EXPECT_TRUE(shows("AUTOMATIC TESTS"));
    EXPECT_TRUE(shows("18/28"));
    EXPECT_TRUE(shows("FREE"));
    EXPECT_TRUE(shows("ADSL 2MBPS"));
    EXPECT_TRUE(shows("READSL2 Ltest"));
    EXPECT_TRUE(shows("DEMOMAN"));
    EXPECT_TRUE(shows("LONG"));
    EXPECT_EQ(storeUsed(store_auto), 10);

    run_script(std::string(to_stored_results) + " ENTER", {.run_ms = 1000});  // the second power-on
    EXPECT_EQ(storeUsed(store_auto), 20);
    EXPECT_TRUE(shows("8/28"));
    // The index modulo ten checks that the second set follows the first in the same order.
    for (int i = 0; i < 20; ++i) EXPECT_STREQ(autoDirectory[i].program_name, defaultProgramNames[i % 10]);
}

// The first list every user sees holds exactly the ten default programs: one page, no PAGE.
TEST_F(ResultScreens, TheTenDefaultProgramsFillOnePage) {
    run_script(std::string(to_stored_results) + " ENTER", {.run_ms = 1000});
    ASSERT_TRUE(shows("AUTOMATIC TESTS"));
    EXPECT_EQ(storeUsed(store_auto), 10);
    EXPECT_FALSE(shows(page_down));
    EXPECT_FALSE(shows(page_up));
    // The second power-on adds ten more: now there is a second page.
    run_script(std::string(to_stored_results) + " ENTER", {.run_ms = 1000});
    EXPECT_TRUE(shows(page_down));
}

// Each script begins again with POWER, so the ESC case repeats the whole way instead of continuing
// from the recalled program. FREE appears on the list, so its absence shows that another screen is
// open.
TEST_F(ResultScreens, StoredResultsMenuOffersTheListsOfTheConfiguration) {
    run_script(to_stored_results, {.config = 2, .run_ms = 1000});
    EXPECT_TRUE(shows("STORED TEST RESULTS"));
    EXPECT_TRUE(shows("BRIDGE RESULTS"));
    EXPECT_FALSE(shows("DMM RESULTS"));
    EXPECT_TRUE(shows("TDR RESULTS"));
    // Recalling a stored program opens its screen and comes back to the list.
    run_script(std::string(to_stored_results) + " ENTER ENTER", {.run_ms = 1000});
    EXPECT_FALSE(shows("FREE"));
    run_script(std::string(to_stored_results) + " ENTER ENTER ESC", {.run_ms = 1000});
    EXPECT_TRUE(shows("FREE"));
}

}  // namespace
