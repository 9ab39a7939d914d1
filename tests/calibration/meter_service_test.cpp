// The multimeter card's service screens: the memory view with its two checks, the self
// calibration and the hardware test, reached from their menus.
#include <cstdio>
#include <string>

#include "calibration/meter_service.h"
#include "calibration_scripts.h"
#include "core/menu.h"
#include "core/settings.h"
#include "hwlink/dmm_card_memory.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Opens the multimeter card's service screens by key script and checks their text and the ways out
// by ESC and POWER. The memory view is tested by writing an altered image to the card first and
// then looking for its two error messages and the checksum byte at its place on the screen. Its
// choice of characters is tested by calling dmmEepromGlyph directly.
constexpr ScreenRun multimeter{.config = 1};

const std::string hardware_test = test_menu() + " UP UP UP ENTER WAIT:300";
const std::string eeprom = test_menu() + " UP UP ENTER WAIT:300";
const std::string self_calibration = power_on + "F6 DOWN ENTER WAIT:1000";

struct EepromCase {
    const char* name;
    void (*change)(DmmCardMemory&);
    bool checksumError, idError;
};

TEST(DmmEeprom, ShowsTheMemoryAndWhatIsWrongWithIt) {
    // The changed constant leaves the old checksum in place, so that check alone fails. The other
    // identification rebuilds the checksum, so the identification alone is wrong. A card full of
    // 255 fails both.
    const EepromCase cases[] = {
        {"demonstration card", [](DmmCardMemory&) {}, false, false},
        {"a changed constant", [](DmmCardMemory& m) { ++m.bytes[dmm_mem_constants]; }, true, false},
        {"another identification", [](DmmCardMemory& m) { m.bytes[3] = '2'; dmmSetChecksum(m); }, false, true},
        {"a fresh card", [](DmmCardMemory& m) { for (auto& b : m.bytes) b = 255; }, true, true},
    };
    for (const EepromCase& c : cases) {
        instrumentColdStart();
        DmmCardMemory m{};
        ASSERT_TRUE(dmm_card_read(m));
        c.change(m);
        ASSERT_TRUE(dmm_card_write(m));
        run_script(eeprom, multimeter);
        const auto runs = shown_runs();
        EXPECT_EQ(find_run(runs, "CHECKSUM ERROR!").has_value(), c.checksumError) << c.name << "\n" << text_transcript();
        EXPECT_EQ(find_run(runs, "SW-ID ERROR!").has_value(), c.idError) << c.name;
        // Two hex digits and the terminator fit into the four bytes.
        char last[4];
        std::snprintf(last, sizeof last, "%02X", m.bytes[dmm_mem_checksum]);
        // Cells are 20 apart across and 24 down, so column 15 of row 7 is at 302, 186: the
        // checksum's place in the grid.
        const auto cs = run_at(runs, 2 + 20 * 15, 18 + 24 * 7);
        // Stops here if no text was found, because the next line dereferences the optional.
        ASSERT_TRUE(cs) << c.name;
        EXPECT_EQ(cs->text, last) << c.name;
        EXPECT_TRUE(run_at(runs, 5 + 20 * 15, 28 + 24 * 7)) << c.name;  // "CS" under it
    }
    // Puts the card back, as the last case left it filled with 255.
    instrumentColdStart();
}

TEST(DmmEeprom, ShowsPrintableBytesUnderTheirCodes) {
    // A 0 in the second column means that no character is shown, which holds for '-' even though
    // '.' and '/' have one. Byte 0 appears as '*'.
    const struct {
        std::uint8_t byte;
        char shown;
    } cases[] = {{'D', 'D'}, {'7', '7'}, {'m', 'm'}, {'.', '.'}, {'/', '/'}, {0, '*'}, {'-', 0}, {255, 0}, {' ', 0}};
    for (const auto& c : cases) EXPECT_EQ(dmmEepromGlyph(c.byte), c.shown) << int(c.byte);
}

TEST(DmmServiceScreens, ShowTheirTextsAndLeaveWithEsc) {
    const struct {
        std::string path;
        const char* shown;
        const char* back;
    } cases[] = {
        {hardware_test, "NOW YOU CAN SET THE DMM HARDWARE", "TEST MODE MENU"},
        {eeprom, "DMM EEPROM", "TEST MODE MENU"},
        {self_calibration, "SELF CALIBRATION WAS SUCCESSFUL", "CALIBRATION"},
    };
    for (const auto& c : cases) {
        run_script(c.path, multimeter);
        EXPECT_TRUE(shows(c.shown)) << c.path << "\n" << text_transcript();
        run_script(c.path + " ESC WAIT:300", multimeter);
        EXPECT_TRUE(shows(c.back)) << c.path;
        run_script(c.path + " POWER", multimeter);
        EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << c.path;
        EXPECT_EQ(menuDepth, 0) << c.path;
    }
}

TEST(DmmSelfCalibration, EscDuringTheMeasurementIsNotASuccess) {
    // ESC follows ENTER without the wait that self_calibration contains, so it arrives while the
    // measurement is still running.
    run_script(power_on + "F6 DOWN ENTER ESC WAIT:1000", multimeter);
    EXPECT_TRUE(shows("SELF CALIBRATION WAS NOT SUCCESSFUL")) << text_transcript();
}

}  // namespace
