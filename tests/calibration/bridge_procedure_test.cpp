// The bridge's calibrations: the prerequisite flags that gate STORE of the capacitance and
// common-mode factors, the record they are kept in, and the constants kept over power-off.
#include <cmath>
#include <string>

#include "calibration/bridge_constants.h"
#include "calibration/meter_calibration.h"
#include "calibration_scripts.h"
#include "core/menu.h"
#include "core/result_list.h"
#include "core/settings.h"
#include "dmmbridge/meter_record.h"
#include "dmmbridge/meter_results.h"
#include "hwlink/front_end.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Types calibration procedures into the bridge with key scripts and checks the screen, the saved
// record and the constants in bridgeCalibration. A script starts from meter_yearly_menu, which
// leaves the cursor on the code item, and goes on with strings built by procedure(), which bring
// the cursor back there so that procedures can be chained. Constants and flags are globals shared
// by the tests, so the fixture makes a cold start on both sides of a test.
constexpr ScreenRun bridge{.config = 2};

// A procedure n items below CALIBRATION CODE with its reference typed; back on the code item
// after ESC.
std::string procedure(int item, const char* reference, const std::string& then = "") {
    // The UPs at the end undo the DOWNs at the start, so a following procedure can count from the
    // code item again. The text of then runs straight into ESC, so it must be empty or end in a
    // space.
    std::string down;
    for (int i = 0; i < item; ++i) down += "DOWN ";
    std::string up;
    for (int i = 0; i < item; ++i) up += "UP ";
    return down + "ENTER WAIT:300 " + reference + " ENTER WAIT:9000 " + then + "ESC WAIT:300 " + up;
}
const std::string resistance = procedure(1, "1 0 0 0 0 0");
std::string capacitance(const std::string& then = "") { return procedure(2, "1 0 0 0 0", then); }
std::string dc_voltage(const std::string& then = "") { return procedure(4, "1 0 0 0 0", then); }
std::string common_mode(const std::string& then = "") { return procedure(5, "1 0 0 0 0", then); }
const std::string store_and_again = "F6 WAIT:300 START WAIT:300 1 0 0 0 0 ENTER WAIT:9000 ";

class BridgeProcedure : public ::testing::Test {
protected:
    void SetUp() override {
        instrumentColdStart();
        emptyStore(store_meter);
    }
    void TearDown() override { instrumentColdStart(); }
};

// Both procedures run without and with their prerequisite. Common mode has a third case between,
// since DC voltage must be stored and then measured again through the new factor, whereas one
// resistance run is enough.
TEST_F(BridgeProcedure, CapacitanceAndCommonModeWaitForTheirPrerequisites) {
    struct Case {
        std::string before;  // from the code item
        std::string shown;   // the procedure, left open
        bool store;
        const char* status;
    };
    // Saves the result as a record. It holds no ESC, so cutting a procedure at its first ESC keeps
    // the save and drops only the way back, leaving the result on the screen for the checks.
    const std::string save = "F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500 ";
    const Case cases[] = {
        {"", capacitance(save).substr(0, capacitance(save).find("ESC")), false, "RESISTANCE HAS NOT BEEN CALIBRATED YET,"},
        {resistance, capacitance(save).substr(0, capacitance(save).find("ESC")), true, "RE-ADJUSTMENT ENABLED"},
        {"", common_mode(save).substr(0, common_mode(save).find("ESC")), false, "DC VOLTAGE HAS NOT BEEN CALIBRATED YET,"},
        {dc_voltage(), common_mode(save).substr(0, common_mode(save).find("ESC")), false,
         "DC VOLTAGE HAS NOT BEEN CALIBRATED YET,"},  // measured only: still off by its factor
        {dc_voltage(store_and_again), common_mode(save).substr(0, common_mode(save).find("ESC")), true,
         "RE-ADJUSTMENT ENABLED"},
    };
    for (const Case& c : cases) {
        // A prerequisite met in one case would open STORE in the next, and the record checked must
        // be the case's own at index 0, so the fixture's single set-up is not enough.
        instrumentColdStart();
        emptyStore(store_meter);
        run_script(meter_yearly_menu(true) + c.before + c.shown, bridge);
        EXPECT_EQ(shows("STORE"), c.store) << c.before << "\n" << text_transcript();
        EXPECT_TRUE(shows(c.status)) << c.before << "\n" << text_transcript();
        ASSERT_EQ(storeUsed(store_meter), 1) << c.before;
        ASSERT_TRUE(loadResult(store_meter, 0));
        // The script's start tells the procedures apart: common mode begins with five DOWNs and
        // matches at position 0, while capacitance has two DOWNs and then ENTER.
        EXPECT_EQ(meterWorkRecord().type, c.shown.find("DOWN DOWN DOWN") == 0 ? 59 : 56) << c.before;
        EXPECT_EQ(meterWork.payload[242], c.store ? 1 : 0) << c.before;
        EXPECT_EQ(meterWorkRecord().state, 'h');
    }
}

