// The service code entry, its codes as settings, the test menus and their screens, and the
// power key unwinding from every screen of the settings, status, battery and service subtree.
#include <cstdio>
#include <functional>
#include <cstring>
#include <string>

#include "core/battery_service.h"
#include "core/hardware_config.h"
#include "core/results_store.h"
#include "core/service_entry.h"
#include "core/service_flags.h"
#include "core/settings.h"
#include "core/test_menus.h"
#include "frontpanel/panel.h"
#include "hwlink/dmm_card_memory.h"
#include "hwlink/power_controller.h"
#include "hwlink/status.h"
#include "platform/keypad.h"
#include "shell/cold_start.h"
#include "singletest/single_test_settings.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The service entry behind the calibration menu's unlabelled F6.
std::string service_code(std::uint32_t code) { return power_on + "F6 F6" + digit_keys(code); }

// Matches a run that starts at exactly this pixel with exactly this text, and is false when
// nothing starts there. The position matters because three test menus share the title TEST MODE
// MENU and differ here only in its height: 2, 26 or 16.
bool title_at(int x, int y, const std::string& text) {
    const auto r = run_at(shown_runs(), x, y);
    return r && r->text == text;
}

// One service function and the trace it leaves. The function doubles as the index into the default
// codes; ran is called after the script has ended, so it can look only at what outlives the run,
// such as a flag, the stored programs or the last picture.
struct CodeCase {
    ServiceFunction function;
    std::function<bool()> ran;
};

// Types each default code at the service entry and then looks for that function's own trace. Both
// calibration reload codes end on the SOFTWARE INFO screen, so for them the screen is all that is
// checked.
TEST(ServiceCodes, EveryCodeRunsItsFunctionOnce) {
    const CodeCase cases[] = {
        {service_esel_mode_1, [] { return EselModeByte == 1; }},
        {service_esel_mode_2, [] { return EselModeByte == 2; }},
        {service_test_menu, [] { return title_at(90, 2, "TEST MODE MENU"); }},
        {service_keypad_display_menu, [] { return title_at(90, 26, "TEST MODE MENU"); }},
        {service_text_menu, [] { return title_at(90, 16, "TEST MODE MENU"); }},
        {service_software_info, [] { return title_at(140, 0, "SOFTWARE INFO"); }},
        {service_reload_calibration, [] { return title_at(140, 0, "SOFTWARE INFO"); }},
        {service_reload_calibration_too, [] { return title_at(140, 0, "SOFTWARE INFO"); }},
        {service_battery_discharge, [] { return shows("BATTERY DISCHARGE THEN DISCONNECT"); }},
        {service_raw_display, [] { return RawDisplayService; }},
        {service_factory_reset, [] { return panel_state().firmware == FirmwareState::Stopped; }},
        {service_default_programs, [] { return storeUsed(store_auto) == 20; }},
        {service_flag, [] { return ServiceFlag; }},
    };
    for (const CodeCase& c : cases) {
        // The predicates read globals that outlive a run, so each code begins from a cold start
        // rather than from what the code before it left.
        instrumentColdStart();
        // No ENTER follows the digits: the entry acts on the last one. The 200 ms give the
        // function time to draw or set its flag before the state is read.
        run_script(service_code(default_service_codes[c.function]) + " WAIT:200");
        EXPECT_TRUE(c.ran()) << int(c.function) << "\n" << text_transcript();
    }
}

// Takes the calibration menu's text first, then enters a number that is not among the codes. The
// same text afterwards shows that the entry closed and came back to that menu, and the flags show
// that nothing ran on the way.
TEST(ServiceCodes, AnotherNumberDoesNothing) {
    run_script(power_on + "F6");
    const std::string menu = text_transcript();
    run_script(service_code(123457) + " WAIT:200");
    EXPECT_EQ(text_transcript(), menu);
    EXPECT_FALSE(ServiceFlag);
    EXPECT_EQ(EselModeByte, 0);
    EXPECT_FALSE(RawDisplayService);
}

