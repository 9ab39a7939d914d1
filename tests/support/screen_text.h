// What the display shows in words: the transcript as runs, and finding a text among them.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontpanel/transcript.h"

struct ShownRun {
    int x = 0, y = 0, font = 0;
    bool highlighted = false;
    std::string text;
};

// The runs of text_transcript(), by row then column.
inline std::vector<ShownRun> shown_runs() {
    std::vector<ShownRun> runs;
    std::istringstream in(text_transcript());
    std::string line;
    while (std::getline(in, line)) {
        ShownRun r;
        std::size_t pos = 0;
        if (!line.empty() && line[0] == '*') {
            r.highlighted = true;
            pos = 1;
        }
        std::istringstream l(line.substr(pos));
        l >> r.x >> r.y >> r.font;
        std::getline(l, r.text);
        if (!r.text.empty() && r.text[0] == ' ') r.text.erase(0, 1);
        runs.push_back(r);
    }
    return runs;
}

// The first run that shows exactly this text.
inline std::optional<ShownRun> find_run(const std::vector<ShownRun>& runs, const std::string& text) {
    for (const ShownRun& r : runs)
        if (r.text == text) return r;
    return std::nullopt;
}

// The run that starts at a column of a row.
inline std::optional<ShownRun> run_at(const std::vector<ShownRun>& runs, int x, int y) {
    for (const ShownRun& r : runs)
        if (r.x == x && r.y == y) return r;
    return std::nullopt;
}

inline bool shows(const std::string& text) { return find_run(shown_runs(), text).has_value(); }

// The row of the menu pointer glyph, or -1.
inline int pointer_row(const std::vector<ShownRun>& runs) {
    for (const ShownRun& r : runs)
        if (r.text == "\u25B6") return r.y;
    return -1;
}
