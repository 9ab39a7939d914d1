// Power-on: the start pictures, the identity and configuration, the self-test screen.
#include <cstring>
#include <functional>

#include "core/battery.h"
#include "core/cold_start.h"
#include "core/core_pictures.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "core/results_store.h"
#include "core/settings.h"
#include "platform/catalogue.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "shell/cold_start.h"
#include "shell/startup.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The picture's pixel, 1 = dark.
struct Decoded {
    PictureSize size;
    std::vector<std::uint8_t> bytes;
    // Rows follow one another and the leftmost pixel is the top bit of its byte: with 40 bytes per
    // row, pixel (10, 2) is in byte 2 * 40 + 1 = 81, shifted down by 7 - 2 = 5. There is no range
    // check, so x and y must stay inside size.
    bool at(int x, int y) const { return (bytes[y * size.bytes_per_row + x / 8] >> (7 - x % 8)) & 1; }
};

// Drains the reader for exactly height * bytes_per_row bytes and keeps them in reading order,
// which is the row order that at() indexes by.
Decoded decode(Picture p) {
    Decoded d{picture_size(p), {}};
    PictureReader r(p);
    for (int i = 0; i < d.size.height * d.size.bytes_per_row; ++i) d.bytes.push_back(r.next());
    return d;
}

// The configuration number decides which option card the run sees; end_ms bounds the run in the
// harness's own milliseconds.
HeadlessOptions options(int config, std::uint64_t end_ms) {
    HeadlessOptions o;
    o.config = config;
    o.end_ms = end_ms;
    return o;
}

TEST(StartUp, StartPictureThenEditionLogo) {
    run_script("POWER", {.run_ms = 1000});  // inside the 1500 ms logo wait
    const Decoded start = decode(start_picture), logo = decode(logo_kora_plus);
    ASSERT_EQ(start.size.width, 320);
    ASSERT_EQ(start.size.height, 240);
    ASSERT_EQ(logo.size.height, 66);
    // Mismatches are counted rather than expected one by one, so a wrong picture gives one failure
    // with a number instead of up to 320 * 240 = 76800 messages.
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            if (x >= 290 && y <= 12) continue;  // the battery gauge draws over any screen
            // The 66 logo rows lie over the bottom of the start picture: 240 - 66 = 174 is the
            // first logo row, so screen row 174 is compared with logo row 0 and row 239 with logo
            // row 65.
            const bool want = y < 174 ? start.at(x, y) : logo.at(x, y - 174);
            wrong += plane_pixel(0, x, y) != want;
        }
    EXPECT_EQ(wrong, 0);
}

// A text with the column and row where its run has to start.
struct Placed {
    const char* text;
    int x, y;
};

// The parameter is the configuration number, so the same layout is required whichever option card
// is configured.
class SelfTestScreen : public ::testing::TestWithParam<int> {};

