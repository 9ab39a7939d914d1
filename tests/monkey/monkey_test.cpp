// A monkey at the front panel of every configuration in both languages: random keys never
// crash the instrument, never trip a sanitizer, never hold a key for seconds without
// pumping, and POWER then POWER always brings the main menu back.
#include <gtest/gtest.h>

#include <tuple>

#include "support/monkey.h"

namespace {

// A few hundred keys per seed keeps the suite at seconds; bench/monkey runs millions.
constexpr int keys_per_run = 300;
constexpr std::uint64_t seeds[] = {1, 2, 3};

class Monkey : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(Monkey, RandomKeysLeaveTheInstrumentWhole) {
    MonkeyOptions how;
    how.config = std::get<0>(GetParam());
    how.language = std::get<1>(GetParam());
    for (const std::uint64_t seed : seeds) {
        const std::vector<std::string> words = monkey_words(seed, keys_per_run);
        const MonkeyOutcome o = monkey_run(how, words);
        EXPECT_STREQ(monkey_verdict_name(o.verdict), monkey_verdict_name(MonkeyVerdict::passed))
            << "seed " << seed << ": " << monkey_verdict_name(o.verdict) << "\n"
            << o.detail << "\nreplay: " << monkey_replay_command(how, "keys.txt") << "\nwith keys.txt:\n"
            << monkey_script(words);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryConfigurationAndLanguage, Monkey,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return "config" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_ru" : "_en");
                         });

// The words come from the seed alone, so a failure found once is found again.
TEST(MonkeyWords, SameSeedSameWordsAndEveryKindOfMove) {
    const std::vector<std::string> a = monkey_words(42, 2000), b = monkey_words(42, 2000);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, monkey_words(43, 2000));
    for (const char* prefix : {"ENTER", "ESC", "F", "HOLD:", "WAIT:", "START", "POWER"}) {
        bool found = false;
        for (const std::string& w : a) found = found || w.rfind(prefix, 0) == 0;
        EXPECT_TRUE(found) << prefix;
    }
}

}  // namespace
