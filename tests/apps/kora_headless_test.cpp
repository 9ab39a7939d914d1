// kora-headless through its command line, as scripts and manual writers use it.
#include <gtest/gtest.h>

#include "support/headless_program.h"

namespace {

using KoraHeadless = HeadlessProgram;

TEST_F(KoraHeadless, WritesThe320By240DisplayAsPng) {
    ASSERT_EQ(run("--keys POWER --png " + path("a.png")).status, 0);
    const std::string png = slurp(path("a.png"));
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 320u);
    EXPECT_EQ(be32(20), 240u);
}

TEST_F(KoraHeadless, SameArgumentsGiveTheSameBytes) {
    const std::string args = " --clock 2026-12-18T10:00:00 --keys 'POWER WAIT:2000 DOWN HOLD:UP:1500 ENTER' --png ";
    ASSERT_EQ(run(args + path("a.png")).status, 0);
    ASSERT_EQ(run(args + path("b.png")).status, 0);
    EXPECT_EQ(slurp(path("a.png")), slurp(path("b.png")));
}

TEST_F(KoraHeadless, ReportsTheLamps) {
    const ProgramOutcome o = run("--keys POWER --lamps");
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("MEAS "), std::string::npos);
    EXPECT_NE(o.out.find("REMOTE "), std::string::npos);
}

TEST_F(KoraHeadless, KeyScriptsComeFromFilesToo) {
    std::ofstream(path("keys.txt")) << "POWER\nWAIT:500\n";
    EXPECT_EQ(run("--keys-file " + path("keys.txt") + " --png " + path("a.png")).status, 0);
    EXPECT_EQ(run("--keys POWER --png " + path("b.png")).status, 0);
}

// Every mistake ends with exit code 2 and one line on standard error.
TEST_F(KoraHeadless, RefusesBadInputWithOneLine) {
    const char* cases[] = {
        "--keys 'POWER FOO'",
        "--keys HOLD:UP",
        "--keys WAIT:abc",
        "--config 3",
        "--lang de",
        "--clock 2100-01-01T00:00:00",
        "--clock yesterday",
        "--run-ms -5",
        "--bogus",
        "--png",
        "--keys-file /nonexistent/keys.txt",
        "--movie /nonexistent/movie.dat",
        "--keys POWER --png /nonexistent/dir/out.png",
    };
    for (const char* args : cases) {
        const ProgramOutcome o = run(args);
        EXPECT_EQ(o.status, 2) << args;
        EXPECT_FALSE(o.err.empty()) << args;
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << args << ": " << o.err;
    }
}

}  // namespace