TEST_P(SelfTestScreen, TextsAtTheirPlaces) {
    headless_call([] { startUp(); }, options(GetParam(), 20000));
    const auto runs = shown_runs();
    // Centred texts are centred within one pixel, right-aligned ones end on their column.
    const auto centred = [](const char* t, int c) { return c - (text_width(t) / 2 - 1); };
    // The end column is inclusive: a text 100 wide that ends on column 175 starts at 175 - 100 + 1
    // = 76.
    const auto right = [](const char* t, int c) { return c - text_width(t) + 1; };
    // "BATTERY LEVEL: " is measured with its trailing space although the run is looked up without
    // it, so the expected column lies about half a space further left than the bare text would
    // give.
    const Placed want[] = {
        {"SELFTEST", centred("SELFTEST", 160), 25},
        {"PASSED", centred("PASSED", 160), 90},
        {"BATTERY LEVEL:", centred("BATTERY LEVEL: ", 140), 130},
        {"SOFTWARE VERSION:", right("SOFTWARE VERSION:", 175), 185},
        {"5.42dmo", 190, 185},
        {"HARDWARE VERSION:", right("HARDWARE VERSION:", 175), 200},
        {"PCDEMO", 190, 200},
    };
    for (const Placed& p : want) {
        const auto r = find_run(runs, p.text);
        // The assertion stops the test before r is dereferenced, since a text that is not on the
        // screen yields an empty result.
        ASSERT_TRUE(r) << p.text;
        EXPECT_EQ(r->x, p.x) << p.text;
        EXPECT_EQ(r->y, p.y) << p.text;
    }
    // The leading space belongs to the level text, which pads its values to five characters.
    const auto level = find_run(runs, " >95%");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->y, 130);
    const auto suffix = find_run(runs, "/5dBm");
    ASSERT_TRUE(suffix);
    // The suffix has to start exactly where "PCDEMO" ends, which shows that it is printed straight
    // on without a gap.
    EXPECT_EQ(suffix->x, 190 + text_width("PCDEMO"));
    // Six progress marks from column 138 on the busy row.
    int marks = 0, column = 138;
    // The loop depends on the runs coming from left to right: each mark must start where the
    // previous one ended, so a gap, an overlap or a different order fails on the column.
    for (const ShownRun& r : runs)
        if (r.text == "#" && r.y == 60) {
            EXPECT_EQ(r.x, column);
            column += text_width("#");
            ++marks;
        }
    EXPECT_EQ(marks, 6);
}

INSTANTIATE_TEST_SUITE_P(Configurations, SelfTestScreen, ::testing::Values(0, 1, 2));

TEST(StartUp, ConfigurationOfThisBuild) {
    struct Case {
        int config;
        std::uint8_t option;
    } cases[] = {{0, option_none}, {1, option_multimeter}, {2, option_bridge}};
    for (const Case& c : cases) {
        // Each configuration gets a power-on of its own, so values left by the previous case must
        // be derived again for this one.
        headless_call([] { startUp(); }, options(c.config, 20000));
        const HardwareConfig& h = hardwareConfig;
        EXPECT_EQ(h.OptionCard, c.option);
        // MultimeterPresent follows the option card and is set for configuration 1 only, while
        // MultimeterBoard below is expected in all three.
        EXPECT_EQ(h.MultimeterPresent, c.config == 1);
        EXPECT_EQ(h.UnitRole, unit_master);
        EXPECT_STREQ(h.EditionName, "KORA+");
        EXPECT_EQ(h.BoardVariant, board_standard);
        EXPECT_EQ(h.UpperFrequencyLimit, 2200);
        EXPECT_EQ(h.LastImpedanceIndex, 4);
        EXPECT_EQ(h.SpecialImpedance, 1);
        EXPECT_EQ(h.MaxTransmitLevel, 500);
        EXPECT_EQ(h.OverloadLevel, 600);
        EXPECT_EQ(h.AutoResultSlots, 28);
        EXPECT_EQ(h.TdrResultSlots, 30);
        EXPECT_STREQ(h.LevelSuffix, "/5dBm");
        EXPECT_STREQ(h.RegionSuffix, "");
        EXPECT_TRUE(h.TdrPresent);
        EXPECT_TRUE(h.MultimeterBoard);
        EXPECT_STREQ(instrumentIdentity.hardware_version, "PCDEMO");
        EXPECT_STREQ(softwareVersion, "5.42dmo");
    }
}

// A power-on, the settings damaged while the instrument is off, the next power-on. The first
// power-on takes the language the panel hands over once per program run, so the second one
// sees the setting as it was left, whether or not other tests ran before in this process.
void restart_with(const std::function<void()>& damage) {
    // Both power-ons and the damage share one harness call, so nothing but the second startUp()
    // comes between the damage and the checks. The 40000 ms limit is twice what the single
    // power-ons are given.
    headless_call(
        [&] {
            startUp();
            damage();
            startUp();
        },
        options(2, 40000));
}

