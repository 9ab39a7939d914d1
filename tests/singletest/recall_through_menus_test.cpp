// A saved single test recalled the way a user does it: SAVE on the screen, then STORED
// RESULTS > SINGLE TESTS and ENTER on the record. The recalled screen shows what the screen
// showed after the save (readings, graph, cursor and list) and sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/results_store.h"
#include "hwlink/dsp_link.h"
#include "singletest/single_record.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// From the main menu into SINGLE TESTS.
const std::string single_tests = power_on + "ENTER WAIT:300 ";
// F1 SAVE, the first free slot, the record saved and the screen drawn again.
const std::string save = "F1 WAIT:300 ENTER WAIT:300 ENTER WAIT:1500 ";
// Out of the screens to the main menu, then STORED RESULTS > SINGLE TESTS; ENTER opens the
// record.
const std::string to_list = "ESC WAIT:300 ESC WAIT:300 ESC WAIT:300 UP UP UP UP ENTER WAIT:300 DOWN ENTER WAIT:300 ";
const std::string open_record = "ENTER WAIT:1000 ";

// The SINGLE TESTS item n rows below the first, opened.
std::string down(int n) {
    std::string keys;
    for (int k = 0; k < n; ++k) keys += "DOWN ";
    return keys + "ENTER WAIT:300 ";
}

// What a screen shows above its hint row: the texts, and the base and overlay layers. The
// hint row and the soft keys differ on purpose (a recalled result measures nothing).
struct Picture {
    std::vector<std::string> texts;
    std::vector<bool> pixels;
};

Picture shown_above_hint() {
    constexpr int hint_top = 196;
    Picture p;
    for (const ShownRun& r : shown_runs())
        if (r.y < hint_top) p.texts.push_back(std::to_string(r.x) + "," + std::to_string(r.y) + " " + r.text);
    for (int plane : {0, 2})
        for (int y = 0; y < hint_top; ++y)
            for (int x = 0; x < 320; ++x) p.pixels.push_back(plane_pixel(plane, x, y));
    return p;
}

// Runs the script from a new instrument's power-off (an empty store, blank settings), the
// processor answering one level.
void run_from_cold_start(const std::string& keys) {
    instrumentColdStart();
    dsp_sim_fix_level(-1234);
    run_script(keys);
    dsp_sim_release_level();
}

TEST(RecallThroughMenus, EachStoredTypeOpensTheScreenItWasSavedFrom) {
    struct Case {
        const char* name;
        std::uint8_t type;
        std::string screen;  // from the SINGLE TESTS menu to a measured, stopped screen
        std::string view;    // view keys before the save; the cursor stays where they left it
        std::string after;   // the list, on the saved and on the recalled screen
    };
    const std::string measure = "START WAIT:3000 START WAIT:300 ";
    const std::string ten = "DOWN ENTER WAIT:300 F6 WAIT:300 ";
    const std::string loss = "DOWN DOWN ENTER WAIT:300 ";
    const std::string next = "DOWN DOWN DOWN ENTER WAIT:300 ";
    const std::string balance = "DOWN DOWN DOWN DOWN ENTER WAIT:300 ";
    const Case cases[] = {
        {"receiving", 10, "DOWN ENTER WAIT:300 " + measure, "", ""},
        {"ten frequencies", 11, ten + measure, "RIGHT RIGHT WAIT:300 ", ""},
        {"ten frequencies list", 11, ten + measure, "", "F2 WAIT:300 "},
        {"ten frequencies 300..3400 Hz", 11, ten + "F5 DOWN DOWN DOWN ENTER WAIT:300 " + measure, "", "F2 WAIT:300 "},
        {"ten frequencies 300..3600 Hz", 11, ten + "F5 DOWN DOWN ENTER WAIT:300 " + measure, "RIGHT WAIT:300 ", ""},
        {"insertion loss", 12, loss + measure, "", ""},
        {"loss sweep", 13, loss + "F6 WAIT:300 " + measure, "RIGHT RIGHT RIGHT WAIT:300 ", ""},
        {"loss sweep list", 13, loss + "F6 WAIT:300 " + measure, "", "F2 WAIT:300 "},
        {"loss sweep 0.20..4.00 kHz", 13, loss + "F6 WAIT:300 F5 DOWN DOWN ENTER WAIT:300 START WAIT:12000 START WAIT:300 ",
         "RIGHT WAIT:300 ", "F3 WAIT:300 "},
        {"near-end crosstalk", 22, next + measure, "", ""},
        {"crosstalk sweep", 23, next + "F6 WAIT:300 " + measure, "", "F2 WAIT:300 "},
        {"balance", 14, balance + measure, "", ""},
        {"balance sweep", 15, balance + "F6 WAIT:300 " + measure, "RIGHT WAIT:300 ", ""},
        {"return loss", 16, down(5) + measure, "", ""},
        {"return loss sweep", 17, down(5) + "F6 WAIT:300 " + measure, "RIGHT RIGHT WAIT:300 ", ""},
        {"impedance", 18, down(6) + measure, "", ""},
        {"impedance sweep", 19, down(6) + "F6 WAIT:300 " + measure, "RIGHT WAIT:300 ", "F2 WAIT:300 "},
        // The noise screens end their measurement with the measuring time.
        {"noise level", 20, down(7) + "START WAIT:3000 ", "", ""},
        {"impulse noise", 21, down(9) + "START WAIT:3000 ", "", ""},
        {"spectrum analyser", 24, down(8) + measure, "", ""},
        {"spectrum analyser list", 24, down(8) + measure, "", "F2 WAIT:300 "},
        {"noise spectrum", 26, down(7) + "F6 WAIT:300 " + measure, "", ""},
        {"micro interruptions", 28, down(11) + "START WAIT:242000 ", "", ""},
        {"micro interruptions graph", 28, down(11) + "START WAIT:242000 ", "", "F3 WAIT:300 RIGHT WAIT:300 "},
    };
    for (const Case& c : cases) {
        run_from_cold_start(single_tests + c.screen + c.view + save + c.after);
        ASSERT_EQ(storeType(store_single, 0), c.type) << c.name;
        ASSERT_TRUE(loadResult(store_single, 0));
        // The voice-band ranges store their frequencies with the levels.
        EXPECT_EQ(singleWorkRecord().listFlag, std::string(c.name).find(" Hz") != std::string::npos) << c.name;
        const Picture saved = shown_above_hint();

        run_from_cold_start(single_tests + c.screen + c.view + save + to_list);
        const std::uint32_t sent_before = dsp_sim_command_count();
        run_from_cold_start(single_tests + c.screen + c.view + save + to_list + open_record + c.after);
        const Picture recalled = shown_above_hint();
        EXPECT_EQ(recalled.texts, saved.texts) << c.name;
        EXPECT_TRUE(recalled.pixels == saved.pixels) << c.name;
        EXPECT_EQ(dsp_sim_command_count(), sent_before) << c.name;
    }
}

}  // namespace
