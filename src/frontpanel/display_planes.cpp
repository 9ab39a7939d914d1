/*
 * Keeps six one-bit planes, draws into them and combines the three layers of the selected page
 * into a frame, which the paint functions turn into coloured pixels. Drawing clips to the display
 * first and then changes whole words through masks where it can. compose takes a snapshot of the
 * planes, so later drawing shows only after another compose; changed_rows compares two such
 * snapshots to limit what must be painted again.
 */
#include "frontpanel/display_planes.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint64_t all_on = ~std::uint64_t{0};

// Guards the index into planes_; the public drawing and reading calls that take coordinates test
// it before they touch a plane.
bool valid_plane(int plane) { return plane >= 0 && plane < plane_count; }
// As unsigned, a negative coordinate is past the far edge: one comparison each.
bool inside(int x, int y) { return static_cast<unsigned>(x) < lcd_width && static_cast<unsigned>(y) < lcd_height; }

// The row must already be clipped to 0 .. 239, as nothing is checked here.
std::uint64_t* row_of(Plane& p, int y) { return &p.words[static_cast<std::size_t>(y * plane_row_words)]; }

// The bits of columns a .. b - 1 of one word, 0 <= a < b <= 64.
constexpr std::uint64_t column_mask(int a, int b) { return (all_on >> a) & ~(b >= 64 ? 0 : all_on >> b); }

// x and y lie on the display: as unsigned, the word and bit need no sign correction.
void set_bit(Plane& p, int x, int y, bool on) {
    const auto column = static_cast<unsigned>(x);
    std::uint64_t& w = p.words[static_cast<unsigned>(y) * plane_row_words + column / 64];
    // Column 70 is bit 57 of the row's second word: 70 / 64 = 1 and 63 - 6 = 57.
    const std::uint64_t bit = std::uint64_t{1} << (63 - column % 64);
    w = (w & ~bit) | (on ? bit : 0);
}

// The word masks of columns left .. right - 1 (already clipped, left < right).
std::array<std::uint64_t, plane_row_words> span_masks(int left, int right) {
    std::array<std::uint64_t, plane_row_words> m{};
    // Columns 60 .. 69 give the low four bits of word 0 and the top six bits of word 1; the other
    // masks stay 0.
    for (int w = left / 64; w <= (right - 1) / 64; ++w)
        m[static_cast<std::size_t>(w)] = column_mask(std::max(left - 64 * w, 0), std::min(right - 64 * w, 64));
    return m;
}

// Words whose mask is 0 keep their value, so the whole row can be walked without knowing where the
// span lies.
void apply_span(std::uint64_t* row, const std::array<std::uint64_t, plane_row_words>& m, bool on) {
    for (int w = 0; w < plane_row_words; ++w) row[w] = on ? (row[w] | m[static_cast<std::size_t>(w)]) : (row[w] & ~m[static_cast<std::size_t>(w)]);
}

// Each source byte's eight pixels in the frame's colours, for painting a byte at a time.
template <typename Pixel>
std::array<std::array<Pixel, 8>, 256> byte_pixels(Pixel background, Pixel foreground) {
    std::array<std::array<Pixel, 8>, 256> table;
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 8; ++k) table[static_cast<std::size_t>(b)][static_cast<std::size_t>(k)] = (b >> (7 - k)) & 1 ? foreground : background;
    return table;
}

template <typename Pixel>
void paint(const Plane& pixels, Pixel background, Pixel foreground, Pixel* out, int top, int bottom) {
    const auto table = byte_pixels(background, foreground);
    top = std::max(top, 0);
    bottom = std::min(bottom, lcd_height);
    // The output starts at the same row as the source, so a partial paint leaves the rows above
    // and below untouched.
    out += static_cast<std::size_t>(top * lcd_width);
    for (int i = top * plane_row_words; i < bottom * plane_row_words; ++i) {
        const std::uint64_t word = pixels.words[static_cast<std::size_t>(i)];
        // Takes the most significant byte first, because it holds the leftmost eight pixels.
        for (int shift = 56; shift >= 0; shift -= 8) {
            std::memcpy(out, table[(word >> shift) & 0xFF].data(), 8 * sizeof(Pixel));
            out += 8;
        }
    }
}

std::uint32_t xrgb32(Rgb c) { return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

}  // namespace

std::size_t Plane::count() const {
    std::size_t n = 0;
    for (const std::uint64_t w : words) n += static_cast<std::size_t>(std::popcount(w));
    return n;
}

bool Plane::any() const {
    return std::any_of(words.begin(), words.end(), [](std::uint64_t w) { return w != 0; });
}