TEST(ServiceCodes, ASettingChangesTheCodeAndTheOldOneIsRefused) {
    run_script(power_on);
    // Written straight into the settings between two runs. The next script powers on again, so the
    // new code also has to pass the check made there.
    settings.service_codes[service_flag] = 424242;
    // The old code is tried first, while the flag is still clear; after the new code has set it, a
    // refusal could no longer be seen.
    run_script(service_code(default_service_code) + " ESC");
    EXPECT_FALSE(ServiceFlag);
    run_script(service_code(424242) + " ESC");
    EXPECT_TRUE(ServiceFlag);
}

// The codes are checked as one set at power on: a single bad value brings back the defaults for
// all of them, the identification code included. Zero, a seven-digit number and a value used twice
// are bad, and the identification code counts when looking for duplicates.
TEST(ServiceCodes, InvalidCodeSettingsTakeTheDefaultsAtPowerOn) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"zero", [] { settings.service_codes[service_raw_display] = 0; }},
        {"too long", [] { settings.identification_code = 1'000'000; }},
        {"twice", [] { settings.service_codes[service_test_menu] = settings.service_codes[service_text_menu]; }},
        {"identification twice", [] { settings.identification_code = settings.service_codes[service_flag]; }},
    };
    // The first power on gives a settled set of codes, the second one runs the check on the
    // spoiled set.
    for (const Case& c : cases) {
        run_script(power_on);
        settings.service_codes[service_software_info] = 555123;  // a valid change, lost with the rest
        c.spoil();
        run_script(power_on);
        for (int i = 0; i < service_function_count; ++i)
            EXPECT_EQ(settings.service_codes[i], default_service_codes[i]) << c.name << " " << i;
        EXPECT_EQ(settings.identification_code, default_identification_code) << c.name;
    }
    // A valid change survives.
    settings.service_codes[service_software_info] = 555123;
    // The last case left all codes at their defaults, so 555123 is the only change here and
    // clashes with none of them.
    run_script(power_on);
    EXPECT_EQ(settings.service_codes[service_software_info], 555123u);
}

TEST(FactoryReset, SwitchesOffAndTheNextStartHasANewInstrumentsSettingsButTheResults) {
    run_script(power_on);
    // Each setting is moved away from the value expected after the reset, so that the checks below
    // cannot pass on an untouched one: the name to TESTER, the switch-off time to 60, the level
    // unit to 1. The reset's own code is changed as well, because the codes must outlive it.
    std::snprintf(settings.operator_name, sizeof settings.operator_name, "TESTER");
    settings.power_off_time = 60;
    settings.service_codes[service_factory_reset] = 777001;
    singleTestSettings.levelUnit = 1;
    const int results = storeUsed(store_auto);
    // The reset ends by switching the instrument off, which leaves an empty display. The long wait
    // lets it get that far before the state is read.
    run_script(service_code(777001) + " WAIT:9000");
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);
    EXPECT_EQ(text_transcript(), "");
    run_script(power_on);
    EXPECT_TRUE(shows("MAIN MENU"));
    EXPECT_STREQ(settings.operator_name, "");
    EXPECT_EQ(settings.power_off_time, 10);  // validated from zero
    EXPECT_EQ(singleTestSettings.levelUnit, 0);
    EXPECT_EQ(settings.service_codes[service_factory_reset], 777001u);  // the codes stay
    EXPECT_GT(storeUsed(store_auto), results);  // kept, and the default programs added again
}

