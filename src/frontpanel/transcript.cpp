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

// Every pixel as the run wrote it, and at least one of them ink: a run of glyphs that draw
// nothing shows nothing, over a cleared screen too.
bool intact(const TextRun& run, const DisplayPlanes& planes) {
    bool ok = true, inked = false;
    for_each_piece(run, [&](int column, int row, std::uint32_t ink, int n) {
        ok = ok && shown_pixels(planes, run.plane, column, row, n) == first_pixels(ink, n);
        inked = inked || first_pixels(ink, n) != 0;
    });
    return ok && inked;
}

bool on_shown_page(const TextRun& run, const DisplayPlanes& planes) {
    const int page = planes.page();
    return run.plane >= 3 * page && run.plane < 3 * page + 3 && planes.layer_visible(run.plane - 3 * page);
}

std::string run_text(const TextRun& run) {
    std::string text;
    for (int k = 0; k < run.length; ++k) text += text_code_utf8(run.bytes[k], run.font);
    return text;
}

bool only_blanks(const TextRun& run) {
    for (int k = 0; k < run.length; ++k)
        if (run.bytes[k] > 8 && run.bytes[k] != ' ') return false;
    return true;
}

// The run's ink as written, columns counted on past 319 instead of wrapping.
void ink_extent(const TextRun& run, TranscriptRun& shown) {
    std::int64_t x = run.x;
    for (int i = 0; i < run.length; ++i) {
        const int w = run.widths[i];
        for (int r = 0; r < run.height; ++r) {
            const std::uint32_t bits = cell_glyph_bits(run.rows(run.font, run.bytes[i], r), w);
            if (bits == 0) continue;
            shown.ink_left = static_cast<int>(std::min<std::int64_t>(shown.ink_left, x + std::countl_zero(bits)));
            shown.ink_right = static_cast<int>(std::max<std::int64_t>(shown.ink_right, x + 31 - std::countr_zero(bits)));
            shown.ink_top = std::min(shown.ink_top, run.y + r);
            shown.ink_bottom = std::max(shown.ink_bottom, run.y + r);
        }
        x += w + run.spacings[i];
    }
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

std::vector<TranscriptRun> transcript_runs() {
    const DisplayPlanes& planes = panel_state().display;
    const int page = planes.page();
    std::vector<TranscriptRun> runs;
    for (int i = 0; i < text_run_count; ++i) {
        const TextRun& run = text_runs[i];
        if (!on_shown_page(run, planes) || !intact(run, planes) || only_blanks(run)) continue;
        std::string text = run_text(run);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        TranscriptRun shown{run.plane, run.font, run.x, run.y, run.height, run.advance, 1 << 30, -1, 1 << 30, -1,
                       highlighted(run, planes, page), text};
        ink_extent(run, shown);
        runs.push_back(shown);
    }
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TranscriptRun& a, const TranscriptRun& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return runs;
}

std::vector<OverwrittenRun> overwritten_runs() {
    const DisplayPlanes& planes = panel_state().display;
    std::vector<OverwrittenRun> found;
    const auto in_cells = [](const TextRun& r, int px, int py) {
        return py >= r.y && py < r.y + r.height && static_cast<std::uint32_t>(px) >= r.x &&
               static_cast<std::uint64_t>(px) < std::uint64_t{r.x} + r.advance;
    };
    for (int i = 0; i < text_run_count; ++i) {
        const TextRun& run = text_runs[i];
        if (!on_shown_page(run, planes) || only_blanks(run) || intact(run, planes)) continue;
        // The later runs on the same plane whose cells it shares.
        std::vector<int> later;
        for (int j = i + 1; j < text_run_count; ++j) {
            const TextRun& o = text_runs[j];
            if (o.plane == run.plane && o.y < run.y + run.height && run.y < o.y + o.height &&
                std::uint64_t{o.x} < std::uint64_t{run.x} + run.advance && std::uint64_t{run.x} < std::uint64_t{o.x} + o.advance)
                later.push_back(j);
        }
        if (later.empty()) continue;
        bool rest_intact = true, ink_shows = false;
        for_each_piece(run, [&](int column, int row, std::uint32_t ink, int n) {
            for (int k = 0; k < n; ++k) {
                const int px = column + k;
                bool covered = false;
                for (int j : later) covered = covered || in_cells(text_runs[j], px, row);
                if (covered) continue;
                const bool bit = (ink >> (31 - k)) & 1;
                rest_intact = rest_intact && planes.get(run.plane, px, row) == bit;
                ink_shows = ink_shows || bit;
            }
        });
        if (rest_intact && ink_shows) found.push_back({run_text(run), run_text(text_runs[later.front()]), run.x, run.y});
    }
    return found;
}

std::string text_transcript() {
    std::string out;
    for (const TranscriptRun& r : transcript_runs())
        out += (r.highlighted ? "*" : "") + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
               std::to_string(r.font % text_run_fonts) + " " + r.text + "\n";
    return out;
}
