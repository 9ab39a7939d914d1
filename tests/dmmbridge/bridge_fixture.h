// The bridge screens' tests share this: a single cable of known r, the keys run against a
// screen, the power key after its ESCs, a stored result recalled, and planted front-end answers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cables/cable_data.h"
#include "core/measurement.h"
#include "core/results_store.h"
#include "dmmbridge/meter_record.h"
#include "hwlink/front_end.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"

namespace bridge_test {

inline const std::string ohm = "\u03a9";

class BridgeScreens : public testing::Test {
protected:
    void SetUp() override {
        // A single cable of r20 = 0.0559 ohm/m at 20 degrees.
        CurrentCable& c = bridgeData.currentCable;
        c.group = 0;
        c.index = 0;
        c.diameter = 0.63f;
        c.r20 = 0.0559f;
        c.hasResistance = 1;
        bridgeData.CableTemperature = 20.0;
        bridgeData.CableLength = 1.0;
        emptyStore(store_meter);
    }
    void TearDown() override { instrumentColdStart(); }
};

using Action = std::uint8_t (*)();

inline std::uint8_t run(Action action, const std::string& keys, std::uint64_t end_after_ms = 4000) {
    return ended_with(action, keys, end_after_ms);
}

// The power key comes after a row of ESCs: the screen is opened again each time it returns.
inline std::uint8_t run_until_power(Action action, const std::string& keys) {
    return ended_with_reopening(action, keys, 4000);
}

// Opens a stored meter result as STORED RESULTS does, the keys after it.
inline void recall_stored(int slot, const std::string& keys) {
    run_with_keys([slot] {
        ASSERT_TRUE(loadResult(store_meter, slot));
        storeKind(store_meter)->recall(slot);
    }, keys);
}

// The front end answers the screens' tests with these values from slot 0 on.
inline void plant(std::uint32_t tests, int result, const std::vector<float>& values) {
    frontEndPlant = FrontEndPlant{true, tests, result, 0, {}};
    int i = 0;
    for (float value : values) {
        frontEndPlant.values[i] = value;
        frontEndPlant.slots = static_cast<std::uint16_t>(frontEndPlant.slots | 1u << i++);
    }
}

// Runs the screen with the keys while the front end answers so; the built-in answers after.
inline void run_planted(std::uint32_t tests, int result, const std::vector<float>& values, Action action,
                        const std::string& keys, std::uint64_t end_after_ms = 4000) {
    plant(tests, result, values);
    run(action, keys, end_after_ms);
    frontEndPlant = FrontEndPlant{};
}

}  // namespace bridge_test