TEST(StartUp, InvalidSettingsAreReplacedWithoutMessage) {
    restart_with([] {
        settings.language = 2;
        settings.power_off_time = 45;
        settings.calibration_code = 0;
        settings.program_number = 9;
        settings.program_subnumber = 3;
    });
    // The language in use and the stored setting are separate variables; both must be corrected,
    // or the wrong value would return at the next power-on.
    EXPECT_EQ(language, 0);
    EXPECT_EQ(settings.language, 0);
    EXPECT_EQ(settings.power_off_time, 10);
    EXPECT_EQ(settings.calibration_code, default_calibration_code);
    EXPECT_EQ(settings.program_number, 6);
    EXPECT_EQ(settings.program_subnumber, 1);
    EXPECT_TRUE(shows("SELFTEST"));  // in English

    struct Language {
        std::uint8_t stored, used;
    };
    // Only 0 and 1 are languages. 2 is the first value past the range and 255 the largest a byte
    // holds; both fall back to 0 rather than to the nearest valid value.
    for (const Language c : {Language{0, 0}, Language{1, 1}, Language{2, 0}, Language{3, 0}, Language{255, 0}}) {
        restart_with([&] { settings.language = c.stored; });
        EXPECT_EQ(language, c.used) << int(c.stored);
        EXPECT_EQ(settings.language, c.used) << int(c.stored);
    }
    // Access codes are six digits: the largest one stays, anything longer or 0 is no code.
    struct Code {
        std::uint32_t stored, used;
    };
    for (const Code c : {Code{1, 1}, Code{999999, 999999}, Code{1000000, default_calibration_code},
                         Code{0, default_calibration_code}, Code{0xFFFFFFFF, default_calibration_code}}) {
        restart_with([&] {
            // The same number goes into both codes, yet each falls back to a default of its own.
            settings.calibration_code = c.stored;
            settings.service_codes[service_flag] = c.stored;
        });
        EXPECT_EQ(settings.calibration_code, c.used) << c.stored;
        // A calibration code equal to its default is taken as the sign that the stored value was
        // rejected. This works as long as no accepted value in the table equals
        // default_calibration_code.
        EXPECT_EQ(settings.service_codes[service_flag], c.used == default_calibration_code ? default_service_code : c.used) << c.stored;
    }
    struct PowerOff {
        std::uint16_t stored, used;
    };
    // The setting is matched against a fixed list, not clamped: 121 becomes 10 and not 120, and 11
    // is replaced although it lies between two valid times.
    for (const PowerOff c : {PowerOff{10, 10}, PowerOff{30, 30}, PowerOff{60, 60}, PowerOff{120, 120},
                             PowerOff{power_off_never, power_off_never}, PowerOff{0, 10}, PowerOff{11, 10},
                             PowerOff{121, 10}}) {
        restart_with([&] { settings.power_off_time = c.stored; });
        EXPECT_EQ(settings.power_off_time, c.used) << c.stored;
    }
    // Settings outlive a run, so the default codes are put back for the tests that follow.
    settings.calibration_code = default_calibration_code;
    settings.service_codes[service_flag] = default_service_code;
}

TEST(StartUp, ProgramSelectionRules) {
    struct Case {
        int number, sub, want_number, want_sub;
    } cases[] = {{0, 1, 0, 4}, {0, 0, 0, 4}, {3, 4, 3, 1}, {6, 4, 6, 1}, {2, 7, 2, 1}, {3, 5, 3, 1},
                 {3, -1, 3, 1}, {1, 0, 1, 0}, {6, 3, 6, 3}, {-1, 2, 6, 1}, {7, 2, 6, 1}, {5, 2, 5, 2}};
    // A number outside the range takes the sub-number down with it: -1/2 becomes 6/1 although 2
    // would be valid for program 6. With a valid number only the sub-number is replaced, as in 3/5
    // to 3/1, and program 0 ends on 4 instead of 1.
    for (const Case& c : cases) {
        settings.program_number = c.number;
        settings.program_subnumber = c.sub;
        // The rule is called directly, without a power-on, so the cases see nothing but the two
        // settings.
        validateProgramSelection();
        EXPECT_EQ(settings.program_number, c.want_number) << c.number << "/" << c.sub;
        EXPECT_EQ(settings.program_subnumber, c.want_sub) << c.number << "/" << c.sub;
    }
}

