// The bridge and multimeter yearly calibration menus and CALIBRATION CODE.
#include <string>

#include <cmath>
#include <cstring>

#include "calibration/meter_calibration.h"
#include "calibration_scripts.h"
#include "dmmbridge/meter_record.h"
#include "dmmbridge/meter_results.h"
#include "hwlink/dmm_card_memory.h"
#include "core/menu.h"
#include "core/settings.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Plays key scripts through the yearly calibration menus in the bridge and multimeter
// configurations, then checks the screen text and the global meterCalibration. Paths are put
// together from the strings yearly and code plus further keys. The card tests first write a
// prepared memory image, open the menu on it and read the card back. The last test skips the menus
// and saves a record directly. Calibration state and card contents outlive a script, so tests that
// alter them cold-start the instrument before and after.
constexpr ScreenRun bridge{.config = 2};
constexpr ScreenRun multimeter{.config = 1};

// YEARLY CALIBRATION behind its code; the bridge's or the multimeter's item is the second.
const std::string yearly = calibration_menu() + " DOWN ENTER WAIT:300";
// Each digit comes with a space in front, and later lines rely on that: code is appended straight
// after ENTER, and its last two characters are the last digit with its space.
const std::string code = digit_keys(default_calibration_codes[cal_code_readjustment], 5);

struct CodeCase {
    std::string keys;  // after ENTER on CALIBRATION CODE
    std::uint8_t state;
    const char* shown;
};

TEST(CalibrationCode, DecidesTheCalibrationStateAndEscCountsAsWrong) {
    // The modulo keeps the wrong code within five digits: 99999 would become 0 instead of 100000.
    const std::string wrong = digit_keys((default_calibration_codes[cal_code_readjustment] + 1) % 100000, 5);
    // The ESC row types the right code and still counts as wrong, and so does ENTER with nothing
    // typed. The fifth row types four digits, a stray 9 and LEFT, then the real last digit, so it
    // passes only if LEFT takes the 9 back.
    const CodeCase cases[] = {
        {code + " ENTER", cal_state_code_correct, "CALIBRATION CODE WAS CORRECT,"},
        {wrong + " ENTER", cal_state_code_wrong, "CALIBRATION CODE WAS NOT CORRECT,"},
        {code + " ESC", cal_state_code_wrong, "RE-ADJUSTMENT DISABLED"},
        {" ENTER", cal_state_code_wrong, "RE-ADJUSTMENT DISABLED"},
        {code.substr(0, code.size() - 2) + " 9 LEFT" + code.substr(code.size() - 2) + " ENTER", cal_state_code_correct,
         "RE-ADJUSTMENT ENABLED"},
        {code + " 7 ENTER", cal_state_code_correct, "RE-ADJUSTMENT ENABLED"},  // five digits at most
    };
    for (const ScreenRun& how : {bridge, multimeter}) {
        for (const CodeCase& c : cases) {
            instrumentColdStart();
            run_script(yearly + " ENTER" + c.keys + " WAIT:300", how);
            EXPECT_EQ(meterCalibration.state, c.state) << c.keys;
            EXPECT_TRUE(shows(c.shown)) << c.keys << "\n" << text_transcript();
            // The same path with a longer wait: 5200 ms is just past the message's five seconds,
            // while the run above looked after 300 ms.
            run_script(yearly + " ENTER" + c.keys + " WAIT:5200", how);
            EXPECT_FALSE(shows(c.shown)) << c.keys;  // shown for five seconds, then the menu
            EXPECT_TRUE(shows("CALIBRATION CODE")) << c.keys;
        }
    }
    instrumentColdStart();
}

TEST(CalibrationCode, OpeningTheBridgeMenuForgetsTheCode) {
    instrumentColdStart();
    run_script(yearly + " ENTER" + code + " ENTER WAIT:5200", bridge);
    EXPECT_EQ(meterCalibration.state, cal_state_code_correct);
    // Set by hand because entering the code does not calibrate anything. With the flags already
    // clear, the two flag checks at the end would prove nothing.
    meterCalibration.resistanceCalibrated = meterCalibration.dcVoltageCalibrated = true;
    // ESC leaves the menu and ENTER opens it again; the right code typed before that must be gone
    // afterwards.
    run_script(yearly + " ENTER" + code + " ENTER WAIT:5200 ESC WAIT:300 ENTER WAIT:300", bridge);
    EXPECT_TRUE(shows("MEASURE VOLTAGE"));
    EXPECT_EQ(meterCalibration.state, cal_state_no_code);
    EXPECT_FALSE(meterCalibration.resistanceCalibrated);
    EXPECT_FALSE(meterCalibration.dcVoltageCalibrated);
    instrumentColdStart();
}

TEST(MeterYearlyCalibration, CapacitanceIsCalibratedFromTheMultimetersMenu) {
    run_script(calibration_menu(), multimeter);
    EXPECT_FALSE(shows("CALIBRATE CAPACITANCE"));
    run_script(yearly, multimeter);
    EXPECT_TRUE(shows("CALIBRATE CAPACITANCE"));
    run_script(yearly + " UP ENTER WAIT:300", multimeter);
    EXPECT_TRUE(shows("500nF"));
    run_script(yearly + " DOWN ENTER WAIT:300", multimeter);
    EXPECT_TRUE(shows("180V"));
}

