#include "bench_scripts.h"

namespace {

// The start pictures, the self test and the stores' checks, up to the main menu.
const std::string power_on = "POWER WAIT:8000 ";

// One main-menu item: its menu, two of its entries and back, then the next item.
const std::string menu_item = "ENTER DOWN ENTER ESC DOWN DOWN ENTER ESC ESC DOWN";
constexpr int menu_walk_items = 50;  // ten keys each: 500 keys

// From HELP MENU: one topic list, three pages of it (one paged on), then the next list.
const std::string help_topic = "ENTER DOWN ENTER F6 ESC DOWN ENTER ESC DOWN ENTER ESC ESC DOWN";

// SINGLE TESTS > INSERTION LOSS > F6 SWEEP, on the widest range of a 2200 kHz unit.
const std::string loss_sweep = "ENTER DOWN DOWN ENTER WAIT:300 F6 WAIT:300 F5 UP UP UP UP UP UP ENTER ";

// The same sweep on the narrow-band range 0.20 .. 4.00 kHz: 381 points in 10 Hz steps.
const std::string narrow_sweep = "ENTER DOWN DOWN ENTER WAIT:300 F6 WAIT:300 F5 DOWN DOWN ENTER ";

}  // namespace

std::string repeat_words(const std::string& words, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += words + ' ';
    return s;
}

const std::vector<BenchScript>& bench_scripts() {
    static const std::vector<BenchScript> scripts = {
        {"start-up", power_on, 2, 20},
        {"menu walk", power_on + repeat_words(menu_item, menu_walk_items), 2, 10},
        {"help pages", power_on + "DOWN DOWN DOWN DOWN DOWN ENTER " + repeat_words(help_topic, 10), 2, 10},
        {"long idle", power_on + "WAIT:3600000", 2, 5},
        // A minute of continuous sweep passes, each point drawn as it comes.
        {"sweep passes", power_on + loss_sweep + "START WAIT:60000 START", 2, 5},
        // A held arrow runs the cursor across the trace and back.
        {"sweep cursor held", power_on + loss_sweep + "START WAIT:3000 START " +
                                  repeat_words("HOLD:RIGHT:3000 HOLD:LEFT:3000", 5), 2, 5},
        // One whole pass of the 381 narrow-band points (twenty blocks of two measurements).
        {"narrow sweep pass", power_on + narrow_sweep + "START WAIT:12000 START", 2, 10},
        // A held arrow runs the cursor across the 381 points and back, zoomed out and in.
        {"narrow cursor held", power_on + narrow_sweep + "START WAIT:12000 START " +
                                   repeat_words("HOLD:RIGHT:6000 HOLD:LEFT:6000", 2) + "F3 " +
                                   repeat_words("HOLD:RIGHT:3000 HOLD:LEFT:3000", 2), 2, 5},
    };
    return scripts;
}
