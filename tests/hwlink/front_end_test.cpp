// The simulated multimeter and bridge front end as the bridge and multimeter screens use it.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/measurement.h"
#include "frontpanel/front_panel.h"
#include "hwlink/front_end.h"
#include "hwlink/status.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"

namespace {

// No test delivers this value, and being negative it also shows when a sign is stripped from a
// slot that should have been left alone.
constexpr float untouched = -7.0f;  // what an earlier test left in every slot

// The result block is global and outlives a test, so it is filled before a check on what was
// written. The count of 99 is one that no test reports.
void fill_block(float value) {
    frontEndResults.count = 99;
    for (float& v : frontEndResults.values) v = value;
}

struct Measured {
    int result = 0;
    FrontEndResults block{};
};

// The block is copied once the run is over, so a second measurement cannot change the results of
// the first while both are being checked.
Measured measure(std::uint8_t test) {
    Measured m;
    call_with_keys([&] { m.result = front_end_measure(test); });
    m.block = frontEndResults;
    return m;
}

TEST(FrontEnd, BuiltInValuesOfEveryTest) {
    struct Case {
        std::uint8_t test;
        std::uint8_t count;
        std::vector<float> values;  // from slot 0; NAN keeps what was there
    };
    // NAN cannot be mistaken for an expected reading, but it is unequal even to itself, so the
    // loop below has to ask with isnan.
    const float keep = NAN;
    // The count is not the number of slots written: test 3 reports 3 but fills only slot 2, and
    // test 21 reports 3 but fills only slot 0. Tests with a count of 0 still end with result 1.
    const Case cases[] = {
        {0, 4, {0.078f, 0.11f, 0.0f, 0.094f}},
        {1, 1, {961.5f}},
        {2, 6, {3.436e7f, 3.75e7f, 9.36e6f, 5e7f, 1e8f, 1e7f}},
        {3, 3, {keep, keep, 9.1667e8f}},
        {26, 3, {keep, keep, 9.1667e8f}},
        {27, 3, {keep, keep, 9.1667e8f}},
        {4, 5, {1256.0f, 628.0f, 114.56f, 9.816e6f, 0.18242f}},
        {5, 6, {189.89f, 978.65f, 896.54f, 470.5f, 58944.6f, 0.52480f}},
        {6, 3, {4.482e-8f, 1.826e9f, 0.0021f}},
        {7, 3, {1.5f, 1.5e-7f, 5e-8f}},
        {8, 5, {0.5f, 45689.4f, 78549.2f, 5e-8f, 1.5e-7f}},
        {9, 5, {2010.0f, 1713.0f, 9860.0f, 1.24e7f, 0.85224f}},
        {10, 4, {keep, keep, 0.04023f, 11.566f}},
        {19, 4, {keep, keep, 0.04023f, 11.566f}},
        {11, 2, {0.00010068f, -0.02315f}},
        {18, 2, {0.00010068f, 0.02315f}},
        {12, 0, {}}, {13, 0, {}}, {14, 0, {}}, {15, 0, {}}, {16, 0, {}}, {23, 0, {}},
        {17, 2, {961.5f, -12.34f}},
        {20, 1, {1047.74f}},
        {21, 3, {2.92e9f}},
        {22, 3, {keep, 3e9f}},
        {24, 2, {5e9f, 6e9f}},
        {25, 2, {5e9f, 6e9f}},
        {28, 9, {1.986e-8f, 2.367e7f, 0.0021f, 4.79e-8f, 4.401e8f, 0.0042f, 4.812e-8f, 3e7f, 0.0039f}},
        {29, 3, {503.1f, 505.2f, 1.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "test " << int(c.test));
        fill_block(untouched);
        const Measured m = measure(c.test);
        EXPECT_EQ(m.result, 1);
        EXPECT_EQ(m.block.count, c.count);
        // A slot the test does not deliver keeps what was there, sign and all: it may hold a
        // screen's mark of a value not measured.
        for (std::size_t i = 0; i < 9; ++i) {
            const float v = m.block.values[i];
            // Slots past the end of a case's list are treated like NAN. The tolerance is relative,
            // so the 0.0 in slot 2 of test 0 has to be exact.
            if (i < c.values.size() && !std::isnan(c.values[i]))
                EXPECT_NEAR(v, c.values[i], std::fabs(c.values[i]) * 1e-4f) << "slot " << i;
            else
                EXPECT_EQ(v, untouched) << "slot " << i;
        }
    }
}

// The block is deliberately not refilled between the two: test 3 replaces only slot 2, 9.36e6 by
// 9.1667e8, and the first two values of test 2 must still stand beside it.
TEST(FrontEnd, TestThreeAfterTestTwo) {
    measure(2);
    const Measured m = measure(3);
    EXPECT_EQ(m.block.count, 3);
    EXPECT_FLOAT_EQ(m.block.values[0], 3.436e7f);
    EXPECT_FLOAT_EQ(m.block.values[1], 3.75e7f);
    EXPECT_FLOAT_EQ(m.block.values[2], 9.1667e8f);
}

// Test 18 delivers as 0.02315 what test 11 delivers as -0.02315, whereas the difference in test 17
// means something only with its sign.
TEST(FrontEnd, TestSeventeenKeepsItsSignAndEighteenDoesNot) {
    const Measured m17 = measure(17);
    EXPECT_FLOAT_EQ(m17.block.values[1], -12.34f);
    const Measured m18 = measure(18);
    EXPECT_FLOAT_EQ(m18.block.values[0], 0.00010068f);
    EXPECT_FLOAT_EQ(m18.block.values[1], 0.02315f);
}

// START comes 200 ms into a wait of about 570 ms, so the measurement has begun but has no values
// yet.
TEST(FrontEnd, StartDuringTheWaitAbortsAndLeavesTheBlock) {
    fill_block(untouched);
    FrontEndResults before = frontEndResults;
    int result = 0;
    std::uint8_t key = 0;
    const HeadlessResult r = call_with_keys(
        [&] {
            // The key is read right after the measurement returns, so it is the one that ended the
            // wait.
            result = front_end_measure(1);
            key = last_key;
        },
        "WAIT:200 START");
    EXPECT_EQ(result, 3);
    EXPECT_EQ(key, KEY_START);
    // The whole block is compared, so the count of 99 has to survive along with the nine slots.
    EXPECT_EQ(0, std::memcmp(&before, &frontEndResults, sizeof before));
    EXPECT_FALSE(r.lamps[0]);
    // An abort has to clear the same port bits as a normal end; the timing test below sees both of
    // them set in mid-measurement.
    EXPECT_EQ(lamp_port_image & 0x05, 0);
    EXPECT_FALSE(front_end_measuring);
}

// A key that does not stop the test is still taken out of the queue and noted in last_key. Left in
// the queue, it would go to whatever reads keys next.
TEST(FrontEnd, OtherKeysDuringTheWaitAreTakenAndTheTestGoesOn) {
    int result = 0;
    std::uint8_t key = 0;
    bool queue_empty = false;
    call_with_keys(
        [&] {
            result = front_end_measure(1);
            key = last_key;
            queue_empty = panel_state().queue.empty();
        },
        "WAIT:100 DOWN");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(key, KEY_DOWN);
    EXPECT_TRUE(queue_empty);
    EXPECT_FLOAT_EQ(frontEndResults.values[0], 961.5f);
}

TEST(FrontEnd, MeasurementLightsTheLampAndTakesFiveHundredSeventyMilliseconds) {
    std::uint64_t started = 0, ended = 0;
    std::uint32_t ticks_started = 0, ticks_ended = 0;
    // Both clocks are read inside the call, so the time the panel needs before and after the
    // measurement is not counted.
    call_with_keys([&] {
        started = headless_now_ms();
        ticks_started = panel_ticks;
        front_end_measure(1);
        ended = headless_now_ms();
        ticks_ended = panel_ticks;
    });
    // 10 + 11 x 50 + 10 ms of waiting; the polls between the waits take a moment each.
    EXPECT_GE(ended - started, 570u);
    EXPECT_LT(ended - started, 600u);
    // Whether 11 or 12 ticks fall into the measurement depends on where in a tick it starts, so
    // both are accepted.
    EXPECT_GE(ticks_ended - ticks_started, 11u);
    EXPECT_LE(ticks_ended - ticks_started, 12u);
    EXPECT_EQ(lamp_port_image, 0);

    // Stopped half way, the lamp and the measuring bits are still on.
    const HeadlessResult mid = call_with_keys([] { front_end_measure(1); }, "", 300);
    // The run ends at 300 ms, before the measurement returns, so the lamp, the port bits and the
    // flag are seen as they stand during the wait.
    EXPECT_TRUE(mid.lamps[0]);
    EXPECT_EQ(lamp_port_image & 0x05, 0x05);
    EXPECT_TRUE(front_end_measuring);
    EXPECT_EQ(front_end_state, 0);
}

TEST(FrontEnd, IndicationIsOnExactlyWhileTheTestRuns) {
    // The lambda captures nothing and so can reach only a static. The hook is not taken out at the
    // end of this test, and a static vector is still there if a later measurement calls it.
    static std::vector<bool> calls;
    calls.clear();
    front_end_indication = [](bool on) { calls.push_back(on); };
    measure(2);
    call_with_keys([] { front_end_measure(2); }, "WAIT:100 START");
    // One pair comes from the test that ran to its end and one from the test that START cut short,
    // so the abort has to switch the indication off as well.
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(farEndSwitched());
}

struct DmmRun {
    int result = 0;
    bool lamp_during = false;
    // It starts as true so that a check for a dark lamp fails unless the run has really filled it
    // in.
    bool lamp_after = true;
};

DmmRun dmm(int kind, int channel, std::string_view script = "") {
    DmmRun r;
    const HeadlessResult h = call_with_keys(
        [&] {
            r.result = dmmMeasure(kind, channel);
        },
        script);
    // The lamp is taken from the state at the end of the run, after the measurement has returned.
    r.lamp_after = h.lamps[0];
    return r;
}

TEST(Multimeter, KindsChannelsAndResults) {
    struct Case {
        int kind, channel, result;
        int slot;  // -1: none
        float value;
    };
    // The channel picks the slot: 'R', 87 and 124 give slot 0, 'v' slot 1 and 'd' slot 2. Kinds 0
    // and 6 lie outside 1 to 5 and give result 3 with nothing written.
    const Case cases[] = {
        {1, 'R', 1, 0, -10.327f},   {1, 87, 1, 0, -10.327f},    {1, 124, 1, 0, -10.327f},
        {1, 'd', 1, 2, 110.093f},   {1, 'v', 1, 1, 120.42f},    {2, 'R', 1, 0, 9.934e6f},
        {2, 'd', 1, 2, 3.3444e8f},  {2, 'v', 1, 1, 3.3775e8f},  {3, 'R', 1, 0, 117.345f},
        {4, 'R', 1, 0, 0.014382f},  {5, 'R', 1, -1, 0.0f},      {0, 'R', 3, -1, 0.0f},
        {6, 'R', 3, -1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " channel " << c.channel);
        fill_block(untouched);
        // Only kind 5 sets this factor, so it is cleared for each case; otherwise the value would
        // carry over to the next ones.
        dmm_capacitance_factor = 0;
        const DmmRun r = dmm(c.kind, c.channel);
        EXPECT_EQ(r.result, c.result);
        EXPECT_FALSE(r.lamp_after);
        for (int i = 0; i < 9; ++i) {
            float expected = i == c.slot ? c.value : untouched;
            if (c.kind == 2 && i == 3) expected = 3.0f;  // the card's quality figure
            if (c.kind == 3 && i == 1) expected = 3.0f;  // its check value
            EXPECT_FLOAT_EQ(frontEndResults.values[i], expected) << "slot " << i;
        }
        // Unlike the front end's tests, the multimeter writes its slots without touching the
        // count.
        EXPECT_EQ(frontEndResults.count, 99);
        // Kind 5 delivers its result here and not in the block, which is why its case names no
        // slot.
        EXPECT_FLOAT_EQ(dmm_capacitance_factor, c.kind == 5 ? 6.4f : 0.0f);
    }
}

TEST(Multimeter, KeysDuringTheWait) {
    struct Case {
        const char* key;
        int result;
    };
    // Three keys end the wait, each with its own result, and leave slot 0 untouched. The other two
    // are passed over and the reading arrives as usual.
    const Case cases[] = {{"START", 3}, {"F1", 7}, {"ESC", 6}, {"DOWN", 1}, {"5", 1}};
    for (const Case& c : cases) {
        fill_block(untouched);
        const DmmRun r = dmm(1, 'R', std::string("WAIT:300 ") + c.key);
        EXPECT_EQ(r.result, c.result) << c.key;
        EXPECT_FALSE(r.lamp_after) << c.key;
        EXPECT_FLOAT_EQ(frontEndResults.values[0], c.result == 1 ? -10.327f : untouched) << c.key;
    }
}

TEST(FrontEnd, PlantedAnswerForTheScreensChecks) {
    fill_block(untouched);
    // The first mask has a bit for each test and picks test 1 alone. The second has a bit for each
    // slot: 0b101 plants slots 0 and 2, so the 0 listed for slot 1 is not written.
    frontEndPlant = FrontEndPlant{true, 1u << 1, front_end_failed, 0b101, {-11000.5f, 0, 3.0f}};
    const Measured planted = measure(1);
    const Measured other = measure(20);
    // The plant is global and would answer for test 1 in later tests too, so it is removed as soon
    // as both measurements are done.
    frontEndPlant = FrontEndPlant{};
    EXPECT_EQ(planted.result, front_end_failed);
    EXPECT_FLOAT_EQ(planted.block.values[0], 11000.5f);  // made positive like a delivered value
    EXPECT_FLOAT_EQ(planted.block.values[1], untouched);
    EXPECT_FLOAT_EQ(planted.block.values[2], 3.0f);
    EXPECT_EQ(other.result, front_end_measured);  // a test outside the mask answers as built in
    EXPECT_FLOAT_EQ(other.block.values[0], 1047.74f);
    EXPECT_GE(front_end_short_detector(), 1190);  // no short found
}

// Both calls run the same test and get the same key at the same moment, so only the entry point
// decides. The plain one takes ENTER like any other key and measures to the end.
TEST(FrontEnd, EnterSkipsOnlyWhereTheSequenceAllowsIt) {
    int skippable = 0, plain = 0;
    call_with_keys([&] { skippable = front_end_measure_skippable(3); }, "WAIT:100 ENTER");
    call_with_keys([&] { plain = front_end_measure(3); }, "WAIT:100 ENTER");
    EXPECT_EQ(skippable, front_end_skipped);
    EXPECT_EQ(plain, front_end_measured);
}

TEST(Multimeter, InsulationStepsRiseToTheFinalValue) {
    struct Case {
        int pair, step, slot;
        float value;
    };
    // The values follow final x (1 - exp(-1.25 x step)): for pair 1 at step 1 that is 9.934e6 x
    // 0.7135 = 7.0879e6. At step 10 the missing part is about 4e-6 of the whole, inside the
    // tolerance, so the final value itself is expected.
    const Case cases[] = {{1, 1, 0, 7.0879e6f}, {1, 10, 0, 9.934e6f}, {2, 10, 2, 3.3444e8f},
                          {3, 5, 1, 3.3775e8f * (1.0f - std::exp(-6.25f))}};
    for (const Case& c : cases) {
        fill_block(untouched);
        int result = 0;
        call_with_keys([&] { result = dmmInsulationStep(c.pair, c.step); });
        EXPECT_EQ(result, front_end_measured);
        EXPECT_NEAR(frontEndResults.values[c.slot], c.value, c.value * 1e-4f) << c.pair << " " << c.step;
    }
    // Each key has its own result, so the caller can tell skipping, saving, stopping and leaving
    // apart. ENTER works here without a separate skippable call.
    const char* keys[] = {"ENTER", "F1", "START", "ESC"};
    const int results[] = {front_end_skipped, front_end_save_now, front_end_stopped, front_end_escaped};
    for (int i = 0; i < 4; ++i) {
        int result = 0;
        call_with_keys([&] { result = dmmInsulationStep(2, 1); }, std::string("WAIT:300 ") + keys[i]);
        EXPECT_EQ(result, results[i]) << keys[i];
    }
}

TEST(Multimeter, LampIsLitWhileTheCardMeasures) {
    // The run is cut off at 500 ms with the measurement still going. The other multimeter tests
    // look at the lamp only after the return, where a lamp that never lit would pass as well.
    const HeadlessResult mid = call_with_keys([] { dmmMeasure(3, 'R'); }, "", 500);
    EXPECT_TRUE(mid.lamps[0]);
}

}  // namespace
