// The polling form of the screen kit's key loop: the screen's own work runs while no key
// waits, keys still go to their table, and either side may end the loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen.h"
#include "frontpanel/front_panel.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"

namespace {

struct Log {
    int idles = 0;
    int idles_at_key = -1;
    int leave_after = -1;  // idle leaves at this count; -1 never
    std::vector<std::uint8_t> keys;
};

std::uint8_t idle(void* context) {
    auto& log = *static_cast<Log*>(context);
    ++log.idles;
    panel_delay(50);
    return log.idles == log.leave_after ? screen_leave : screen_stay;
}

std::uint8_t take(void* context) {
    auto& log = *static_cast<Log*>(context);
    log.keys.push_back(last_key);
    if (log.idles_at_key < 0) log.idles_at_key = log.idles;
    return last_key == KEY_START ? screen_leave : screen_stay;
}

constexpr ScreenKey keys[] = {{KEY_F1, 0, take, nullptr}, {KEY_START, 0, take, nullptr}, {KEY_HELP, 0, take, nullptr},
                              {0, 0, nullptr, nullptr}};

TEST(ScreenPollingLoop, WorksBetweenKeysAndEndsEitherWay) {
    struct Case {
        const char* script;
        int leave_after;
        std::uint8_t ended_by;
        std::vector<std::uint8_t> taken;
    } cases[] = {
        {"WAIT:500 F1 WAIT:200 ESC", -1, KEY_ESC, {KEY_F1}},
        {"WAIT:500 F1 HELP 5 START", -1, KEY_START, {KEY_F1, KEY_HELP, KEY_START}},
        {"WAIT:500 POWER", -1, KEY_ESC, {}},
        {"WAIT:5000 F1", 4, 0, {}},
    };
    for (const Case& c : cases) {
        Log log;
        log.leave_after = c.leave_after;
        std::uint8_t ended = 255;
        const HeadlessResult r = run_with_keys([&] {
            last_key = 0;
            const Screen screen{ScreenClear::Base, 0, 0, keys, 0, nullptr, &log};
            ended = screenPollingLoop(screen, idle);
        }, c.script);
        EXPECT_TRUE(r.returned) << c.script;
        EXPECT_EQ(ended, c.ended_by) << c.script;
        EXPECT_EQ(log.keys, c.taken) << c.script;
        if (c.leave_after > 0) {
            EXPECT_EQ(log.idles, c.leave_after) << c.script;
        }
        // The screen worked while it waited for the first key.
        if (!c.taken.empty()) {
            EXPECT_GE(log.idles_at_key, 5) << c.script;
        }
    }
}

}  // namespace
