// The screen atlas: every screen the menus and soft keys reach, in every configuration and
// both languages, each as its PNG, its transcript and the key script that reaches it from
// power-on, with an index.html that shows English and Russian side by side and the layout
// check's findings. Manual writers and translators read it; the suite checks its layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AtlasOptions {
    std::string dir;
    std::vector<int> configs{0, 1, 2};
    std::vector<int> languages{0, 1};
    std::uint32_t clock = 0;  // the instrument clock at power-on
    int jobs = 6;             // walks at the same time
};

struct AtlasScreen {
    int config, language;
    std::string id;      // file name without extension, in the walk's folder
    std::string script;  // the key script from power-on, for kora-headless --keys-file
};

struct AtlasFinding {
    AtlasScreen screen;
    std::string finding;    // one line: what crosses or overlaps what
    std::string excused;    // the exception's reason, or empty
    bool russian_only = false;  // the same screen in English has no such finding
};

struct AtlasSummary {
    std::vector<AtlasScreen> screens;
    std::vector<AtlasFinding> findings;
};

// Walks and writes the atlas; false with a message when a folder or file cannot be written.
bool write_atlas(const AtlasOptions& options, AtlasSummary& summary, std::string& error);
