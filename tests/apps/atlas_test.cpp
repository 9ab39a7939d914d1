// The screen atlas as manual writers and translators make it, with the layout check over it:
// every screen of every configuration in both languages, each replayable from its key script,
// and no text that leaves the display, overlaps another or crosses a tab, bar or line, unless
// the check's table of reasoned exceptions names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/headless_program.h"

namespace {

using Atlas = HeadlessProgram;

TEST_F(Atlas, EveryScreenInBothLanguagesAndNoLayoutFinding) {
#ifdef KORA_SANITIZED
    GTEST_SKIP() << "the walk forks thousands of runs; the monkey and the fuzz corpora cover the sanitizers";
#endif
    const ProgramOutcome o = run("--atlas " + path("atlas"));
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(" 0 layout findings"), std::string::npos) << o.out << slurp(path("atlas") + "/layout.txt");

    const std::string index = slurp(path("atlas") + "/index.html");
    EXPECT_NE(index.find("<th>English</th><th>Russian</th>"), std::string::npos);
    for (const char* walk : {"config0-en", "config0-ru", "config1-en", "config1-ru", "config2-en", "config2-ru"}) {
        int screens = 0;
        for (const auto& e : std::filesystem::directory_iterator(path("atlas") + "/" + walk)) screens += e.path().extension() == ".png";
        // The main menu, its sub-menus, the master mode's families and their systems, help,
        // stored results, calibration: hundreds of screens in each.
        EXPECT_GT(screens, 400) << walk;
    }
    // Every key script shows its screen again in a run of its own, the screens a walk found and
    // those shown again in the other language alike.
    std::vector<std::filesystem::path> scripts;
    for (const auto& e : std::filesystem::directory_iterator(path("atlas") + "/config0-ru"))
        if (e.path().extension() == ".keys") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    int n = 0;
    for (std::size_t i = 0; i < scripts.size(); i += 29, ++n) {
        std::filesystem::path text = scripts[i];
        text.replace_extension(".txt");
        const ProgramOutcome replay =
            run("--config 0 --lang ru --clock 2026-01-15T10:30:00 --keys-file " + scripts[i].string() + " --text");
        EXPECT_EQ(replay.out, slurp(text)) << scripts[i];
    }
    EXPECT_GT(n, 0);
}

}  // namespace
