// The automatic test results in both languages through the layout check: the short form, every
// detail page, its lists, the S/N page and the question, the band sketches and SHDSL lines.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "autotest/band_plans.h"
#include "autotest/default_programs.h"
#include "autotest/far_end.h"
#include "autotest/result_pages.h"
#include "autotest/shdsl_systems.h"
#include "autotest/short_form.h"
#include "autotest/system_catalogue.h"
#include "autotest/test_run.h"
#include "frontpanel/panel.h"
#include "frontpanel/text_runs.h"
#include "layout_check.h"
#include "support/headless_fixture.h"

namespace {

// Clears the whole program first, so nothing of an earlier case remains, then performs a real run
// over two pairs to give the single-carrier pages results. ASSERT_TRUE leaves only the lambda: a
// failed run is recorded, but the case goes on.
void hdsl_two_pairs() {
    std::memset(&currentProgram, 0, sizeof currentProgram);
    loadStandardSystem(std_hdsl2_2b1q, false);
    currentProgram.header.pair_mode = 2;
    farEndReset();
    call_with_keys([] { ASSERT_TRUE(runTestSequence({depth_long, true, false})); });
}

// Builds the program, shows the screen in the given language after the keys, and returns one line
// for each layout fault, so an empty string means none.
std::string findings(const std::function<void()>& build, const std::function<void()>& screen, const std::string& keys,
                     int lang) {
    build();
    language = static_cast<std::uint8_t>(lang);
    call_with_keys([&] {
        screen_start(lang);
        screen();
    }, keys + " WAIT:300", 0, 100);
    std::string out;
    for (const LayoutFinding& f : check_layout(panel_state().display, transcript_runs(), overwritten_runs()))
        out += std::string(layout_fault_name(f.fault)) + ": \"" + f.text + "\" / " + f.other + "\n";
    // Put back so that the next build starts in language 0 whatever this case showed.
    language = 0;
    return out;
}

TEST(ResultLayout, EveryPageInBothLanguages) {
    const std::function<void()> multi = [] { buildDefaultProgram(0); };
    const std::function<void()> single = hdsl_two_pairs;
    struct Case {
        // The cases hold pointers to these two local functions, which must outlive the vector.
        const char* what;
        const std::function<void()>* build;
        std::function<void()> screen;
        const char* keys;
    };
    std::vector<Case> cases = {
        {"short form, multi-tone", &multi, [] { showShortForm(true); }, ""},
        {"short form, two pairs", &single, [] { showShortForm(true); }, ""},
        {"the question", &multi, [] { showShortForm(true); }, "ESC"},
    };
    // Eight row kinds with three key scripts each make 24 cases; the single-carrier loop adds as
    // many, for 53 cases in all and 106 layouts over both languages.
    for (int kind : {18, 19, 20, 21, 22, 23, 24, 25})
        for (const char* keys : {"", "F2", "F3"})
            cases.push_back({"multi-tone page", &multi, [kind] { showResultRow(kind, 0); }, keys});
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8})
        for (const char* keys : {"", "F2", "F3"})
            cases.push_back({"single-carrier page", &single, [kind] { showResultRow(kind, 1); }, keys});
    cases.push_back({"band sketch", &multi, [] { selectSystemWithSketch<std_adsl2p_m>(); }, ""});
    cases.push_back({"SHDSL", &multi, [] { loadShdslSystem(shdsl_uc_pam, true, 7); }, ""});
    // Each language builds its program anew, so keys pressed in one pass cannot affect the next.
    for (const Case& c : cases)
        for (int lang : {0, 1})
            EXPECT_EQ(findings(*c.build, c.screen, c.keys, lang), "") << c.what << " " << c.keys << " lang " << lang;
}

}  // namespace
