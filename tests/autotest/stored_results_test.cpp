// Recalled programs: the default programs agree with the capacity reckoning, and stored
// programs of any content open every row, page and list without harm.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "autotest/auto_results.h"
#include "autotest/default_programs.h"
#include "autotest/short_form.h"
#include "autotest/system_params.h"
#include "core/hardware_config.h"
#include "core/results_store.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

std::string shown_at(int x, int y) {
    const auto r = run_at(shown_runs(), x, y);
    return r ? r->text : "";
}

TEST(StoredResults, DefaultProgramsRecalledAgreeWithTheCapacityReckoning) {
    // The rates the capacity tests reckon for the ten recorded programs.
    constexpr int expected[default_program_count][2] = {
        {10720, 1088}, {13376, 1312}, {28544, 1312}, {3072, 448}, {3072, 448},
        {12000, 1088}, {13376, 1536}, {25760, 2080}, {3072, 768}, {3072, 224},
    };
    hardwareConfig.AutoResultSlots = 28;
    writeDefaultTestPrograms();
    for (int i = 0; i < default_program_count; ++i) {
        for (int row = 3; row <= 4; ++row) {
            loadAutoResult(i);
            std::string keys;
            for (int r = 0; r < row; ++r) keys += "DOWN ";
            run_with_keys([] { showStoredAutoResult(); }, keys + "ENTER WAIT:500", 0);
            char rate[8];
            std::snprintf(rate, sizeof rate, "%5d", expected[i][row - 3]);
            EXPECT_EQ(shown_at(150, 199), rate) << defaultProgramNames[i] << " " << row;
        }
        loadAutoResult(i);
        run_with_keys([] { showStoredAutoResult(); }, "WAIT:300", 0);
        EXPECT_EQ(shown_at(112, 82), "PASS") << defaultProgramNames[i];
        EXPECT_STREQ(currentProgram.header.program_name, defaultProgramNames[i]);
    }
    for (int i = 0; i < default_program_count; ++i) deleteAutoResult(i);
}

// Every group's stored program with random curves, tones, ranges and limits: each row, both
// lists and their pages open, and the power key unwinds from each.
TEST(StoredResults, CorruptedProgramsOpenEveryRowAndList) {
    std::mt19937 random(22);
    const std::uint8_t groups[] = {group_adsl, group_adsl_old, group_one_pair, group_two_pair, group_voice,
                                   group_free_sequence};
    for (int round = 0; round < 3; ++round)
        for (std::uint8_t group : groups) {
            for (int row = 0; row < 9; ++row) {
                auto* bytes = reinterpret_cast<std::uint8_t*>(&currentProgram);
                for (std::size_t b = 0; b < sizeof currentProgram; ++b) bytes[b] = static_cast<std::uint8_t>(random());
                currentProgram.header.group = group;
                currentProgram.header.pair_mode = static_cast<std::uint8_t>(random() % 3);
                currentProgram.header.system_name[system_name_size - 1] = 0;
                currentProgram.header.depth_text[depth_text_size - 1] = 0;
                currentProgram.header.program_name[program_name_size - 1] = 0;
                std::string keys;
                for (int r = 0; r < row; ++r) keys += "DOWN ";
                keys += "RIGHT ENTER WAIT:200 HOLD:RIGHT:1500 F2 F6 F6 F5 F3 F6 POWER";
                const HeadlessResult r = run_with_keys([] { showStoredAutoResult(); }, keys, 4000);
                EXPECT_TRUE(r.returned) << int(group) << " row " << row << " round " << round;
            }
        }
}

}  // namespace
