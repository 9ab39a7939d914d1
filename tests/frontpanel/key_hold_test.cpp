// A key held down: the reports of the window's repeat timer and of the headless HOLD word.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frontpanel/key_hold.h"

namespace {

// Held with the mouse: a report at once, one after 500 ms, then one every 100 ms; the count
// never passes 255.
TEST(KeyHold, ReportsCountUpAndTheCountStopsAt255) {
    KeyHold hold;
    EXPECT_FALSE(hold.pressed());
    EXPECT_EQ(hold.press(), 1);
    EXPECT_TRUE(hold.pressed());
    KeyHold::Repeat r = hold.repeat();
    EXPECT_EQ(r.report, 2);
    EXPECT_TRUE(r.switch_to_repeat_delay);
    for (int expected = 3; expected <= 255; ++expected) {
        r = hold.repeat();
        ASSERT_EQ(r.report, expected);
        ASSERT_FALSE(r.switch_to_repeat_delay);
    }
    EXPECT_EQ(hold.count, 255);
    EXPECT_EQ(hold.repeat().report, 255);
    EXPECT_EQ(hold.count, 255);
    hold.release();
    EXPECT_FALSE(hold.pressed());
    EXPECT_EQ(hold.press(), 1) << "a new press starts again";
}

TEST(KeyHold, ReportsOfAHoldByItsLength) {
    using Reports = std::vector<std::pair<std::uint64_t, int>>;
    const auto reports = [](std::uint64_t ms) {
        Reports r;
        for_each_hold_report(ms, [&](std::uint64_t t, int count) { r.emplace_back(t, count); });
        return r;
    };
    EXPECT_EQ(reports(0), (Reports{{0, 1}}));
    EXPECT_EQ(reports(500), (Reports{{0, 1}}));
    EXPECT_EQ(reports(501), (Reports{{0, 1}, {500, 2}}));
    EXPECT_EQ(reports(750), (Reports{{0, 1}, {500, 2}, {600, 3}, {700, 4}}));
    const Reports long_hold = reports(60'000);
    EXPECT_EQ(long_hold.size(), 596u);  // 0, then 500, 600, ... 59 900
    EXPECT_EQ(long_hold[254].second, 255);
    EXPECT_EQ(long_hold.back(), (std::pair<std::uint64_t, int>{59'900, 255}));
}

}  // namespace
