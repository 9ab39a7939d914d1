// Runs the kora-headless program as a user would, in a scratch folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ProgramOutcome {
    int status;  // exit code, -1 when the program did not exit normally
    std::string out, err;
};

class HeadlessProgram : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("KORA_HEADLESS");
        if (!bin) GTEST_SKIP() << "KORA_HEADLESS is not set";
        binary_ = bin;
    }

    // Arguments are passed through the shell: quote scripts with single quotes. Standard
    // output goes to the file "out" unless stdout_to names another redirection ("/dev/full",
    // "&-" to close it).
    ProgramOutcome run(const std::string& args, const std::string& stdout_to = "") {
        const std::string out = stdout_to.empty() ? "'" + path("out") + "'" : stdout_to;
        std::filesystem::remove(path("out"));
        const std::string cmd = "'" + binary_ + "' " + args + " >" + out + " 2>'" + path("err") + "' </dev/null";
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(path("out")), slurp(path("err"))};
    }
    std::string path(const char* name) const { return dir_.file(name); }
    void write(const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string binary_;
    ScratchDir dir_{"kora-headless"};
};
