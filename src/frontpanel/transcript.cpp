// The PC side's reading of the instrument's run table: which runs the display still shows.
// A run counts when every pixel of its cells on its plane is as the run wrote it, so a run
// written over or cleared since drops out without the drawing code telling anyone.
#include "frontpanel/transcript.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "frontpanel/charset.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"
#include "frontpanel/text_runs.h"

namespace {

// Calls piece(column, row, ink, n) for every piece of a cell row the run wrote, with
// put_char's wrapping rule: n pixels from the column on, ink holding them from bit 31 on.
template <typename Piece>
void for_each_piece(const TextRun& run, Piece piece) {
    std::uint32_t x = run.x;
    int y = run.y;
    for (int i = 0; i < run.length; ++i) {
        const std::uint8_t code = run.bytes[i];
        const int w = run.widths[i];
        const int s = run.spacings[i];
        for (int r = 0; r < run.height; ++r) cell_row_segments(x, y + r, cell_glyph_bits(run.rows(run.font, code, r), w), w + s, piece);
        x += static_cast<std::uint32_t>(w + s);
        wrap_past_right_edge(x, y);
    }
}

// The first n pixels of a row piece, from bit 31.
std::uint32_t first_pixels(std::uint32_t bits, int n) { return n >= 32 ? bits : bits & ~(~std::uint32_t{0} >> n); }

std::uint32_t shown_pixels(const DisplayPlanes& planes, int plane, int column, int row, int n) {
    return first_pixels(static_cast<std::uint32_t>(planes.row_at(plane, column, row) >> 32), n);
}

bool intact(const TextRun& run, const DisplayPlanes& planes) {
    bool ok = true;
    for_each_piece(run, [&](int column, int row, std::uint32_t ink, int n) {
        ok = ok && shown_pixels(planes, run.plane, column, row, n) == first_pixels(ink, n);
    });
    return ok;
}

// Under the highlight: the inverse layer is set over most of the run's cells. The soft-key
// tabs below row 223 are the frame of every screen, not a highlight.
bool highlighted(const TextRun& run, const DisplayPlanes& planes, int page) {
    if (run.plane != 3 * page || run.y >= transcript_frame_row || !planes.layer_visible(1)) return false;
    int set = 0, total = 0;
    for_each_piece(run, [&](int column, int row, std::uint32_t, int n) {
        total += n;
        set += std::popcount(shown_pixels(planes, 3 * page + 1, column, row, n));
    });
    return total > 0 && 2 * set > total;
}

}  // namespace

std::string text_code_utf8(std::uint8_t code, int font_record) {
    const charset::Set set = font_record >= text_run_fonts ? charset::Cyrillic : charset::Western;
    std::string s;
    charset::append_utf8(s, charset::character(code, set, font_record % text_run_fonts == 2));
    return s;
}

std::string text_transcript() {
    const DisplayPlanes& planes = panel_state().display;
    const int page = planes.page();
    struct Line {
        std::uint32_t x;
        int y;
        std::string text;
    };
    std::vector<Line> lines;
    for (int i = 0; i < text_run_count; ++i) {
        const TextRun& run = text_runs[i];
        if (run.plane < 3 * page || run.plane >= 3 * page + 3 || !planes.layer_visible(run.plane - 3 * page)) continue;
        if (!intact(run, planes)) continue;
        std::string text;
        bool blank = true;
        for (int k = 0; k < run.length; ++k) {
            text += text_code_utf8(run.bytes[k], run.font);
            if (run.bytes[k] > 8 && run.bytes[k] != ' ') blank = false;
        }
        if (blank) continue;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        std::string line = highlighted(run, planes, page) ? "*" : "";
        line += std::to_string(run.x) + " " + std::to_string(run.y) + " " + std::to_string(run.font % text_run_fonts) + " " +
                text + "\n";
        lines.push_back({run.x, run.y, line});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::string out;
    for (const Line& l : lines) out += l.text;
    return out;
}
