// BRIDGE CAL OF TEST LEADS: the three lead resistances taken from the front end, kept over
// power-off, shown with their small-value form, and no SAVE.
#include <string>

#include "calibration/bridge_constants.h"
#include "core/menu.h"
#include "hwlink/front_end.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

constexpr ScreenRun bridge{.config = 2};
const std::string leads = power_on + "F6 DOWN DOWN ENTER WAIT:300 ";

TEST(TestLeads, TakesTheThreeLeadsAndShowsTheSmallOnesAsBelow100Milliohm) {
    struct Case {
        float a, b, e;  // the front end's slots 0, 1 and 3
        const char* shown[3];
    };
    const Case cases[] = {
        {0.078f, 0.11f, 0.094f, {"<100m", "=110.0m\xCE\xA9", "<100m"}},
        {0.1f, 0.099f, 2.5f, {"=100.0m\xCE\xA9", "<100m", "=2.500\xCE\xA9"}},
    };
    for (const Case& c : cases) {
        instrumentColdStart();
        frontEndPlant = FrontEndPlant{true, 1u, front_end_measured, 0x0B, {c.a, c.b, 0.0f, c.e}};
        run_script(leads + "START WAIT:2000", bridge);
        EXPECT_FLOAT_EQ(static_cast<float>(bridgeCalibration.leadA), c.a);
        EXPECT_FLOAT_EQ(static_cast<float>(bridgeCalibration.leadB), c.b);
        EXPECT_FLOAT_EQ(static_cast<float>(bridgeCalibration.leadE), c.e);
        const std::string shown = text_transcript();
        std::size_t at = 0;
        for (const char* s : c.shown) {  // A, B, E in their rows' order
            at = shown.find(s, at);
            EXPECT_NE(at, std::string::npos) << s << "\n" << shown;
        }
        EXPECT_FALSE(shows("SAVE"));
        frontEndPlant = FrontEndPlant{};
        run_script(power_on + "WAIT:300", bridge);
        EXPECT_FLOAT_EQ(static_cast<float>(bridgeCalibration.leadB), c.b);  // kept over power-off
    }
    instrumentColdStart();
}

TEST(TestLeads, ThePowerKeyUnwinds) {
    for (const std::string& s : {leads, leads + "START WAIT:2000"}) {
        instrumentColdStart();
        run_script(s + " WAIT:300 POWER", bridge);
        EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped) << s;
        EXPECT_EQ(menuDepth, 0) << s;
    }
    instrumentColdStart();
}

}  // namespace
