// A family menu's select hooks and choice keys load the standard systems as the pointer moves.
#include <gtest/gtest.h>

#include <string>

#include "autotest/system_catalogue.h"
#include "core/cold_start.h"
#include "core/menu.h"
#include "frontpanel/transcript.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/text.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Drives a small menu with scripted keys and checks that moving the pointer to an item is enough
// to load its standard system into the global currentProgram. The select hooks do the loading, and
// the soft keys change the rate, mask and spectrum choices and update the loaded system to match.
// Those choices are globals that outlive a menu run, so the test puts them back at the end.
std::uint8_t stay() { return 0; }

const MenuItem familyMenu[] = {
    menuItem({80, 60}, 104, stay, MenuKind::Plain, selectStandardSystem<std_adsl2_b>),
    menuItem({80, next_row}, 102, stay, MenuKind::Plain, selectStandardSystem<std_adsl2p_j>),
    menuItem({80, next_row}, 1050, stay, MenuKind::Plain, selectStandardSystem<std_hdsl1_2b1q>),
    softKeyItem(2, 66, 1, stepRateChoice),
    softKeyItem(4, 68, 1, stepMaskChoice),
    softKeyItem(6, 70, 1, toggleSpectrum),
    menuEnd,
};

void run_family(const std::string& keys) {
    run_with_keys([] {
        runMenu(familyMenu);
    }, keys, 500);
}

TEST(FamilyMenu, MovingThePointerLoadsTheSystemAndTheKeysChangeItsChoices) {
    // Even with no keys the first item's system is loaded, because opening the menu runs the hook
    // of the item under the pointer.
    run_family("");
    const SystemParameters& s = currentProgram.system_block.system;
    EXPECT_EQ(std::string(currentProgram.header.system_name), "ADSL2 >ISDN FDD");
    EXPECT_EQ(+s.multi.rate[0], 4096);
    EXPECT_TRUE(shows("RATE"));
    EXPECT_TRUE(shows("4096KBPS"));
    EXPECT_TRUE(shows("768KBPS"));

    run_family("DOWN F2 F4 F4");
    EXPECT_EQ(std::string(currentProgram.header.system_name), "ADSL2+D ADSL>ISDN FDD");
    EXPECT_EQ(rateChoice, 2);
    EXPECT_EQ(+s.multi.rate[0], 16384);
    EXPECT_EQ(+s.multi.rate[1], 1536);
    EXPECT_EQ(+s.multi.max_tone[1], 40);
    EXPECT_TRUE(shows("16.4MBPS"));
    EXPECT_TRUE(shows("1536KBPS"));

    // The pointer starts at the first item again in this run, so DOWN is needed to get back to the
    // second.
    run_family("DOWN F6");
    EXPECT_TRUE(ecSelected);
    EXPECT_EQ(std::string(currentProgram.header.system_name), "ADSL2+D ADSL>ISDN EC");
    EXPECT_EQ(+s.multi.min_tone[0], 1);
    EXPECT_EQ(loadedProgramKind, program_kind_multi_tone);

    run_family("DOWN DOWN");
    EXPECT_EQ(loadedProgramKind, program_kind_one_pair);
    EXPECT_EQ(std::string(currentProgram.header.system_name), "HDSL 1 PAIR 2B1Q G.991.1");
    rateChoice = 1;
    maskChoice = 0;
    ecSelected = false;
}

}  // namespace