TEST(StartUp, LanguageHandedByThePanel) {
    run_script(power_on, {.language = 1});
    EXPECT_EQ(language, 1);
    // A handed-over language that differs from the previous one is taken without a cold start in
    // between.
    run_script(power_on, {.language = 0});
    EXPECT_EQ(language, 0);
}

TEST(StartUp, PowerOnForgetsTheScreensARunEndedInside) {
    // The run ends with help open on the second page and a sub-menu below it.
    run_script(power_on + "ENTER HELP", {.run_ms = 200});
    // Confirms the starting point: without help on the second page at the end of the first run,
    // the checks after the next power-on would pass without proving anything.
    ASSERT_EQ(panel_state().display.page(), 1);
    run_script(power_on);
    EXPECT_EQ(panel_state().display.page(), 0);
    EXPECT_TRUE(shows("MAIN MENU"));
    EXPECT_EQ(menuDepth, 0);
}

TEST(StartUp, MemoryOutlivesPowerCyclesAndTheColdStartIsANewProgramRun) {
    run_script(power_on, {.language = 1});
    settings.language = 0;  // the user's own choice
    std::strcpy(settings.operator_name, "TESTER");
    run_script(power_on, {.language = 1});
    EXPECT_EQ(language, 0);  // the same language handed over again: the choice stands
    EXPECT_STREQ(settings.operator_name, "TESTER");
    // Two power-ons at ten programs each give 20, which holds only if the store was empty when the
    // test began.
    EXPECT_EQ(storeUsed(store_auto), 20);  // each power-on adds the ten programs

    // After the cold start the same handed-over language 1 counts as new again, the operator name
    // is gone, and the store holds only the ten programs of the one power-on that follows.
    instrumentColdStart();
    run_script(power_on, {.language = 1});
    EXPECT_EQ(language, 1);
    EXPECT_STREQ(settings.operator_name, "");
    EXPECT_EQ(storeUsed(store_auto), 10);
}

TEST(StartUp, KeyDuringTheLogoWaitShortensIt) {
    // A key at 300 ms ends the logo wait and, still queued, the PASSED wait; the main menu
    // then takes it and moves its pointer off SINGLE TESTS.
    run_script("POWER DOWN", {.run_ms = 300});
    EXPECT_TRUE(shows("MAIN MENU"));
    EXPECT_FALSE(shows("SELFTEST"));
}

// One card number with the configuration it must lead to. The upper limit is in kHz and the level
// in hundredths of a dBm, so 500 is +5 dBm.
struct CardCase {
    const char* card;
    std::uint8_t board;
    std::int32_t upper;
    std::int32_t max_level;
    const char* edition;
    const char* version;
};

TEST(StartUp, CardNumbersSelectTheBoardClass) {
    // The first digit picks the board: 1 older, 2 operator, 3 standard. An A raises the upper
    // limit to 2200, as KT100 with 2000 against KT100A shows, and a final 5 gives the 500 level,
    // which KT200S has as well. The REN and UK versions are padded with spaces to eight
    // characters, and the comparison includes the padding.
    const CardCase cases[] = {
        {"KT100", board_older, 2000, 0, "KORA", "5.42dmo"},
        {"KT100A", board_older, 2200, 0, "KORA", "5.42dmo"},
        {"KT200", board_operator, 2100, 0, "KORAXT", "5.42dmo"},
        {"KT200S", board_operator, 2100, 500, "KORAXT", "5.42REN "},
        {"KT200A5", board_operator, 2200, 500, "KORAXT", "5.42dmo"},
        {"KT300UK", board_standard, 2200, 0, "KORA", "5.42UK  "},
        {"KT300P5", board_standard, 2200, 500, "KORA", "5.42dmo"},
    };
    for (const CardCase& c : cases) {
        headless_call(
            [&] {
                // The order matters: the build identity is written first, then the two fields are
                // overridden, and only then is the configuration derived from them.
                writeBuildIdentity();
                instrumentIdentity.device_name[0] = 0;  // keep the edition the board gives
                std::strcpy(instrumentIdentity.tdr_card, c.card);
                deriveHardwareConfig();
            },
            options(2, 1000));
        EXPECT_EQ(hardwareConfig.BoardVariant, c.board) << c.card;
        EXPECT_EQ(hardwareConfig.UpperFrequencyLimit, c.upper) << c.card;
        EXPECT_EQ(hardwareConfig.MaxTransmitLevel, c.max_level) << c.card;
        EXPECT_STREQ(hardwareConfig.EditionName, c.edition) << c.card;
        EXPECT_STREQ(softwareVersion, c.version) << c.card;
        EXPECT_FALSE(shows("!!! WRONG CARD ID !!!")) << c.card;
    }
}

