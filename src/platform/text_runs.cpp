#include "platform/text_runs.h"

#include <cstring>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/text.h"

TextRun text_runs[text_run_capacity];
int text_run_count = 0;

namespace {

bool run_open = false;
bool run_started = false;  // the open run has its first glyph

int plane_of_draw_layer() {
    switch (draw_layer) {
    case layer_base: return draw_page;
    case layer_inverse: return draw_page + 1;
    case layer_overlay: return draw_page + 2;
    default: return -1;
    }
}

// Total advance of a run, kept for the test whether it lies wholly over another one.
std::uint32_t run_advance(const TextRun& run) {
    const FontRecord& f = font_records[run.font];
    std::uint32_t w = 0;
    for (int i = 0; i < run.length; ++i)
        w += static_cast<std::uint32_t>(glyph_width(f, run.bytes[i]) + (run.bytes[i] >= 32 ? f.spacing : 0));
    return w;
}

// Glyphs are opaque, so a run written over the whole cell area of an older run on the same
// plane has removed it. Runs that wrap past column 319 are left to the PC side's check.
void drop_covered(const TextRun& fresh) {
    const std::uint32_t fresh_end = fresh.x + fresh.advance;
    const int fresh_bottom = fresh.y + font_records[fresh.font].height;
    if (fresh_end > 320) return;
    int kept = 0;
    for (int i = 0; i < text_run_count - 1; ++i) {
        const TextRun& old = text_runs[i];
        const std::uint32_t old_end = old.x + old.advance;
        const bool covered = old.plane == fresh.plane && old.x >= fresh.x && old_end <= fresh_end && old.y >= fresh.y &&
                             old.y + font_records[old.font].height <= fresh_bottom;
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

void start_run() {
    if (text_run_count == text_run_capacity) {
        std::memmove(&text_runs[0], &text_runs[1], sizeof(TextRun) * (text_run_capacity - 1));
        --text_run_count;
    }
    TextRun& run = text_runs[text_run_count++];
    run.plane = static_cast<std::int8_t>(plane_of_draw_layer());
    run.font = active_font_record;
    run.x = text_x;
    run.y = text_y;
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

void text_run_glyph(std::uint8_t code) {
    if (plane_of_draw_layer() < 0) return;
    if (run_started && text_runs[text_run_count - 1].length == text_run_bytes) finish_run();
    if (!run_started) start_run();
    TextRun& run = text_runs[text_run_count - 1];
    run.bytes[run.length++] = code;
    if (!run_open) finish_run();
}

void text_runs_reset() {
    text_run_count = 0;
    run_open = false;
    run_started = false;
}