// The runs change one thing at a time: F6 with a wrong code, the right code without F6, then both
// together. Factors are compared exactly, as an untouched or reloaded constant must be the same
// double.
TEST_F(BridgeProcedure, OnlyStoreRenewsAConstantAndItOutlivesThePowerOff) {
    const double before = bridgeCalibration.dcVoltageFactor;
    run_script(meter_yearly_menu(false) + dc_voltage("F6 WAIT:300 "), bridge);
    EXPECT_EQ(bridgeCalibration.dcVoltageFactor, before);  // a wrong code never stores
    run_script(meter_yearly_menu(true) + dc_voltage(), bridge);
    EXPECT_EQ(bridgeCalibration.dcVoltageFactor, before);  // left with ESC
    run_script(meter_yearly_menu(true) + dc_voltage("F6 WAIT:300 "), bridge);
    const double stored = bridgeCalibration.dcVoltageFactor;
    EXPECT_NE(stored, before);
    run_script(power_on + "WAIT:300", bridge);
    EXPECT_EQ(bridgeCalibration.dcVoltageFactor, stored);
    // The next readings of the same reference come out on it: below 0.1 %, the flag.
    run_script(meter_yearly_menu(true) + procedure(4, "1 0 0 0 0").substr(0, procedure(4, "1 0 0 0 0").find("ESC")), bridge);
    EXPECT_TRUE(shows("DIFFERENCE:")) << text_transcript();
    EXPECT_TRUE(meterCalibration.dcVoltageCalibrated);
}

// A bridge area that lost its marker or holds a constant that is no number comes back with
// the initial constants at power-on, and its calibration is then the first one.
TEST_F(BridgeProcedure, ABridgeNeverCalibratedGetsTheFirstCalibration) {
    struct Case {
        const char* why;
        void (*damage)(BridgeCalibrationData&);
        std::uint8_t process;
        const char* title;
        const char* rows[2];
    };
    const Case cases[] = {
        {"intact", [](BridgeCalibrationData&) {}, process_yearly, "YEARLY CALIBRATION PROCESS", {"MEASURED", "REFERENCE"}},
        {"no marker", [](BridgeCalibrationData& b) { b.validity = 0; }, process_first, "FIRST CALIBRATION PROCESS", {"NEW", "ORIGINAL"}},
        {"no number", [](BridgeCalibrationData& b) { b.acVoltageFactor = std::nan(""); }, process_first, "FIRST CALIBRATION PROCESS",
         {"NEW", "ORIGINAL"}},
        {"not positive", [](BridgeCalibrationData& b) { b.referenceResistance = 0.0; }, process_first, "FIRST CALIBRATION PROCESS",
         {"NEW", "ORIGINAL"}},
    };
    for (const Case& c : cases) {
        instrumentColdStart();
        // The order matters: a cold start after the damage would undo it, and the script begins
        // with the power-on that examines the area. 14.0 differs from the initial 13.33, so a kept
        // constant can be told from a restored one.
        bridgeCalibration.dcVoltageFactor = 14.0;  // a constant stored earlier
        c.damage(bridgeCalibration);
        run_script(meter_yearly_menu(true) + "DOWN ENTER WAIT:300 1 0 0 0 0 0 ENTER WAIT:9000", bridge);
        EXPECT_EQ(meterCalibration.processKind, c.process) << c.why;
        EXPECT_TRUE(shows(c.title)) << c.why << "\n" << text_transcript();
        for (const char* row : c.rows) EXPECT_TRUE(shows(row)) << c.why << " " << row << "\n" << text_transcript();
        EXPECT_EQ(shows("10000.0000"), c.process == process_first) << c.why;  // the original R10
        EXPECT_EQ(bridgeCalibration.validity, bridge_data_valid) << c.why;
        // One bad constant brings the others back too: with only the AC factor damaged, the DC
        // factor still goes from 14.0 to 13.33.
        EXPECT_EQ(bridgeCalibration.dcVoltageFactor, c.process == process_first ? 13.33 : 14.0) << c.why;
        EXPECT_EQ(bridgeCalibration.acVoltageFactor, 5.686352) << c.why;
        EXPECT_EQ(bridgeCalibration.referenceResistance, 10000.0) << c.why;
    }
}