// ESC and F1 add to the same count, and another key starts it again: ESC 5 ESC ESC has only two in
// a row after the 5 and stays, one more ESC ends it.
TEST(KeyboardLed, EndsAfterThreeEscOrF1InARow) {
    struct Case {
        std::string keys;
        bool ended;
    };
    for (const Case& c : {Case{"ESC F1 ESC", true}, Case{"ESC 5 ESC ESC", false}, Case{"F1 F1 F1", true},
                          Case{"ESC 5 ESC ESC ESC", true}}) {
        // returned is false when the run's time ran out with the test still waiting for keys,
        // which is how the case that must not end is told from the others.
        const HeadlessResult r = run_with_keys([] { keyboardLedTest(); }, c.keys, 500);
        EXPECT_EQ(r.returned, c.ended) << c.keys;
    }
    // A single F1 is too few to end the test, so its screen and lamp can still be examined. The 5
    // stands where the name of the key is shown, in place of the F1 before it.
    run_with_keys([] { keyboardLedTest(); }, "F1 5", 500);
    EXPECT_TRUE(lamp_port_image & lamp_meas);
    const auto runs = shown_runs();
    EXPECT_EQ(run_at(runs, 80, 50)->text, "5");
}

TEST(KeyboardLed, NamesEveryKey) {
    const std::pair<std::string, std::string> cases[] = {{"HELP", "HELP"}, {"MINUS", "MINUS"}, {"UP", "UP"},
                                                         {"START", "START"}, {"F4", "F4"}, {"7", "7"}};
    // One key per run: the name at this spot is that of the latest key, so a second key would
    // replace it.
    for (const auto& [key, name] : cases) {
        run_with_keys([] { keyboardLedTest(); }, key, 500);
        EXPECT_EQ(run_at(shown_runs(), 80, 50)->text, name) << key;
    }
}

// The keys toggle, so the flags end up on only because they were off when the menu opened.
TEST(TestModeMenu, UnlabelledSoftKeysToggleTheFourFlags) {
    const std::string menu = service_code(default_service_codes[service_test_menu]);
    run_script(menu + " F1 F2 F5 F6");
    EXPECT_TRUE(RawDisplayService);
    EXPECT_TRUE(CalibrationModeFlag);
    EXPECT_TRUE(ResultDumpFlag);
    EXPECT_TRUE(SlaveDebugFlag);
    // Counts the state words on the soft-key row at y 212. Four ON and no OFF show that the
    // picture follows the flags and that no old word is left standing beside a new one.
    int on = 0, off = 0;
    for (const ShownRun& r : shown_runs()) {
        on += r.y == 212 && r.text == "ON";
        off += r.y == 212 && r.text == "OFF";
    }
    EXPECT_EQ(on, 4);
    EXPECT_EQ(off, 0);
}

// Every path ends with the power key; the instrument ends switched off with no menu open.
TEST(PowerKey, UnwindsFromEveryNewScreen) {
    const std::string test_menu = service_code(default_service_codes[service_test_menu]);
    // The main menu is walked upwards from the item marked when it opens: one UP reaches STATUS,
    // two the settings, three the battery manager.
    const std::string settings_menu = power_on + "UP UP ENTER";
    const std::string paths[] = {
        settings_menu,
        settings_menu + " ENTER 1",                       // the hour field
        settings_menu + " DOWN ENTER 2 0",                // the year field
        settings_menu + " DOWN DOWN ENTER 2",             // the name field
        settings_menu + " DOWN DOWN DOWN ENTER",          // the language list
        power_on + "UP ENTER",                            // STATUS
        power_on + "UP ENTER F1",                         // the remote unit's status
        power_on + "UP UP UP ENTER",                      // BATTERY MANAGER
        power_on + "UP UP UP ENTER ENTER",                // fast charging
        power_on + "UP UP UP ENTER DOWN ENTER",           // regeneration
        power_on + "F6 F6 1",                             // the service code field
        service_code(default_service_codes[service_software_info]),
        service_code(default_service_codes[service_battery_discharge]),
        test_menu,
        test_menu + " DOWN DOWN DOWN ENTER",              // KEYBOARD & LED
        test_menu + " DOWN DOWN DOWN DOWN ENTER 1",       // POWER & SPEAKER & RELAY
        test_menu + " DOWN DOWN DOWN DOWN DOWN ENTER F4", // TEL with its volume field open
        test_menu + " UP UP ENTER",                       // TDR DELAY LINE TEST (not built yet)
        test_menu + " DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER",       // BATTERY INFO
        test_menu + " DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER",  // BATTERY TEST
        test_menu + " DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER START",
        service_code(default_service_codes[service_keypad_display_menu]) + " UP ENTER",  // DISPLAY TEST
        service_code(default_service_codes[service_text_menu]),
        service_code(default_service_codes[service_text_menu]) + " UP ENTER UP",  // Codepage
        service_code(default_service_codes[service_text_menu]) + " ENTER DOWN RIGHT",  // Menu texts
        test_menu + " ENTER START",                                             // RECEIVING measuring
        test_menu + " ENTER F5 1",                                              // its frequency field
        test_menu + " ENTER F4",                                                // its impedance choice
        test_menu + " ENTER START F1",                                          // its gain view
        test_menu + " UP ENTER",                                                // IDENTIFICATION's code
        test_menu + " UP ENTER" + digit_keys(default_identification_code) + " ENTER 4",  // its fields
    };
    // The power key sends ESC codes ahead of its own code, and open fields, screens and menus have
    // to give way to them one after the other. Stopped shows that the unwinding reached the end,
    // depth 0 that no menu is still counted as open, and the Normal process that no charging,
    // regeneration or discharge was left running.
    for (const std::string& path : paths) {
        run_script(path + " WAIT:500 POWER");
        EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << path;
        EXPECT_EQ(menuDepth, 0) << path;
        EXPECT_EQ(powerController.process, PowerProcess::Normal) << path;
        // The paths start battery processes and open fields for editing, so the next one begins
        // from a cold start.
        instrumentColdStart();
    }
}

}  // namespace

