// The calibration screens behind their codes, which the atlas walk does not reach, read as a
// translator would: nothing leaves the display, overlaps or crosses a box, in either language.
#include <string>
#include <vector>

#include "calibration_scripts.h"
#include "core/settings.h"
#include "layout_check.h"
#include "shell/cold_start.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Builds lists of key scripts, each paired with an instrument configuration, and hands them to
// expect_screens_fit, which runs a script in both languages and passes the resulting text to
// check_layout. Scripts extend one another from a power-on, so a case repeats the whole path to
// its screen and does not depend on the case before it. Findings that layout_exception accepts are
// skipped; the others are reported without stopping, so one run lists them all.
struct LayoutCase {
    std::string keys;  // from power-off
    int config;
};

// Each screen in both languages through the layout check: a finding it does not excuse fails.
void expect_screens_fit(const std::vector<LayoutCase>& cases) {
    for (int lang : {0, 1}) {
        for (const LayoutCase& c : cases) {
            instrumentColdStart();
            run_script(c.keys + " WAIT:300", ScreenRun{.config = c.config, .language = lang});
            const auto found = check_layout(panel_state().display, transcript_runs(), overwritten_runs());
            for (const LayoutFinding& f : found) {
                if (layout_exception(f)) continue;
                ADD_FAILURE() << c.keys << " lang " << lang << ": " << layout_fault_name(f.fault) << " '" << f.text
                              << "' / '" << f.other << "' at " << f.x << "," << f.y;
            }
        }
    }
    // Keeps what the last script changed from reaching the tests that follow.
    instrumentColdStart();
}

TEST(CalibrationLayout, EveryScreenFitsInBothLanguages) {
    const std::string menu = calibration_menu();
    const std::string xdsl = menu + " ENTER WAIT:500";
    const std::string adjust = xdsl + " F6" + digit_keys(default_calibration_codes[cal_code_factory], 6) + " WAIT:300";
    // Goes through the first item and then the second, so the cases built on it count UP and DOWN
    // from the second item.
    const std::string two_done = adjust + " ENTER 0 ENTER F2 DOWN ENTER F5 F2";
    const std::string meter = menu + " DOWN ENTER WAIT:300";
    // The number is the configuration: the same keys reach the bridge's menu under 2 and the
    // multimeter's under 1, which is why the meter script appears with both.
    const std::vector<LayoutCase> cases = {
        {xdsl, 2},
        {xdsl + " F6 1 2", 2},
        {xdsl + " F6" + digit_keys(123456, 6), 2},
        {adjust, 2},
        {adjust + " ENTER WAIT:300", 2},
        {adjust + " ENTER 0 ENTER", 2},
        {adjust + " ENTER 0 ENTER F2 DOWN ENTER", 2},
        {adjust + " DOWN ENTER", 2},
        {two_done + " DOWN ENTER", 2},
        {two_done + " UP UP ENTER", 2},
        {two_done + " UP UP ENTER F5 WAIT:300", 2},
        {two_done + " DOWN DOWN DOWN DOWN DOWN ENTER", 2},
        {two_done + " DOWN DOWN DOWN ENTER", 2},
        {two_done + " DOWN DOWN DOWN DOWN ENTER", 2},
        {two_done + " ESC", 2},
        {xdsl + " ENTER 0 ENTER F2 ESC", 2},
        {adjust + digit_keys(default_calibration_codes[cal_hidden_erase], 5), 2},
        {adjust + digit_keys(default_calibration_codes[cal_hidden_reference], 4) + " UP UP UP ENTER", 2},
        {adjust + " UP UP ENTER", 2},
        {adjust + " UP UP UP UP ENTER", 2},
        {meter, 2},
        {meter + " ENTER 1 2", 2},
        {meter + " ENTER" + digit_keys(default_calibration_codes[cal_code_readjustment], 5) + " ENTER", 2},
        {meter + " ENTER ESC", 2},
        {meter, 1},
        {meter + " DOWN ENTER", 1},
        {meter + " UP ENTER", 1},
        {power_on + "F6 ENTER WAIT:500", 2},
        {power_on + "F6 DOWN ENTER WAIT:300", 2},
        {test_menu() + " F1 ESC WAIT:300 DOWN ENTER START WAIT:1000", 2},
        {test_menu() + " F1 ESC WAIT:300 DOWN ENTER START WAIT:1000 ENTER WAIT:1000", 2},
        {test_menu() + " F1 ESC WAIT:300 DOWN ENTER START WAIT:1000 ENTER WAIT:1000 ENTER WAIT:1000", 2},
        {power_on + "F6 DOWN ENTER WAIT:1000", 1},
        {test_menu() + " UP UP UP ENTER WAIT:300", 1},
        {test_menu() + " UP UP ENTER WAIT:300", 1},
        {test_menu() + " DOWN ENTER F5 WAIT:300", 2},
    };
    expect_screens_fit(cases);
}

