// Packed pictures: a 6-byte header (width LE16, height, unused, run mask, run marker), then
// rows of ceil(width / 8) bytes packed with runs. A byte whose masked bits equal the marker
// is a run header: its other bits count the repeats of the value byte after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

using Picture = std::span<const std::uint8_t>;

inline constexpr std::size_t picture_header_size = 6;

struct PictureSize {
    int width;
    int height;
    int bytes_per_row;
};

PictureSize picture_size(Picture picture);

// Reads the packed bytes one output byte at a time. Past the end of the data it gives
// clear bytes, so a short picture cannot lead the reader out of its bytes.
class PictureReader {
public:
    explicit PictureReader(Picture picture);
    std::uint8_t next();

private:
    Picture data_;
    std::size_t pos_ = picture_header_size;
    std::uint8_t mask_ = 0;
    std::uint8_t marker_ = 0;
    unsigned run_left_ = 0;
};

// The built-in pictures (generated from their PBM sources).
extern const Picture softkey_frame_picture;
