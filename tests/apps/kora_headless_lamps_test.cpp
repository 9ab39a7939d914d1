// kora-headless --lamps: the lamps as the instrument's lamp port left them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string run_headless(const std::string& args, int& status) {
    const char* bin = std::getenv("KORA_HEADLESS");
    if (!bin) return {};
    const std::string cmd = "'" + std::string(bin) + "' " + args + " 2>/dev/null </dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    const int raw = pclose(p);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST(KoraHeadlessLamps, MasterUnitAfterStartUpShowsNeitherLamp) {
    if (!std::getenv("KORA_HEADLESS")) GTEST_SKIP() << "KORA_HEADLESS is not set";
    int status = -1;
    const std::string out = run_headless("--clock 2026-12-18T10:00:00 --keys 'POWER WAIT:3000' --lamps", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "MEAS off\nREMOTE off\n");
}

}  // namespace
