// kora-headless switched on into the main menu, in both languages, as a manual writer uses it.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_program.h"

namespace {

using HeadlessMainMenu = HeadlessProgram;

TEST_F(HeadlessMainMenu, PowerOnPrintsTheMainMenu) {
    const std::string out = run("--keys 'POWER WAIT:8000' --text").out;
    EXPECT_NE(out.find("120 16 1 MAIN MENU\n"), std::string::npos) << out;
    EXPECT_NE(out.find("152 46 1 \u25B6\n"), std::string::npos) << out;
    EXPECT_NE(out.find("160 46 1 SINGLE TESTS\n"), std::string::npos) << out;
    EXPECT_NE(out.find("160 70 1 BRIDGE TESTS\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" 227 1 TEL\n"), std::string::npos) << out;
}

TEST_F(HeadlessMainMenu, RussianShowsCyrillicWhereTheCatalogueDiffers) {
    const std::string out = run("--lang ru --keys 'POWER WAIT:8000' --text").out;
    EXPECT_NE(out.find(" 16 1 ГЛАВНОЕ МЕНЮ\n"), std::string::npos) << out;
    EXPECT_NE(out.find("160 46 1 ОТДЕЛЬНЫЕ ИЗМЕРЕНИЯ\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("MAIN MENU"), std::string::npos) << out;
    // Texts that are the same in both languages stay as they are.
    const std::string master = run("--lang ru --keys 'POWER WAIT:8000 DOWN DOWN DOWN ENTER' --text").out;
    EXPECT_NE(master.find("30 56 1 ADSL\n"), std::string::npos) << master;
}

TEST_F(HeadlessMainMenu, StartScreenShowsTheVersions) {
    // Inside the two seconds of PASSED.
    const std::string out = run("--keys 'POWER WAIT:2700' --run-ms 0 --text").out;
    EXPECT_NE(out.find("137 25 1 SELFTEST\n"), std::string::npos) << out;
    EXPECT_NE(out.find("190 185 1 5.42dmo\n"), std::string::npos) << out;
    EXPECT_NE(out.find("190 200 1 PCDEMO\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" 200 1 /5dBm\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" 130 1  >95%\n"), std::string::npos) << out;
}

}  // namespace