TEST(CalibrationLayout, EveryProcedureScreenFitsInBothLanguages) {
    const std::string menu = calibration_menu() + " DOWN ENTER WAIT:300";
    const std::string right = " ENTER" + digit_keys(default_calibration_codes[cal_code_readjustment], 5) + " ENTER WAIT:5200";
    const std::string wrong = " ENTER 1 ENTER WAIT:5200";
    std::vector<LayoutCase> cases;
    // The bridge's five: the entry, the readings, the result with each status.
    const char* bridge_references[] = {"1 0 0 0 0 0", "1 0 0 0 0", "1 0 0 0 0", "1 0 0 0 0", "1 0 0 0 0"};
    // The cursor is on the code item when the menu opens and again once a code is typed, so the
    // same count of DOWNs reaches an item with no code, the right one or a wrong one. An item adds
    // 1 + 1 + 3 = 5 cases, which makes 25 for the five.
    for (int item = 1; item <= 5; ++item) {
        const std::string entry = repeat_keys("DOWN", item) + " ENTER WAIT:300";
        cases.push_back({menu + entry, 2});
        // The short wait ends the script while the readings are running; the 9000 below lets them
        // finish and shows the result.
        cases.push_back({menu + entry + " " + bridge_references[item - 1] + " ENTER WAIT:2000", 2});
        for (const std::string& code : {std::string(), right, wrong})
            cases.push_back({menu + code + entry + " " + bridge_references[item - 1] + " ENTER WAIT:9000", 2});
    }
    // F6 on the result, with the right code typed, covers the screen after STORE.
    cases.push_back({menu + right + " DOWN ENTER WAIT:300 1 0 0 0 0 0 ENTER WAIT:9000 F6 WAIT:300", 2});
    // The check screens and the test leads.
    for (const char* item : {" DOWN DOWN DOWN DOWN DOWN DOWN", " UP UP", " UP"})
        cases.push_back({menu + item + " ENTER WAIT:300 START WAIT:3000 START WAIT:1000", 2});
    // The test leads are reached without a code, so these scripts start from the power-on; the
    // pair covers the screen before and after START.
    cases.push_back({power_on + "F6 DOWN DOWN ENTER WAIT:300", 2});
    cases.push_back({power_on + "F6 DOWN DOWN ENTER WAIT:300 START WAIT:2000", 2});
    // The multimeter's eleven.
    const std::string ranges[] = {" DOWN ENTER WAIT:300 ENTER", " DOWN ENTER WAIT:300 DOWN ENTER", " DOWN ENTER WAIT:300 DOWN DOWN ENTER",
                                  " DOWN ENTER WAIT:300 DOWN DOWN DOWN ENTER", " DOWN ENTER WAIT:300 UP UP ENTER",
                                  " DOWN ENTER WAIT:300 UP ENTER", " DOWN DOWN ENTER", " DOWN DOWN DOWN ENTER",
                                  " DOWN DOWN DOWN DOWN ENTER", " UP ENTER WAIT:300 ENTER", " UP ENTER WAIT:300 DOWN ENTER"};
    // Paired with ranges by index, so both lists must keep the same order and the length of 11
    // that the loop counts to.
    const char* references[] = {"2 0 0 0 0", "2 0 0 0 0", "3 0 0 0 0", "1 0 0 0 0", "1 0 0 0 0", "1 8 0 0 0",
                                "1 0 0 0 0", "1 0 0 0 0 0", "1 0 0 0 0", "1 0 0 0", "5 0 0 0"};
    for (int i = 0; i < 11; ++i) {
        cases.push_back({menu + ranges[i] + " WAIT:300", 1});
        cases.push_back({menu + ranges[i] + " WAIT:300 " + references[i] + " ENTER WAIT:1000", 1});
        // The three code variants bring out the different statuses of the result; with the two
        // cases above, the 11 ranges add 55 cases.
        for (const std::string& code : {std::string(), right, wrong})
            cases.push_back({menu + code + ranges[i] + " WAIT:300 " + references[i] + " ENTER WAIT:4000", 1});
    }
    // The list holds 86 cases by now, so two languages make 172 runs.
    expect_screens_fit(cases);
}

}  // namespace
