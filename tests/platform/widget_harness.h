// Widgets under test start from the state a screen gives them: font 1, the base layer,
// no highlight bar, as after a power-on (a run before may have ended inside a field).
#pragma once

#include <functional>
#include <string>

#include "platform/cold_start.h"
#include "platform/display.h"
#include "platform/text.h"
#include "support/headless_fixture.h"

// Runs a widget on the virtual clock with a key script; false when it never returned.
inline bool run_with_keys(const std::function<void()>& body, const std::string& keys, std::uint64_t extra_ms = 2000) {
    return call_with_keys([&] {
        platform_power_on();
        body();
    }, keys, extra_ms, 100);
}
