// LOAD COIL DETECTION: the decision over a sweep, the screen after a complete pass, the way
// to the reflectometer and when it is not offered, save and recall, the power key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cables/cable_data.h"
#include "core/hardware_config.h"
#include "core/results_store.h"
#include "hwlink/demo_values.h"
#include "hwlink/status.h"
#include "singletest/load_coil.h"
#include "singletest/single_test_settings.h"
#include "single_fixture.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"
#include "tdr/tdr_state.h"

namespace {

void unit(std::uint8_t board = board_standard, bool tdr = true) {
    hardwareConfig.BoardVariant = board;
    hardwareConfig.TdrPresent = tdr;
    hardwareConfig.UpperFrequencyLimit = 2200;
    hardwareConfig.LastImpedanceIndex = 4;
    singleTestSettings.frequency = 2500;
}

// A sweep of points 1..50 (0.1 ohm) with entry 51 empty.
std::array<std::int16_t, 60> curve(const std::function<std::int16_t(int)>& at) {
    std::array<std::int16_t, 60> points{};
    points.fill(no_reading);
    for (int n = 1; n <= 50; ++n) points[static_cast<std::size_t>(n)] = at(n);
    return points;
}

TEST(LoadCoilDetector, TwoRisesOfMoreThanTenOhmFindACoil) {
    struct Case {
        const char* name;
        std::function<std::int16_t(int)> at;
        CoilResult result;
    };
    const Case cases[] = {
        {"demonstration", [](int n) { return static_cast<std::int16_t>(dsp_demo_value(DemoCurve::load_coil, n)); },
         CoilResult::coil},
        {"falling", [](int n) { return static_cast<std::int16_t>(9000 - 100 * n); }, CoilResult::no_coil},
        {"rising by 10 ohm", [](int n) { return static_cast<std::int16_t>(2000 + 100 * n); }, CoilResult::no_coil},
        {"rising by 11 ohm", [](int n) { return static_cast<std::int16_t>(2000 + 110 * n); }, CoilResult::coil},
        // Above 1600 ohm everything counts as 1600: a rise up there finds nothing.
        {"above the scale", [](int n) { return static_cast<std::int16_t>(17000 + 200 * n); }, CoilResult::no_coil},
        // Points before 1.0 kHz are not examined.
        {"rise at the start", [](int n) { return static_cast<std::int16_t>(n <= 5 ? 1000 * n : 5000); },
         CoilResult::no_coil},
        // The last two rises end on point 50; entry 51's empty mark never counts.
        {"rise at the end", [](int n) { return static_cast<std::int16_t>(n < 49 ? 5000 : 5000 + 200 * (n - 48)); },
         CoilResult::coil},
        {"one rise at the end", [](int n) { return static_cast<std::int16_t>(n < 50 ? 5000 : 6000); },
         CoilResult::no_coil},
    };
    for (const Case& c : cases) {
        const auto points = curve(c.at);
        EXPECT_EQ(detectLoadCoil(points.data()), c.result) << c.name;
    }
}

HeadlessResult coil_screen(const std::string& keys, const std::function<void()>& setup = [] { unit(); }) {
    return call_with_keys(
        [&] {
            screen_start();
            setup();
            bridgeData.currentCable.hasVelocity = 0;
            tdrSettings.pvf = 0.667;
            loadCoilAction();
        },
        keys, 3000, 100);
}

const std::string complete_sweep = "START WAIT:8000 ";

TEST(LoadCoilScreen, ACompleteSweepShowsTheCoilAndF6OpensTheReflectometer) {
    coil_screen(complete_sweep);
    EXPECT_TRUE(shows("LOAD COIL DETECTION"));
    EXPECT_TRUE(shows("COIL DETECTED !"));
    EXPECT_TRUE(shows("TO FIND LOCATION PRESS TDR."));
    EXPECT_TRUE(shows("TDR"));
    EXPECT_FALSE(shows("PRESS START"));
    EXPECT_FALSE(shows("Z"));
    EXPECT_FALSE(shows("FIX FR."));
    // The cursor stays where the last sweep left it: back to point 1 first.
    std::string to_minimum = complete_sweep + "START ";
    for (int i = 0; i < 60; ++i) to_minimum += "LEFT ";
    for (int i = 0; i < 16; ++i) to_minimum += "RIGHT ";
    coil_screen(to_minimum);
    // Stopped, the result stays in place of the hint.
    EXPECT_TRUE(shows("COIL DETECTED !"));
    EXPECT_FALSE(shows("PRESS START"));
    // Points 2..6 lie above the scale (3000 ohm) and are drawn at its top.
    for (int n = 3; n <= 6; ++n) EXPECT_TRUE(plane_pixel(2, 30 + 3 * (n - 1), 37)) << n;
    EXPECT_TRUE(shows("3.4"));
    EXPECT_EQ(run_at(shown_runs(), 256, 84)->text, "275");
    coil_screen(complete_sweep + "F6 WAIT:500");
    for (const char* text : {"L1", "24", "dB", "500ns", "5km", "0.667"}) EXPECT_TRUE(shows(text)) << text;
    // Leaving the reflectometer ends the coil screen too.
    const HeadlessResult back = coil_screen(complete_sweep + "F6 WAIT:500 ESC");
    EXPECT_TRUE(back.returned);
    EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0);
}

TEST(LoadCoilScreen, NoReflectometerOnTheOperatorBoardOrWithoutTheCard) {
    const std::function<void()> setups[] = {[] { unit(board_operator); }, [] { unit(board_standard, false); }};
    for (const auto& setup : setups) {
        const HeadlessResult r = coil_screen(complete_sweep + "F6 WAIT:300", setup);
        EXPECT_TRUE(shows("COIL DETECTED !"));
        EXPECT_FALSE(shows("TO FIND LOCATION PRESS TDR."));
        EXPECT_FALSE(shows("TDR"));
        EXPECT_TRUE(shows("LOAD COIL DETECTION"));  // F6 did nothing
        EXPECT_FALSE(r.returned);
    }
}

TEST(LoadCoilScreen, SavedSweepRecallsWithItsResultAndNoReflectometer) {
    coil_screen(complete_sweep + "START F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500 ESC");
    ASSERT_EQ(storeType(store_single, 0), 25);
    recall_first_single("WAIT:200", 1000, [] { unit(); });
    EXPECT_TRUE(shows("LOAD COIL DETECTION"));
    EXPECT_TRUE(shows("COIL DETECTED !"));
    EXPECT_FALSE(shows("TDR"));
    emptyStore(store_single);
}

TEST(LoadCoilScreen, ThePowerKeyUnwindsFromEveryState) {
    const char* scripts[] = {"", "START", "START WAIT:8000", "START WAIT:8000 START F2", "F4 F5 F6", "START WAIT:8000 F6"};
    for (const char* keys : scripts) {
        const HeadlessResult r = coil_screen(std::string(keys) + " POWER");
        EXPECT_TRUE(r.returned) << keys;
        EXPECT_EQ(lamp_port_image & lamp_meas, 0) << keys;
        EXPECT_EQ(supply_byte & (supply_transmitter | supply_receiver), 0) << keys;
    }
}

}  // namespace
