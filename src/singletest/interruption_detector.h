// The interruption watch: fed with the elapsed time and the test signal's level, it finds
// every drop below the threshold longer than 0.3 ms, sorts it into the five duration
// categories, keeps the totals and errored seconds, and packs the counts of each slot of the
// time profile. The measurement ends when the elapsed time reaches the measuring time.
#pragma once

#include <cstdint>

#include "singletest/micro_record.h"

inline constexpr std::uint32_t units_per_second = 10000;  // of 0.1 ms
inline constexpr std::uint32_t shortest_interruption = 3;  // 0.3 ms: a drop must last longer

struct InterruptionDetector {
    MicroRecord* record;
    std::uint32_t measuringTime;  // 0.1 ms
    std::uint32_t slotLength;     // 0.1 ms
    std::int32_t threshold;       // 0.01 dBm: below it the signal is lost
    bool below;
    std::uint32_t dropStart;  // when the signal went below
    int slotsClosed;          // 0..240
    std::uint32_t slotCounts[interruption_categories];
    std::int64_t lastErroredSecond;
    bool finished;
};

// The category of a completed interruption of this many 0.1 ms.
int interruptionCategory(std::uint32_t duration);

// Starts a watch over the record (elapsed, counts and slots cleared) for the measuring time
// in minutes, with the level below which the signal counts as lost.
void detectorStart(InterruptionDetector& d, MicroRecord& record, std::uint32_t minutes, std::int32_t threshold);
// Time runs on to t (never past the measuring time), closing the slots it passes.
void detectorAdvance(InterruptionDetector& d, std::uint64_t t);
// The level of the test signal from t on.
void detectorFeed(InterruptionDetector& d, std::uint64_t t, std::int32_t level);
// Ends the watch now: an ongoing interruption is completed and the current slot closed.
void detectorFinish(InterruptionDetector& d);

// Feeds the detector every change of the line's test signal up to now, then advances it to
// now; `followed` is the time of the last change fed (0 at the start of a watch).
void followTestSignal(InterruptionDetector& d, std::uint64_t now, std::uint64_t& followed);

// The slot being filled (0..239).
int detectorSlot(const InterruptionDetector& d);
// Changes at least once a second of elapsed time.
std::uint32_t detectorProgress(const InterruptionDetector& d);

// The figures of the main screen, with an ongoing interruption taken in.
struct InterruptionFigures {
    std::uint32_t counts[interruption_categories];
    double relativeDuration;  // 0 while nothing has elapsed
    double erroredPercent;    // 0..100
    std::uint32_t secondsLeft;
};
InterruptionFigures interruptionFigures(const InterruptionDetector& d);
// The same from a stored record alone (nothing ongoing).
InterruptionFigures recordFigures(const MicroRecord& record);
