// The multimeter card's screens driven by keys: the demonstration's readings, no card, F1
// during a measurement saving at once, ESC during a measurement, and the power key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hardware_config.h"
#include "core/results_store.h"
#include "dmmbridge/bridge_settings.h"
#include "dmmbridge/bridge_screens.h"
#include "dmmbridge/dmm_screens.h"
#include "dmmbridge/fault_location.h"
#include "dmmbridge/meter_record.h"
#include "platform/keypad.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

class DmmScreens : public testing::Test {
protected:
    void SetUp() override {
        hardwareConfig.OptionCard = option_multimeter;
        emptyStore(store_meter);
    }
    void TearDown() override { instrumentColdStart(); }
};

using Action = std::uint8_t (*)();

std::uint8_t run(Action action, const std::string& keys) {
    std::uint8_t ended = 0;
    run_with_keys([&] {
        action();
        ended = last_key;
    }, keys, 5000);
    return ended;
}

// The power key comes after a row of ESCs: the screen is opened again each time it returns,
// as its menu would, until the power key itself ends it.
std::uint8_t run_until_power(Action action, const std::string& keys) {
    std::uint8_t ended = 0;
    int returns = 0;
    run_with_keys([&] {
        do {
            action();
            ended = last_key;
        } while (ended != KEY_POWER && ++returns < 40);
    }, keys, 5000);
    return ended;
}

TEST_F(DmmScreens, DemonstrationReadings) {
    const struct {
        const char* name;
        Action action;
        std::vector<std::string> texts;
        const char* keys = "START WAIT:2000";
    } cases[] = {
        {"voltage", dmmVoltageAction, {"-10.33V", "+110.1V", "+120.4V", "LINE: L2", "PRESS START"},
         "START WAIT:4000 START WAIT:500"},
        {"current", dmmCurrentAction, {"+14.38mA", "LINE: L2"}, "START WAIT:4000 START WAIT:500"},
        {"capacitance", dmmCapacitanceAction, {"100nF"}},
        {"loop", dmmLoopResistanceAction, {"117.3\u03a9", "LENGTH", "m/\u03a9"}},
    };
    for (const auto& c : cases) {
        run(c.action, c.keys);
        const std::vector<ShownRun> runs = shown_runs();
        for (const std::string& text : c.texts) EXPECT_TRUE(find_run(runs, text)) << c.name << ": " << text;
        EXPECT_TRUE(find_run(runs, "SAVE")) << c.name;
    }
}

TEST_F(DmmScreens, LoopCalculationFromEachQuantity) {
    // 117.345 ohm at 20 degrees; each key's entry gives the other quantities.
    const struct {
        const char* keys;
        std::uint8_t mode;
        float length, diameter, r;
    } cases[] = {
        {"F3 WAIT:300 0 1 0 0 0 ENTER", calc_length, 1000.0f, 0.6180f, 0.05867f},
        {"F4 WAIT:300 0 6 2 ENTER", calc_diameter, 1006.5f, 0.62f, 0.05830f},
        {"F5 WAIT:300 0 0 5 8 7 ENTER", calc_resistance, 999.5f, 0.6180f, 0.0587f},
        {"F6 WAIT:300 1 0 0 0 0 ENTER", calc_inverse, 586.7f, 0.4734f, 0.1f},
    };
    for (const auto& c : cases) {
        dmmCableCalc.temperature = 20.0f;
        run(dmmLoopResistanceAction, std::string("START WAIT:2000 ") + c.keys + " WAIT:300");
        EXPECT_EQ(dmmCableCalc.mode, c.mode) << c.keys;
        EXPECT_NEAR(dmmCableCalc.length, c.length, 0.5f) << c.keys;
        EXPECT_NEAR(dmmCableCalc.diameter, c.diameter, 0.0005f) << c.keys;
        EXPECT_NEAR(dmmCableCalc.r, c.r, 0.00005f) << c.keys;
        EXPECT_NEAR(dmmCableCalc.inverse, 1 / c.r, 0.02f) << c.keys;
    }
    EXPECT_TRUE(shows("CALCULATION OF CABLE PARAMETERS:"));
    EXPECT_TRUE(shows("PRESS START"));
}

