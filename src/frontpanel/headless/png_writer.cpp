/*
 * Feeds the image to libpng row by row. Once setjmp is set, a libpng error jumps back there, where
 * the structs are freed and false is returned; the unique_ptr closes the file on the early exits.
 */
#include "frontpanel/headless/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "frontpanel/headless/headless.h"

namespace {

struct CloseFile {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool write_png(const std::string& path, const ComposedImage& image, std::string& error, int compression) {
    const std::string cannot = "cannot write " + message_word(path, 120);
    std::unique_ptr<FILE, CloseFile> file(std::fopen(path.c_str(), "wb"));
    if (!file) return error = cannot, false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info means that either create call failed; the destroy call accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return error = "cannot create a PNG writer", false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return error = cannot, false;
    }
    png_init_io(png, file.get());
    if (compression >= 0) png_set_compression_level(png, compression);
    // No time or text chunks: the same picture gives the same bytes.
    png_set_IHDR(png, info, lcd_width, lcd_height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < lcd_height; ++y) {
        // Each row is handed over as raw bytes, so Rgb must stay three packed bytes in red, green,
        // blue order.
        const Rgb* row = &image[static_cast<std::size_t>(y * lcd_width)];
        png_write_row(png, reinterpret_cast<png_const_bytep>(row));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A full disk may show only when the last buffer goes out.
    const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    // release() hands the file over so that it is closed once, and fclose comes first in the test
    // so that it runs even after a failed flush.
    if (std::fclose(file.release()) != 0 || !flushed) return error = cannot, false;
    return true;
}
