// Recording and playing movies through the front-panel core and its File > Movie commands,
// on the headless virtual clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

#include "frontpanel/front_panel.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/movie.h"
#include "frontpanel/movie_file.h"
#include "frontpanel/panel.h"
#include "shell/startup.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A code the instrument read and the 50 ms tick at which it read it.
struct Read {
    std::uint32_t code;
    std::uint32_t tick;
    bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Read& r) { return os << r.code << "@" << r.tick; }

// What a power key gives the instrument: fifteen ESC codes, then itself.
void unwound(std::vector<Read>& reads, std::uint32_t tick) {
    for (int i = 0; i < 15; ++i) reads.push_back({KeyQueue::esc_code, tick});
    reads.push_back({KeyQueue::power_code, tick});
}

ScriptEvent menu(std::uint64_t at_ms, int command) { return {at_ms, ScriptEvent::Kind::MenuCommand, command, 1}; }
ScriptEvent press(std::uint64_t at_ms, int key_index) { return {at_ms, ScriptEvent::Kind::Report, key_index, 1}; }

class Movie : public ::testing::Test {
public:
    void SetUp() override {
        dir_.clear();
        command_line_.movie_file = dir_.file("kormovie.dat");
        panel_reset(command_line_);
        movie_reset();
        headless_dialogs.clear();
        headless_answer_yes = true;
    }
    void TearDown() override { headless_answer_yes = true; }

