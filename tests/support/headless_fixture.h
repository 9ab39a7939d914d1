// Runs the instrument in-process on the headless backend's virtual clock, for screen tests:
// a whole power cycle from a key script, or one piece of instrument code with keys; and the
// pieces of key scripts the tests share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/cold_start.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/panel.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "shell/startup.h"

// Long enough for the start pictures, the self test and the stores' checks.
inline const std::string power_on = "POWER WAIT:8000 ";

// The digit keys that type a code, with leading zeros to its field's width: " 0 0 1 2 3 4".
inline std::string digit_keys(std::uint32_t code, int width = 6) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*u", width, static_cast<unsigned>(code));
    std::string keys;
    for (const char* d = digits; *d; ++d) keys += std::string(" ") + *d;
    return keys;
}

// The keys n times over, a blank on either side of each time.
inline std::string repeat_keys(std::string_view keys, int n) {
    std::string all = " ";
    for (int i = 0; i < n; ++i) (all += keys) += " ";
    return all;
}

// Plays the key script from start_ms; the run ends end_after_ms after its last word.
inline HeadlessOptions script_options(std::string_view keys, std::uint64_t end_after_ms, std::uint64_t start_ms = 0) {
    HeadlessOptions o;
    std::uint64_t at = start_ms;
    std::string error;
    EXPECT_TRUE(parse_key_script(keys, at, o.events, error)) << error;
    o.end_ms = at + end_after_ms;
    return o;
}

struct ScreenRun {
    int config = 2;
    int language = 0;
    std::uint32_t clock = 0;
    std::uint64_t run_ms = 500;
    CommandLine command_line{};
};

// Plays the key script from power-off, then lets run_ms pass; the panel's planes stay for
// inspection.
inline HeadlessResult run_script(std::string_view script, const ScreenRun& how = {}) {
    HeadlessOptions o = script_options(script, how.run_ms);
    o.instrument = instrumentMain;
    o.config = how.config;
    o.language = how.language;
    o.clock = how.clock;
    o.command_line = how.command_line;
    return headless_run(o);
}

// A pixel of a plane (3 * page + layer) as the instrument left it.
inline bool plane_pixel(int plane, int x, int y) { return panel_state().display.get(plane, x, y); }

// Runs one piece of instrument code on the virtual clock as if the instrument were on, the
// keys from start_ms on. The run ends when the body returns (the result says `returned`) or
// end_after_ms after the script.
inline HeadlessResult call_with_keys(const std::function<void()>& body, std::string_view keys = "",
                                     std::uint64_t end_after_ms = 3'600'000, std::uint64_t start_ms = 0) {
    return headless_call(body, script_options(keys, end_after_ms, start_ms));
}

// The state a screen starts in: its language, font 1 on page 0's base layer, no highlight bar.
inline void screen_start(int lang = 0) {
    powerOnReset();  // the run before may have ended inside a screen, a list or help
    language = static_cast<std::uint8_t>(lang);
    select_font(1);
    draw_page = 0;
    highlight_bar(0, 0, 0);
    draw_layer = layer_base;
}

// Runs screen code from that state on a fresh panel, in the given language (English again
// afterwards).
inline HeadlessResult on_panel(const std::function<void()>& body, int lang = 0) {
    const HeadlessResult r = call_with_keys([&] {
        screen_start(lang);
        body();
    }, "", 60'000);
    language = 0;
    return r;
}

// Runs screen code from that state with keys from 100 ms on; the run ends when the body
// returns or end_after_ms after the keys.
inline HeadlessResult run_with_keys(const std::function<void()>& body, std::string_view keys,
                                    std::uint64_t end_after_ms = 2000) {
    return call_with_keys([&] {
        screen_start();
        body();
    }, keys, end_after_ms, 100);
}

// Runs screen code with keys as run_with_keys does: the key it took last when it returned, 0
// when it never did.
inline std::uint8_t ended_with(const std::function<void()>& screen, std::string_view keys,
                               std::uint64_t end_after_ms = 2000) {
    std::uint8_t ended = 0;
    run_with_keys([&] {
        screen();
        ended = last_key;
    }, keys, end_after_ms);
    return ended;
}

// The same, opening the screen again each time it returns, as its menu would, until the power
// key itself ends it (40 times at most).
inline std::uint8_t ended_with_reopening(const std::function<void()>& screen, std::string_view keys,
                                         std::uint64_t end_after_ms = 2000) {
    std::uint8_t ended = 0;
    int returns = 0;
    run_with_keys([&] {
        do {
            screen();
            ended = last_key;
        } while (ended != KEY_POWER && ++returns < 40);
    }, keys, end_after_ms);
    return ended;
}