bool Plane::all() const {
    return std::all_of(words.begin(), words.end(), [](std::uint64_t w) { return w == all_on; });
}

DisplayColours display_colours(bool light, bool dim) {
    // The background follows light alone; dim changes only the foreground, to a grey between black
    // and that background.
    const Rgb background = light ? Rgb{255, 255, 255} : Rgb{128, 128, 128};
    Rgb foreground{0, 0, 0};
    if (dim) foreground = light ? Rgb{128, 128, 128} : Rgb{64, 64, 64};
    return {background, foreground};
}

void paint_rgb(const ComposedFrame& frame, ComposedImage& out) {
    paint(frame.pixels, frame.colours.background, frame.colours.foreground, out.data(), 0, lcd_height);
}

void paint_xrgb32(const ComposedFrame& frame, WindowImage& out, int top, int bottom) {
    paint(frame.pixels, xrgb32(frame.colours.background), xrgb32(frame.colours.foreground), out.data(), top, bottom);
}

RowSpan changed_rows(const ComposedFrame& before, const ComposedFrame& after) {
    // Equal bits still look different under other colours, so a colour change repaints every row.
    if (!(before.colours.background == after.colours.background) || !(before.colours.foreground == after.colours.foreground))
        return {0, lcd_height};
    auto row_differs = [&](int y) {
        const std::size_t first = static_cast<std::size_t>(y * plane_row_words);
        return !std::equal(before.pixels.words.begin() + static_cast<std::ptrdiff_t>(first),
                           before.pixels.words.begin() + static_cast<std::ptrdiff_t>(first + plane_row_words),
                           after.pixels.words.begin() + static_cast<std::ptrdiff_t>(first));
    };
    int top = 0;
    while (top < lcd_height && !row_differs(top)) ++top;
    if (top == lcd_height) return {0, 0};
    // This search needs no lower limit: row top is known to differ and stops it.
    int bottom = lcd_height;
    while (!row_differs(bottom - 1)) --bottom;
    return {top, bottom};
}

void DisplayPlanes::fill(int plane, int left, int top, int right, int bottom, int value) {
    if (!valid_plane(plane)) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, lcd_width);
    bottom = std::min(bottom, lcd_height);
    // An empty box must end here, since span_masks requires left < right.
    if (left >= right || top >= bottom) return;
    const auto masks = span_masks(left, right);
    Plane& p = planes_[static_cast<std::size_t>(plane)];
    for (int y = top; y < bottom; ++y) apply_span(row_of(p, y), masks, value != 0);
}

