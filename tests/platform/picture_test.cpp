/*
 * Unpacks small hand-made pictures with PictureReader, one byte per next() call, and compares them
 * with the expected bytes. Six header bytes come first: width, height, mask and marker. A packed
 * byte whose masked bits equal the marker starts a run; its other bits are the count, and the
 * following byte comes out count + 1 times.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/picture.h"

namespace {

std::vector<std::uint8_t> unpack(const std::vector<std::uint8_t>& picture, std::size_t n) {
    PictureReader r(picture);
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

// 16 x 2 pixels: two bytes a row; mask 0xE0, marker 0x40.
std::vector<std::uint8_t> with_header(std::vector<std::uint8_t> packed, std::uint8_t mask = 0xE0, std::uint8_t marker = 0x40) {
    packed.insert(packed.begin(), {16, 0, 2, 0, mask, marker});
    return packed;
}

TEST(PictureReader, LiteralsAndRuns) {
    // 0x41 is a header with count 1: its value comes twice; 0x40 a header with count 0: once.
    EXPECT_EQ(unpack(with_header({0x12, 0x41, 0xFF, 0x40, 0x45, 0x99}), 5),
              (std::vector<std::uint8_t>{0x12, 0xFF, 0xFF, 0x45, 0x99}));
}

TEST(PictureReader, RunsCarryOverRowEnds) {
    EXPECT_EQ(unpack(with_header({0x43, 0xAA}), 4), (std::vector<std::uint8_t>{0xAA, 0xAA, 0xAA, 0xAA}));
}

TEST(PictureReader, OtherMasksAndMarkers) {
    // Mask 0xC0 leaves six count bits: 0x82 has count 2, so 0x0F comes three times.
    EXPECT_EQ(unpack(with_header({0x82, 0x0F, 0x55}, 0xC0, 0x80), 4),
              (std::vector<std::uint8_t>{0x0F, 0x0F, 0x0F, 0x55}));
    EXPECT_EQ(unpack(with_header({0xD1, 0x00, 0xE0}, 0xF0, 0xD0), 3),
              (std::vector<std::uint8_t>{0x00, 0x00, 0xE0}));
}

TEST(PictureReader, ShortDataReadsAsClear) {
    // 0x5F announces a run of 32 but its value byte is absent, so zeros come out.
    EXPECT_EQ(unpack(with_header({0x5F}), 3), (std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_EQ(unpack({1, 2}, 2), (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(picture_size(std::vector<std::uint8_t>{1}).width, 0);
}

TEST(PictureReader, SizeFromHeader) {
    const std::vector<std::uint8_t> p = {0x40, 0x01, 240, 0, 0xE0, 0x40};
    const PictureSize s = picture_size(p);
    EXPECT_EQ(s.width, 320);
    EXPECT_EQ(s.height, 240);
    EXPECT_EQ(s.bytes_per_row, 40);
}

}  // namespace
