// Runs the whole instrument in-process on the headless backend, for screen tests.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "frontpanel/headless/headless.h"
#include "frontpanel/panel.h"

struct ScreenRun {
    int config = 2;
    int language = 0;
    std::uint32_t clock = 0;
    std::uint64_t run_ms = 500;
    CommandLine command_line{};
};

// Plays the key script, then lets run_ms pass; the panel's planes stay for inspection.
inline HeadlessResult run_script(std::string_view script, const ScreenRun& how = {}) {
    HeadlessOptions o;
    o.config = how.config;
    o.language = how.language;
    o.clock = how.clock;
    o.command_line = how.command_line;
    std::uint64_t at = 0;
    std::string error;
    EXPECT_TRUE(parse_key_script(script, at, o.events, error)) << error;
    o.end_ms = at + how.run_ms;
    return headless_run(o);
}

// A pixel of a plane (3 * page + layer) as the instrument left it.
inline bool plane_pixel(int plane, int x, int y) { return panel_state().display.get(plane, x, y); }
