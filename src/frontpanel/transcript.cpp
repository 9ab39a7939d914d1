// The PC side's reading of the instrument's run table: which runs the display still shows.
// A run counts when every pixel of its cells on its plane is as the run wrote it, so a run
// written over or cleared since drops out without the drawing code telling anyone.
#include "frontpanel/transcript.h"

#include <algorithm>
#include <vector>

#include "frontpanel/charset.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"
#include "frontpanel/text_runs.h"

namespace {

// Calls cell(px, py, ink) for every pixel the run wrote, wrapping as put_char does.
template <typename Cell>
void for_each_pixel(const TextRun& run, Cell cell) {
    std::uint32_t x = run.x;
    int y = run.y;
    for (int i = 0; i < run.length; ++i) {
        const std::uint8_t code = run.bytes[i];
        const int w = run.widths[i];
        const int s = run.spacings[i];
        for (int r = 0; r < run.height; ++r) {
            const std::uint16_t bits = run.rows(run.font, code, r);
            for (int k = 0; k < w + s; ++k) {
                std::uint32_t px = x + static_cast<std::uint32_t>(k);
                int py = y + r;
                wrap_past_right_edge(px, py);
                if (px <= 319 && py <= 239) cell(static_cast<int>(px), py, k < w && ((bits >> (15 - k)) & 1));
            }
        }
        x += static_cast<std::uint32_t>(w + s);
        wrap_past_right_edge(x, y);
    }
}

bool intact(const TextRun& run, const DisplayPlanes& planes) {
    bool ok = true;
    for_each_pixel(run, [&](int px, int py, bool ink) {
        if (planes.get(run.plane, px, py) != ink) ok = false;
    });
    return ok;
}

// Under the highlight: the inverse layer is set over most of the run's cells. The soft-key
// tabs below row 223 are the frame of every screen, not a highlight.
bool highlighted(const TextRun& run, const DisplayPlanes& planes, int page) {
    if (run.plane != 3 * page || run.y >= transcript_frame_row || !planes.layer_visible(1)) return false;
    int set = 0, total = 0;
    for_each_pixel(run, [&](int px, int py, bool) {
        ++total;
        if (planes.get(3 * page + 1, px, py)) ++set;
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
