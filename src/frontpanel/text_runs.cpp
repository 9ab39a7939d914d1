#include "frontpanel/text_runs.h"

#include <cstring>

TextRun text_runs[text_run_capacity];
int text_run_count = 0;

namespace {

bool run_open = false;
bool run_started = false;  // the open run has its first glyph

// Total advance of a run, kept for the test whether it lies wholly over another one.
std::uint32_t run_advance(const TextRun& run) {
    std::uint32_t w = 0;
    for (int i = 0; i < run.length; ++i) w += static_cast<std::uint32_t>(run.widths[i] + run.spacings[i]);
    return w;
}

// Glyphs are opaque, so a run written over the whole cell area of an older run on the same
// plane has removed it. Runs that wrap past column 319 are left to the PC side's check.
void drop_covered(const TextRun& fresh) {
    const std::uint32_t fresh_end = fresh.x + fresh.advance;
    const int fresh_bottom = fresh.y + fresh.height;
    if (fresh_end > 320) return;
    int kept = 0;
    for (int i = 0; i < text_run_count - 1; ++i) {
        const TextRun& old = text_runs[i];
        const std::uint32_t old_end = old.x + old.advance;
        const bool covered = old.plane == fresh.plane && old.x >= fresh.x && old_end <= fresh_end && old.y >= fresh.y &&
                             old.y + old.height <= fresh_bottom;
        if (!covered) {
            if (kept != i) text_runs[kept] = old;
            ++kept;
        }
    }
    text_runs[kept++] = text_runs[text_run_count - 1];
    text_run_count = kept;
}

bool only_blanks(const TextRun& run) {
    for (int i = 0; i < run.length; ++i)
        if (run.bytes[i] > 8 && run.bytes[i] != ' ') return false;
    return true;
}

void finish_run() {
    if (!run_started) return;
    run_started = false;
    TextRun& run = text_runs[text_run_count - 1];
    run.advance = run_advance(run);
    drop_covered(run);
    if (only_blanks(text_runs[text_run_count - 1])) --text_run_count;
}

void start_run(const RunGlyph& g) {
    if (text_run_count == text_run_capacity) {
        std::memmove(&text_runs[0], &text_runs[1], sizeof(TextRun) * (text_run_capacity - 1));
        --text_run_count;
    }
    TextRun& run = text_runs[text_run_count++];
    run.plane = g.plane;
    run.font = g.font_record;
    run.height = g.height;
    run.x = g.x;
    run.y = g.y;
    run.rows = g.rows;
    run.length = 0;
    run_started = true;
}

}  // namespace

void text_run_open() {
    finish_run();
    run_open = true;
}

void text_run_close() {
    finish_run();
    run_open = false;
}

void text_run_glyph(const RunGlyph& g) {
    if (g.plane < 0) return;
    if (run_started && text_runs[text_run_count - 1].length == text_run_bytes) finish_run();
    if (!run_started) start_run(g);
    TextRun& run = text_runs[text_run_count - 1];
    run.bytes[run.length] = g.code;
    run.widths[run.length] = g.width;
    run.spacings[run.length] = g.spacing;
    ++run.length;
    if (!run_open) finish_run();
}

void text_runs_reset() {
    text_run_count = 0;
    run_open = false;
    run_started = false;
}
