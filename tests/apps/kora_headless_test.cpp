// kora-headless through its command line, as scripts and manual writers use it.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontpanel/movie_file.h"
#include "support/headless_program.h"

namespace {

using KoraHeadless = HeadlessProgram;

TEST_F(KoraHeadless, WritesThe320By240DisplayAsPng) {
    // ASSERT rather than EXPECT, because the rest reads the file this run writes.
    ASSERT_EQ(run("--keys POWER --png " + path("a.png")).status, 0);
    const std::string png = slurp(path("a.png"));
    // The height field occupies bytes 20 to 23, so a shorter file could not be indexed below.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores its sizes with the high byte first. The casts matter where char is signed: a byte
    // above 127 would otherwise spread its sign over the higher bits.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // In a PNG the header chunk comes first, which puts the width at byte 16 and the height at
    // byte 20.
    EXPECT_EQ(be32(16), 320u);
    EXPECT_EQ(be32(20), 240u);
}

TEST_F(KoraHeadless, SameArgumentsGiveTheSameBytes) {
    // The fixed clock keeps the time of day out of the comparison; only the output name differs
    // between the two runs.
    const std::string args = " --clock 2026-12-18T10:00:00 --keys 'POWER WAIT:2000 DOWN HOLD:UP:1500 ENTER' --png ";
    ASSERT_EQ(run(args + path("a.png")).status, 0);
    ASSERT_EQ(run(args + path("b.png")).status, 0);
    EXPECT_EQ(slurp(path("a.png")), slurp(path("b.png")));
}

TEST_F(KoraHeadless, ReportsTheLamps) {
    const ProgramOutcome o = run("--keys POWER --lamps");
    EXPECT_EQ(o.status, 0);
    // Only the lamp names are checked, so this holds whichever state each lamp is in.
    EXPECT_NE(o.out.find("MEAS "), std::string::npos);
    EXPECT_NE(o.out.find("REMOTE "), std::string::npos);
}

TEST_F(KoraHeadless, KeyScriptsComeFromFilesToo) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(path("keys.txt")) << "POWER\nWAIT:500\n";
    EXPECT_EQ(run("--keys-file " + path("keys.txt") + " --png " + path("a.png")).status, 0);
    EXPECT_EQ(run("--keys POWER --png " + path("b.png")).status, 0);
}

