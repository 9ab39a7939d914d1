// The bridge's check screens: each measures and saves its own record type, changes no
// constant, and warns when the resistance lies above the reference's range.
#include <cstring>
#include <string>

#include "calibration/bridge_constants.h"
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

// Plays key scripts on the simulated instrument with configuration 2 and compares the screen text,
// the saved meter record and the bridge constants with what is expected. check_screen builds the
// path to one check item, and a test appends keys for saving or switching off. Two tests first
// plant front-end readings in the global frontEndPlant and put it back at their end.
constexpr ScreenRun bridge{.config = 2};

// item is the number of DOWN presses inside the submenu. The string ends with a space, so callers
// append keys directly.
std::string check_screen(int item) {
    return calibration_menu() + " DOWN ENTER WAIT:300" + repeat_keys("DOWN", item) +
           " ENTER WAIT:300 START WAIT:3000 START WAIT:1000 ";
}

class CheckScreens : public ::testing::Test {
protected:
    void SetUp() override {
        instrumentColdStart();
        emptyStore(store_meter);
    }
    void TearDown() override { instrumentColdStart(); }
};

TEST_F(CheckScreens, EachMeasuresAndSavesItsOwnTypeWithoutChangingAConstant) {
    struct Case {
        int item;
        const char* shown;
        std::uint8_t type;
    };
    const Case cases[] = {
        {6, "MEASURED: R=961.5\xCE\xA9", 52},
        {7, "tan\xCE\xB4=0.0021", 53},
        {8, "Vcommon=11.57V DC", 54},  // test 19's DC common mode, not its AC one
    };
    for (const Case& c : cases) {
        instrumentColdStart();
        emptyStore(store_meter);
        // Copied ahead of both the measuring and the saving run, so the memcmp below covers the
        // two together.
        const BridgeCalibrationData before = bridgeCalibration;
        run_script(check_screen(c.item), bridge);
        EXPECT_TRUE(shows(c.shown)) << c.item << "\n" << text_transcript();
        run_script(check_screen(c.item) + "F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500", bridge);
        ASSERT_EQ(storeUsed(store_meter), 1) << c.item;
        ASSERT_TRUE(loadResult(store_meter, 0));
        EXPECT_EQ(meterWorkRecord().type, c.type);
        EXPECT_EQ(std::memcmp(&before, &bridgeCalibration, sizeof before), 0) << c.item;
        run_script(check_screen(c.item) + "WAIT:300 POWER", bridge);
        EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << c.item;
        EXPECT_EQ(menuDepth, 0) << c.item;
    }
}

TEST_F(CheckScreens, TheCommonModeIsNotMeasurableFrom4VoltsBetweenTheWires) {
    for (float vab : {3.9f, 4.0f}) {
        // Test 11 gives the AC voltage in [0] and the DC voltage, signed, in [1].
        frontEndPlant = FrontEndPlant{true, 1u << 11, front_end_measured, 0x03, {0.01f, -vab}};
        run_script(check_screen(8), bridge);
        EXPECT_EQ(shows("Vcommon=??? DC"), vab >= 4.0f) << vab << "\n" << text_transcript();
        EXPECT_TRUE(shows(vab >= 4.0f ? "Vab=Vdiff=-4.000V DC" : "Vab=Vdiff=-3.900V DC")) << text_transcript();
        EXPECT_TRUE(shows("Vab=Vdiff=10.00mV AC")) << text_transcript();
    }
    // The fixture's TearDown does not assign this global; without the reset the planted readings
    // would reach later tests.
    frontEndPlant = FrontEndPlant{};
}

TEST_F(CheckScreens, AResistanceAboveTheRangeIsNamedNotShown) {
    // The limit lies between these two, about 10 % above the 10 kΩ the message names.
    for (float r : {10999.0f, 11001.0f}) {
        frontEndPlant = FrontEndPlant{true, 1u << 1, front_end_measured, 1, {r}};
        run_script(check_screen(6), bridge);
        EXPECT_EQ(shows("VALUE IS GREATER THAN 10k\xCE\xA9"), r > 11000.0f) << r << "\n" << text_transcript();
    }
    frontEndPlant = FrontEndPlant{};
}

}  // namespace