// The first STORE makes it a calibrated bridge: the next opening, after a power cycle too, is
// a yearly calibration.
TEST_F(BridgeProcedure, AfterTheFirstStoreTheCalibrationIsAYearlyOne) {
    // Power-on makes the marker valid again, as the test above checks, yet the second opening must
    // still be a first calibration. The kind of process therefore cannot rest on the marker alone.
    bridgeCalibration.validity = 0;
    run_script(meter_yearly_menu(true) + dc_voltage(), bridge);
    EXPECT_EQ(meterCalibration.processKind, process_first);
    run_script(meter_yearly_menu(true) + dc_voltage(), bridge);  // left with ESC: nothing stored
    EXPECT_EQ(meterCalibration.processKind, process_first);
    run_script(meter_yearly_menu(true) + dc_voltage("F6 WAIT:300 "), bridge);
    // The kind is settled when the calibration is opened, so the run that stores still reports a
    // first calibration and the next opening is the yearly one.
    EXPECT_EQ(meterCalibration.processKind, process_first);
    run_script(meter_yearly_menu(true) + "DOWN ENTER WAIT:300", bridge);
    EXPECT_EQ(meterCalibration.processKind, process_yearly);
    EXPECT_TRUE(shows("YEARLY CALIBRATION PROCESS")) << text_transcript();
}

TEST_F(BridgeProcedure, AnOverloadEndsTheReadingsWithItsWarning) {
    // The planted failure is global and is taken back on the last line; the checks between are
    // EXPECTs, which let the test run on to it. The first run looks early, while the warning is
    // up, the second after the menu is back.
    frontEndPlant = FrontEndPlant{true, 1u << 1, front_end_failed, 0, {}};
    const double before = bridgeCalibration.referenceResistance;
    run_script(meter_yearly_menu(true) + "DOWN ENTER WAIT:300 1 0 0 0 0 0 ENTER WAIT:1500", bridge);
    EXPECT_TRUE(shows("EXCESSIVE VOLTAGE OR CURRENT ON THE LINE")) << text_transcript();
    run_script(meter_yearly_menu(true) + "DOWN ENTER WAIT:300 1 0 0 0 0 0 ENTER WAIT:5000", bridge);
    EXPECT_TRUE(shows("MEASURE VOLTAGE")) << text_transcript();  // back on the menu
    EXPECT_FALSE(shows("DIFFERENCE:"));
    EXPECT_EQ(bridgeCalibration.referenceResistance, before);
    frontEndPlant = FrontEndPlant{};
}

// The scripts stop at the reference entry, during the readings, on the result and after F1 on the
// result. A menu depth of 0 shows that the nested menus have returned, not merely that the
// firmware stopped.
TEST_F(BridgeProcedure, ThePowerKeyUnwindsFromEveryStep) {
    const std::string steps[] = {"DOWN ENTER WAIT:300", "DOWN ENTER WAIT:300 1 0 0 0 0 0 ENTER WAIT:400",
                                 "DOWN ENTER WAIT:300 1 0 0 0 0 0 ENTER WAIT:9000",
                                 "DOWN ENTER WAIT:300 1 0 0 0 0 0 ENTER WAIT:9000 F1 WAIT:300"};
    for (const std::string& s : steps) {
        run_script(meter_yearly_menu(true) + s + " WAIT:300 POWER", bridge);
        EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << s;
        EXPECT_EQ(menuDepth, 0) << s;
    }
}

}  // namespace