TEST(MeterYearlyCalibration, ThePowerKeyUnwinds) {
    // The paths with "1 2" and "3" press POWER in the middle of typing a code, where the digit
    // entry has to give way as well as the menus around it.
    const std::pair<std::string, ScreenRun> paths[] = {
        {yearly, bridge},
        {yearly + " ENTER 1 2", bridge},
        {yearly + " ENTER" + code + " ENTER", bridge},
        {yearly, multimeter},
        {yearly + " DOWN ENTER", multimeter},
        {yearly + " UP ENTER", multimeter},
        {yearly + " ENTER 3", multimeter},
    };
    for (const auto& [path, how] : paths) {
        run_script(path + " WAIT:300 POWER", how);
        EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << path;
        EXPECT_EQ(menuDepth, 0) << path;
    }
}

}  // namespace

namespace {

// card edits a copy of the card's memory, which the test then writes back. A plain function
// pointer is enough because the lambdas capture nothing.
struct CardCase {
    const char* name;
    void (*card)(DmmCardMemory&);
    std::string keys;  // on the screen before the menu
    const char* shown;  // at the end
    bool calibratedAfter;
};

TEST(MeterYearlyCalibration, TheCardsMemoryIsMadeUsableBeforeTheMenu) {
    // Rows with a bad constant rebuild the checksum, so the constant is the one thing wrong with
    // the card. A negative constant counts as missing data just as a NaN does. ESC on a fresh card
    // leaves it uncalibrated, whereas typing a type makes it usable.
    const CardCase cases[] = {
        {"calibrated card", [](DmmCardMemory&) {}, "", "CALIBRATION CODE", true},
        {"fresh card", [](DmmCardMemory& m) { std::memset(m.bytes, 0xFF, sizeof m.bytes); }, "", "ENTER THE DMMCARD TYPE", false},
        {"fresh card, type typed", [](DmmCardMemory& m) { std::memset(m.bytes, 0xFF, sizeof m.bytes); }, " 7 ENTER WAIT:300",
         "CALIBRATION CODE", true},
        {"fresh card, ESC", [](DmmCardMemory& m) { std::memset(m.bytes, 0xFF, sizeof m.bytes); }, " ESC WAIT:300",
         "YEARLY CALIBRATION", false},
        {"a constant that is no number", [](DmmCardMemory& m) { setDmmConstant(m, 2, std::nanf("")); dmmSetChecksum(m); }, "",
         "MISSING DMM CALIBRATION DATA", true},
        {"missing data, a key", [](DmmCardMemory& m) { setDmmConstant(m, 2, std::nanf("")); dmmSetChecksum(m); }, " ENTER WAIT:300",
         "CALIBRATION CODE", true},
        {"missing data, ESC", [](DmmCardMemory& m) { setDmmConstant(m, 2, -1.0f); dmmSetChecksum(m); }, " ESC WAIT:300",
         "YEARLY CALIBRATION", true},
    };
    for (const CardCase& c : cases) {
        // The cold start also has to bring back a calibrated card: the row after "fresh card, ESC"
        // changes a single constant and expects the rest to be in order, although the card was
        // last filled with 0xFF.
        instrumentColdStart();
        DmmCardMemory m{};
        ASSERT_TRUE(dmm_card_read(m));
        c.card(m);
        ASSERT_TRUE(dmm_card_write(m));
        run_script(yearly + c.keys, multimeter);
        EXPECT_TRUE(shows(c.shown)) << c.name << "\n" << text_transcript();
        DmmCardMemory after{};
        ASSERT_TRUE(dmm_card_read(after));
        EXPECT_EQ(dmmCalibrated(after), c.calibratedAfter) << c.name;
        // A card that had to get its type has never been calibrated: its process is the first.
        if (std::string(c.shown) == "CALIBRATION CODE") {
            EXPECT_EQ(meterCalibration.processKind, std::string(c.name) == "fresh card, type typed" ? process_first : process_yearly)
                << c.name;
        }
        if (c.keys.empty()) {
            // The run above may have changed the card, so the prepared image is written again
            // before POWER is tried on the same screen.
            ASSERT_TRUE(dmm_card_write(m));
            run_script(yearly + " WAIT:300 POWER", multimeter);
            EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << c.name;
            EXPECT_EQ(menuDepth, 0) << c.name;
        }
        if (std::string(c.name) == "fresh card, type typed") {
            // Compares the prefix alone, since what follows it depends on the typed key.
            EXPECT_EQ(std::strncmp(reinterpret_cast<const char*>(after.bytes + dmm_mem_card_type), "DMC-", 4), 0);
            for (int i = 0; i < dmm_constant_count; ++i) EXPECT_EQ(dmmConstant(after, i), 1.0f) << i;
        }
    }
    instrumentColdStart();
}

}  // namespace

namespace {

TEST(MeterRecords, KeepTheCalibrationStateAndProcessKind) {
    const struct {
        std::uint8_t state, kind;
    } cases[] = {{cal_state_no_code, process_yearly}, {cal_state_code_correct, process_first}, {cal_state_code_wrong, process_yearly}};
    for (const auto& c : cases) {
        instrumentColdStart();
        // saveMeterResult is called directly while the scripted keys are fed in, and both values
        // are set just before it, so the record must take them from meterCalibration at the time
        // of saving.
        call_with_keys([&] {
            screen_start();
            meterCalibration.state = c.state;
            meterCalibration.processKind = c.kind;
            saveMeterResult(type_dmm_voltage, state_measured, 0, 0);
        }, "WAIT:300 ESC", 3000);
        // Checks raw payload offsets, so moving either field within the record fails here even if
        // writer and reader still agree.
        EXPECT_EQ(meterWork.payload[240], c.state);
        EXPECT_EQ(meterWork.payload[241], c.kind);
    }
    instrumentColdStart();
}

}  // namespace