TEST(StartUp, UnknownCardShowsTheWarningThenKeepsTheDefaults) {
    // Returns a callable, so the three runs below can share one setup. It keeps only the pointer
    // to the card text, which is enough for string literals.
    const auto derive_with = [](const char* card) {
        return [card] {
            writeBuildIdentity();
            std::strcpy(instrumentIdentity.tdr_card, card);
            deriveHardwareConfig();
        };
    };
    // Half way through the warning.
    headless_call(derive_with("XX999"), options(2, 3000));
    const auto warning = find_run(shown_runs(), "!!! WRONG CARD ID !!!");
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->x, 80);
    EXPECT_EQ(warning->y, 100);
    // Left alone it ends after about seven seconds with the layers cleared and the defaults.
    const HeadlessResult done = headless_call(derive_with("XX999"), options(2, 20000));
    // Ending before the 20000 ms limit shows that the warning finishes by itself; the lower bound
    // shows that it is not cut short.
    EXPECT_LT(done.end_ms, 20000u);
    EXPECT_GT(done.end_ms, 6500u);
    EXPECT_EQ(text_transcript(), "");
    EXPECT_EQ(hardwareConfig.BoardVariant, board_standard);
    EXPECT_EQ(hardwareConfig.MaxTransmitLevel, 0);
    EXPECT_STREQ(hardwareConfig.LevelSuffix, "");
    // The device name is left as the build identity sets it, so the edition is KORA+ and not the
    // KORA that the standard board gives once the name is cleared.
    EXPECT_STREQ(hardwareConfig.EditionName, "KORA+");
    // A key ends it early.
    HeadlessOptions o = options(2, 20000);
    // The script helper is used only to turn the text into timed key events; the call's own
    // options keep the 20000 ms limit.
    o.events = script_options("WAIT:1000 ENTER", 0).events;
    const HeadlessResult early = headless_call(derive_with("XX999"), o);
    EXPECT_LT(early.end_ms, 2500u);
}

TEST(StartUp, BatteryLevelRoundingAndText) {
    struct Case {
        int percent, rounded;
        const char* text;
    } cases[] = {{100, 100, " >95%"}, {95, 100, " >95%"}, {94, 90, "  90%"}, {88, 90, "  90%"}, {87, 80, "  80%"},
                 {13, 10, "  10%"},   {12, 10, "  10%"},   {8, 10, "  10%"},   {7, 0, " <10%"},   {0, 0, " <10%"}};
    // The value does not round at the half: 88 goes up to 90 and 87 down to 80, likewise 8 to 10
    // and 7 to 0. From 95 on it counts as 100. The two ends are shown as ranges, and every text is
    // five characters wide.
    for (const Case& c : cases) {
        EXPECT_EQ(roundedBatteryLevel(c.percent), c.rounded) << c.percent;
        headless_call(
            [&] {
                // No self-test screen comes before this call to choose the font and the position,
                // so both are set by hand.
                select_font(1);
                text_x = 100;
                text_y = 130;
                printBatteryLevel(c.percent);
            },
            options(2, 100));
        EXPECT_TRUE(shows(c.text)) << c.percent << ": " << text_transcript();
    }
}

}  // namespace
