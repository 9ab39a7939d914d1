// Waiting costs pumps in proportion to what the instrument does, not to how long it waits:
// stretches where it only waits for a key pass in one step, and the counters still come out
// as if every tick had been pumped.
#include <gtest/gtest.h>

#include "frontpanel/front_panel.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/transcript.h"
#include "support/headless_fixture.h"

namespace {

struct Waited {
    std::uint64_t pumps;
    std::uint32_t seconds;
    std::string transcript;
};

Waited wait_in(const std::string& before, std::uint64_t wait_ms) {
    const std::uint64_t pumps = headless_progress.pumps.load();
    ScreenRun how;
    how.clock = 1000;
    how.run_ms = 500;
    run_script(before + " WAIT:" + std::to_string(wait_ms), how);
    return {headless_progress.pumps.load() - pumps, panel_seconds, text_transcript()};
}

TEST(QuietWait, ADayCostsAboutWhatASecondCostsAndCountsEverySecond) {
    struct Case {
        const char* name;
        std::string before;
    } cases[] = {
        {"switched off", ""},
        {"main menu", "POWER WAIT:8000"},
        {"a sub-menu", "POWER WAIT:8000 ENTER"},
    };
    constexpr std::uint64_t day_ms = 86400000;
    for (const Case& c : cases) {
        const Waited second = wait_in(c.before, 1000);
        const Waited day = wait_in(c.before, day_ms);
        // Only the battery gauge's refresh every 750 s does something in a day of waiting.
        EXPECT_LT(day.pumps, second.pumps + 20 * (day_ms / 750000)) << c.name;
        EXPECT_EQ(day.seconds - second.seconds, (day_ms - 1000) / 1000) << c.name;
        EXPECT_EQ(day.transcript, second.transcript) << c.name;
    }
}

}  // namespace
