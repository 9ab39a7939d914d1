// The frequency and level editors' arithmetic and keys, and the impedance selector.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "platform/keypad.h"
#include "singletest/parameter_editors.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The defaults describe a standard 2200 kHz, 0 dBm unit. The cases name only the leading fields
// they change, so {2100} lowers the upper limit and keeps the rest.
struct Config {
    std::int32_t upper = 2200;
    std::uint8_t board = board_standard;
    std::int32_t max_level = 0;
    std::int8_t last_impedance = 4;
};

void configure(const Config& c) {
    hardwareConfig.UpperFrequencyLimit = c.upper;
    hardwareConfig.BoardVariant = c.board;
    hardwareConfig.MaxTransmitLevel = c.max_level;
    hardwareConfig.LastImpedanceIndex = c.last_impedance;
}

// Hands the first key to the editor the way a screen does; the field reads the rest.
TestFrequency edit_frequency(TestFrequency start, std::uint8_t key, const std::string& rest, const Config& config = {}) {
    // The editor works on this copy through a reference, so the value returned is the one it left
    // behind, whether edited, clamped or restored.
    TestFrequency value = start;
    run_with_keys(
        [&] {
            configure(config);
            // The field starts in the editing state, as if a screen had just opened it.
            EditorField field{171, 155, true};
            frequencyEditor(field, key, value);
        },
        rest);
    return value;
}

TEST(FrequencyEditor, ArrowsAndTypedValuesGiveTheResolutionOfTheirRange) {
    struct Case {
        const char* what;
        TestFrequency start;
        std::uint8_t key;
        const char* rest;
        Config config;
        TestFrequency result;
    };
    // At resolution 1 the frequency is in Hz, at resolution 0 in tenths of a kHz, and 4.00 kHz is
    // the last value of the fine range: one step up from 4000 Hz is 41, or 4.1 kHz. At 100 kHz the
    // step depends on the direction, 1 kHz down and 10 kHz up. The MINUS key types the decimal
    // point: 55.5 is cut to 55 kHz, and 0.1 is raised to the 200 Hz minimum.
    const Case cases[] = {
        {"typed 4", {2500, 0}, std::uint8_t{'4'}, "ENTER", {}, {4000, 1}},
        {"3.99 UP", {3990, 1}, KEY_UP, "", {}, {4000, 1}},
        {"4.00 UP", {4000, 1}, KEY_UP, "", {}, {41, 0}},
        {"4.1 DOWN", {41, 0}, KEY_DOWN, "", {}, {4000, 1}},
        {"held UP at 10 kHz", {100, 0}, KEY_XUP, "", {}, {110, 0}},
        {"DOWN at 100 kHz", {1000, 0}, KEY_DOWN, "", {}, {990, 0}},
        {"UP at 100 kHz", {1000, 0}, KEY_UP, "", {}, {1100, 0}},
        {"typed 2300 on 2200 kHz", {2500, 0}, std::uint8_t{'2'}, "3 0 0 ENTER", {}, {22000, 0}},
        {"typed 2300 on 2100 kHz", {2500, 0}, std::uint8_t{'2'}, "3 0 0 ENTER", {2100}, {21000, 0}},
        {"typed 55.5", {2500, 0}, std::uint8_t{'5'}, "5 MINUS 5 ENTER", {}, {550, 0}},
        {"typed 0.1", {2500, 0}, std::uint8_t{'0'}, "MINUS 1 ENTER", {}, {200, 1}},
        {"typed then ESC keeps", {2500, 0}, std::uint8_t{'7'}, "ESC", {}, {2500, 0}},
    };
    for (const Case& c : cases) {
        const TestFrequency r = edit_frequency(c.start, c.key, c.rest, c.config);
        EXPECT_EQ(r.frequency, c.result.frequency) << c.what;
        // The number means nothing without its resolution, so both are compared.
        EXPECT_EQ(r.hzResolution, c.result.hzResolution) << c.what;
    }
}

TEST(FrequencyEditor, EnterAndEscEndTheEditingOtherKeysKeepIt) {
    for (const std::uint8_t key : {KEY_UP, KEY_ENTER, KEY_ESC}) {
        // The flag is copied out of the call because the field itself exists only inside it.
        bool editing = true;
        run_with_keys(
            [&] {
                configure({});
                EditorField field{171, 155, true};
                TestFrequency value{2500, 0};
                frequencyEditor(field, key, value);
                editing = field.editing;
            },
            "");
        // An arrow changes the value and leaves the field open; ENTER and ESC both close it.
        EXPECT_EQ(editing, key == KEY_UP) << int{key};
    }
}

