/*
 * Reads a packed picture's size from its header and unpacks its rows byte by byte, carrying an
 * unfinished run from one call to the next.
 */
#include "platform/picture.h"

PictureSize picture_size(Picture picture) {
    if (picture.size() < picture_header_size) return {0, 0, 0};
    const int width = picture[0] | (picture[1] << 8);
    return {width, picture[2], (width + 7) / 8};
}

PictureReader::PictureReader(Picture picture) : data_(picture) {
    if (picture.size() >= picture_header_size) {
        mask_ = picture[4];
        marker_ = picture[5];
    }
}

std::uint8_t PictureReader::next() {
    if (pos_ >= data_.size()) return 0;
    if (run_left_ > 0) {
        const std::uint8_t value = data_[pos_];
        if (--run_left_ == 0) ++pos_;
        return value;
    }
    const std::uint8_t byte = data_[pos_];
    if ((byte & mask_) != marker_) {
        ++pos_;
        return byte;
    }
    // The count excludes the value returned now: a count of 3 yields the value four times, and
    // pos_ stays on it until the last.
    run_left_ = byte & static_cast<std::uint8_t>(~mask_);
    ++pos_;
    if (pos_ >= data_.size()) return 0;
    const std::uint8_t value = data_[pos_];
    if (run_left_ == 0) ++pos_;
    return value;
}
