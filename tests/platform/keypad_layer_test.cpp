// The keypad as screens see it: codes from the queue, the light key, key waits and delays,
// all on the headless virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "frontpanel/front_panel.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/panel.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"

namespace {

// Runs a body as if the instrument were on; events arrive at their virtual times.
void on_clock(const std::function<void()>& body, std::vector<ScriptEvent> events = {},
              std::uint64_t end_ms = 60000) {
    HeadlessOptions o;
    o.events = std::move(events);
    o.end_ms = end_ms;
    headless_call(body, o);
}

ScriptEvent press(std::uint64_t at_ms, int key_index, int count = 1) {
    return {at_ms, ScriptEvent::Kind::Report, key_index, count};
}

void queue(std::uint32_t code) { panel_state().queue.put(code); }

constexpr std::uint32_t enter_queue_code = 23;

struct Mapping {
    std::uint32_t queue_code;
    std::optional<std::uint8_t> key;  // nothing: the code is dropped
};

TEST(GetKey, MapsQueueCodesToInstrumentCodes) {
    const Mapping cases[] = {
        {1, KEY_F1}, {2, KEY_F2}, {3, KEY_F3}, {4, KEY_F4}, {5, KEY_F5}, {6, KEY_F6},
        {9, KEY_HELP}, {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'},
        {15, '6'}, {16, '7'}, {17, '8'}, {18, '9'}, {19, '0'}, {20, KEY_UP},
        {21, KEY_MINUS}, {22, KEY_LEFT}, {23, KEY_ENTER}, {24, KEY_RIGHT}, {25, KEY_ESC}, {26, KEY_DOWN},
        {27, KEY_START}, {120, KEY_XUP}, {122, KEY_XLEFT}, {124, KEY_XRIGHT}, {126, KEY_XDOWN},
        // Only the low byte of a queue code counts.
        {256 + 23, KEY_ENTER}, {512 + 120, KEY_XUP},
        // The contrast key and codes no key produces never reach a screen.
        {7, std::nullopt}, {28, std::nullopt}, {99, std::nullopt}, {100, std::nullopt},
        {121, std::nullopt}, {123, std::nullopt}, {125, std::nullopt}, {127, std::nullopt},
        {163, std::nullopt}, {255, std::nullopt},
    };
    on_clock([&] {
        for (const Mapping& c : cases) {
            queue(c.queue_code);
            queue(enter_queue_code);  // ends the wait when the code itself is dropped
            if (c.key) {
                EXPECT_EQ(get_key(), *c.key) << "queue code " << c.queue_code;
            }
            EXPECT_EQ(get_key(), KEY_ENTER) << "after queue code " << c.queue_code;
            EXPECT_FALSE(key_ready());
        }
    });
}

TEST(GetKey, PowerKeyComesAfterFifteenEscapes) {
    std::vector<std::uint8_t> keys;
    on_clock([&] {
        queue(5);
        queue(0);
        for (int i = 0; i < 16; ++i) keys.push_back(get_key());
    });
    std::vector<std::uint8_t> expected(15, KEY_ESC);
    expected.push_back(KEY_POWER);
    EXPECT_EQ(keys, expected);
}

TEST(GetKey, LightKeySwitchesTheLightAndKeepsWaiting) {
    std::uint8_t key = 0;
    std::uint64_t returned_at = 0;
    bool light_after_first = false;
    on_clock(
        [&] {
            key = get_key();
            returned_at = headless_now_ms();
            light_after_first = panel_state().display.light;
        },
        {press(100, 8), press(200, 23)});
    EXPECT_EQ(key, KEY_ENTER);
    EXPECT_GE(returned_at, 200u);
    EXPECT_TRUE(light_after_first);
    EXPECT_EQ(light_state, 2);

    on_clock([&] { key = get_key(); }, {press(100, 8), press(150, 8), press(200, 19)});
    EXPECT_EQ(key, '0');
    EXPECT_EQ(light_state, 2);  // two presses: back where it was
    EXPECT_TRUE(panel_state().display.light);
}

TEST(GetKey, HeldArrowGivesSevenPlainCodesThenHeldCodes) {
    std::vector<std::uint8_t> keys;
    on_clock([&] {
        for (int i = 0; i < 11; ++i) keys.push_back(get_key());
    }, script_options("HOLD:UP:1450", 0).events);  // 11 reports
    EXPECT_EQ(keys, (std::vector<std::uint8_t>{KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_XUP,
                                               KEY_XUP, KEY_XUP, KEY_XUP}));
}

TEST(WaitKeys, ReturnsTheFirstListedKeyOrEscAndDropsTheRest) {
    struct Case {
        std::vector<std::uint32_t> queued;
        std::uint8_t result;
        std::optional<std::uint8_t> left;  // what the next get_key reads
    };
    const Case cases[] = {
        {{9, 10, 19, 26, 23}, KEY_DOWN, KEY_ENTER},   // HELP and digits are dropped
        {{9, 13, 25, 20}, KEY_ESC, KEY_UP},           // ESC ends the wait though not listed
        {{1, 23}, KEY_ENTER, std::nullopt},
        {{8, 20}, KEY_UP, std::nullopt},              // LIGHT is handled on the way
    };
    for (const Case& c : cases) {
        std::uint8_t result = 0;
        std::optional<std::uint8_t> left;
        on_clock([&] {
            for (std::uint32_t q : c.queued) queue(q);
            result = wait_keys(3, KEY_UP, KEY_DOWN, KEY_ENTER);
            if (key_ready()) left = get_key();
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(left, c.left);
    }
}

TEST(WaitKeys, WithNoListedKeysOnlyEscEndsIt) {
    std::uint8_t result = 0;
    on_clock([&] {
        for (std::uint32_t q : {23u, 20u, 1u, 25u}) queue(q);
        result = wait_keys(0);
    });
    EXPECT_EQ(result, KEY_ESC);
}

TEST(DigitValue, DigitsGiveTheirValueEverythingElseMinusOne) {
    const std::pair<std::uint8_t, int> cases[] = {
        {'0', 0}, {'1', 1}, {'5', 5}, {'9', 9}, {KEY_MINUS, -1}, {'/', -1}, {':', -1},
        {KEY_ENTER, -1}, {KEY_POWER, -1}, {KEY_XUP, -1}, {0, -1}, {255, -1},
    };
    for (const auto& [code, value] : cases) EXPECT_EQ(digit_value(code), value) << int(code);
}

TEST(DelayOrKey, RunsItsTimeOrEndsWithinASliceOfAKeyThatStaysQueued) {
    struct Case {
        std::uint32_t ms;
        bool key_before;                       // a key already waits
        std::optional<std::uint64_t> key_at;  // a key arrives meanwhile
        std::uint64_t earliest, latest;        // virtual time of the return
    };
    const Case cases[] = {
        {2000, false, std::nullopt, 2000, 2100},
        {2000, true, std::nullopt, 0, 20},
        {2000, false, 700, 700, 920},
        {10000, false, 3333, 3333, 4400},
        {0, false, std::nullopt, 0, 5},
        {5, false, std::nullopt, 0, 60},  // below ten slices' worth: one poll and back
        {9, true, std::nullopt, 0, 60},
    };
    for (const Case& c : cases) {
        std::uint64_t returned_at = 0;
        bool key_left = false;
        std::vector<ScriptEvent> events;
        if (c.key_at) events.push_back(press(*c.key_at, 23));
        on_clock(
            [&] {
                if (c.key_before) queue(enter_queue_code);
                delay_or_key(c.ms);
                returned_at = headless_now_ms();
                key_left = key_ready() && get_key() == KEY_ENTER;
            },
            events, 30000);
        EXPECT_GE(returned_at, c.earliest) << c.ms;
        EXPECT_LE(returned_at, c.latest) << c.ms;  // the clock stops at the run's end otherwise
        EXPECT_EQ(key_left, c.key_before || c.key_at.has_value()) << c.ms;
    }
}

TEST(Ticks, TwentyPerSecondAndTickResetClearsLastKey) {
    std::uint32_t first = 0, later = 0;
    std::uint64_t elapsed = 0;
    on_clock([&] {
        first = ticks();
        const std::uint64_t start = headless_now_ms();
        while (ticks() < first + 20) {
        }
        later = ticks();
        elapsed = headless_now_ms() - start;
    });
    EXPECT_EQ(later, first + 20);
    EXPECT_GE(elapsed, 950u);
    EXPECT_LE(elapsed, 1001u);

    last_key = KEY_ENTER;
    panel_ticks = 12345;
    tick_reset();
    EXPECT_EQ(last_key, 0);
    EXPECT_EQ(panel_ticks, 0u);
}

int duty_runs = 0;
void counting_duty() { ++duty_runs; }

TEST(KeyPoll, RunsEachRegisteredDutyOncePerPoll) {
    ASSERT_TRUE(key_poll_duty(counting_duty));
    ASSERT_TRUE(key_poll_duty(counting_duty));  // a second registration adds nothing
    duty_runs = 0;
    on_clock([] {
        for (int i = 0; i < 5; ++i) key_poll();
        for (int i = 0; i < 3; ++i) key_wait_poll();
    });
    EXPECT_EQ(duty_runs, 8);
    // A key wait polls until the key comes: the duties run on every pass.
    duty_runs = 0;
    on_clock([] { get_key(); }, {press(1000, 23)});
    EXPECT_GT(duty_runs, 10);
}

TEST(Light, ToggleAndRestoreFollowTheStateByte) {
    struct Case {
        std::uint8_t state_before;
        void (*operation)();
        std::uint8_t state_after;
        bool light_on;
    };
    const Case cases[] = {
        {0, light_toggle, 2, true},
        {2, light_toggle, 0, false},
        {2, light_restore, 2, true},
        {0, light_restore, 0, false},
        {1, light_restore, 2, true},  // any state but 0 means on
    };
    for (const Case& c : cases) {
        panel_reset(CommandLine{});
        lcd_light(c.light_on ? 0 : 1);  // start from the opposite picture
        light_state = c.state_before;
        c.operation();
        EXPECT_EQ(light_state, c.state_after);
        EXPECT_EQ(panel_state().display.light, c.light_on);
    }
}

}  // namespace