TEST(LevelEditor, TypedLevelsClampToTheGeneratorsRange) {
    struct Case {
        const char* what;
        std::uint8_t key;
        const char* rest;
        Config config;
        std::int16_t start, result;
    };
    // Levels are in hundredths of a dBm. The floor is -24 dBm on the standard board, while the
    // older board reaches only 6 dB below its maximum: -600 with a maximum of 0 and -100 with 500.
    // Typed values lose their second decimal, so -7.55 becomes -750. MINUS is the sign as the
    // first key and the decimal point after a digit.
    const Case cases[] = {
        {"3 on a 0 dBm unit", std::uint8_t{'3'}, "ENTER", {}, -100, 0},
        {"3 on a +5 dBm unit", std::uint8_t{'3'}, "ENTER", {2200, board_standard, 500}, -100, 300},
        {"-30", KEY_MINUS, "3 0 ENTER", {}, 0, -2400},
        {"-30 on the older board", KEY_MINUS, "3 0 ENTER", {2200, board_older}, 0, -600},
        {"-30 on the older board at +5 dBm", KEY_MINUS, "3 0 ENTER", {2200, board_older, 500}, 0, -100},
        {"-7.55", KEY_MINUS, "7 MINUS 5 5 ENTER", {}, 0, -750},
        {"UP at the top", KEY_UP, "", {}, 0, 0},
        {"DOWN", KEY_DOWN, "", {}, -100, -110},
    };
    for (const Case& c : cases) {
        std::int16_t level = c.start;
        run_with_keys(
            [&] {
                configure(c.config);
                EditorField field{173, 119, true};
                levelEditor(field, c.key, level);
            },
            c.rest);
        EXPECT_EQ(level, c.result) << c.what;
    }
}

// The time is measured on the harness clock around the selector alone, without the setup.
struct Selected {
    bool changed = false;
    std::int16_t index = -1;
    std::uint64_t took_ms = 0;
    bool message = false;
};

Selected select(int first, int last, std::int16_t start, const std::string& keys, const Config& config = {}) {
    Selected s;
    s.index = start;
    run_with_keys(
        [&] {
            configure(config);
            const std::uint64_t t0 = headless_now_ms();
            // The selector changes the index in place and reports through its return value whether
            // the choice differs from the start.
            s.changed = impedanceSelector(first, last, s.index, 170, 141);
            s.took_ms = headless_now_ms() - t0;
        },
        keys);
    return s;
}

TEST(ImpedanceSelector, StepsWrapsSkipsOneFiftyOnTheOlderBoardAndEscRestores) {
    struct Case {
        const char* what;
        int first, last;
        std::int16_t start;
        const char* keys;
        Config config;
        std::int16_t result;
    };
    // Index 3 is 150 ohm, which the older board passes over in both directions: UP from 2 wraps to
    // 0, and DOWN from 0 passes 3 and ends on 2. The low side offers index 5 only because that
    // case sets the last impedance to 5.
    const Case cases[] = {
        {"UP", 0, 3, 0, "UP ENTER", {}, 1},
        {"DOWN below first wraps to last", 0, 3, 0, "DOWN ENTER", {}, 3},
        {"UP above last wraps to first", 0, 3, 3, "UP ENTER", {}, 0},
        {"older board skips 150 ohm", 0, 3, 2, "UP ENTER", {2200, board_older}, 0},
        {"older board DOWN from 0 ends at 135", 0, 3, 0, "DOWN ENTER", {2200, board_older}, 2},
        {"low side", 4, 5, 4, "UP ENTER", {2200, board_standard, 0, 5}, 5},
        {"ESC restores", 0, 3, 1, "UP UP ESC", {}, 1},
    };
    for (const Case& c : cases) {
        const Selected s = select(c.first, c.last, c.start, c.keys, c.config);
        EXPECT_EQ(s.index, c.result) << c.what;
        // What counts is the final index and not the keys pressed: UP UP ESC goes through 2 and 3,
        // returns to 1 and reports no change.
        EXPECT_EQ(s.changed, c.result != c.start) << c.what;
    }
}

TEST(ImpedanceSelector, NothingToChooseBelowTenKilohertzShowsTheMessageFourSeconds) {
    Selected s;
    run_with_keys(
        [&] {
            configure({});
            s.index = 4;
            const std::uint64_t t0 = headless_now_ms();
            // With first and last both 4 there is nothing to step to, so the selector shows its
            // message and returns unchanged.
            s.changed = impedanceSelector(4, 4, s.index, 170, 141);
            s.took_ms = headless_now_ms() - t0;
        },
        "", 10'000);
    EXPECT_FALSE(s.changed);
    EXPECT_EQ(s.index, 4);
    // No key is queued, so the message has to end by itself; the upper bound allows 100 ms beyond
    // the four seconds.
    EXPECT_GE(s.took_ms, 4000u);
    EXPECT_LT(s.took_ms, 4100u);
}

}  // namespace
