// Runs instrument code on the headless backend's virtual clock, with keys at scripted times.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "frontpanel/headless/headless.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"
#include "support/headless_fixture.h"

inline HeadlessResult on_virtual_clock(const std::function<void()>& body, std::string_view script = "",
                                       std::uint64_t end_ms = 3'600'000) {
    HeadlessOptions o;
    std::uint64_t at = 0;
    std::string error;
    EXPECT_TRUE(parse_key_script(script, at, o.events, error)) << error;
    o.end_ms = end_ms;
    return headless_call(body, o);
}
