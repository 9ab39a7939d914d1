// The init-key file of capture mode: sections up to each pause point, Continue on the menu
// bar, and any key dropping the rest.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontpanel/front_panel.h"
#include "frontpanel/movie.h"
#include "frontpanel/panel.h"
#include "support/headless_fixture.h"
#include "support/scratch_dir.h"

namespace {

using Codes = std::vector<std::uint32_t>;

class InitKeys : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.clear();
        command_line_.capture_mode = true;
        command_line_.init_keys_file = dir_.file("korinit.dat");
        command_line_.movie_file = dir_.file("kormovie.dat");
        panel_reset(command_line_);
        movie_reset();
    }

    void write_keys(std::initializer_list<std::uint8_t> bytes) {
        std::ofstream out(command_line_.init_keys_file, std::ios::binary);
        for (std::uint8_t b : bytes) out.put(static_cast<char>(b));
    }
    Codes queued() {
        Codes codes;
        while (auto c = panel_state().queue.take()) codes.push_back(*c);
        return codes;
    }
    bool continue_shown() const { return panel_state().menu.continue_shown; }

    ScratchDir dir_{"kora-init-keys"};
    CommandLine command_line_;
};

TEST_F(InitKeys, QueuesUpToThePauseAndContinueQueuesTheRest) {
    write_keys({10, 11, 255, 23});
    init_keys_play();
    EXPECT_EQ(queued(), (Codes{10, 11}));
    EXPECT_TRUE(continue_shown());
    panel_menu_command(cmd_continue);
    EXPECT_EQ(queued(), (Codes{23}));
    EXPECT_FALSE(continue_shown());
    panel_menu_command(cmd_continue);  // nothing left: the item is gone and so is the command
    EXPECT_TRUE(queued().empty());
}

TEST_F(InitKeys, AnyKeyBeforeContinueRemovesTheItemAndDropsTheRest) {
    write_keys({10, 11, 255, 23});
    init_keys_play();
    panel_report(14, 1);
    EXPECT_FALSE(continue_shown());
    EXPECT_EQ(queued(), (Codes{10, 11, 14}));
    panel_menu_command(cmd_continue);
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(continue_shown());
}

TEST_F(InitKeys, SectionsFollowEachOtherAndTheItemStaysUntilTheEnd) {
    write_keys({1, 255, 255, 2, 3, 255});
    init_keys_play();
    EXPECT_EQ(queued(), (Codes{1}));
    panel_menu_command(cmd_continue);
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(continue_shown());
    panel_menu_command(cmd_continue);
    EXPECT_EQ(queued(), (Codes{2, 3}));
    EXPECT_TRUE(continue_shown());
    panel_menu_command(cmd_continue);  // the file ends right after its last pause
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(continue_shown());
}

TEST_F(InitKeys, AZeroByteActsAsThePowerKey) {
    write_keys({10, 11, 0, 12});
    init_keys_play();
    Codes expected(15, KeyQueue::esc_code);
    expected.push_back(KeyQueue::power_code);
    expected.push_back(12);
    EXPECT_EQ(queued(), expected);  // 10 and 11 are gone
    EXPECT_EQ(panel_state().firmware, FirmwareState::ShuttingDown);
    EXPECT_FALSE(continue_shown());
}

// A section longer than the queue's room is not cut: the rest follows as the firmware reads,
// in order, behind the codes queued first; a Continue after it queues behind it too.
TEST_F(InitKeys, AnOversizedSectionIsReplayedWithoutLoss) {
    std::vector<std::uint8_t> file;
    Codes expected;
    for (int i = 0; i < 3000; ++i) {
        const auto code = static_cast<std::uint8_t>(8 + i % 20);  // the contrast key (7) queues nothing
        file.push_back(code);
        expected.push_back(code);
    }
    file.push_back(255);
    for (std::uint8_t code : {23, 25}) {
        file.push_back(code);
        expected.push_back(code);
    }
    {
        std::ofstream out(command_line_.init_keys_file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    HeadlessOptions o;
    o.command_line = command_line_;
    o.end_ms = 60000;
    Codes read;
    headless_call([&] {
        init_keys_play();
        EXPECT_TRUE(panel_state().queue.full());
        panel_menu_command(cmd_continue);  // the second section waits behind the first
        while (read.size() < expected.size()) read.push_back(key_get());
    }, o);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(init_keys_waiting(), 0u);
}

// A power key from the panel drops what waits as it drops what is queued; a zero byte in
// the file does the same to the codes before it only.
TEST_F(InitKeys, ThePowerKeyDropsTheCodesStillWaiting) {
    std::vector<std::uint8_t> file(2000, 10);
    file[1500] = 0;
    {
        std::ofstream out(command_line_.init_keys_file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    init_keys_play();
    Codes expected(15, KeyQueue::esc_code);
    expected.push_back(KeyQueue::power_code);
    expected.insert(expected.end(), 499, 10);
    EXPECT_EQ(queued(), expected);
    EXPECT_EQ(init_keys_waiting(), 0u);

    std::vector<std::uint8_t> more(2000, 11);
    {
        std::ofstream out(command_line_.init_keys_file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(more.data()), static_cast<std::streamsize>(more.size()));
    }
    init_keys_play();
    EXPECT_GT(init_keys_waiting(), 0u);
    panel_report(0, 1);
    EXPECT_EQ(init_keys_waiting(), 0u);
    EXPECT_EQ(queued().size(), 16u);
}

TEST_F(InitKeys, MissingFileOrNormalModePlaysNothing) {
    init_keys_play();
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(continue_shown());

    write_keys({10, 255, 11});
    CommandLine normal = command_line_;
    normal.capture_mode = false;
    panel_reset(normal);
    init_keys_play();
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(continue_shown());
}

TEST_F(InitKeys, HeadlessRunStartsInCaptureModeAndContinueWordChoosesContinue) {
    write_keys({25, 255, 25});
    HeadlessResult r = run_script("", {.command_line = command_line_});
    (void)r;
    EXPECT_TRUE(continue_shown());  // the instrument runs without a power key and Continue waits
    EXPECT_EQ(panel_state().firmware, FirmwareState::Running);
    run_script("CONTINUE", {.command_line = command_line_});
    EXPECT_FALSE(continue_shown());
}

// The runner's options: an init-key file it cannot read is an error there.
TEST_F(InitKeys, HeadlessRunnerRefusesAnUnreadableInitKeyFile) {
    const char* bin = std::getenv("KORA_HEADLESS");
    if (!bin) GTEST_SKIP() << "KORA_HEADLESS is not set";
    write_keys({10, 255, 23});
    const auto status = [&](const std::string& file) {
        const std::string cmd = "'" + std::string(bin) + "' --init-keys '" + file + "' --keys CONTINUE >/dev/null 2>&1";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status(command_line_.init_keys_file), 0);
    EXPECT_EQ(status(dir_.file("missing.dat")), 2);
    EXPECT_EQ(status(dir_.path().string()), 2);
}

}  // namespace
