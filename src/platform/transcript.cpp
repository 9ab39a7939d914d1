// The PC side's reading of the instrument's run table: which runs the display still shows.
// A run counts when every pixel of its cells on its plane is as the run wrote it, so a run
// written over or cleared since drops out without the drawing code telling anyone.
#include "platform/transcript.h"

#include <algorithm>
#include <vector>

#include "frontpanel/panel.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/text_runs.h"

namespace {

// Calls cell(px, py, ink) for every pixel the run wrote, with put_char's wrapping rule.
template <typename Cell>
void for_each_pixel(const TextRun& run, Cell cell) {
    const FontRecord& f = font_records[run.font];
    std::uint32_t x = run.x;
    int y = run.y;
    for (int i = 0; i < run.length; ++i) {
        const std::uint8_t code = run.bytes[i];
        const int w = glyph_width(f, code);
        const int s = code >= 32 ? f.spacing : 0;
        for (int r = 0; r < f.height; ++r) {
            const std::uint16_t bits = glyph_row(f, code, r);
            for (int k = 0; k < w + s; ++k) {
                std::uint32_t px = x + static_cast<std::uint32_t>(k);
                int py = y + r;
                if (px > 319) px -= 320, ++py;
                if (px <= 319 && py <= 239) cell(static_cast<int>(px), py, k < w && ((bits >> (15 - k)) & 1));
            }
        }
        x += static_cast<std::uint32_t>(w + s);
        if (x >= 320) x -= 320, ++y;
    }
}

// Every pixel as the run wrote it, and at least one of them ink: a run of glyphs that draw
// nothing shows nothing, over a cleared screen too.
bool intact(const TextRun& run, const DisplayPlanes& planes) {
    bool ok = true, inked = false;
    for_each_pixel(run, [&](int px, int py, bool ink) {
        inked = inked || ink;
        if (planes.get(run.plane, px, py) != ink) ok = false;
    });
    return ok && inked;
}

// Under the highlight: the inverse layer is set over most of the run's cells. The soft-key
// tabs below row 223 are the frame of every screen, not a highlight.
bool highlighted(const TextRun& run, const DisplayPlanes& planes, int page) {
    if (run.plane != 3 * page || run.y >= softkey_frame_row || !planes.layer_visible(1)) return false;
    int set = 0, total = 0;
    for_each_pixel(run, [&](int px, int py, bool) {
        ++total;
        if (planes.get(3 * page + 1, px, py)) ++set;
    });
    return total > 0 && 2 * set > total;
}

}  // namespace

std::string text_code_utf8(std::uint8_t code, int font_record) {
    static const char* const low_symbols[32] = {
        " ", " ", " ", " ", " ", " ", " ", " ", " ", "█", "█", "█", "█", "█", "█", "█",
        "▶", "◀", "◦", "│", "─", "┼", "├", "┤", "↑", "↓", "→", "←", "«", "»", "○", "●",
    };
    static const char* const signs[13] = {"µ", "δ", "Ω", "Δ", "φ", "≈", "°", "?", "▪", "/", "-", "\\", "|"};
    const bool large = font_record % font_count == 2;
    if (large && code == 13) return "✓";
    if (large && code == 14) return "✔";
    if (large && code == 15) return "✗";
    if (code < 32) return low_symbols[code];
    if (code < 127) return std::string(1, static_cast<char>(code));
    if (code == 127) return "█";
    if (code >= 128 && code <= 140) return signs[code - 128];
    if (code < 192) return "?";
    // Western set: Latin-1 letters; Cyrillic set: Windows-1251 letters.
    const char32_t cp = font_record >= font_count ? 0x410 + (code - 192) : code;
    std::string s;
    s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    return s;
}

std::vector<ShownRun> transcript_runs() {
    const DisplayPlanes& planes = panel_state().display;
    const int page = planes.page();
    std::vector<ShownRun> runs;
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
        ShownRun shown{run.plane, run.font, run.x, run.y, font_records[run.font].height, run.advance,
                       1 << 30, -1, 1 << 30, -1, highlighted(run, planes, page), text};
        // The ink's extent as written, before put_char wraps it onto the next row.
        const FontRecord& f = font_records[run.font];
        int x = static_cast<int>(run.x);
        for (int k = 0; k < run.length; ++k) {
            const std::uint8_t code = run.bytes[k];
            const int w = glyph_width(f, code);
            for (int r = 0; r < f.height; ++r) {
                const std::uint16_t bits = glyph_row(f, code, r);
                for (int c = 0; c < w; ++c) {
                    if (!((bits >> (15 - c)) & 1)) continue;
                    shown.ink_left = std::min(shown.ink_left, x + c);
                    shown.ink_right = std::max(shown.ink_right, x + c);
                    shown.ink_top = std::min(shown.ink_top, run.y + r);
                    shown.ink_bottom = std::max(shown.ink_bottom, run.y + r);
                }
            }
            x += w + (code >= 32 ? f.spacing : 0);
        }
        runs.push_back(shown);
    }
    std::stable_sort(runs.begin(), runs.end(),
                     [](const ShownRun& a, const ShownRun& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return runs;
}

std::vector<OverwrittenRun> overwritten_runs() {
    const DisplayPlanes& planes = panel_state().display;
    const int page = planes.page();
    std::vector<OverwrittenRun> found;
    const auto cells = [](const TextRun& r, int px, int py) {
        const FontRecord& f = font_records[r.font];
        const std::uint32_t end = r.x + r.advance;
        return py >= r.y && py < r.y + f.height && static_cast<std::uint32_t>(px) >= r.x && static_cast<std::uint32_t>(px) < end;
    };
    for (int i = 0; i < text_run_count; ++i) {
        const TextRun& run = text_runs[i];
        if (run.plane < 3 * page || run.plane >= 3 * page + 3 || !planes.layer_visible(run.plane - 3 * page)) continue;
        if (intact(run, planes)) continue;
        // The later runs on the same plane whose cells it shares.
        std::vector<int> later;
        for (int j = i + 1; j < text_run_count; ++j) {
            const TextRun& o = text_runs[j];
            if (o.plane != run.plane || o.y >= run.y + font_records[run.font].height || run.y >= o.y + font_records[o.font].height ||
                o.x >= run.x + run.advance || run.x >= o.x + o.advance)
                continue;
            later.push_back(j);
        }
        if (later.empty()) continue;
        bool rest_intact = true, ink_shows = false;
        for_each_pixel(run, [&](int px, int py, bool ink) {
            for (int j : later)
                if (cells(text_runs[j], px, py)) return;
            if (planes.get(run.plane, px, py) != ink) rest_intact = false;
            ink_shows = ink_shows || ink;
        });
        if (!rest_intact || !ink_shows) continue;
        std::string text, over;
        for (int k = 0; k < run.length; ++k) text += text_code_utf8(run.bytes[k], run.font);
        const TextRun& first = text_runs[later.front()];
        for (int k = 0; k < first.length; ++k) over += text_code_utf8(first.bytes[k], first.font);
        found.push_back({text, over, run.x, run.y});
    }
    return found;
}

std::string text_transcript() {
    std::string out;
    for (const ShownRun& r : transcript_runs())
        out += (r.highlighted ? "*" : "") + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
               std::to_string(r.font % font_count) + " " + r.text + "\n";
    return out;
}
