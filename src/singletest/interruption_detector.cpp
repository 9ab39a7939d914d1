/*
 * Turns level changes into counted interruptions and a profile of time slots, written straight
 * into the caller's record. After detectorStart, a feed first advances the time, closing the slots
 * it passes, and then opens or completes a drop; once the watch has finished, feeds and advances
 * change nothing. The record's elapsed time is the clock the helpers read, so it must be set
 * before a drop is completed or a slot closed. The display figures are computed without changing
 * the detector.
 */
#include "singletest/interruption_detector.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "hwlink/test_signal.h"

namespace {

std::uint64_t slot_end(const InterruptionDetector& d, int slot) {
    // Widened before multiplying, so the product is formed in 64 bits.
    return static_cast<std::uint64_t>(slot + 1) * d.slotLength;
}

// The seconds an interruption from `from` to `to` (to > from) touches, less the ones the
// interruption before has counted already; `last` is the last second it touches.
std::uint64_t new_errored_seconds(const InterruptionDetector& d, std::uint64_t from, std::uint64_t to, std::int64_t& last) {
    auto first = static_cast<std::int64_t>(from / units_per_second);
    // `to` is exclusive: a drop from 9995 to 10005 touches seconds 0 and 1, while one ending at
    // 10000 touches only second 0. If second 0 was counted before, the first drop adds one second,
    // not two.
    last = static_cast<std::int64_t>((to - 1) / units_per_second);
    if (first <= d.lastErroredSecond) first = d.lastErroredSecond + 1;
    return last < first ? 0 : static_cast<std::uint64_t>(last - first + 1);
}

void count_errored_seconds(InterruptionDetector& d, std::uint64_t from, std::uint64_t to) {
    std::int64_t last = 0;
    const std::uint64_t seconds = new_errored_seconds(d, from, to, last);
    if (seconds == 0) return;
    d.record->erroredSeconds += static_cast<std::uint32_t>(seconds);
    d.lastErroredSecond = last;
}

void complete_drop(InterruptionDetector& d) {
    d.below = false;
    const std::uint32_t end = d.record->elapsed;
    const std::uint32_t duration = end - d.dropStart;
    // A drop of exactly 0.3 ms is still discarded; it leaves no trace in counts, total or errored
    // seconds.
    if (duration <= shortest_interruption) return;
    const int category = interruptionCategory(duration);
    ++d.record->counts[category];
    // The whole drop counts in the slot where it ends, even if it began several slots earlier.
    ++d.slotCounts[category];
    d.record->totalDuration += duration;
    count_errored_seconds(d, d.dropStart, end);
}

// Whether an interruption has lasted since before the slot being filled began.
bool interrupted_throughout(const InterruptionDetector& d) {
    // slotsClosed is also the index of the slot being filled, so this is that slot's start.
    const std::uint64_t start = static_cast<std::uint64_t>(d.slotsClosed) * d.slotLength;
    return d.below && d.dropStart <= start && d.record->elapsed - d.dropStart > shortest_interruption;
}

void close_slot(InterruptionDetector& d, bool throughout) {
    assert(d.slotsClosed >= 0 && d.slotsClosed < profile_slots);
    // Keeps the write inside the record's slots where assert is compiled out.
    if (d.slotsClosed >= profile_slots) return;
    d.record->slots[d.slotsClosed] = packSlot(d.slotCounts, throughout);
    std::memset(d.slotCounts, 0, sizeof d.slotCounts);
    ++d.slotsClosed;
}

}  // namespace

int interruptionCategory(std::uint32_t duration) {
    // The limits are in 0.1 ms and belong to the higher category: 29 (2.9 ms) gives 0, 30 gives 1,
    // and a full minute gives 4.
    if (duration < 30) return 0;
    if (duration < 300) return 1;
    if (duration < 3000) return 2;
    if (duration < 60 * units_per_second) return 3;
    return 4;
}

void detectorStart(InterruptionDetector& d, MicroRecord& record, std::uint32_t minutes, std::int32_t threshold) {
    d = InterruptionDetector{};
    d.record = &record;
    // Fits 32 bits up to 7158 minutes. One minute is 600000 units, which makes 240 slots of 2500
    // units, or 250 ms.
    d.measuringTime = minutes * 60u * units_per_second;
    d.slotLength = d.measuringTime / profile_slots;
    d.threshold = threshold;
    // Lies before second 0, so that an interruption in the very first second counts.
    d.lastErroredSecond = -1;
    record.elapsed = 0;
    std::memset(record.counts, 0, sizeof record.counts);
    record.totalDuration = 0;
    record.erroredSeconds = 0;
    std::memset(record.slots, 0, sizeof record.slots);
    // A measuring time of zero has no slots to fill, so the watch is over at once.
    if (d.slotLength == 0) d.finished = true;
}

