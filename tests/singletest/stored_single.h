// Opens the first stored single test on a fresh screen, as the STORED RESULTS list does.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

#include "core/results_store.h"
#include "hwlink/dsp_link.h"
#include "singletest/single_results.h"
#include "support/headless_fixture.h"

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
