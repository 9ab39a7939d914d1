// Screen-test helpers of the core: the transcript as runs, and the script that switches the
// instrument on and waits for the main menu.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontpanel/transcript.h"
#include "support/headless_fixture.h"

// Long enough for the start pictures, the self test and the stores' checks.
inline const std::string power_on = "POWER WAIT:8000 ";

struct TextRun {
    int x = 0, y = 0, font = 0;
    bool highlighted = false;
    std::string text;
};

inline std::vector<TextRun> shown_runs() {
    std::vector<TextRun> runs;
    std::istringstream in(text_transcript());
    std::string line;
    while (std::getline(in, line)) {
        TextRun r;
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

inline std::optional<TextRun> find_run(const std::vector<TextRun>& runs, const std::string& text) {
    for (const TextRun& r : runs)
        if (r.text == text) return r;
    return std::nullopt;
}

inline bool shows(const std::string& text) { return find_run(shown_runs(), text).has_value(); }

// The row of the menu pointer glyph, or -1.
inline int pointer_row(const std::vector<TextRun>& runs) {
    for (const TextRun& r : runs)
        if (r.text == "\u25B6") return r.y;
    return -1;
}
