// The whole menu tree: every item of every menu can be entered and left with ESC, in every
// configuration, and the tables are built the way the engine reads them.
#include <string>

#include "autotest/family_menus.h"
#include "calibration/calibration_menus.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "core/service_flags.h"
#include "dmmbridge/dmmbridge_menus.h"
#include "platform/catalogue.h"
#include "platform/keypad.h"
#include "shell/menus.h"
#include "shell/startup.h"
#include "singletest/single_tests_menu.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"
#include "tdr/tdr_menu.h"

namespace {

struct Table {
    const char* name;
    const MenuItem* items;
};

const Table all_tables[] = {
    {"main", mainMenu},
    {"single tests", singleTestsMenu},
    {"TDR", tdrMenu},
    {"bridge tests", bridgeTestsMenu},
    {"fault location", faultLocationMenu},
    {"DMM tests", dmmTestsMenu},
    {"master mode", masterModeMenu},
    {"calibration", calibrationMenu},
    {"yearly calibration", yearlyCalibrationMenu},
    {"local systems", localSystemsMenu},
    {"ADSL over ISDN rates", adslOverIsdnRatesMenu},
    {"ADSL2+ over ISDN rates", adsl2PlusOverIsdnRatesMenu},
    {"ADSL ITU-T", adslItuMenu},
    {"ADSL ETSI", adslEtsiMenu},
    {"ADSL2", adsl2Menu},
    {"ADSL2+", adsl2PlusMenu},
    {"READSL2", readsl2Menu},
    {"G.lite", gliteMenu},
    {"HDSL", hdslMenu},
    {"SHDSL ITU-T 2-wire", shdslItu2WireMenu},
    {"SHDSL ITU-T 4-wire", shdslItu4WireMenu},
    {"SHDSL ETSI 2-wire", shdslEtsi2WireMenu},
    {"SHDSL ETSI 4-wire", shdslEtsi4WireMenu},
    {"ISDN", isdnMenu},
    {"voice frequency", voiceFrequencyMenu},
};

bool soft_key(const MenuItem& i) {
    return i.kind == MenuKind::SoftKey || i.kind == MenuKind::EditionSoftKey || i.kind == MenuKind::ServiceSoftKey;
}

TEST(MenuTree, TablesListSelectableItemsFirstAndNameCatalogueTexts) {
    for (const Table& t : all_tables) {
        bool list_ended = false;
        int n = 0;
        for (const MenuItem* i = t.items; i->textId != 0; ++i, ++n) {
            const bool navigable = i->action != noAction && !soft_key(*i);
            // An item after the first label or soft key could never be chosen.
            EXPECT_FALSE(list_ended && navigable) << t.name << " item " << n;
            list_ended = list_ended || !navigable;
            if (i->textId != 1) {
                EXPECT_STRNE(catalogue_text(i->textId, 0), "") << t.name << " item " << n;
            }
            if (soft_key(*i)) {
                EXPECT_GE(i->place[0].y, KEY_F1) << t.name;
                EXPECT_LE(i->place[0].y, KEY_F6) << t.name;
            }
        }
        EXPECT_GT(n, 0) << t.name;
    }
}

// ENTER then ESC on every item the pointer reaches, then every soft key the menu answers,
// then the power key, which must bring the menu back out.
std::string walk_script(const MenuItem* table) {
    std::string keys;
    int count = 0;
    while (table[count].textId != 0 && table[count].action != noAction && !soft_key(table[count])) ++count;
    int available = 0;
    for (int i = 0; i < count; ++i)
        if (table[i].kind != MenuKind::Conditional || isItemAvailable(table[i].textId)) ++available;
    for (int i = 0; i < available; ++i) keys += "ENTER ESC DOWN ";
    for (const MenuItem* i = table; i->textId != 0; ++i) {
        if (!soft_key(*i) || (i->kind == MenuKind::ServiceSoftKey && !ServiceFlag)) continue;
        keys += "F" + std::to_string(i->place[0].y - KEY_F1 + 1) + " ESC ";
    }
    return keys + "POWER";
}

class MenuTreeWalk : public ::testing::TestWithParam<int> {};

TEST_P(MenuTreeWalk, EveryItemEntersAndLeaves) {
    HeadlessOptions boot;
    boot.config = GetParam();
    boot.end_ms = 30000;
    headless_call([] { startUp(); }, boot);
    for (bool service : {false, true}) {
        for (const Table& t : all_tables) {
            // The service flag changes only the menus that have service soft keys.
            bool has_service_keys = false;
            for (const MenuItem* i = t.items; i->textId != 0; ++i)
                has_service_keys = has_service_keys || i->kind == MenuKind::ServiceSoftKey;
            if (service && !has_service_keys) continue;
            ServiceFlag = service;
            HeadlessOptions o;
            o.config = GetParam();
            o.events = script_options(walk_script(t.items), 0).events;
            // The keys queue up, so they need not wait for the screens.
            for (std::size_t k = 0; k < o.events.size(); ++k) o.events[k].at_ms = 20 * (k + 1);
            o.end_ms = 20 * o.events.size() + 60000;
            const bool returned = headless_call([&] { runMenu(t.items); }, o).returned;
            EXPECT_TRUE(returned) << t.name << (service ? " with the service flag" : "");
            EXPECT_EQ(menuDepth, 0) << t.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Configurations, MenuTreeWalk, ::testing::Values(0, 1, 2));

}  // namespace
