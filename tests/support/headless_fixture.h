// Runs the whole instrument in-process on the headless backend, for screen tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "frontpanel/headless/headless.h"
#include "frontpanel/panel.h"
#include "shell/startup.h"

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
    o.instrument = instrumentMain;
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

// Runs one piece of instrument code on the virtual clock with a key script that starts at
// start_ms; the run ends end_after_ms after the script. True when the body returned in time.
inline bool call_with_keys(const std::function<void()>& body, std::string_view keys, std::uint64_t end_after_ms,
                           std::uint64_t start_ms = 0, HeadlessResult* result = nullptr) {
    HeadlessOptions o;
    std::uint64_t at = start_ms;
    std::string error;
    EXPECT_TRUE(parse_key_script(keys, at, o.events, error)) << error;
    o.end_ms = at + end_after_ms;
    bool returned = false;
    const HeadlessResult r = headless_call([&] {
        body();
        returned = true;
    }, o);
    if (result) *result = r;
    return returned;
}