namespace {

// IDENTIFICATION is the last item of the test mode menu.
std::string identification() { return service_code(default_service_codes[service_test_menu]) + " UP ENTER"; }

TEST(Identification, ASavedSerialNumberSurvivesAPowerCycle) {
    // After the code, eight ENTERs lead through the fields to the point where F2 saves. The 1
    // typed after the second goes into the serial number, and RIGHT after the seventh sets the
    // language flag.
    run_script(identification() + digit_keys(default_identification_code) + " ENTER ENTER 1 ENTER ENTER ENTER ENTER ENTER RIGHT ENTER F2");
    EXPECT_STREQ(instrumentIdentity.serial_number, "1");
    EXPECT_EQ(instrumentIdentity.language_flag, 1);
    run_script(power_on + "UP ENTER");
    EXPECT_EQ(run_at(shown_runs(), 190, 74)->text, "1");  // STATUS shows it
}

// The multimeter card keeps its number in its own memory too; a memory with a wrong checksum
// is not passed off as a good one.
TEST(Identification, TheMultimeterCardNumberGoesIntoTheCardsMemory) {
    struct Case {
        int config;
        bool brokenChecksum;
        bool written;  // the card's memory holds the saved number afterwards
        bool checksumValid;
    };
    // With configuration 1 the number is written and a good checksum stays good, while a broken
    // one stays broken although the number goes in. With configuration 2 the card's memory is left
    // alone: its number stays empty and its checksum valid.
    const Case cases[] = {{1, false, true, true}, {1, true, true, false}, {2, false, false, true}};
    // The same eight ENTERs as for the serial number, but the 1 comes after the fifth and so lands
    // in the option card's number.
    const std::string keys = identification() + digit_keys(default_identification_code) +
                             " ENTER ENTER ENTER ENTER ENTER 1 ENTER ENTER ENTER F2 WAIT:300";
    for (const Case& c : cases) {
        instrumentColdStart();
        if (c.brokenChecksum) {
            DmmCardMemory m;
            ASSERT_TRUE(dmm_card_read(m));
            // Flipping one bit is enough to make the stored checksum disagree with the contents,
            // whatever its value was. It has to be done before the script, which saves over this
            // memory.
            m.bytes[dmm_mem_checksum] ^= 1;
            dmm_card_write(m);
        }
        run_script(keys, ScreenRun{c.config});
        // Read again from the card, since the copy in instrumentIdentity would not show whether
        // the write took place.
        DmmCardMemory m;
        ASSERT_TRUE(dmm_card_read(m));
        EXPECT_STREQ(reinterpret_cast<const char*>(m.bytes + dmm_mem_card_number),
                     c.written ? instrumentIdentity.option_card : "")
            << c.config;
        EXPECT_EQ(dmmChecksumValid(m), c.checksumValid) << c.config;
    }
}

TEST(Identification, NoOrAnyOtherEndChangesNothing) {
    for (const char* end : {" F5", " ESC", ""}) {
        instrumentColdStart();
        run_script(power_on);
        // Copied after a power on, so that anything settled at start-up is already in it and only
        // the editing could make a difference.
        const InstrumentIdentity before = instrumentIdentity;
        // F5 and ESC answer after all eight ENTERs, where F2 would have saved. The empty case
        // leaves earlier: after six ENTERs it types a 7 into the open field and gives up with ESC,
        // with the 1 already entered in the serial number.
        run_script(identification() + digit_keys(default_identification_code) + " ENTER ENTER 1 ENTER ENTER ENTER ENTER" +
                   (std::string(end).empty() ? " 7 ESC" : " ENTER ENTER" + std::string(end)));
        EXPECT_EQ(std::memcmp(&before, &instrumentIdentity, sizeof before), 0) << end;
        EXPECT_EQ(panel_state().firmware, FirmwareState::Running);
    }
}

TEST(Identification, AWrongCodeSwitchesOff) {
    // One more than the right code, and no ENTER: the last digit is enough for the code to be
    // judged. The later power on shows that a wrong code only switches off and does not keep the
    // instrument from starting.
    run_script(identification() + digit_keys(default_identification_code + 1) + " WAIT:500");
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);
    EXPECT_EQ(text_transcript(), "");
    run_script(power_on);
    EXPECT_TRUE(shows("MAIN MENU"));
}

}  // namespace

