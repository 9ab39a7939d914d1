// What the single-test screens' tests share: the standard unit they run on, and the first
// stored single test opened as the STORED RESULTS list does.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

#include "core/hardware_config.h"
#include "core/results_store.h"
#include "hwlink/dsp_link.h"
#include "singletest/single_results.h"
#include "support/headless_fixture.h"

// The standard board of a 2200 kHz, 0 dBm unit.
inline void standard_unit(std::int8_t last_impedance = 4) {
    hardwareConfig.BoardVariant = board_standard;
    hardwareConfig.UpperFrequencyLimit = 2200;
    hardwareConfig.LastImpedanceIndex = last_impedance;
    hardwareConfig.MaxTransmitLevel = 0;
    hardwareConfig.OverloadLevel = 600;
}

// The processor's command word as a recalled screen opens: still there afterwards, the screen
// sent nothing.
constexpr std::int32_t command_untouched = 0x7777;

// Loads slot 0 of the single-test store and opens it, keys from 100 ms on: `unit` sets the
// instrument up before the load, `loaded` may change the loaded record before the screen opens.
inline HeadlessResult recall_first_single(std::string_view keys, std::uint64_t end_after_ms,
                                          const std::function<void()>& unit = {},
                                          const std::function<void()>& loaded = {}) {
    return call_with_keys(
        [&] {
            screen_start();
            if (unit) unit();
            ASSERT_TRUE(loadResult(store_single, 0));
            if (loaded) loaded();
            dsp_cmd.cmd = command_untouched;
            showStoredSingleResult();
        },
        keys, end_after_ms, 100);
}
