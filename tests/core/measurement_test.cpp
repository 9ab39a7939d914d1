// The measurement runner: its timing, the keys that abort it, the MEAS lamp and the busy
// indicator, on its own and under the option cards' measurements.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/measurement.h"
#include "core/status_bar.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/panel.h"
#include "hwlink/front_end.h"
#include "hwlink/status.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"

namespace {

// Keys from the start; the run ends end_ms after the last, or when the body returns.
HeadlessResult with_keys(const std::function<void()>& body, const std::string& script, std::uint64_t end_ms = 60'000) {
    return call_with_keys(body, script, end_ms, 0);
}

int looks_left = 0;
bool ready_after_looks() { return looks_left-- == 0; }

constexpr MeasurementKind three_rounds{lamp_meas, 10, 50, false, KEY_ENTER, ready_after_looks};

struct Measured {
    std::uint8_t result = 0xFF;
    std::uint8_t key = 0xFF;
    std::uint64_t took_ms = 0;
};

Measured run_three_rounds(const std::string& script, BusyPlace busy = {0, 0}) {
    Measured r;
    looks_left = 3;
    with_keys(
        [&] {
            const std::uint64_t start = headless_now_ms();
            r.result = runMeasurement(three_rounds, busy);
            r.key = last_key;
            r.took_ms = headless_now_ms() - start;
        },
        script);
    return r;
}

TEST(MeasurementRunner, WaitsItsRoundsAndStopsOnStartEscPowerAndItsOwnKey) {
    struct Case {
        const char* script;
        std::uint8_t result;
        std::uint8_t key;
        std::uint64_t min_ms, max_ms;
    };
    const Case cases[] = {
        {"", measurement_done, 0, 170, 171},  // 10 + 3 x 50 + 10 ms
        {"WAIT:70 START", measurement_aborted, KEY_START, 120, 121},  // seen at the round after it
        {"WAIT:70 ESC", measurement_aborted, KEY_ESC, 120, 121},
        {"WAIT:70 ENTER", measurement_aborted, KEY_ENTER, 120, 121},
        {"WAIT:70 POWER", measurement_aborted, KEY_ESC, 120, 121},  // the power key's ESC codes come first
        {"WAIT:70 DOWN", measurement_done, KEY_DOWN, 170, 171},  // taken, and the wait goes on
    };
    for (const Case& c : cases) {
        const Measured r = run_three_rounds(c.script);
        EXPECT_EQ(r.result, c.result) << c.script;
        EXPECT_EQ(r.key, c.key) << c.script;
        EXPECT_GE(r.took_ms, c.min_ms) << c.script;
        EXPECT_LE(r.took_ms, c.max_ms) << c.script;
        EXPECT_FALSE(panel_state().lamps[0]) << c.script;
    }
}

int ink(int x, int y, int w, int h) {
    int n = 0;
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < w; ++k) n += plane_pixel(0, x + k, y + r);
    return n;
}

TEST(MeasurementRunner, LightsTheMeasLampAndTurnsTheBusyIndicatorWhileItRuns) {
    // Stopped half way: the lamp is lit and the indicator turns where the screen asked.
    const HeadlessResult mid = with_keys(
        [] {
            gauge_next_tick = 0xFFFFFFFF;
            remote_lamp(true);
            looks_left = 1000;
            runMeasurement(three_rounds, {220, 100});
        },
        "", 400);
    EXPECT_TRUE(mid.lamps[0]);
    EXPECT_TRUE(mid.lamps[1]);
    EXPECT_EQ(busy_shown_x, 220u);
    EXPECT_GT(ink(220, 100, 8, 10), 0);

    // Done or aborted, the MEAS lamp is out, the other lamp kept, the indicator's request gone.
    for (const char* script : {"", "WAIT:70 START"}) {
        looks_left = 3;
        const HeadlessResult end = with_keys(
            [] {
                gauge_next_tick = 0xFFFFFFFF;
                remote_lamp(true);
                runMeasurement(three_rounds, {220, 100});
            },
            script);
        EXPECT_FALSE(end.lamps[0]) << script;
        EXPECT_TRUE(end.lamps[1]) << script;
        EXPECT_EQ(lamp_port_image, lamp_remote_bit) << script;
        EXPECT_EQ(busy_x, 0u) << script;
        EXPECT_EQ(busy_y, 0) << script;
    }
}

// --- the option cards' measurements on the runner -------------------------------------------

constexpr float untouched = -7.0f;

struct CardRun {
    int result = 0;
    std::uint8_t key = 0;
    bool block_kept = false;
    bool lamp_after = true;
};

template <typename Measure>
CardRun card(Measure measure, const std::string& script) {
    CardRun r;
    frontEndResults.count = 99;
    for (float& v : frontEndResults.values) v = untouched;
    const FrontEndResults before = frontEndResults;
    const HeadlessResult h = with_keys(
        [&] {
            r.result = measure();
            r.key = last_key;
        },
        script);
    r.block_kept = std::memcmp(&before, &frontEndResults, sizeof before) == 0;
    r.lamp_after = h.lamps[0];
    return r;
}

int front_end_test_1() { return front_end_measure(1); }
int dmm_voltage_ab() { return dmmMeasure(dmm_dc_voltage, dmm_channel_ab); }

TEST(OptionCardMeasurements, KeysDuringTheMeasurementAndTheirResults) {
    struct Case {
        const char* script;
        int front_end, dmm;  // result codes
        std::uint8_t key;
    };
    const Case cases[] = {
        {"WAIT:200 START", front_end_stopped, front_end_stopped, KEY_START},
        {"WAIT:200 ESC", front_end_escaped, front_end_escaped, KEY_ESC},
        {"WAIT:200 F1", front_end_measured, front_end_save_now, KEY_F1},  // only the multimeter's
        {"WAIT:200 DOWN", front_end_measured, front_end_measured, KEY_DOWN},
        {"", front_end_measured, front_end_measured, 0},
    };
    for (const Case& c : cases) {
        const CardRun f = card(front_end_test_1, c.script);
        EXPECT_EQ(f.result, c.front_end) << c.script;
        EXPECT_EQ(f.key, c.key) << c.script;
        EXPECT_EQ(f.block_kept, c.front_end != front_end_measured) << c.script;
        EXPECT_FALSE(f.lamp_after) << c.script;
        const CardRun d = card(dmm_voltage_ab, c.script);
        EXPECT_EQ(d.result, c.dmm) << c.script;
        EXPECT_EQ(d.key, c.key) << c.script;
        EXPECT_EQ(d.block_kept, c.dmm != front_end_measured) << c.script;
        EXPECT_FALSE(d.lamp_after) << c.script;
    }
}

TEST(OptionCardMeasurements, GiveWayToThePowerKey) {
    // A continuous measurement repeats while it measures, as the meter screens do; the power
    // key's ESC codes and then the power code itself end one measurement after the other.
    for (int (*measure)() : {front_end_test_1, dmm_voltage_ab}) {
        int measurements = 0, last_result = 0;
        std::uint8_t key = 0;
        with_keys(
            [&] {
                do {
                    last_result = measure();
                    ++measurements;
                } while (last_key != KEY_POWER && measurements < 40);
                key = last_key;
            },
            "WAIT:300 POWER");
        EXPECT_EQ(key, KEY_POWER);
        EXPECT_EQ(last_result, front_end_escaped);
        EXPECT_EQ(measurements, 16);
    }
}

}  // namespace