namespace {

TEST(Codepage, UpAndDownStepThroughTheFonts) {
    struct Case {
        int start_font;
        std::string keys, name;
    };
    // From DOWN to UP the order is THIN, SMALL, NORMAL, LARGE, which are fonts 3, 0, 1 and 2, and
    // both ends hold. From font 1, DOWN DOWN passes SMALL to THIN; from font 3, DOWN stays on
    // THIN.
    const Case cases[] = {{1, "", "NORMAL"},     {1, "UP", "LARGE"},    {1, "UP UP", "LARGE"}, {0, "DOWN", "THIN"},
                          {3, "DOWN", "THIN"},   {3, "UP", "SMALL"},    {2, "DOWN", "NORMAL"}, {1, "DOWN DOWN", "THIN"}};
    for (const Case& c : cases) {
        run_with_keys([&] {
            select_font(c.start_font);
            codepageScreen();
        }, c.keys, 500);
        EXPECT_EQ(run_at(shown_runs(), 0, 0)->text, c.name) << c.start_font << " " << c.keys;
    }
    // The checks inside the body come after the screen's return and would be skipped without a
    // word if it never left, so returned is checked as well.
    const HeadlessResult r = run_with_keys([] {
        language = 1;
        codepageScreen();
        EXPECT_EQ(language, 1);
        EXPECT_EQ(current_font, 1);
    }, "F1 ESC", 500);
    EXPECT_TRUE(r.returned);
}

}  // namespace

namespace {

TEST(PowerSpeakerRelay, DigitsToggleTheSuppliesAndEscSwitchesThemOff) {
    run_with_keys([] {
        // The negative supply's bit works the other way round: set means off. This byte therefore
        // has all four supplies off, and each of the four digits switches one on.
        port_write(port_supply, supply_negative_off);  // everything off
        powerSpeakerRelayTest();
    }, "1 3 4 2", 500);
    EXPECT_EQ(supply_byte, supply_transmitter | supply_receiver | supply_bridge);  // 2 is on while clear
    const auto runs = shown_runs();
    for (int row : {100, 112, 124, 136}) EXPECT_EQ(run_at(runs, 110, row)->text, "ON") << row;
    const HeadlessResult r = run_with_keys([] { powerSpeakerRelayTest(); }, "1 ESC", 500);
    EXPECT_TRUE(r.returned);
    // The inverted bit is left out of the mask, because a zero there would mean that the negative
    // supply is on.
    EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver | supply_bridge), 0);
}

}  // namespace

