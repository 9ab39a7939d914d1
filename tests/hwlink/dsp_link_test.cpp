// The signal-processor link against the simulated processor: what the measurement screens
// get back for each kind of command.
#include <algorithm>
#include <cstring>

#include "frontpanel/front_panel.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "support/headless_fixture.h"

namespace {

// Drives the link from inside headless runs and checks what comes back in the shared command and
// result blocks. A test fills dsp_cmd, sends it, asks dsp_result whether an answer is ready and
// then reads dsp_res, which keeps its contents after the run ends. Those blocks and the simulated
// processor outlive a test, so the fixture stops the processor and clears both blocks before each
// of its tests. State that a later step would change, such as the lamp, is copied into a local
// variable while the run is still going.
class DspLink : public ::testing::Test {
protected:
    // The seed of the simulated levels is not set here, so tests of random levels check ranges and
    // differences, not exact values.
    void SetUp() override {
        call_with_keys([] {
            dsp_stop();
            dsp_cmd = DspCommandBlock{};
            dsp_res = DspResultBlock{};
        });
    }
    // Sends one command and collects its first result.
    static bool send_and_collect(std::int32_t code) {
        // Stays false unless dsp_result reports an answer, so callers can also use this helper to
        // show that a command gives none. Only the command word is set; the other parameters keep
        // what dsp_cmd already holds.
        bool ready = false;
        call_with_keys([&] {
            dsp_cmd.cmd = code;
            dsp_send(true);
            ready = dsp_result();
        });
        return ready;
    }
};

TEST_F(DspLink, SingleFrequencyCommandGivesAStaircaseOnceThenNothing) {
    bool first = false, second = true, lamp_after_send = false;
    const HeadlessResult r = call_with_keys([&] {
        dsp_cmd.cmd = 0x0B06;
        dsp_send(true);
        // The lamp has to be read between sending and collecting, because by the end of the run it
        // is out again.
        lamp_after_send = panel_state().lamps[0];
        first = dsp_result();
        // Collecting uses the result up: a second call without a new command must return false.
        second = dsp_result();
    });
    EXPECT_TRUE(lamp_after_send);
    EXPECT_FALSE(r.lamps[0]);
    ASSERT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(dsp_res.res, 1);
    EXPECT_EQ(dsp_res.rxlevel[0], 0);
    // Each level is 100 below the one before: -34, -134 and so on down to -834 in rxlevel[9].
    for (int i = 1; i < 10; ++i) EXPECT_EQ(dsp_res.rxlevel[i], 66 - 100 * i) << "rxlevel[" << i << "]";
}

// Sorts the commands into three groups by their first level: a narrow band of 33 values near
// -10100, a wide one of 4096 values from -4195 to -100, and a fixed -34.
TEST_F(DspLink, ResultLevelsOfEachCommandFamily) {
    struct Case {
        std::int32_t code;
        std::int32_t lowest, highest;  // of rxlevel[1]
    };
    const Case cases[] = {
        {0x0B04, -10132, -10100}, {0x0B0E, -10132, -10100}, {0x0B0F, -10132, -10100},
        {0x0B10, -10132, -10100}, {0x0B11, -10132, -10100}, {0x0B31, -10132, -10100},
        {0x0B05, -4195, -100},    {0x0B07, -4195, -100},    {0x0B06, -34, -34},
        {0x0B08, -34, -34},       {0x0B09, -34, -34},       {0x0B2D, -34, -34},
        {0x0B2F, -34, -34},
    };
    for (const Case& c : cases) {
        // Several seeds, so that the bounds are not met by one lucky draw; the fixed commands must
        // give -34 whatever the seed.
        for (std::uint32_t seed : {1u, 77u, 4242u}) {
            dsp_sim_seed(seed);
            ASSERT_TRUE(send_and_collect(c.code)) << std::hex << c.code;
            EXPECT_EQ(dsp_res.res, 1);
            EXPECT_EQ(dsp_res.rxlevel[0], 0);
            EXPECT_GE(dsp_res.rxlevel[1], c.lowest) << std::hex << c.code;
            EXPECT_LE(dsp_res.rxlevel[1], c.highest) << std::hex << c.code;
            // With the steps fixed at 100, the range checked for rxlevel[1] settles the range of
            // the remaining levels too.
            for (int i = 2; i < 10; ++i) EXPECT_EQ(dsp_res.rxlevel[i], dsp_res.rxlevel[i - 1] - 100);
        }
    }
}

TEST_F(DspLink, RandomLevelsDifferFromOneMeasurementToTheNext) {
    std::int32_t seen[8];
    for (std::int32_t& s : seen) {
        ASSERT_TRUE(send_and_collect(0x0B05));
        s = dsp_res.rxlevel[1];
    }
    // One differing value among the seven later ones is enough, since random draws from a limited
    // range may repeat.
    EXPECT_GT(std::count_if(std::begin(seen) + 1, std::end(seen), [&](std::int32_t v) { return v != seen[0]; }), 0);
}

TEST_F(DspLink, ReflectometerTraceOnlyAfterItsCommand) {
    ASSERT_TRUE(send_and_collect(0x1201));
    EXPECT_EQ(dsp_res.addr, 4096);
    // The result block carries only the address of the trace; the words themselves are read one at
    // a time from there.
    for (int i = 0; i < reflectometer_trace_words; ++i)
        ASSERT_EQ(dsp_read(static_cast<std::uint32_t>(dsp_res.addr + i)), reflectometer_trace[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(dsp_read(4096 + reflectometer_trace_words), 0);  // past the trace
    EXPECT_EQ(dsp_read(0xFFFFFFFFu), 0);

    // The first of these commands has to clear the trace left by 0x1201; the other two must not
    // bring it back. 0x0B01 does so without giving a result, hence the different expectation for
    // it.
    for (std::int32_t other : {0x0B06, 0x1205, 0x0B01}) {
        ASSERT_EQ(send_and_collect(other), other != 0x0B01);
        for (int i = 0; i < reflectometer_trace_words; ++i) ASSERT_EQ(dsp_read(4096u + static_cast<std::uint32_t>(i)), 0) << i;
    }
}

// Looks only at the constant table, so it needs neither the fixture nor a run.
TEST(ReflectometerTrace, HasTheShapeOfAPairWithTwoFaults) {
    const auto& t = reflectometer_trace;
    // Both ends are inclusive, hence the + 1: range(150, 400) looks at 251 words. The pair
    // returned points at the first smallest and the last largest element.
    auto range = [&](int from, int to) { return std::minmax_element(t.begin() + from, t.begin() + to + 1); };
    EXPECT_EQ(t[0], -5);
    EXPECT_TRUE(std::is_sorted(t.begin(), t.begin() + 8));
    EXPECT_NE(std::find(t.begin(), t.begin() + 7, 1021), t.begin() + 7);
    // The trace sits at its upper limit here and at its lower limit from 27 to 60; the extremes
    // checked below show that nothing goes beyond either.
    for (int i = 7; i <= 21; ++i) EXPECT_EQ(t[i], 2000) << i;
    for (int i = 27; i <= 60; ++i) EXPECT_EQ(t[i], -2000) << i;
    EXPECT_EQ(*std::max_element(t.begin(), t.end()), 2000);
    EXPECT_EQ(*std::min_element(t.begin(), t.end()), -2000);
    EXPECT_NEAR(t[100], -360, 20);
    EXPECT_GT(t[150], 0);
    EXPECT_LT(t[150], 50);
    const auto dip = range(150, 400);
    EXPECT_EQ(*dip.first, -304);
    // The position may move by five words, from 215 to 225, while the depth is exact. The bump
    // further on is checked the same way.
    EXPECT_NEAR(dip.first - t.begin(), 220, 5);
    const auto bump = range(400, 649);
    EXPECT_EQ(*bump.second, 164);
    EXPECT_NEAR(bump.second - t.begin(), 555, 5);
    const auto floor = range(650, reflectometer_trace_words - 1);
    EXPECT_GE(*floor.first, -16);
    EXPECT_LE(*floor.second, 7);
    EXPECT_EQ(t[reflectometer_trace_words - 2], -11);
    EXPECT_EQ(t[reflectometer_trace_words - 1], 0);
}

TEST_F(DspLink, NoiseCommandsReportOnEveryPoll) {
    for (std::int32_t code : {0x0B0C, 0x120B}) {
        // Each poll overwrites dsp_res, so every answer is copied before the next one is asked
        // for.
        DspResultBlock copies[5];
        bool ready[5] = {};
        call_with_keys([&] {
            dsp_noise_time_index = 2;  // 10 s
            dsp_cmd.cmd = code;
            dsp_cmd.time = 10;
            dsp_send(true);
            for (int i = 0; i < 5; ++i) {
                ready[i] = dsp_result();
                copies[i] = dsp_res;
            }
            // Polling does not use up a noise measurement, so it has to be stopped explicitly.
            dsp_stop();
        });
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << std::hex << code << " poll " << i);
            EXPECT_TRUE(ready[i]);
            // The first poll already returns true but carries res 0; from the second on res is 1.
            EXPECT_EQ(copies[i].res, i == 0 ? 0 : 1);
            for (int k = 0; k < 2; ++k) {
                EXPECT_GE(copies[i].rxlevel[k], -8000);
                EXPECT_LE(copies[i].rxlevel[k], -7001);
            }
        }
        // Index 2 starts at 10 s and would count on to 12, but the measuring time of 10 caps it.
        EXPECT_EQ(copies[0].rxlevel[2], 10);
        // Fresh levels are drawn for each poll instead of the first ones being repeated.
        EXPECT_NE(copies[1].rxlevel[0], copies[2].rxlevel[0]);
    }
}

TEST_F(DspLink, NoiseTimeComesFromTheMeasuringTimeTable) {
    const std::int32_t expected[] = {1, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800};
    for (std::uint8_t index = 0; index < 11; ++index) {
        call_with_keys([&] {
            dsp_noise_time_index = index;
            dsp_cmd.cmd = 0x0B0C;
            // The longest time in the table, so that the cap touches only the last index: index 0
            // gives 1 + 2 = 3, index 10 gives 1800 and not 1802.
            dsp_cmd.time = 1800;
            dsp_send(true);
            dsp_result();
            dsp_stop();
        });
        // Each look at the ready word counts a second on, up to the measuring time.
        EXPECT_EQ(dsp_res.rxlevel[2], std::min(expected[index] + 2, 1800)) << int(index);
    }
    call_with_keys([&] {
        dsp_noise_time_index = 200;  // a damaged index reads the first time, not past the table
        dsp_cmd.cmd = 0x0B0C;
        dsp_cmd.time = 1800;
        dsp_send(true);
        dsp_result();
        dsp_stop();
    });
    // The first table entry, 1, plus the same two seconds as above.
    EXPECT_EQ(dsp_res.rxlevel[2], 3);
}

TEST_F(DspLink, CommandWithoutResultOnlyRampsAndLeavesTheReadyWord) {
    EXPECT_FALSE(send_and_collect(0x0B01));  // nothing pending: still nothing
    EXPECT_FALSE(send_and_collect(0x4321));

    bool ready = false;
    call_with_keys([&] {
        dsp_cmd.cmd = 0x0B06;
        dsp_send(true);
        dsp_cmd.cmd = 0x0B01;  // a pending result survives it
        dsp_send(true);
        ready = dsp_result();
    });
    ASSERT_TRUE(ready);
    EXPECT_EQ(dsp_res.res, 1);
    EXPECT_EQ(dsp_res.rxlevel[0], 0);
    // The second send ramps the waiting levels again from rxlevel[0], so rxlevel[1] is -100 here
    // and not the -34 of an undisturbed result.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(dsp_res.rxlevel[i], -100 * i);
}

TEST_F(DspLink, StopPutsOutTheLampAndDropsAPendingResult) {
    // Both start at values the test must not end with, so a run that failed to set them would
    // show.
    bool ready = true;
    std::int32_t command_word = -1;
    const HeadlessResult r = call_with_keys([&] {
        dsp_cmd.cmd = 0x0B06;
        dsp_send(true);
        dsp_stop();
        // Word 256 is the command register; stopping leaves it at 0.
        command_word = dsp_read(256);
        ready = dsp_result();
    });
    EXPECT_FALSE(ready);
    EXPECT_EQ(command_word, 0);
    EXPECT_FALSE(r.lamps[0]);
}

TEST_F(DspLink, SendWithoutLampFlagLeavesTheLampAlone) {
    bool lamp = true;
    call_with_keys([&] {
        dsp_cmd.cmd = 0x0B06;
        dsp_send(false);
        lamp = panel_state().lamps[0];
    });
    EXPECT_FALSE(lamp);
}

TEST_F(DspLink, EveryParameterWordGoesToItsRegister) {
    std::int32_t registers[dsp_command_words] = {};
    call_with_keys([&] {
        // The values follow the order of the block's fields, so word k holds 10 + k and a swapped
        // pair of registers shows. 0x0B01 is used because it leaves no result behind.
        dsp_cmd = DspCommandBlock{0x0B01, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
        dsp_send(false);
        for (int k = 0; k < dsp_command_words; ++k) registers[k] = dsp_read(256u + static_cast<std::uint32_t>(k));
    });
    EXPECT_EQ(registers[0], 0);  // taken at once
    for (int k = 1; k < dsp_command_words; ++k) EXPECT_EQ(registers[k], 10 + k) << k;
    EXPECT_EQ(dsp_read(300), 0);  // no such register
}

TEST_F(DspLink, WritesKeepTheWindowAlive) {
    bool key_seen = false;
    std::uint32_t ticks_before = 0, ticks_after = 0;
    call_with_keys(
        [&] {
            ticks_before = panel_ticks;
            // Nothing in the loop polls for keys, so the key can only arrive through the writes.
            // The limit ends the loop if it does not.
            for (int i = 0; i < 1'000'000 && !key_seen; ++i) {
                dsp_write(257, i);
                // Looks into the queue without taking the key out.
                key_seen = !panel_state().queue.empty();
            }
            ticks_after = panel_ticks;
        },
        "WAIT:200 START");
    EXPECT_TRUE(key_seen);
    EXPECT_GT(ticks_after, ticks_before);
}

}  // namespace

namespace {

TEST(DspSimulation, RampWrapsLikeThe32BitProcessor) {
    std::int32_t first = 0;
    call_with_keys([&] {
        dsp_write(385, INT32_MIN + 50);  // rxlevel[0], ramped by this very write
        first = dsp_read(386);
    });
    // INT32_MIN + 50 less 100 passes the lower end by 50 and comes round to INT32_MAX - 49.
    EXPECT_EQ(first, INT32_MAX - 49);
}

}  // namespace

namespace {

TEST(DspSimulation, ACommandAndItsResultTakeNoTicks) {
    std::uint32_t ticks_taken = 99;
    call_with_keys([&] {
        for (int i = 0; i < 5; ++i) key_ready();  // idle polls before, as in a screen's key loop
        const std::uint32_t before = panel_ticks;
        dsp_cmd.cmd = 0x0B06;
        dsp_send(true);
        dsp_result();
        ticks_taken = panel_ticks - before;
    });
    // One tick is allowed, as a tick boundary may happen to fall inside the measurement.
    EXPECT_LE(ticks_taken, 1u);
}

// The link waits for the processor to take each command; this processor takes it at once,
// so a whole measurement cycle, stop included, costs no more than its writes' polls.
TEST(DspSimulation, AMeasurementCycleWithItsStopTakesOnlyItsWritesPolls) {
    std::uint64_t ms_taken = 99;
    call_with_keys([&] {
        for (int i = 0; i < 5; ++i) key_wait_ready();  // idle waiting polls before, as in get_key
        const std::uint64_t before = headless_now_ms();
        for (int i = 0; i < 20; ++i) {
            dsp_cmd.cmd = 0x0B06;
            dsp_send(true);
            dsp_result();
            dsp_stop();
        }
        ms_taken = headless_now_ms() - before;
    });
    // That makes 4.2 ms, which a clock read in whole milliseconds can show as 5.
    EXPECT_LE(ms_taken, 5u);  // 20 x 21 writes of 10 us each
}

}  // namespace
