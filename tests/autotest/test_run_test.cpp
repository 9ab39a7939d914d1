// The SHORT and LONG runs: what they ask the far end, what they leave in the measured data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "autotest/default_programs.h"
#include "autotest/demo_curves.h"
#include "autotest/far_end.h"
#include "autotest/system_params.h"
#include "autotest/test_run.h"
#include "frontpanel/headless/headless.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"

namespace {

// One request as the far end logged it. The defaulted equality lets a whole sequence be compared
// with an expected list, so a missing, extra or reordered request fails the test.
struct Asked {
    int kind, pair, end;
    bool operator==(const Asked&) const = default;
};

// Rebuilds the sequence of requests from the far end's log. The kind, pair and end travel in words
// of each entry's reserved area, and the bound keeps the loop inside the log even when the counter
// exceeds its size.
std::vector<Asked> asked() {
    std::vector<Asked> out;
    for (int i = 0; i < std::min(farEnd.logged, far_end_log_size); ++i)
        out.push_back({farEnd.log[i].reserved[request_word_kind], farEnd.log[i].reserved[request_word_pair],
                       farEnd.log[i].reserved[request_word_end]});
    return out;
}

// A run on a fresh panel, with no key waiting.
bool run(const RunOptions& o) {
    bool done = false;
    call_with_keys([&] { done = runTestSequence(o); });
    return done;
}

// Only the group is replaced; the other fields remain those of the ADSL default program. A test
// that depends on another system value, such as f_max, has to set it after this call.
void load(std::uint8_t group) {
    buildDefaultProgram(0);  // an ADSL program
    currentProgram.header.group = group;
}

TEST(TestRun, ShortMultiToneMeasuresLossAndBothNoises) {
    load(group_adsl);
    ASSERT_TRUE(run({depth_short, false, false}));
    EXPECT_EQ(asked(), (std::vector<Asked>{{18, 0, 0}, {19, 0, 0}, {21, 0, 1}}));
    const MultiToneArrays& a = currentProgram.measured.multi;
    // EXPECT_EQ takes its arguments by reference, so the unary plus hands it a temporary value
    // instead of the stored member.
    EXPECT_EQ(+a.toneLoss[0], 810);
    // The loss curve fills indices 0 to 510, so 511 must keep the unset mark; the upstream noise
    // likewise ends at index 127.
    EXPECT_EQ(+a.toneLoss[510], 3280);
    EXPECT_EQ(+a.toneLoss[511], value_unset);
    EXPECT_NE(+a.noiseUp[127], value_unset);
    EXPECT_EQ(+a.noiseUp[128], value_unset);
    EXPECT_EQ(+a.dmtReturnLoss[0][0], value_unset);
    EXPECT_EQ(+a.capacitance[0], float_unset);
    EXPECT_EQ(+a.insulation[1][2], float_unset);
    EXPECT_EQ(+a.measuringMode, 1);
}

// The expected lists fix the order as well as the content. With two pairs, pair 0 runs through its
// nine single-pair requests, then kinds 7 and 8 at both ends, and pair 1 repeats only the first
// nine: 9 + 4 + 9 = 22 requests.
TEST(TestRun, LongMeasuresEveryKindAtBothEnds) {
    struct Case {
        std::uint8_t group;
        bool two_pairs;
        std::vector<Asked> expected;
    } cases[] = {
        {group_adsl, false,
         {{18, 0, 0}, {19, 0, 0}, {21, 0, 1}, {23, 0, 0}, {23, 0, 1}, {24, 0, 0}, {24, 0, 1}, {25, 0, 0}, {25, 0, 1}}},
        {group_one_pair, false,
         {{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {4, 0, 0}, {4, 0, 1}, {5, 0, 0}, {5, 0, 1}, {6, 0, 0}, {6, 0, 1}}},
        {group_one_pair, true,  // two pairs only for the two-pair systems
         {{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {4, 0, 0}, {4, 0, 1}, {5, 0, 0}, {5, 0, 1}, {6, 0, 0}, {6, 0, 1}}},
        {group_two_pair, true,
         {{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {4, 0, 0}, {4, 0, 1}, {5, 0, 0}, {5, 0, 1}, {6, 0, 0}, {6, 0, 1},
          {7, 0, 0}, {7, 0, 1}, {8, 0, 0}, {8, 0, 1},
          {1, 1, 0}, {2, 1, 0}, {2, 1, 1}, {4, 1, 0}, {4, 1, 1}, {5, 1, 0}, {5, 1, 1}, {6, 1, 0}, {6, 1, 1}}},
    };
    for (const Case& c : cases) {
        // The log is compared as a whole, so each case must start with an empty one.
        farEndReset();
        load(c.group);
        ASSERT_TRUE(run({depth_long, c.two_pairs, false}));
        EXPECT_EQ(asked(), c.expected) << int(c.group) << " " << c.two_pairs;
    }
    // Pair 2 lies 10 lower; losses are delivered positive.
    const SingleCarrierArrays& a = currentProgram.measured.single;
    // These values come from the last case of the loop, the two-pair run, so that case has to stay
    // last. Its second pair gives 1380 - 10 = 1370 for the loss and -6300 - 10 = -6310 for the
    // noise at end 1.
    EXPECT_EQ(+a.loss[0][0], 1380);
    EXPECT_EQ(+a.loss[0][54], 3780);
    EXPECT_EQ(+a.loss[1][0], 1370);
    EXPECT_EQ(+a.noise[0][0][0], -6000);
    EXPECT_EQ(+a.noise[0][1][0], -6300);
    EXPECT_EQ(+a.noise[1][1][0], -6310);
    EXPECT_GT(+a.next[1][0], 0);
}

// The span is the smallest one that is not below f_max, in tenths of a kHz whichever unit f_max
// uses. So 500 kHz still fits 5000, while 501 moves up to 10000; 3500 Hz gives 50, which is 5 kHz.
// Zero gets the lowest span, and a value above every span gets the largest.
TEST(TestRun, MeasuringSpanOfTheSingleCarrierSystems) {
    struct Case {
        int f_max;
        bool in_hz;
        int span;
    } cases[] = {
        {485, false, 5000},    // HDSL 2B1Q: 500 kHz
        {500, false, 5000},    // exactly a span
        {501, false, 10000},
        {50, false, 500},
        {2000, false, 20000},
        {2048, false, 20000},  // ISDN primary rate: above every span, the largest
        {3500, true, 50},      // voice-frequency, Hz: 5 kHz
        {10000, true, 100},    // the free sequence's lowest range: 10 kHz
        {0, false, 50},
    };
    for (const Case& c : cases) EXPECT_EQ(measuringSpan(c.f_max, c.in_hz), c.span) << c.f_max;
    load(group_two_pair);
    currentProgram.system_block.system.single.f_max = 2048;
    ASSERT_TRUE(run({depth_short, false, false}));
    // The measured data holds the range in whole kHz, so the span of 20000 chosen for 2048 kHz is
    // stored as 2000.
    EXPECT_EQ(+currentProgram.measured.frequencyRange, 2000);
}

// Buffer 0 is the remote end and buffer 1 the central end, as the pages label them: the
// master's own readings go to the end it stands at.
TEST(TestRun, MasterPositionChoosesTheEndBuffers) {
    constexpr int remote = 0, central_end = 1;
    const int kinds[] = {kind_dmt_return_loss, kind_dmt_impedance, kind_dmt_balance};
    // The master's curve must follow its position: at the central end it belongs in buffer 1 and
    // the slave's in buffer 0, otherwise the other way round. One point of each curve is compared
    // with the demonstration curve for that end.
    for (bool central : {false, true}) {
        load(group_adsl);
        ASSERT_TRUE(run({depth_long, false, central}));
        const MultiToneArrays& a = currentProgram.measured.multi;
        const int master_end = central ? central_end : remote;
        for (int k = 0; k < 3; ++k) {
            std::int16_t master[88], slave[88];
            demoCurve(kinds[k], 0, 0, master);
            demoCurve(kinds[k], 0, 1, slave);
            const auto stored = [&](int end) -> int {
                return k == 0 ? a.dmtReturnLoss[end][5] : k == 1 ? a.dmtImpedance[end][5] : a.dmtBalance[end][5];
            };
            EXPECT_EQ(stored(master_end), master[5]) << central << " kind " << kinds[k];
            EXPECT_EQ(stored(1 - master_end), slave[5]) << central << " kind " << kinds[k];
        }
    }
}

// The far end answers one kind without data. All three requests must still be made, the empty
// kind's array must stay unset throughout, and the other noise must still be filled.
TEST(TestRun, AnEmptyKindStaysUnsetAndTheSequenceGoesOn) {
    load(group_adsl);
    farEnd.empty_kind = kind_noise_down;
    ASSERT_TRUE(run({depth_short, false, false}));
    EXPECT_EQ(asked().size(), 3u);
    const MultiToneArrays& a = currentProgram.measured.multi;
    for (int i = 0; i < tone_values; ++i) ASSERT_EQ(+a.noiseDown[i], value_unset) << i;
    EXPECT_NE(+a.noiseUp[0], value_unset);
}

// A key already waiting when the run starts stops it before the first request, hence a log count
// of 0. ENTER is not an abort key, so that run completes with its three measurements.
TEST(TestRun, StartEscAndThePowerKeyAbort) {
    struct Case {
        const char* key;
        bool completes;
    } cases[] = {{"START", false}, {"ESC", false}, {"POWER", false}, {"ENTER", true}};
    for (const Case& c : cases) {
        farEndReset();
        load(group_adsl);
        bool completed = false;
        run_with_keys([&] {
            delay_or_key(500);  // the key waits when the run starts
            completed = runTestSequence({depth_short, false, false});
        }, c.key);
        EXPECT_EQ(completed, c.completes) << c.key;
        EXPECT_EQ(farEnd.logged, c.completes ? 3 : 0) << c.key;
    }
}

TEST(TestRun, ShortMultiToneEndsWithinThreeSecondsOfVirtualTime) {
    load(group_adsl);
    std::uint64_t spent = 0;
    call_with_keys([&] {
        // The clock is read inside the callback, so only the run itself is timed and not the
        // preparation of the panel.
        const std::uint64_t start = headless_now_ms();
        runTestSequence({depth_short, false, false});
        spent = headless_now_ms() - start;
    });
    EXPECT_LT(spent, 3000u);
}

}  // namespace

namespace {

struct Mark {
    int kind, pair, end;
    bool done;
    bool operator==(const Mark&) const = default;
};
// Shared by the tests below because record_mark captures nothing and needs somewhere to write.
// Each test clears it before a run, or marks from an earlier run would be counted too.
std::vector<Mark> marks;
void record_mark(int kind, int pair, int end, bool done) { marks.push_back({kind, pair, end, done}); }

// Every measurement is announced before it starts and after it ends, in the run's order.
TEST(TestRun, MarksEachMeasurementBeforeAndAfter) {
    load(group_adsl);
    marks.clear();
    RunOptions o{depth_short, false, false};
    o.mark = record_mark;
    ASSERT_TRUE(run(o));
    EXPECT_EQ(marks, (std::vector<Mark>{{18, 0, 0, false}, {18, 0, 0, true}, {19, 0, 0, false}, {19, 0, 0, true},
                                        {21, 0, 1, false}, {21, 0, 1, true}}));
}

// LONG with the DC option goes on to the multimeter: insulation from the card's three
// channels and the simulated line's loop resistance.
TEST(TestRun, LongMultiToneWithTheDcOptionMeasuresTheMultimeterValues) {
    for (const bool dc : {false, true}) {
        load(group_adsl);
        marks.clear();
        RunOptions o{depth_long, false, false};
        o.dc = dc;
        o.mark = record_mark;
        ASSERT_TRUE(run(o));
        const MultiToneArrays& a = currentProgram.measured.multi;
        float loop, insulation[3], capacitance;
        // The floats are copied out bytewise into aligned locals, so no reference to the stored
        // members is needed. The 12 bytes of insulation are three floats, the values of the first
        // pair.
        std::memcpy(&loop, reinterpret_cast<const std::uint8_t*>(&a) + offsetof(MultiToneArrays, loopResistance), 4);
        std::memcpy(insulation, reinterpret_cast<const std::uint8_t*>(&a) + offsetof(MultiToneArrays, insulation), 12);
        std::memcpy(&capacitance, reinterpret_cast<const std::uint8_t*>(&a) + offsetof(MultiToneArrays, capacitance), 4);
        // Without the option even a LONG run must leave every multimeter value unset, so the same
        // checks cover both rounds.
        EXPECT_EQ(loop, dc ? 234.0f : float_unset) << dc;
        EXPECT_EQ(insulation[0], dc ? 9.934e6f : float_unset) << dc;
        EXPECT_EQ(insulation[1], dc ? 3.3444e8f : float_unset) << dc;  // a-earth
        EXPECT_EQ(insulation[2], dc ? 3.3775e8f : float_unset) << dc;  // b-earth
        EXPECT_EQ(capacitance, dc ? 100e-9f : float_unset) << dc;
        // Looks for the closing mark of kind 29, which must appear only when the option is on; the
        // opening mark has done set to false and does not match.
        const bool marked_loop = std::find(marks.begin(), marks.end(), Mark{29, 0, 0, true}) != marks.end();
        EXPECT_EQ(marked_loop, dc);
    }
}

}  // namespace