#include "hwlink/dsp_link.h"

namespace {

TEST(Listening, LineAndVolumeGoToTheReceiver) {
    const std::string tel = service_code(default_service_codes[service_test_menu]) + " DOWN DOWN DOWN DOWN DOWN ENTER";
    // F3 changes the line and F4 opens the volume field. Five UPs stop at 8 and DOWN gives 7,
    // which is sent as 256 plus the volume less one, 262. ESC closes only the field, so the 7 can
    // still be read from the screen.
    run_script(tel + " F3 F4 UP UP UP UP UP DOWN ESC");
    EXPECT_EQ(dsp_cmd.circuit, 9);
    EXPECT_EQ(dsp_cmd.filter, 256 + 6);  // up to 8, the loudest, then one softer
    EXPECT_EQ(run_at(shown_runs(), 163, 114)->text, "7");
    // A second F3 goes back to the other line. No field is open this time, so the one ESC leaves
    // the screen for the test menu.
    run_script(tel + " F3 F3 ESC");
    EXPECT_EQ(dsp_cmd.circuit, 8);
    EXPECT_TRUE(title_at(90, 2, "TEST MODE MENU"));
}

}  // namespace

namespace {

TEST(MenuTexts, PagesThroughTheMenuTablesInBothLanguages) {
    const std::string texts = service_code(default_service_codes[service_text_menu]) + " ENTER";
    run_script(texts);
    EXPECT_TRUE(shows("MAIN MENU"));
    run_script(texts + repeat_keys("DOWN", 25));
    EXPECT_TRUE(title_at(90, 26, "TEST MODE MENU"));  // the last table, and it stays
    // Two down and one up leave the second table, and RIGHT shows it in the other language.
    run_script(texts + " DOWN DOWN UP RIGHT");
    EXPECT_TRUE(shows("ОТДЕЛЬНЫЕ ИЗМЕРЕНИЯ"));
    run_script(texts + " RIGHT LEFT");
    EXPECT_TRUE(shows("MAIN MENU"));
    // ESC is pressed while the other language is showing: the screen must put the language back to
    // 0 before it returns to the text menu, whose title is at y 16.
    run_script(texts + " RIGHT ESC");
    EXPECT_EQ(language, 0);
    EXPECT_TRUE(title_at(90, 16, "TEST MODE MENU"));
}

}  // namespace

namespace {

TEST(DisplayTest, ChequerboardOfFortyByThirtyUntilEsc) {
    const HeadlessResult r = run_with_keys([] { displayTest(); }, "5 ESC", 500);
    EXPECT_TRUE(r.returned);
    // Run again without a key, so that the pattern is still on the display when the pixels are
    // read.
    run_with_keys([] { displayTest(); }, "", 500);
    struct Px {
        int x, y;
        bool set;
    };
    // A pixel is set when x / 40 + y / 30, both rounded down, is even. The points sit on either
    // side of cell edges: 279,205 gives 6 + 6 and is set, 280,205 gives 7 + 6 and is clear,
    // 280,215 gives 7 + 7 and is set.
    for (const Px p : {Px{0, 0, true}, Px{39, 29, true}, Px{40, 0, false}, Px{80, 10, true}, Px{0, 30, false},
                       Px{40, 30, true}, Px{279, 205, true}, Px{280, 205, false}, Px{280, 215, true}})
        EXPECT_EQ(plane_pixel(0, p.x, p.y), p.set) << p.x << "," << p.y;
}

}  // namespace
