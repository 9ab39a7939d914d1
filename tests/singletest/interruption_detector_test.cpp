// The interruption watch: the slot codec, the categories, the totals and errored seconds of
// the simulated line's breaks, the slot profile with its overflow flag, the figures with an
// interruption still going on, and a 72-hour watch that never writes past its record.
#include <gtest/gtest.h>

#include <cstring>

#include "hwlink/test_signal.h"
#include "singletest/interruption_detector.h"
#include "singletest/slot_codec.h"

namespace {

// A count is kept as a mantissa of 0..15 and a power of ten with an exponent of 0..3, so 15 x 1000
// is the largest value that can be held.
TEST(SlotCodec, CountsKeepTwoSignificantDigitsAtMostAndSaturateAt15000) {
    struct Case {
        std::uint32_t count, shown;
    };
    // The exponent goes up only when the next mantissa would be 2: counts up to 19 use exponent 0,
    // up to 199 exponent 1 and up to 1999 exponent 2. Between 16 and 19 the mantissa therefore
    // stays at 15, and likewise 160 to 199 read 150. Digits are cut, not rounded (1234 becomes 12
    // x 100), so a decoded count is never above the real one.
    const Case cases[] = {{0, 0},       {9, 9},       {15, 15},       {16, 15},       {17, 15},     {19, 15},
                          {20, 20},     {155, 150},   {160, 150},     {199, 150},     {200, 200},   {1234, 1200},
                          {1500, 1500}, {1999, 1500}, {2000, 2000},   {14999, 14000}, {15000, 15000}, {4000000, 15000}};
    for (const Case& c : cases) EXPECT_EQ(decodeSlotCount(encodeSlotCount(c.count)), c.shown) << c.count;
}

// Five counts of 4 + 2 bits and the flag need 31 bits, which is why four bytes are enough.
TEST(SlotCodec, FiveCountsAndTheFlagPackIntoFourBytes) {
    const std::uint32_t small[interruption_categories] = {1, 2, 3, 4, 5};
    EXPECT_EQ(packSlot(small, false), (PackedSlot{0x01, 0x32, 0x40, 0x05}));
    const std::uint32_t big[interruption_categories] = {20, 300, 4000, 15000, 160};
    const PackedSlot p = packSlot(big, true);
    // exponents 1, 2, 3, 3, 1; mantissas 2, 3, 4, 15, 15
    EXPECT_EQ(p, (PackedSlot{0x92, 0x43, 0xFF, 0xDF}));
    const SlotCounts back = unpackSlot(p);
    // Only the last count changes on the way through: 160 comes back as 150, the codec's loss and
    // not the packing's.
    const std::uint32_t shown[interruption_categories] = {20, 300, 4000, 15000, 150};
    for (int i = 0; i < interruption_categories; ++i) EXPECT_EQ(decodeSlotCount(back.counts[i]), shown[i]) << i;
    EXPECT_TRUE(back.overflow);
    EXPECT_FALSE(unpackSlot(packSlot(small, false)).overflow);
    EXPECT_DOUBLE_EQ(slotRelativeDuration(p, 1080), 1.0);
    const std::uint32_t lost[interruption_categories] = {7, 10, 2, 1, 3};
    EXPECT_NEAR(slotRelativeDuration(packSlot(lost, false), 60), (0.1 + 0.2 + 4.3) / 60, 1e-9);
}

TEST(InterruptionDetector, SlotLengthsFollowTheMeasuringTime) {
    struct Case {
        std::uint32_t minutes, slotSeconds;
    };
    // The time is divided into 240 slots, so a slot lasts minutes x 60 / 240 seconds: 60 minutes
    // give 15 s and 4320 minutes give 1080 s. Times inside the detector are in units of 0.1 ms,
    // 600000 to the minute.
    const Case cases[] = {{4, 1}, {12, 3}, {60, 15}, {4320, 1080}};
    MicroRecord record{};
    InterruptionDetector d{};
    for (const Case& c : cases) {
        // The same detector is started again for each case, so the start must replace the lengths
        // of the case before.
        detectorStart(d, record, c.minutes, -1000);
        EXPECT_EQ(d.slotLength, c.slotSeconds * units_per_second) << c.minutes;
        EXPECT_EQ(d.measuringTime, c.minutes * 600000u) << c.minutes;
    }
}

TEST(InterruptionDetector, DropsAreSortedByDurationAndTheShortestAreNotCounted) {
    struct Case {
        std::uint32_t duration;
        int category;  // -1: not an interruption
    };
    // Both sides of each limit, in 0.1 ms: counting begins at 0.4 ms, and the next categories
    // begin at 3 ms, 30 ms, 0.3 s and 60 s.
    const Case cases[] = {{3, -1}, {4, 0}, {29, 0}, {30, 1}, {299, 1}, {300, 2}, {2999, 2}, {3000, 3},
                          {599999, 3}, {600000, 4}};
    for (const Case& c : cases) {
        MicroRecord record{};
        InterruptionDetector d{};
        detectorStart(d, record, 60, -1000);
        // The level falls below the -1000 threshold here and is back above it on the next feed, so
        // the drop lasts exactly c.duration. It is sorted when it ends, because its category
        // depends on the whole length.
        detectorFeed(d, 100000, -5000);
        detectorFeed(d, 100000 + c.duration, 0);
        for (int k = 0; k < interruption_categories; ++k)
            EXPECT_EQ(record.counts[k], k == c.category ? 1u : 0u) << c.duration << " " << k;
        // A drop too short to count must not add to the lost time either.
        EXPECT_EQ(record.totalDuration, c.category < 0 ? 0u : c.duration) << c.duration;
    }
}

TEST(InterruptionDetector, FourMinutesOfTheSimulatedLineFillEveryCategory) {
    MicroRecord record{};
    InterruptionDetector d{};
    detectorStart(d, record, 4, test_signal_reference - 300);
    // Holds how far the signal has been followed and is handed on from call to call, so that each
    // call continues where the last one stopped.
    std::uint64_t followed = 0;
    followTestSignal(d, 600000, followed);
    for (std::uint32_t c : record.counts) EXPECT_EQ(c, 0u);  // the first minute is clean
    for (std::uint64_t t = 600000; t <= 2400000; t += 500) followTestSignal(d, t, followed);
    EXPECT_TRUE(d.finished);
    EXPECT_EQ(record.elapsed, 2400000u);
    // The breaks last 1, 2.5, 10, 100, 2000 and 61000 ms. The first two share category 0 and the
    // others take one category each.
    const std::uint32_t counts[interruption_categories] = {2, 1, 1, 1, 1};
    for (int k = 0; k < interruption_categories; ++k) EXPECT_EQ(record.counts[k], counts[k]) << k;
    EXPECT_EQ(record.totalDuration, 10u + 25 + 100 + 1000 + 20000 + 610000);
    // Even a 1 ms break makes its whole second errored, so the four short ones cost a second each;
    // with 2 and 61 for the long ones the total is 67.
    EXPECT_EQ(record.erroredSeconds, 1u + 1 + 1 + 1 + 2 + 61);
    EXPECT_EQ(d.slotsClosed, profile_slots);
    // Slot 61 holds the 1 ms break, slots 120..180 lie inside the 61-second one, which counts
    // in slot 181 where it ends.
    EXPECT_EQ(decodeSlotCount(unpackSlot(record.slots[61]).counts[0]), 1u);
    EXPECT_FALSE(unpackSlot(record.slots[119]).overflow);
    EXPECT_TRUE(unpackSlot(record.slots[120]).overflow);
    EXPECT_TRUE(unpackSlot(record.slots[180]).overflow);
    EXPECT_FALSE(unpackSlot(record.slots[181]).overflow);
    EXPECT_EQ(decodeSlotCount(unpackSlot(record.slots[181]).counts[4]), 1u);
    const InterruptionFigures f = recordFigures(record);
    EXPECT_EQ(f.secondsLeft, 0u);
    EXPECT_NEAR(f.relativeDuration, 631135.0 / 2400000.0, 1e-12);
    EXPECT_NEAR(f.erroredPercent, 67.0 / 240.0 * 100.0, 1e-9);
}

TEST(InterruptionDetector, AnOngoingInterruptionCountsInTheFiguresAndNeverPastAllSeconds) {
    MicroRecord record{};
    InterruptionDetector d{};
    detectorStart(d, record, 4, -1000);
    detectorFeed(d, 0, -5000);  // lost from the start
    detectorAdvance(d, 50000);
    // The drop has not ended, so the record does not hold it yet; the figures add it as it stands.
    // After 5 s it is in category 3, all 5 seconds are errored and 240 - 5 = 235 are left.
    InterruptionFigures f = interruptionFigures(d);
    EXPECT_EQ(f.counts[3], 1u);
    EXPECT_EQ(f.counts[4], 0u);
    EXPECT_DOUBLE_EQ(f.relativeDuration, 1.0);
    EXPECT_DOUBLE_EQ(f.erroredPercent, 100.0);
    EXPECT_EQ(f.secondsLeft, 235u);
    detectorAdvance(d, 700000);
    f = interruptionFigures(d);
    // At 70 s the same drop has passed the one-minute limit and must move to category 4, not be
    // counted in both.
    EXPECT_EQ(f.counts[3], 0u);
    EXPECT_EQ(f.counts[4], 1u);
    EXPECT_LE(f.erroredPercent, 100.0);
    // A finish request completes it and closes the slot it is in.
    detectorFinish(d);
    EXPECT_TRUE(d.finished);
    EXPECT_EQ(record.counts[4], 1u);
    EXPECT_EQ(record.erroredSeconds, 70u);
    // Slots last 1 s here: 70 full ones, 0 to 69, and the one that begins at 70 s, which the
    // finish closes.
    EXPECT_EQ(d.slotsClosed, 71);
    EXPECT_TRUE(unpackSlot(record.slots[69]).overflow);
    EXPECT_LE(detectorSlot(d), profile_slots - 1);
    // Nothing moves after the end.
    detectorFeed(d, 800000, 0);
    EXPECT_EQ(record.elapsed, 700000u);
}

TEST(InterruptionDetector, SeventyTwoHoursEndWith240SlotsInsideTheRecord) {
    // The guard bytes directly follow the record, so a slot written past its end would show up in
    // them.
    struct Guarded {
        MicroRecord record;
        std::uint8_t after[64];
    };
    auto* g = new Guarded{};
    // A pattern other than zero, because stray zeros would not be noticed in cleared memory.
    std::memset(g->after, 0xA5, sizeof g->after);
    InterruptionDetector d{};
    detectorStart(d, g->record, 4320, test_signal_reference - 2000);
    std::uint64_t followed = 0;
    const std::uint64_t end = 4320ull * 600000ull;
    // The signal is followed in steps of a minute, yet breaks of 1 ms must not be missed: the
    // counts below expect each one.
    for (std::uint64_t t = 0; t <= end + 10 * units_per_second; t += 60 * units_per_second) followTestSignal(d, t, followed);
    EXPECT_TRUE(d.finished);
    EXPECT_EQ(g->record.elapsed, 2592000000u);
    EXPECT_EQ(d.slotsClosed, profile_slots);
    // After the end the slot number stays on the last valid index and does not run on to 240,
    // which would point outside the slots.
    EXPECT_EQ(detectorSlot(d), profile_slots - 1);
    const std::uint32_t periods = static_cast<std::uint32_t>(end / test_signal_period);
    // Each period of the test signal brings the breaks of the four-minute test again: two in
    // category 0, one in category 4 and 631135 units of lost time in all.
    EXPECT_EQ(g->record.counts[0], 2 * periods);
    EXPECT_EQ(g->record.counts[4], periods);
    EXPECT_EQ(g->record.totalDuration, 631135u * periods);
    for (std::uint8_t b : g->after) EXPECT_EQ(b, 0xA5);
    const InterruptionFigures f = recordFigures(g->record);
    EXPECT_EQ(f.secondsLeft, 0u);
    EXPECT_GT(f.erroredPercent, 0.0);
    delete g;
}

}  // namespace
