// Stored traces: SAVE into the store and recall onto the screen for each kind, the memory
// trace of the comparison modes, and damaged records that are not opened.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "cables/cable_data.h"
#include "core/hardware_config.h"
#include "core/results_store.h"
#include "hwlink/dsp_link.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"
#include "tdr/tdr_record.h"
#include "tdr/tdr_results.h"
#include "tdr/tdr_screen.h"
#include "tdr/tdr_state.h"

namespace {

void settings() {
    hardwareConfig.TdrResultSlots = 30;
    tdrSettings = TdrSettings{2, 2, 5, 4, 0.65, trace_l1, 0};
    bridgeData.currentCable.hasVelocity = 0;
}

// Measures on the entry, stops, saves into the first free slot (ENTER on it, ENTER on the
// name) and leaves; returns the traces the screen had. The first save empties the store.
TdrView save_from(int entry, bool first = true) {
    TdrView seen{};
    call_with_keys(
        [&] {
            screen_start();
            settings();
            if (first) emptyStore(store_tdr);
            tdr_open(entry);
        },
        "WAIT:300 START F1 ENTER ENTER", 2000, 100);
    seen = tdrView;
    call_with_keys([] { tdr_open(1); }, "ESC", 500, 100);  // leave the open screen
    return seen;
}

// Opens slot 0 as STORED RESULTS does, after an optional damage to the work buffer.
HeadlessResult recall(const std::function<void()>& damage = {}, int slot = 0) {
    return call_with_keys(
        [&] {
            screen_start();
            settings();
            tdrSettings.range = 7;
            ASSERT_TRUE(loadResult(store_tdr, slot));
            if (damage) damage();
            tdrMemorySlot = static_cast<std::uint8_t>(slot);
            tdr_open(0);
        },
        "", 1000, 100);
}

TEST(TdrRecords, EachKindRoundTripsThroughTheStore) {
    struct Case {
        int entry;
        std::uint8_t kind, mode;
        const char* title;
    };
    const Case cases[] = {{1, tdr_kind_trace, trace_l1, "L1"},
                          {2, tdr_kind_trace, trace_l2, "L2"},
                          {7, tdr_kind_envelope, trace_l1_envelope, "L1 LT"},
                          {4, tdr_kind_xtalk, trace_xtalk, "XTALK"},
                          // L1 & L2 keeps its L1 trace as a plain trace
                          {3, tdr_kind_trace, trace_l1, "L1"}};
    for (const Case& c : cases) {
        const TdrView saved = save_from(c.entry);
        ASSERT_EQ(storeType(store_tdr, 0), c.kind) << c.entry;
        const HeadlessResult r = recall();
        EXPECT_FALSE(r.returned) << c.entry;  // the recalled screen is open
        EXPECT_EQ(tdrSettings.traceMode, c.mode) << c.entry;
        EXPECT_EQ(tdrSettings.range, 2) << c.entry;
        EXPECT_EQ(tdrSettings.gain, 5) << c.entry;
        EXPECT_FLOAT_EQ(static_cast<float>(tdrSettings.pvf), 0.65f) << c.entry;
        EXPECT_TRUE(tdrView.run == TdrRun::Recall) << c.entry;
        if (c.kind == tdr_kind_envelope) {
            EXPECT_EQ(tdrView.envelopeMin, saved.envelopeMin) << c.entry;
            EXPECT_EQ(tdrView.envelopeMax, saved.envelopeMax) << c.entry;
        } else {
            EXPECT_EQ(tdrView.live, saved.measured) << c.entry;
        }
        const auto title = run_at(shown_runs(), 50, 7);
        ASSERT_TRUE(title.has_value());
        EXPECT_EQ(title->text.substr(0, std::string(c.title).size()), c.title) << c.entry;
    }
}

TEST(TdrRecords, StartOnARecalledTraceGoesLiveOnL1) {
    save_from(2);
    call_with_keys(
        [] {
            screen_start();
            settings();
            ASSERT_TRUE(loadResult(store_tdr, 0));
            dsp_cmd.cmd = 0;
            tdr_open(0);
        },
        "WAIT:200 START WAIT:300", 1000, 100);
    EXPECT_EQ(tdrSettings.traceMode, trace_l1);
    EXPECT_TRUE(tdrView.run == TdrRun::Running);
    EXPECT_EQ(dsp_cmd.cmd, dsp_cmd_reflectometer);
    EXPECT_EQ(dsp_cmd.circuit, 13);
}

TEST(TdrRecords, DifferenceModeSavesTheMeasuredTraceNotTheDifference) {
    save_from(1);
    const TdrView saved = save_from(6, false);  // L1 - M against the trace of slot 0
    ASSERT_EQ(storeType(store_tdr, 1), tdr_kind_trace);
    EXPECT_EQ(saved.live[552], 0);  // the same line: the difference is flat
    recall({}, 1);
    EXPECT_EQ(tdrView.live, saved.measured);
    EXPECT_NE(tdrView.live[552], 0);
}

TEST(TdrRecords, TheComparisonModesShowTheMemoryTraceAndItsName) {
    save_from(1);
    std::memcpy(tdrDirectory[0].object_name, "CABINET 7", 10);
    setEntryChecksum(tdrDirectory[0]);
    TdrTrace stored{};
    call_with_keys([&] {
        ASSERT_TRUE(loadResult(store_tdr, 0));
        tdrReadTrace(tdrWork.payload, 0, stored);
    });
    call_with_keys(
        [] {
            screen_start();
            settings();
            tdrMemorySlot = 0;
            tdr_open(5);
        },
        "WAIT:300 UP UP", 1000, 100);
    EXPECT_EQ(tdrView.second, stored);
    EXPECT_EQ(tdrSettings.offset, 20);
    EXPECT_TRUE(shows("L1 & M"));
    EXPECT_TRUE(shows("CABINET 7"));
}

TEST(TdrRecords, DamagedRecordsAreNotOpened) {
    using Damage = std::function<void(TdrRecordHeader&)>;
    const Damage damages[] = {
        [](TdrRecordHeader& h) { h.range = 8; },
        [](TdrRecordHeader& h) { h.pulse = 9; },
        [](TdrRecordHeader& h) { h.gain = 13; },
        [](TdrRecordHeader& h) { h.traceMode = 2; },
        [](TdrRecordHeader& h) { h.traceMode = trace_l1_envelope; },  // not the kind's mode
        [](TdrRecordHeader& h) { h.kind = tdr_kind_xtalk; },
        [](TdrRecordHeader& h) { h.pvf = std::numeric_limits<float>::quiet_NaN(); },
        [](TdrRecordHeader& h) { h.pvf = std::numeric_limits<float>::infinity(); },
        [](TdrRecordHeader& h) { h.pvf = 0.0f; },
        [](TdrRecordHeader& h) { h.pvf = 1.5f; },
    };
    save_from(1);
    int n = 0;
    for (const Damage& damage : damages) {
        const HeadlessResult r = recall([&] {
            TdrRecordHeader h = tdrRecordHeader(tdrWork.payload);
            damage(h);
            std::memcpy(tdrWork.payload, &h, sizeof h);
        });
        EXPECT_TRUE(r.returned) << n;
        EXPECT_EQ(tdrSettings.range, 7) << n;  // the live settings untouched
        ++n;
    }
    // Points beyond the trace's scale are clamped as a measured trace is.
    recall([] {
        const std::int16_t wild[2] = {32000, -32000};
        std::memcpy(tdrWork.payload + sizeof(TdrRecordHeader), wild, sizeof wild);
    });
    EXPECT_EQ(tdrView.live[0], 2000);
    EXPECT_EQ(tdrView.live[1], -2000);
}

}  // namespace
