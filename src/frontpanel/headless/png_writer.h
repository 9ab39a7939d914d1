// Writes the composed display as a PNG file, byte for byte the same for the same picture.
#pragma once

#include <string>

#include "frontpanel/display_planes.h"

// compression: zlib's level, -1 for its default (what every other picture is written with).
bool write_png(const std::string& path, const ComposedImage& image, std::string& error, int compression = -1);