void detectorAdvance(InterruptionDetector& d, std::uint64_t t) {
    if (d.finished) return;
    if (t > d.measuringTime) t = d.measuringTime;
    if (t < d.record->elapsed) return;
    // Every slot that ends before the measuring time closes as time passes it; the last one
    // closes with the end of the watch.
    while (d.slotsClosed < profile_slots - 1 && t >= slot_end(d, d.slotsClosed)) {
        // The clock stops at each slot end in turn, so the slot is judged as of its own end. With
        // slots of 2500, a jump to 6000 closes slots at 2500 and 5000 before going on.
        d.record->elapsed = static_cast<std::uint32_t>(slot_end(d, d.slotsClosed));
        close_slot(d, interrupted_throughout(d));
    }
    d.record->elapsed = static_cast<std::uint32_t>(t);
    if (t >= d.measuringTime) detectorFinish(d);
}

void detectorFeed(InterruptionDetector& d, std::uint64_t t, std::int32_t level) {
    // Time moves first, so slots passed on the way are closed with the old signal state and a
    // change is dated to the new time.
    detectorAdvance(d, t);
    if (d.finished) return;
    // A level equal to the threshold still counts as present.
    const bool lost = level < d.threshold;
    if (lost && !d.below) {
        d.below = true;
        d.dropStart = d.record->elapsed;
    } else if (!lost && d.below) {
        complete_drop(d);
    }
}

void detectorFinish(InterruptionDetector& d) {
    if (d.finished) return;
    // The slot interrupted throughout keeps its flag; the drop itself counts where it ends.
    const bool throughout = interrupted_throughout(d);
    // Completed before the slot closes, so the drop is still counted in it.
    if (d.below) complete_drop(d);
    close_slot(d, throughout);
    d.finished = true;
}

void followTestSignal(InterruptionDetector& d, std::uint64_t now, std::uint64_t& followed) {
    // followed stays 0 until the first change, so this feed can repeat; the same level again
    // alters nothing.
    if (followed == 0 && !d.finished) detectorFeed(d, 0, test_signal_level(0));
    for (std::uint64_t t = test_signal_next_change(followed); t <= now && !d.finished; t = test_signal_next_change(t)) {
        detectorFeed(d, t, test_signal_level(t));
        followed = t;
    }
    detectorAdvance(d, now);
}

// After the last slot closes slotsClosed is 240, so the index is held at 239.
int detectorSlot(const InterruptionDetector& d) { return std::min(d.slotsClosed, profile_slots - 1); }

std::uint32_t detectorProgress(const InterruptionDetector& d) {
    // The extra one makes the end of the watch visible even within an unchanged second.
    return d.record->elapsed / units_per_second + (d.finished ? 1u : 0u);
}

namespace {

InterruptionFigures figures(const MicroRecord& r, std::uint32_t measuringTime, std::uint64_t ongoing,
                            std::uint64_t extraErrored) {
    InterruptionFigures f{};
    std::memcpy(f.counts, r.counts, sizeof f.counts);
    const std::uint64_t e = r.elapsed;
    std::uint64_t total = r.totalDuration;
    if (ongoing > shortest_interruption) {
        if (ongoing < 60 * units_per_second) {
            ++f.counts[3];
            total += ongoing;
        } else ++f.counts[4];
    }
    if (e != 0) f.relativeDuration = static_cast<double>(total) / static_cast<double>(e);
    const std::uint64_t seconds = e / units_per_second;
    if (seconds != 0) {
        const double percent = 100.0 * static_cast<double>(r.erroredSeconds + extraErrored) / static_cast<double>(seconds);
        // Errored seconds include partly elapsed ones, while the divisor counts full seconds: 2
        // errored in 1.5 s would give 200 percent.
        f.erroredPercent = std::min(percent, 100.0);
    }
    f.secondsLeft = static_cast<std::uint32_t>((measuringTime > e ? measuringTime - e : 0) / units_per_second);
    return f;
}

}  // namespace

InterruptionFigures interruptionFigures(const InterruptionDetector& d) {
    std::uint64_t ongoing = 0;
    std::uint64_t extra = 0;
    if (d.below) {
        ongoing = d.record->elapsed - d.dropStart;
        // Needed only as an output; lastErroredSecond stays as it is, so repeated calls do not
        // count the drop twice.
        std::int64_t last = 0;
        if (ongoing > shortest_interruption && d.record->elapsed > 0)
            extra = new_errored_seconds(d, d.dropStart, d.record->elapsed, last);
    }
    return figures(*d.record, d.measuringTime, ongoing, extra);
}

InterruptionFigures recordFigures(const MicroRecord& r) {
    return figures(r, static_cast<std::uint32_t>(r.measuringMinutes) * 60u * units_per_second, 0, 0);
}
