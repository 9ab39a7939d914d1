#include <gtest/gtest.h>

#include <vector>

#include "frontpanel/key_queue.h"
#include "frontpanel/panel.h"
#include "support/headless_fixture.h"

namespace {

std::vector<std::uint32_t> drain(KeyQueue& q) {
    std::vector<std::uint32_t> codes;
    while (auto c = q.take()) codes.push_back(*c);
    return codes;
}

TEST(KeyQueue, PowerCodeUnwindsWithFifteenEscapes) {
    KeyQueue q;
    q.put(3);
    q.put(23);
    q.put(KeyQueue::power_code);
    std::vector<std::uint32_t> expected(15, KeyQueue::esc_code);
    expected.push_back(KeyQueue::power_code);
    EXPECT_EQ(drain(q), expected);
}

TEST(KeyQueue, FullQueueDropsNewCodesAndKeepsOrder) {
    KeyQueue q;
    // One slot always stays free: the ring holds 1023 codes.
    int accepted = 0;
    for (std::uint32_t i = 0; i < 1025; ++i) accepted += q.put(1 + i % 27);
    EXPECT_EQ(accepted, 1023);
    EXPECT_FALSE(q.put(5));
    const auto codes = drain(q);
    ASSERT_EQ(codes.size(), 1023u);
    for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i], 1 + i % 27) << i;
}

// The power key always acts: a queue with no room left still takes it and unwinds.
TEST(KeyQueue, PowerCodeEntersAFullQueue) {
    KeyQueue q;
    while (q.put(9)) {
    }
    ASSERT_TRUE(q.full());
    EXPECT_TRUE(q.put(KeyQueue::power_code));
    std::vector<std::uint32_t> expected(15, KeyQueue::esc_code);
    expected.push_back(KeyQueue::power_code);
    EXPECT_EQ(drain(q), expected);
}

TEST(KeyQueue, PowerCodeStillEntersAFullQueueAfterAReadAndResetsIt) {
    KeyQueue q;
    for (int i = 0; i < 1100; ++i) q.put(4);
    q.take();
    EXPECT_TRUE(q.put(KeyQueue::power_code));
    EXPECT_EQ(q.size(), 16u);
}

TEST(KeyQueue, WrapsAroundTheRing) {
    KeyQueue q;
    for (int round = 0; round < 3000; ++round) {
        ASSERT_TRUE(q.put(static_cast<std::uint32_t>(round % 27 + 1)));
        ASSERT_EQ(q.take(), static_cast<std::uint32_t>(round % 27 + 1));
    }
    EXPECT_TRUE(q.empty());
}

// Reports from the key windows, on a fresh panel with the firmware in a given state.
class KeyReports : public ::testing::Test {
protected:
    void SetUp() override { panel_reset(CommandLine{}); }
    std::vector<std::uint32_t> queued() { return drain(panel_state().queue); }
};

TEST_F(KeyReports, HeldArrowGivesFastCodesFromTheEighthReport) {
    for (int count = 1; count <= 10; ++count) panel_report(20, count);
    EXPECT_EQ(queued(), (std::vector<std::uint32_t>{20, 20, 20, 20, 20, 20, 20, 120, 120, 120}));
}

TEST_F(KeyReports, HeldSingleKeyGivesOneCode) {
    for (int count = 1; count <= 10; ++count) panel_report(23, count);
    EXPECT_EQ(queued(), std::vector<std::uint32_t>{23});
}

TEST_F(KeyReports, ContrastKeyTogglesDimWhileRunningAndQueuesNothing) {
    panel_state().firmware = FirmwareState::Running;
    panel_report(7, 1);
    EXPECT_TRUE(panel_state().display.dim);
    EXPECT_TRUE(queued().empty());
    panel_report(7, 1);
    EXPECT_FALSE(panel_state().display.dim);
}

TEST_F(KeyReports, ContrastKeyIsQueuedWhileSwitchedOff) {
    panel_report(7, 1);
    EXPECT_FALSE(panel_state().display.dim);
    EXPECT_EQ(queued(), std::vector<std::uint32_t>{7});
}

TEST_F(KeyReports, PowerKeyShutsDownWhateverTheState) {
    for (FirmwareState state : {FirmwareState::Stopped, FirmwareState::Running}) {
        panel_state().firmware = state;
        panel_report(0, 1);
        EXPECT_EQ(panel_state().firmware, FirmwareState::ShuttingDown);
        panel_state().queue.clear();
    }
}

// With the queue full of keys the instrument has not read, the power key still switches it
// off: the running instrument unwinds and the panel waits for the next power-on.
TEST(PowerCycle, PowerKeySwitchesOffWithAFullQueue) {
    HeadlessOptions o;
    std::uint64_t at = 0;
    std::string error;
    ASSERT_TRUE(parse_key_script("POWER WAIT:9000", at, o.events, error)) << error;
    for (int i = 0; i < 1100; ++i) o.events.push_back({at, ScriptEvent::Kind::QueueCode, 24, 1});  // RIGHT
    o.events.push_back({at, ScriptEvent::Kind::Report, 0, 1});
    o.end_ms = at + 3000;
    headless_run(o);
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);
    EXPECT_TRUE(panel_state().queue.empty());
}

TEST(PowerCycle, WhatIsDrawnWhileShuttingDownIsNeverShown) {
    // The first POWER starts the instrument, which draws its screen; the second switches it
    // off: the window ends blank, with the light off.
    ScreenRun long_enough;
    long_enough.run_ms = 10000;  // start-up runs its course before the menus unwind
    const HeadlessResult on = run_script("POWER", long_enough);
    const HeadlessResult off = run_script("POWER WAIT:1000 POWER", long_enough);
    const DisplayColours dark = display_colours(false, false);
    auto blank = [&](const ComposedImage& img) {
        for (const Rgb& px : img)
            if (!(px == dark.background)) return false;
        return true;
    };
    EXPECT_FALSE(blank(on.shown));
    EXPECT_TRUE(blank(off.shown));
    EXPECT_EQ(panel_state().firmware, FirmwareState::Stopped);
}

}  // namespace
