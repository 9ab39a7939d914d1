/*
 * Runs whole command lines through the parser and compares the settings it returns with a table,
 * then checks how separate arguments become such a line and which digits select a configuration.
 * The parser takes a single string, so arguments go through join_arguments first. A digit may
 * lead, followed by one option whose file name runs to the end of the line; what is not given
 * keeps its default.
 */
#include <gtest/gtest.h>

#include "frontpanel/command_line.h"

namespace {

struct LineCase {
    const char* line;
    // Empty when the line does not start with a digit option, which differs from the digit '0'.
    std::optional<char> digit;
    bool capture;
    const char* init_keys;
    const char* movie;
};

class CommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLines, ReadAsOneString) {
    const LineCase c = GetParam();
    const CommandLine cl = parse_command_line(c.line);
    EXPECT_EQ(cl.config_digit, c.digit);
    EXPECT_EQ(cl.capture_mode, c.capture);
    EXPECT_EQ(cl.init_keys_file, c.init_keys);
    EXPECT_EQ(cl.movie_file, c.movie);
}

// A bare -d still turns capture on and keeps the default file, while a bare -m changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Grammar, CommandLines,
    ::testing::Values(LineCase{"", std::nullopt, false, "korinit.dat", "kormovie.dat"},
                      LineCase{"-2", '2', false, "korinit.dat", "kormovie.dat"},
                      LineCase{"-1 -dkeys.dat", '1', true, "keys.dat", "kormovie.dat"},
                      LineCase{"-d", std::nullopt, true, "korinit.dat", "kormovie.dat"},
                      LineCase{"-mdemo.dat", std::nullopt, false, "korinit.dat", "demo.dat"},
                      LineCase{"-m", std::nullopt, false, "korinit.dat", "kormovie.dat"},
                      // Without the blank after the digit the rest is not looked at.
                      LineCase{"-7-dkeys.dat", '7', false, "korinit.dat", "kormovie.dat"},
                      // Both options test the same start: only the first takes effect.
                      LineCase{"-dkeys.dat -mdemo.dat", std::nullopt, true, "keys.dat -mdemo.dat", "kormovie.dat"},
                      LineCase{"x -d", std::nullopt, false, "korinit.dat", "kormovie.dat"}));

TEST(CommandLine, FileNamesStopAt259Characters) {
    const std::string name(400, 'a');
    // A longer name is cut, not refused: 400 characters come back as 259.
    EXPECT_EQ(parse_command_line("-m" + name).movie_file.size(), 259u);
}

TEST(CommandLine, ArgumentsJoinWithSingleBlanks) {
    EXPECT_EQ(join_arguments({"-2", "-dkeys.dat"}), "-2 -dkeys.dat");
    EXPECT_EQ(parse_command_line(join_arguments({"-2", "-dkeys.dat"})).init_keys_file, "keys.dat");
    EXPECT_EQ(join_arguments({}), "");
}

TEST(CommandLine, DigitsNameConfigurationsZeroToTwo) {
    EXPECT_EQ(configuration_for_digit('0'), 0);
    EXPECT_EQ(configuration_for_digit('2'), 2);
    // The parser hands on digits such as '7' unchecked; they are turned down only here, with an
    // empty result.
    EXPECT_EQ(configuration_for_digit('3'), std::nullopt);
    EXPECT_EQ(configuration_for_digit('9'), std::nullopt);
}

}  // namespace
