// The movie and init-key byte formats as the readers see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontpanel/movie_file.h"
#include "support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MovieFile, RecordsAreACodeAndALittleEndianTick) {
    EXPECT_EQ(encode_movie_record({23, 0x04030201}), (std::array<std::uint8_t, 5>{23, 1, 2, 3, 4}));
    const Bytes bytes{0, 20, 0, 0, 0, 1, 40, 0, 0, 0, 126, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(parse_movie(bytes), (std::vector<MovieRecord>{{0, 20}, {1, 40}, {126, 0xFFFFFFFF}}));
}

// Every byte of the tick has its own place: four distinct bytes decode to the one tick they
// spell, and records round-trip through the bytes whatever their ticks.
TEST(MovieFile, TickBytesKeepTheirPlaces) {
    struct Case {
        std::array<std::uint8_t, 5> bytes;
        MovieRecord record;
    } cases[] = {
        {{23, 0x01, 0x02, 0x03, 0x04}, {23, 0x04030201}},
        {{7, 0x04, 0x03, 0x02, 0x01}, {7, 0x01020304}},
        {{0, 0x2C, 0x01, 0x00, 0x00}, {0, 300}},      // past 256 ticks: the second byte counts
        {{1, 0x00, 0x01, 0x00, 0x00}, {1, 256}},
        {{2, 0xFF, 0x00, 0x00, 0x00}, {2, 255}},
        {{3, 0x00, 0x00, 0x01, 0x00}, {3, 65536}},
        {{4, 0x00, 0x00, 0x00, 0x80}, {4, 0x80000000}},
        {{126, 0x78, 0x56, 0x34, 0x12}, {126, 0x12345678}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode_movie_record(c.bytes), c.record) << c.record.tick;
        EXPECT_EQ(encode_movie_record(c.record), c.bytes) << c.record.tick;
    }
    // A movie of twenty minutes, a code every few seconds: every record comes back.
    std::vector<MovieRecord> records;
    Bytes bytes;
    for (std::uint32_t i = 0; i < 400; ++i) {
        const MovieRecord r{static_cast<std::uint8_t>(i % 28), i * 61 + (i % 7)};
        records.push_back(r);
        const auto e = encode_movie_record(r);
        bytes.insert(bytes.end(), e.begin(), e.end());
    }
    EXPECT_EQ(parse_movie(bytes), records);
}

TEST(MovieFile, ARecordCutShortEndsTheMovie) {
    const Bytes whole{5, 7, 0, 0, 0};
    for (std::size_t extra = 0; extra < 5; ++extra) {
        Bytes bytes = whole;
        bytes.insert(bytes.end(), {9, 1, 2, 3, 4});
        bytes.resize(whole.size() + extra);
        EXPECT_EQ(parse_movie(bytes), (std::vector<MovieRecord>{{5, 7}})) << extra << " stray bytes";
        EXPECT_FALSE(decode_movie_record(std::span(bytes).subspan(5))) << extra;
    }
    EXPECT_TRUE(parse_movie(Bytes{}).empty());
}

TEST(MovieFile, PlaybackQueuesAtTheFirstFreeTickAtOrAfterTheRecordedOne) {
    struct Case {
        std::vector<MovieRecord> records;
        std::vector<std::uint64_t> queued_at;
    };
    const Case cases[] = {
        {{{0, 20}, {1, 40}, {23, 50}}, {20, 40, 50}},
        {{{0, 0}, {1, 0}, {2, 0}}, {2, 3, 4}},      // the first tick only reads; one record a tick
        {{{0, 10}, {1, 10}, {2, 11}, {3, 30}}, {10, 11, 12, 30}},
        {{{0, 30}, {1, 5}}, {30, 31}},             // a tick running backwards is due at once
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(movie_queue_ticks(c.records), c.queued_at);
}

TEST(InitKeyFile, SectionsEndAtPauseBytes) {
    struct Case {
        Bytes bytes;
        std::size_t from;
        Bytes codes;
        std::size_t resume;
    };
    const Case cases[] = {
        {{10, 11, 255, 23}, 0, {10, 11}, 3},
        {{10, 11, 255, 23}, 3, {23}, 0},
        {{255, 255, 7}, 0, {}, 1},
        {{255, 255, 7}, 1, {}, 2},
        {{10, 255}, 2, {}, 0},
        {{}, 0, {}, 0},
        {{1, 2}, 9, {}, 0},  // a position past the end (the file shrank) reads nothing
    };
    for (const Case& c : cases) {
        const InitKeySection s = init_keys_section(c.bytes, c.from);
        EXPECT_EQ(s.codes, c.codes);
        EXPECT_EQ(s.resume, c.resume);
    }
}

TEST(ReadFileBytes, ReadsWholeFilesAndRefusesWhatCannotBeRead) {
    const ScratchDir scratch("kora-read-file-bytes");
    const std::filesystem::path& dir = scratch.path();
    const Bytes content{0, 1, 255, 13, 10, 26};
    {
        std::ofstream out(dir / "f", std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    }
    Bytes bytes{42};
    EXPECT_EQ(read_file_bytes((dir / "f").string(), bytes), FileRead::ok);
    EXPECT_EQ(bytes, content);
    EXPECT_EQ(read_file_bytes((dir / "missing").string(), bytes), FileRead::unreadable);
    EXPECT_EQ(read_file_bytes(dir.string(), bytes), FileRead::unreadable);  // a directory opens but does not read
    // A file one byte over the bound is refused; an endless device is refused as soon.
    EXPECT_EQ(read_file_bytes((dir / "f").string(), bytes, content.size()), FileRead::ok);
    EXPECT_EQ(read_file_bytes((dir / "f").string(), bytes, content.size() - 1), FileRead::too_large);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(read_file_bytes("/dev/zero", bytes), FileRead::too_large);
}

}  // namespace