    const std::string& movie_path() const { return command_line_.movie_file; }
    void write_movie(const Bytes& bytes) {
        std::ofstream out(movie_path(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void write_movie(const std::vector<MovieRecord>& records) {
        Bytes bytes;
        for (const MovieRecord& r : records) {
            const auto e = encode_movie_record(r);
            bytes.insert(bytes.end(), e.begin(), e.end());
        }
        write_movie(bytes);
    }
    Bytes movie_bytes() const {
        std::ifstream in(movie_path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool movie_exists() const { return std::filesystem::exists(movie_path()); }

    // The instrument as a small power cycle: it reads every code (and drops them while off),
    // and a power code switches it off, or on again when off, as the front panel's cycle would.
    std::vector<Read> run_instrument(std::vector<ScriptEvent> events, std::uint64_t end_ms) {
        std::vector<Read> reads;
        HeadlessOptions o;
        o.command_line = command_line_;
        o.events = std::move(events);
        o.end_ms = end_ms;
        headless_call(
            [&] {
                bool on = true;
                for (;;) {
                    const std::uint32_t code = key_get();
                    reads.push_back({code, panel_ticks});
                    if (code == KeyQueue::power_code) {
                        on = !on;
                        panel_state().firmware = on ? FirmwareState::Running : FirmwareState::Stopped;
                    }
                }
            },
            o);
        return reads;
    }

    ScratchDir dir_{"kora-movie"};
    CommandLine command_line_;
};

TEST_F(Movie, RecordingPowerF1AndEnterGivesFifteenBytesWithTheirTicks) {
    HeadlessOptions o;
    o.instrument = instrumentMain;
    o.command_line = command_line_;
    // Off the 50 ms grid, so each press falls plainly between two ticks.
    o.events = {menu(1010, cmd_movie_record), press(2010, 0), press(3010, 1), press(3510, 23),
                menu(4010, cmd_movie_record)};
    o.end_ms = 4500;
    headless_run(o);
    EXPECT_EQ(movie_bytes(), (Bytes{0, 20, 0, 0, 0, 1, 40, 0, 0, 0, 23, 50, 0, 0, 0}));
    EXPECT_FALSE(panel_state().menu.record_checked);
    EXPECT_TRUE(headless_dialogs.empty());
}

TEST_F(Movie, RecordingARunningInstrumentSwitchesItOffUnrecordedAndKeepsContrastPresses) {
    write_movie(Bytes{1, 2, 3});
    const std::vector<Read> reads = run_instrument(
        {menu(1010, cmd_movie_record), press(1510, 7), press(1760, 0), press(2010, 7), press(2260, 23)}, 3000);
    ASSERT_EQ(headless_dialogs.size(), 1u);
    EXPECT_EQ(headless_dialogs[0].caption, "Warning");
    EXPECT_EQ(headless_dialogs[0].text, "Delete existing movie?");
    EXPECT_TRUE(headless_dialogs[0].question);
    // The old movie is gone and Record's own power key is not in the new one; contrast presses
    // are recorded whether the instrument is off (then the code is queued) or on (then it dims).
    EXPECT_EQ(parse_movie(movie_bytes()), (std::vector<MovieRecord>{{7, 10}, {0, 15}, {7, 20}, {23, 25}}));
    std::vector<Read> expected;
    unwound(expected, 20);
    expected.push_back({7, 30});
    unwound(expected, 35);
    expected.push_back({23, 45});
    EXPECT_EQ(reads, expected);
    EXPECT_TRUE(panel_state().menu.record_checked);
    EXPECT_TRUE(panel_state().display.dim);
}

TEST_F(Movie, PlaybackSwitchesOffQueuesAtTheRecordedTicksAndStartsOver) {
    write_movie({{0, 20}, {1, 40}, {23, 50}});
    const std::vector<Read> reads = run_instrument({menu(1010, cmd_movie_play)}, 50 * 145);
    std::vector<Read> expected;
    unwound(expected, 20);  // Play switches the running instrument off
    for (std::uint32_t start : {20u, 70u}) {
        unwound(expected, start + 20);  // the recorded power key
        expected.push_back({1, start + 40});
        // ENTER is queued at its tick, but the end of the file switches the instrument off in
        // the same tick, which replaces whatever waits by the ESC codes.
        unwound(expected, start + 50);
    }
    unwound(expected, 20 + 50 + 50 + 20);
    EXPECT_EQ(reads, expected);
    EXPECT_TRUE(movie_playing());
    EXPECT_TRUE(panel_state().menu.play_checked);
}

// A movie of more than 256 ticks (12.8 s) records its ticks whole and plays each code at its
// own tick, counted from the start of playback.
TEST_F(Movie, AMovieLongerThan256TicksPlaysBackAtItsRecordedTicks) {
    // Record at 1010 ms: a press 50 k ms later is recorded at tick k.
    run_instrument({menu(1010, cmd_movie_record), press(1260, 1), press(1010 + 50 * 300, 23), press(1010 + 50 * 1000, 25),
                    menu(1010 + 50 * 1001, cmd_movie_record)},
                   1010 + 50 * 1002);
    EXPECT_EQ(parse_movie(movie_bytes()), (std::vector<MovieRecord>{{1, 5}, {23, 300}, {25, 1000}}));

    // Play at tick 20 switches the instrument off; the movie has no power key, so the codes
    // reach a switched-off instrument and the end of the file switches nothing.
    const std::vector<Read> reads = run_instrument({menu(1010, cmd_movie_play)}, 50 * 1022);
    std::vector<Read> expected;
    unwound(expected, 20);
    expected.insert(expected.end(), {{1, 25}, {23, 320}, {25, 1020}});
    EXPECT_EQ(reads, expected);
}

TEST_F(Movie, KeysAreIgnoredDuringPlaybackAndPlayAgainStopsAndSwitchesOff) {
    write_movie({{0, 20}, {20, 60}});
    const std::vector<Read> reads = run_instrument(
        {menu(1010, cmd_movie_play), press(1510, 23), press(2260, 7), menu(2510, cmd_movie_play),
         press(3010, 23)},
        5000);
    std::vector<Read> expected;
    unwound(expected, 20);
    unwound(expected, 40);
    unwound(expected, 50);         // the second Play
    expected.push_back({23, 60});  // input counts again
    EXPECT_EQ(reads, expected);
    EXPECT_FALSE(movie_playing());
    EXPECT_FALSE(panel_state().menu.play_checked);
    EXPECT_FALSE(panel_state().display.dim);  // the contrast press during playback was ignored too
}

TEST_F(Movie, MenuCommandsAskAndRefuseAsTheMenuSays) {
    // Play without a movie.
    panel_menu_command(cmd_movie_play);
    ASSERT_EQ(headless_dialogs.size(), 1u);
    EXPECT_EQ(headless_dialogs[0].caption, "Warning");
    EXPECT_EQ(headless_dialogs[0].text, "Movie not found.");
    EXPECT_FALSE(headless_dialogs[0].question);
    EXPECT_FALSE(movie_playing());
    EXPECT_FALSE(panel_state().menu.play_checked);

    // Delete without a movie asks nothing.
    headless_dialogs.clear();
    panel_menu_command(cmd_movie_delete);
    EXPECT_TRUE(headless_dialogs.empty());

    // Record over an existing movie, answered No: nothing changes.
    write_movie(Bytes{9, 9, 9, 9, 9});
    headless_answer_yes = false;
    panel_menu_command(cmd_movie_record);
    ASSERT_EQ(headless_dialogs.size(), 1u);
    EXPECT_EQ(headless_dialogs[0].text, "Delete existing movie?");
    EXPECT_FALSE(panel_state().menu.record_checked);
    EXPECT_EQ(movie_bytes(), (Bytes{9, 9, 9, 9, 9}));

    // Delete, answered No, then Yes.
    panel_menu_command(cmd_movie_delete);
    EXPECT_TRUE(movie_exists());
    headless_answer_yes = true;
    panel_menu_command(cmd_movie_delete);
    EXPECT_FALSE(movie_exists());
    EXPECT_EQ(headless_dialogs.size(), 3u);

    // While recording, Play and Delete are ignored; Record again stops.
    headless_dialogs.clear();
    panel_menu_command(cmd_movie_record);
    EXPECT_TRUE(panel_state().menu.record_checked);
    key_put(14);
    panel_menu_command(cmd_movie_play);
    panel_menu_command(cmd_movie_delete);
    EXPECT_FALSE(movie_playing());
    EXPECT_EQ(movie_bytes(), (Bytes{14, 0, 0, 0, 0}));
    panel_menu_command(cmd_movie_record);
    EXPECT_FALSE(panel_state().menu.record_checked);
    EXPECT_TRUE(headless_dialogs.empty());

    // While playing, Record and Delete are ignored.
    panel_menu_command(cmd_movie_play);
    EXPECT_TRUE(panel_state().menu.play_checked);
    panel_menu_command(cmd_movie_record);
    panel_menu_command(cmd_movie_delete);
    EXPECT_FALSE(panel_state().menu.record_checked);
    EXPECT_TRUE(movie_exists());
    EXPECT_TRUE(headless_dialogs.empty());
}

TEST_F(Movie, BadMovieFilesNeitherCrashNorStopThePanel) {
    std::mt19937 random(1234);
    Bytes noise(4000);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    // Play switches the running instrument off; then the movie's power keys, then ENTER.
    const auto with = [](std::initializer_list<std::uint32_t> power_ticks) {
        std::vector<Read> r;
        unwound(r, 20);
        for (std::uint32_t t : power_ticks) unwound(r, t);
        r.push_back({23, 110});
        return r;
    };
    struct Case {
        const char* what;
        std::function<void(Movie&)> make;
        std::optional<std::vector<Read>> reads;  // nothing: a movie of noise may queue anything
        std::size_t dialogs;
    };
    std::vector<Case> cases = {
        // Plays nothing and waits for Play again.
        {"empty", [](Movie& t) { t.write_movie(Bytes{}); }, with({}), 0},
        // The cut record ends the movie like the end of the file: the power key of its one
        // whole record switches the instrument on and off by turns. The second Play finds it
        // off, so it queues no power key.
        {"cut inside the second record", [](Movie& t) { t.write_movie(Bytes{0, 30, 0, 0, 0, 1, 40}); },
         with({50, 80}), 0},
        {"missing", [](Movie&) {}, std::vector<Read>{{23, 110}}, 2},
        // Exists, but every step finds nothing to read.
        {"a directory", [](Movie& t) { std::filesystem::create_directory(t.movie_path()); }, with({}), 0},
        {"random bytes", [&](Movie& t) { t.write_movie(noise); }, std::nullopt, 0},
    };
    // Permissions bind everyone but root: then every step fails to open it and tries again.
    if (geteuid() != 0)
        cases.push_back({"unreadable",
                         [](Movie& t) {
                             t.write_movie(Bytes{0, 30, 0, 0, 0});
                             std::filesystem::permissions(t.movie_path(), std::filesystem::perms::none);
                         },
                         with({}), 0});
    for (const Case& c : cases) {
        SetUp();
        c.make(*this);
        const std::vector<Read> reads = run_instrument(
            {menu(1010, cmd_movie_play), menu(5010, cmd_movie_play), press(5510, 23)}, 6000);
        if (c.reads) {
            EXPECT_EQ(reads, *c.reads) << c.what;
        } else {
            ASSERT_FALSE(reads.empty()) << c.what;
            EXPECT_EQ(reads.back(), (Read{23, 110})) << c.what;  // input counts again after Play
        }
        EXPECT_FALSE(movie_playing()) << c.what;
        EXPECT_EQ(headless_dialogs.size(), c.dialogs) << c.what;
    }
}

TEST_F(Movie, PlayingOnceQueuesEveryRecordAndStopsWithoutThePowerKey) {
    write_movie({{0, 20}, {1, 40}, {23, 50}});
    HeadlessOptions o;
    o.command_line = command_line_;
    o.play_movie = true;
    o.events = {press(3010, 25)};
    o.end_ms = 4000;
    std::vector<Read> reads;
    headless_call(
        [&] {
            for (;;) reads.push_back({key_get(), panel_ticks});
        },
        o);
    std::vector<Read> expected;
    unwound(expected, 20);
    expected.insert(expected.end(), {{1, 40}, {23, 50}, {25, 60}});  // the last code survives
    EXPECT_EQ(reads, expected);
    EXPECT_FALSE(movie_playing());
    EXPECT_EQ(movie_end_ms(movie_bytes()), 50u * 50);
}

}  // namespace
