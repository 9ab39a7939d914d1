#include "layout_check.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

struct Box {
    int left, top, right, bottom;  // inclusive
    bool meets(const Box& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
};

Box ink_box(const TranscriptRun& r) { return {r.ink_left, r.ink_top, r.ink_right, r.ink_bottom}; }
Box cell_box(const TranscriptRun& r) {
    return {static_cast<int>(r.x), r.y, static_cast<int>(r.x + r.advance) - 1, r.y + r.height - 1};
}

bool on_display(int x, int y) { return x >= 0 && x < lcd_width && y >= 0 && y < lcd_height; }

const char* const layer_names[] = {"the base layer", "the inverse layer", "the overlay"};

// Whether the pixel of a plane is set and not a text run's own cell (text is opaque: its
// cells say nothing about the lines around it).
struct Lines {
    const DisplayPlanes& planes;
    const std::vector<TranscriptRun>& runs;
    bool at(int plane, int x, int y) const {
        if (!on_display(x, y) || !planes.get(plane, x, y)) return false;
        for (const TranscriptRun& r : runs) {
            const Box c = cell_box(r);
            if (r.plane == plane && x >= c.left && x <= c.right && y >= c.top && y <= c.bottom) return false;
        }
        return true;
    }
};

// Another layer partly over the run's ink in a shape that comes from outside it: the run
// crosses the edge of a tab, a bar or a frame, or a line runs through it. A shape wholly
// inside (a cursor on one letter) or wholly over it (a highlight) is as it should be.
bool crosses_layer(const DisplayPlanes& planes, const TranscriptRun& r, int plane) {
    const Box b{std::max(r.ink_left, 0), std::max(r.ink_top, 0), std::min(r.ink_right, lcd_width - 1),
                std::min(r.ink_bottom, lcd_height - 1)};
    const auto at = [&](int x, int y) { return on_display(x, y) && planes.get(plane, x, y); };
    int set = 0, total = 0;
    for (int y = b.top; y <= b.bottom; ++y)
        for (int x = b.left; x <= b.right; ++x, ++total) set += at(x, y);
    if (set == 0 || set == total) return false;
    // An edge across the ink, of a shape that reaches in from beyond the ink's box.
    for (int y = b.top; y <= b.bottom; ++y)
        if (at(b.left, y) != at(b.right, y) && ((at(b.left, y) && at(b.left - 1, y)) || (at(b.right, y) && at(b.right + 1, y))))
            return true;
    for (int x = b.left; x <= b.right; ++x)
        if (at(x, b.top) != at(x, b.bottom) && ((at(x, b.top) && at(x, b.top - 1)) || (at(x, b.bottom) && at(x, b.bottom + 1))))
            return true;
    // A line through the ink that goes on well beyond it on both sides.
    constexpr int beyond = 3;
    const auto column = [&](int x, int from, int to) {
        for (int y = from; y <= to; ++y)
            if (!at(x, y)) return false;
        return true;
    };
    const auto row = [&](int y, int from, int to) {
        for (int x = from; x <= to; ++x)
            if (!at(x, y)) return false;
        return true;
    };
    for (int x = b.left; x <= b.right; ++x)
        if (column(x, b.top - beyond, b.bottom + beyond)) return true;
    for (int y = b.top; y <= b.bottom; ++y)
        if (row(y, b.left - beyond, b.right + beyond)) return true;
    return false;
}

// A line of the run's own plane that goes in on one side of its cells and out on the other:
// the opaque cells were written across it.
bool crosses_own_line(const Lines& lines, const TranscriptRun& r) {
    const Box c = cell_box(r);
    for (int x = std::max(r.ink_left, 0); x <= std::min(r.ink_right, lcd_width - 1); ++x)
        if (lines.at(r.plane, x, c.top - 1) && lines.at(r.plane, x, c.top - 2) && lines.at(r.plane, x, c.bottom + 1) &&
            lines.at(r.plane, x, c.bottom + 2))
            return true;
    for (int y = std::max(r.ink_top, 0); y <= std::min(r.ink_bottom, lcd_height - 1); ++y)
        if (lines.at(r.plane, c.left - 1, y) && lines.at(r.plane, c.left - 2, y) && lines.at(r.plane, c.right + 1, y) &&
            lines.at(r.plane, c.right + 2, y))
            return true;
    return false;
}

// Known findings, each with its reason. Keep this table short: mend the screen instead
// where the instrument's own layout allows it. Each row here is a fault still to be mended
// on a screen whose work goes on; delete the row with the mend. Today every screen passes.
constexpr std::array<LayoutException, 0> exceptions{};

}  // namespace

const char* layout_fault_name(LayoutFault f) {
    switch (f) {
    case LayoutFault::leaves_display: return "leaves the display";
    case LayoutFault::overlap: return "overlaps";
    case LayoutFault::crosses_box: return "crosses the edge of a box on";
    case LayoutFault::crosses_line: return "crosses a line";
    }
    return "?";
}

std::vector<LayoutFinding> check_layout(const DisplayPlanes& planes, const std::vector<TranscriptRun>& runs,
                                        const std::vector<OverwrittenRun>& overwritten) {
    std::vector<LayoutFinding> found;
    // On one plane the later text wipes out the earlier one where they meet; both still show.
    for (const OverwrittenRun& o : overwritten)
        found.push_back({LayoutFault::overlap, o.text, o.later, static_cast<int>(o.x), o.y});
    const Lines lines{planes, runs};
    const int page = planes.page();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const TranscriptRun& r = runs[i];
        const int x = static_cast<int>(r.x);
        if (r.ink_right >= lcd_width || r.ink_bottom >= lcd_height || r.ink_left < 0)
            found.push_back({LayoutFault::leaves_display, r.text, "", x, r.y});
        for (std::size_t j = i + 1; j < runs.size(); ++j)
            if (ink_box(r).meets(ink_box(runs[j]))) found.push_back({LayoutFault::overlap, r.text, runs[j].text, x, r.y});
        for (int layer = 0; layer < layers_per_page; ++layer) {
            const int plane = 3 * page + layer;
            if (plane == r.plane || !planes.layer_visible(layer)) continue;
            if (crosses_layer(planes, r, plane)) found.push_back({LayoutFault::crosses_box, r.text, layer_names[layer], x, r.y});
        }
        if (crosses_own_line(lines, r)) found.push_back({LayoutFault::crosses_line, r.text, "", x, r.y});
    }
    // A text drawn again and again over the same place is one finding.
    std::vector<LayoutFinding> unique;
    for (const LayoutFinding& f : found) {
        const bool again = std::any_of(unique.begin(), unique.end(), [&](const LayoutFinding& u) {
            return u.fault == f.fault && u.text == f.text && u.other == f.other && u.x == f.x && u.y == f.y;
        });
        if (!again) unique.push_back(f);
    }
    return unique;
}

const char* layout_exception(const LayoutFinding& f) {
    for (const LayoutException& e : exceptions) {
        if (e.fault != f.fault || f.text != e.text) continue;
        if (e.other[0] == 0 || f.other == e.other) return e.reason;
    }
    return nullptr;
}
