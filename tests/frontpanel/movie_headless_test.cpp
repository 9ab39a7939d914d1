// A movie recorded at the front panel plays the same in kora-headless, and the runner's
// --movie option copes with files that are not movies.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "frontpanel/clock_fields.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/headless/png_writer.h"
#include "frontpanel/movie.h"
#include "frontpanel/movie_file.h"
#include "frontpanel/panel.h"
#include "shell/startup.h"
#include "support/headless_program.h"

namespace {

using MovieInRunner = HeadlessProgram;

ScriptEvent menu(std::uint64_t at_ms, int command) { return {at_ms, ScriptEvent::Kind::MenuCommand, command, 1}; }

TEST_F(MovieInRunner, RecordedAtThePanelPlaysToTheSameScreen) {
    const std::string clock = "2026-12-18T10:00:00";
    HeadlessOptions o;
    o.instrument = instrumentMain;
    o.clock = fields_to_clock({2026, 12, 18, 10, 0, 0});
    o.command_line.movie_file = path("demo.dat");
    // Record, then a session at the panel: power on, contrast, light, a walk through the
    // menus and back, with a held arrow among them; then Record again.
    std::uint64_t at = 0;
    std::string error;
    o.events.push_back(menu(10, cmd_movie_record));
    at = 510;
    ASSERT_TRUE(parse_key_script("POWER WAIT:6000 CONTRAST LIGHT DOWN DOWN ENTER HOLD:DOWN:1300 UP ESC RIGHT F1 ESC",
                                 at, o.events, error))
        << error;
    o.events.push_back(menu(at, cmd_movie_record));
    o.end_ms = at + 700;
    const HeadlessResult recorded = headless_run(o);
    ASSERT_TRUE(write_png(path("window.png"), recorded.shown, error)) << error;

    const std::vector<MovieRecord> records = parse_movie(
        [&] {
            const std::string s = slurp(path("demo.dat"));
            return std::vector<std::uint8_t>(s.begin(), s.end());
        }());
    ASSERT_GE(records.size(), 12u);
    EXPECT_EQ(records.front().code, 0u);

    // The runner's script starts 300 ms after the movie's last record, then --run-ms passes:
    // end both runs at the same virtual time, so that the clock reads the same too.
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(read_file_bytes(path("demo.dat"), bytes), FileRead::ok);
    const std::uint64_t runner_start = movie_end_ms(bytes) + script_key_gap_ms;
    ASSERT_LT(runner_start, o.end_ms);
    const std::uint64_t run_ms = o.end_ms - runner_start;
    ASSERT_EQ(run("--clock " + clock + " --movie '" + path("demo.dat") + "' --run-ms " + std::to_string(run_ms) +
                  " --png '" + path("runner.png") + "'")
                  .status,
              0)
        << slurp(path("err"));
    EXPECT_EQ(slurp(path("runner.png")), slurp(path("window.png")));
}

TEST_F(MovieInRunner, KeysOfTheScriptComeAfterTheMovie) {
    // The movie switches the instrument on at 500 ms; the script's CONTRAST comes 300 ms after
    // and dims the display, which only a running instrument does. All three runs end together.
    const auto power = encode_movie_record({0, 10});
    write("m.dat", std::vector<std::uint8_t>(power.begin(), power.end()));
    const std::string common = " --clock 2026-12-18T10:00:00 --png ";
    ASSERT_EQ(run("--movie '" + path("m.dat") + "' --keys CONTRAST" + common + path("a.png")).status, 0);
    ASSERT_EQ(run("--keys 'WAIT:500 POWER CONTRAST'" + common + path("b.png")).status, 0);
    ASSERT_EQ(run("--keys 'WAIT:500 POWER WAIT:300'" + common + path("c.png")).status, 0);
    EXPECT_EQ(slurp(path("a.png")), slurp(path("b.png")));
    EXPECT_NE(slurp(path("a.png")), slurp(path("c.png")));
}

TEST_F(MovieInRunner, FilesThatAreNotMoviesEndCleanly) {
    std::mt19937 random(99);
    std::vector<std::uint8_t> noise(5000);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    // Small ticks but arbitrary codes: the runner plays them and ends.
    std::vector<std::uint8_t> tame;
    for (std::uint32_t i = 0; i < 200; ++i) {
        const auto r = encode_movie_record({static_cast<std::uint8_t>(random()), i * 3});
        tame.insert(tame.end(), r.begin(), r.end());
    }
    write("noise.dat", noise);
    write("tame.dat", tame);
    write("empty.dat", {});
    write("cut.dat", {0, 10, 0, 0, 0, 23, 30, 0});
    std::filesystem::create_directory(path("dir.dat"));
    struct Case {
        const char* file;
        int status;
    };
    const Case cases[] = {
        {"noise.dat", 2},  // its ticks run years ahead
        {"tame.dat", 0},
        {"empty.dat", 0},
        {"cut.dat", 0},
        {"missing.dat", 2},
        {"dir.dat", 2},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Permissions bind everyone but root.
    if (geteuid() != 0) {
        write("locked.dat", {0, 10, 0, 0, 0});
        std::filesystem::permissions(path("locked.dat"), std::filesystem::perms::none);
        all.push_back({"locked.dat", 2});
    }
    for (const Case& c : all) {
        EXPECT_EQ(run("--movie '" + path(c.file) + "' --png '" + path("x.png") + "'").status, c.status) << c.file;
        const std::string err = slurp(path("err"));
        if (c.status == 2) {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.file << ": " << err;
        } else {
            EXPECT_TRUE(err.empty()) << c.file << ": " << err;
        }
    }
}

}  // namespace