// Bresenham from the start towards the end point, which itself stays undrawn (as a GDI
// line does). Rows and columns, which Bresenham walks straight, go a word or a pixel at a
// time without it.
void DisplayPlanes::line(int plane, int x0, int y0, int x1, int y1, int value) {
    if (!valid_plane(plane)) return;
    Plane& p = planes_[static_cast<std::size_t>(plane)];
    const bool on = value != 0;
    if (y0 == y1) {
        // x0 up to x1 exclusive, or down to it: columns x1 + 1 .. x0.
        if (x0 == x1 || y0 < 0 || y0 >= lcd_height) return;
        // From 10 to 5 this gives columns 6 .. 10: the start is drawn, the end is not.
        const int left = std::max(x0 < x1 ? x0 : x1 + 1, 0);
        const int right = std::min(x0 < x1 ? x1 : x0 + 1, lcd_width);
        if (left < right) apply_span(row_of(p, y0), span_masks(left, right), on);
        return;
    }
    if (x0 == x1) {
        // y0 up to y1 exclusive, or down to it: rows y1 + 1 .. y0.
        if (x0 < 0 || x0 >= lcd_width) return;
        const int top = std::max(y0 < y1 ? y0 : y1 + 1, 0);
        const int bottom = std::min(y0 < y1 ? y1 : y0 + 1, lcd_height);
        for (int y = top; y < bottom; ++y) set_bit(p, x0, y, on);
        return;
    }
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    while (x != x1 || y != y1) {
        // Points off the display are skipped but still walked, so a clipped line keeps the same
        // pixels as the unclipped one.
        if (inside(x, y)) set_bit(p, x, y, on);
        // Both tests use the error from before the step, so one pass can move diagonally. From (0,
        // 0) to (2, 1) the points drawn are (0, 0) and (1, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void DisplayPlanes::pixel(int plane, int x, int y, int value) {
    if (!valid_plane(plane) || !inside(x, y)) return;
    set_bit(planes_[static_cast<std::size_t>(plane)], x, y, value != 0);
}

void DisplayPlanes::bits(int plane, int x, int y, std::uint8_t byte, int count) {
    // The byte moves to the top of the row, where row_bits starts reading. The limit of 8 keeps
    // the zeros below it from clearing further pixels.
    row_bits(plane, x, y, std::uint64_t{byte} << 56, std::min(count, 8));
}

void DisplayPlanes::row_bits(int plane, int x, int y, std::uint64_t row, int count) {
    if (!valid_plane(plane) || y < 0 || y >= lcd_height || count <= 0) return;
    count = std::min(count, 64);
    if (x < 0) {
        // Nothing reaches column 0. The test also keeps the shift below under 64.
        if (x <= -count) return;
        // With x = -3 and count = 8, the first three bits drop out and five remain from column 0.
        row <<= -x;
        count += x;
        x = 0;
    }
    if (x >= lcd_width) return;
    count = std::min(count, lcd_width - x);
    // Bits beyond count must be 0, because the row is later or-ed in without another mask. A shift
    // by 64 is undefined, hence the separate case for a full word.
    row &= ~(count >= 64 ? 0 : all_on >> count);
    std::uint64_t* words = row_of(planes_[static_cast<std::size_t>(plane)], y);
    const int w = x / 64, offset = x % 64;
    words[w] = (words[w] & ~column_mask(offset, std::min(offset + count, 64))) | (row >> offset);
    // At offset 60 with 8 pixels, four go into this word and four into the next. Clipping to the
    // display width guarantees that the next word belongs to the same row.
    if (offset + count > 64)  // the rest starts the next word (offset is above 0 here)
        words[w + 1] = (words[w + 1] & ~column_mask(0, offset + count - 64)) | (row << (64 - offset));
}

void DisplayPlanes::clear(int plane) {
    if (valid_plane(plane)) planes_[static_cast<std::size_t>(plane)].words.fill(0);
}

bool DisplayPlanes::get(int plane, int x, int y) const {
    if (!valid_plane(plane) || !inside(x, y)) return false;
    return planes_[static_cast<std::size_t>(plane)].test(x, y);
}

std::uint64_t DisplayPlanes::row_at(int plane, int x, int y) const {
    if (!valid_plane(plane) || !inside(x, y)) return 0;
    const std::uint64_t* words = &planes_[static_cast<std::size_t>(plane)].words[static_cast<std::size_t>(y * plane_row_words)];
    const int w = x / 64, offset = x % 64;
    std::uint64_t row = words[w] << offset;
    // An offset of 0 needs no second word and would shift by 64; in the last word of a row the
    // missing columns stay 0.
    if (offset > 0 && w + 1 < plane_row_words) row |= words[w + 1] >> (64 - offset);
    return row;
}

void DisplayPlanes::set_layer_visible(int layer, bool visible) {
    // Visibility belongs to the layer position, not to a plane, so it applies to both pages.
    if (layer >= 0 && layer < layers_per_page) visible_[static_cast<std::size_t>(layer)] = visible;
}

void DisplayPlanes::set_page(int page) {
    // Other values are ignored, which keeps the page's three planes within the six.
    if (page == 0 || page == 1) page_ = page;
}

bool DisplayPlanes::composed_on(int x, int y) const {
    // Page 0 uses planes 0 .. 2 and page 1 planes 3 .. 5. The order of the layers must match
    // compose, which does the same for whole words.
    const int base = layers_per_page * page_;
    bool on = visible_[0] && get(base, x, y);
    if (visible_[1]) on = on != get(base + 1, x, y);
    if (visible_[2]) on = on || get(base + 2, x, y);
    return on;
}

void DisplayPlanes::compose(ComposedFrame& out) const {
    const std::size_t base = static_cast<std::size_t>(layers_per_page * page_);
    const Plane& b = planes_[base];
    const Plane& inverse = planes_[base + 1];
    const Plane& overlay = planes_[base + 2];
    // A hidden layer contributes nothing: its mask is 0.
    const std::uint64_t show_base = visible_[0] ? all_on : 0;
    const std::uint64_t show_inverse = visible_[1] ? all_on : 0;
    const std::uint64_t show_overlay = visible_[2] ? all_on : 0;
    for (std::size_t i = 0; i < out.pixels.words.size(); ++i)
        out.pixels.words[i] = ((b.words[i] & show_base) ^ (inverse.words[i] & show_inverse)) | (overlay.words[i] & show_overlay);
    out.colours = display_colours(light, dim);
}

void DisplayPlanes::compose(ComposedImage& out) const {
    ComposedFrame frame;
    compose(frame);
    paint_rgb(frame, out);
}