// Every mistake ends with exit code 2 and one line on standard error, whatever the input:
// control bytes come out escaped, long words cut, numbers past the bounds refused.
TEST_F(KoraHeadless, RefusesBadInputWithOneLine) {
    // A directory stands in for a file that can be neither read nor written as one.
    std::filesystem::create_directories(path("dir"));
    const auto far = encode_movie_record({0, 0xFFFFFFFF});  // 6.8 years of ticks
    write("far.dat", std::vector<std::uint8_t>(far.begin(), far.end()));
    // The movie clock runs at 20 ticks a second: 30 days are 2,592,000 seconds, or 51,840,000
    // ticks. The movie alone still fits, but nothing may follow it.
    const auto late = encode_movie_record({0, 51840000});  // the 30th day's last tick
    write("late.dat", std::vector<std::uint8_t>(late.begin(), late.end()));
    std::vector<std::uint8_t> big;
    // Grows by two bytes a turn and stops at the first size above the limit, so the file is only
    // just too large.
    for (std::size_t i = 0; big.size() <= max_key_file_bytes; ++i) big.insert(big.end(), {'1', ' '});
    write("big.keys", big);
    // One such file is 3 MiB and passes; given twice, the 6 MiB together break the limit on the
    // sum.
    write("three.keys", std::vector<std::uint8_t>(3u << 20, ' '));
    const std::string x300(300, 'x');
    struct Case {
        // Where standard output goes, empty for the usual place. /dev/full refuses every write as
        // if the disk were full, and &- is the shell's way to close the stream.
        std::string args, message, stdout_to = "";
    };
    // Thirty days are 2,592,000,000 ms. Two waits of 1,296,000,000 reach that exactly, so the next
    // word is the one blamed; 2,591,999,000 plus a run of 1001 is one over. The number
    // 18446744073709551616 is 2 to the 64th and does not fit 64 bits, so it is a bad number, while
    // one less is read and then fails the day limit.
    const Case cases[] = {
        {"--keys 'POWER FOO'", "unknown key: FOO"},
        {"--keys HOLD:UP", "unknown key: HOLD:UP"},
        {"--keys HOLD:UP:x", "bad hold time: HOLD:UP:x"},
        {"--keys WAIT:abc", "bad wait: WAIT:abc"},
        {"--keys WAIT:", "bad wait: WAIT:"},
        {"--keys WAIT:18446744073709551616", "bad wait: WAIT:18446744073709551616"},
        {"--keys HOLD:UP:18446744073709551615", "key script runs past 30 virtual days at HOLD:UP:18446744073709551615"},
        {"--keys WAIT:100000000000", "key script runs past 30 virtual days at WAIT:100000000000"},
        {"--keys 'WAIT:2592000000 ENTER'", "key script runs past 30 virtual days at ENTER"},
        {"--keys 'WAIT:1296000000 WAIT:1296000000 WAIT:1'", "key script runs past 30 virtual days at WAIT:1"},
        {"--keys WAIT:2591999000 --run-ms 1001", "the run would last longer than 30 virtual days"},
        {"--keys \"$(printf 'A\\001\\033[31mB')\"", "unknown key: A\\x01\\x1b[31mB"},
        {"--keys " + x300, "unknown key: " + x300.substr(0, 40) + "..."},
        {"--keys \"$(printf 'K\\303\\251')\"", "unknown key: K\\xc3\\xa9"},
        {"--config 3", "bad --config: 3"},
        {"--config", "--config needs a value"},
        {"--lang de", "bad --lang: de"},
        {"--clock 2100-01-01T00:00:00", "bad --clock: 2100-01-01T00:00:00 (want YYYY-MM-DDTHH:MM:SS, a date of 2000..2099)"},
        {"--clock yesterday", "bad --clock: yesterday (want YYYY-MM-DDTHH:MM:SS, a date of 2000..2099)"},
        {"--clock 2024-02-31T12:00:00", "bad --clock: 2024-02-31T12:00:00 (want YYYY-MM-DDTHH:MM:SS, a date of 2000..2099)"},
        {"--clock 2023-02-29T12:00:00", "bad --clock: 2023-02-29T12:00:00 (want YYYY-MM-DDTHH:MM:SS, a date of 2000..2099)"},
        {"--clock 2024-04-31T12:00:00", "bad --clock: 2024-04-31T12:00:00 (want YYYY-MM-DDTHH:MM:SS, a date of 2000..2099)"},
        {"--clock 2024-01-01T24:00:00", "bad --clock: 2024-01-01T24:00:00 (want YYYY-MM-DDTHH:MM:SS, a date of 2000..2099)"},
        {"--clock 2024-1-01T12:00:00", "bad --clock: 2024-1-01T12:00:00 (want YYYY-MM-DDTHH:MM:SS, a date of 2000..2099)"},
        {"--clock '+2024-01-01T12:00:0'", "bad --clock: +2024-01-01T12:00:0 (want YYYY-MM-DDTHH:MM:SS, a date of 2000..2099)"},
        {"--run-ms -5", "bad --run-ms: -5"},
        {"--run-ms ''", "bad --run-ms: "},
        {"--run-ms 18446744073709551616", "bad --run-ms: 18446744073709551616"},
        {"--run-ms 18446744073709551000", "--run-ms 18446744073709551000 is longer than 30 virtual days"},
        {"--run-ms 2592000001", "--run-ms 2592000001 is longer than 30 virtual days"},
        {"--bogus", "unknown option: --bogus"},
        {"--png", "--png needs a value"},
        {"--png ''", "--png needs a file name"},
        {"--keys POWER --png /nonexistent/dir/out.png", "cannot write /nonexistent/dir/out.png"},
        {"--keys POWER --png " + path("dir"), "cannot write " + path("dir")},
        {"--keys POWER --png /dev/full", "cannot write /dev/full"},
        {"--keys-file /nonexistent/keys.txt", "cannot read /nonexistent/keys.txt"},
        {"--keys-file " + path("dir"), "cannot read " + path("dir")},
        {"--keys-file /dev/zero", "/dev/zero is larger than 4 MiB"},
        {"--keys-file " + path("big.keys"), path("big.keys") + " is larger than 4 MiB"},
        {"--keys-file " + path("three.keys") + " --keys-file " + path("three.keys"), "key scripts larger than 4 MiB in all"},
        {"--movie /nonexistent/movie.dat", "cannot read /nonexistent/movie.dat"},
        {"--movie /dev/zero", "/dev/zero is larger than 4 MiB"},
        {"--movie " + path("far.dat"), "movie runs past 30 virtual days: " + path("far.dat")},
        {"--movie " + path("late.dat") + " --keys ENTER", "key script runs past 30 virtual days at ENTER"},
        {"--movie " + path("late.dat"), "the run would last longer than 30 virtual days"},
        {"--init-keys /dev/zero", "/dev/zero is larger than 4 MiB"},
        {"--init-keys " + path("dir"), "cannot read " + path("dir")},
        {"--keys 'POWER WAIT:8000' --text", "cannot write standard output", "/dev/full"},
        {"--keys 'POWER WAIT:8000' --text", "cannot write standard output", "&-"},
        {"--lamps", "cannot write standard output", "/dev/full"},
        {"--help", "cannot write standard output", "/dev/full"},
    };
    for (const Case& c : cases) {
        const ProgramOutcome o = run(c.args, c.stdout_to);
        EXPECT_EQ(o.status, 2) << c.args;
        // The whole of standard error is compared, so a second line or a missing newline fails
        // too.
        EXPECT_EQ(o.err, "kora-headless: " + c.message + "\n") << c.args;
    }
}

// At the bounds themselves the run goes on: a whole 30 days, a leap day, a 4 MiB script.
TEST_F(KoraHeadless, TakesInputUpToItsBounds) {
    // Spaces fill the script to exactly the permitted size, with a single real key at its front.
    std::vector<std::uint8_t> keys(max_key_file_bytes, ' ');
    const std::string power = "POWER";
    std::copy(power.begin(), power.end(), keys.begin());
    write("full.keys", keys);
    // The first case adds up to exactly 2,592,000,000 ms; the second, 2,591,000,000 + 999,700,
    // stays 300 ms below it. The clock cases use a valid leap day and the last second of 2099.
    const char* cases[] = {
        "--keys WAIT:2591999000 --run-ms 1000",
        "--keys 'WAIT:2591000000 HOLD:UP:999700' --run-ms 0",
        "--clock 2024-02-29T23:59:59 --run-ms 0",
        "--clock 2099-12-31T23:59:59",
    };
    for (const char* args : cases) {
        const ProgramOutcome o = run(args);
        EXPECT_EQ(o.status, 0) << args << ": " << o.err;
        // Success must also be silent: a warning on standard error would fail here even with
        // status 0.
        EXPECT_EQ(o.err, "") << args;
    }
    EXPECT_EQ(run("--keys-file " + path("full.keys")).status, 0);
}

}  // namespace