// HELP opens each screen's page, in the prompt and with a result: its title in the large font.
TEST_F(DmmScreens, HelpOpensEachScreensTopic) {
    const struct {
        Action action;
        const char* title;
    } cases[] = {
        {voltageAction, "VOLTAGE"},
        {loopResistanceAction, "LOOP RESISTANCE"},
        {twoWireGroundAction, "RESISTANCE 2 WIRE & GND"},
        {resistanceDifferenceAction, "RESISTANCE DIFFERENCE"},
        {mutualCapacitanceAction, "MUTUAL CAPACITANCE"},
        {capacitiveUnbalanceAction, "CAPACITIVE UNBALANCE"},
        {cableTemperatureAction, "CABLE TEMPERATURE"},
        {murrayAction, "MURRAY"},
        {kupfmullerAction, "K\u00dcPFM\u00dcLLER"},
        {breakWithoutLeakageAction, "BREAK WITHOUT LEAKAGE"},
        {breakWithLeakageAction, "BREAK WITH LEAKAGE"},
        {dmmVoltageAction, "DC VOLTAGE: RANGES"},
        {dmmCurrentAction, "DC CURRENT: CONNECTION"},
        {dmmLoopResistanceAction, "LOOP RESISTANCE: TEMPERATURE"},
        {dmmCapacitanceAction, "CAPACITANCE AND LENGTH"},
    };
    for (const auto& c : cases)
        for (const char* keys : {"HELP WAIT:300", "START WAIT:2000 START WAIT:1500 HELP WAIT:300"}) {
            run(c.action, keys);
            // The page's first line in the large font, word by word.
            std::string title;
            int row = -1;
            for (const ShownRun& r : shown_runs()) {
                if (r.font != 2 || (row >= 0 && r.y != row)) continue;
                row = r.y;
                title += (title.empty() ? "" : " ") + r.text;
            }
            EXPECT_EQ(title, c.title) << keys;
        }
}

TEST_F(DmmScreens, WithoutTheCardOnlyTheMessage) {
    hardwareConfig.OptionCard = option_bridge;
    for (const Action action : {dmmVoltageAction, dmmCurrentAction, dmmCapacitanceAction, dmmLoopResistanceAction}) {
        EXPECT_EQ(run(action, "START WAIT:300"), 0);
        EXPECT_TRUE(shows("NO DMM-CARD DETECTED OR DMM-CARD ERROR"));
        EXPECT_FALSE(shows("LINE: L2"));
    }
}

TEST_F(DmmScreens, F1DuringTheMeasurementSavesAtOnce) {
    run(dmmVoltageAction, "START WAIT:2500 F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500");
    ASSERT_EQ(storeUsed(store_meter), 1);
    ASSERT_TRUE(loadResult(store_meter, 0));
    EXPECT_EQ(int{meterWorkRecord().type}, type_dmm_voltage);  // packed fields by value
    EXPECT_FLOAT_EQ(float{meterWorkRecord().values[0]}, -10.327f);
}

TEST_F(DmmScreens, EscDuringTheMeasurementLeaves) {
    std::uint8_t returned = 1;
    bool done = false;
    run_with_keys([&] {
        returned = dmmVoltageAction();
        done = true;
    }, "START WAIT:1500 ESC", 2000);
    EXPECT_TRUE(done);
    EXPECT_EQ(returned, 0);
    EXPECT_EQ(storeUsed(store_meter), 0);
}

TEST_F(DmmScreens, PowerKeyUnwinds) {
    const char* scripts[] = {"POWER", "START WAIT:1500 POWER", "START WAIT:4000 START WAIT:300 POWER",
                             "START WAIT:4000 START F1 WAIT:300 POWER"};
    for (const Action action : {dmmVoltageAction, dmmCurrentAction, dmmCapacitanceAction, dmmLoopResistanceAction})
        for (const char* keys : scripts) EXPECT_EQ(run_until_power(action, keys), KEY_POWER) << keys;
}

}  // namespace
