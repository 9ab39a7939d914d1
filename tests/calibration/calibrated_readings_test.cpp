// The measurements after a calibration: the test leads taken by BRIDGE CAL OF TEST LEADS come
// off the bridge's resistances, a stored bridge factor scales what it calibrates, and a
// multimeter range reads through the constant its card holds.
#include <string>
#include <vector>

#include "calibration/bridge_constants.h"
#include "core/hardware_config.h"
#include "dmmbridge/bridge_screens.h"
#include "dmmbridge/dmm_screens.h"
#include "hwlink/dmm_card_memory.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

constexpr ScreenRun bridge{.config = 2};
const std::string ohm = "\u03a9";

void run(std::uint8_t (*action)(), const std::string& keys) {
    run_with_keys([&] { action(); }, keys, 5000);
}

bool shows_all(const std::vector<std::string>& texts, const char* name) {
    const std::vector<ShownRun> runs = shown_runs();
    bool all = true;
    for (const std::string& t : texts)
        if (!find_run(runs, t)) {
            ADD_FAILURE() << name << ": " << t << "\n" << text_transcript();
            all = false;
        }
    return all;
}

class CalibratedReadings : public ::testing::Test {
protected:
    void SetUp() override { instrumentColdStart(); }
    void TearDown() override { instrumentColdStart(); }
};

TEST_F(CalibratedReadings, TheMeasuredTestLeadsComeOffTheBridgesResistances) {
    const std::string twice = "START WAIT:1500 START WAIT:1500";
    run(loopResistanceAction, twice);
    shows_all({"=961.5" + ohm}, "loop before");
    // The demonstration's leads: A 78, B 110, E 94 milli-ohm.
    run_script(power_on + "F6 DOWN DOWN ENTER WAIT:300 START WAIT:2000", bridge);
    ASSERT_DOUBLE_EQ(bridgeCalibration.leadB, 0.11f);
    run(loopResistanceAction, twice);
    shows_all({"=961.3" + ohm}, "loop");
    run(twoWireGroundAction, twice);
    shows_all({"=503.0" + ohm, "=505.1" + ohm, "=1.606" + ohm}, "two wires and ground");
    run(resistanceDifferenceAction, "START WAIT:1500");
    shows_all({"=961.3" + ohm, "12.31" + ohm}, "difference");
}

TEST_F(CalibratedReadings, AStoredBridgeFactorScalesWhatItCalibrates) {
    run(mutualCapacitanceAction, "START WAIT:1500 START WAIT:1500");
    shows_all({"=19.86nF"}, "before");
    setBridgeConstant(1, bridgeConstant(1) * 1.02);  // what STORE of CALIBRATE CAPACITANCE does
    run(mutualCapacitanceAction, "START WAIT:1500 START WAIT:1500");
    shows_all({"=20.26nF", "=0.0021"}, "capacitance");
    setBridgeConstant(3, bridgeConstant(3) * 2.0);  // the DC voltage factor
    run(voltageAction, "START WAIT:1500 START WAIT:1500");
    shows_all({"-46.30mV", "=100.7\u00b5V"}, "voltage");
}

TEST_F(CalibratedReadings, AMultimeterRangeReadsThroughItsConstant) {
    hardwareConfig.OptionCard = option_multimeter;
    DmmCardMemory m;
    ASSERT_TRUE(dmm_card_read(m));
    setDmmConstant(m, dmm_range_100v, 0.97f);  // -10.327 V lies on the 100 V range
    setDmmConstant(m, dmm_range_loop, 1.1f);
    dmmSetChecksum(m);
    ASSERT_TRUE(dmm_card_write(m));
    run(dmmVoltageAction, "START WAIT:4000 START WAIT:500");
    shows_all({"-10.02V", "+110.1V", "+120.4V"}, "voltage");
    run(dmmLoopResistanceAction, "START WAIT:2000");
    shows_all({"129.1\u03a9"}, "loop");
}

}  // namespace
