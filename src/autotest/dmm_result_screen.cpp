/*
 * Gathers one pair's multimeter values with their limit marks and shows them through the
 * registered page function. showDmmPage() stores the pair, draws and then runs the key loop; the
 * help key draws the page again afterwards. Without a registered function the screen is only
 * cleared.
 */
#include "autotest/dmm_result_screen.h"

#include <algorithm>

#include "autotest/qualification.h"
#include "core/help.h"
#include "core/screen.h"
#include "platform/display.h"
#include "platform/keypad.h"

namespace {

constexpr std::int32_t dmm_page_help = 2132;

// The help key handler gets no pair, so draw() takes it from here.
int shown_pair = 0;

void draw() {
    clear_all_layers();
    const DmmPageHook hook = dmmPageHook();
    if (hook) hook(dmmPageValues(currentProgram, shown_pair));
}

std::uint8_t help(void*) {
    showHelp(dmm_page_help);
    draw();
    return screen_stay;
}

constexpr ScreenKey keys[] = {{KEY_HELP, 0, help, nullptr}, {0, 0, nullptr, nullptr}};

}  // namespace

DmmPageValues dmmPageValues(const TestProgram& program, int pair) {
    const PairDcValues dc = pairDcValues(program.measured, isMultiToneGroup(program.header.group), std::clamp(pair, 0, 1));
    const float insul_limit = program.cable_block.cable.insul_limit;
    const float loop_limit = program.cable_block.cable.loop_r_limit;
    DmmPageValues v{};
    v.capacitance = dc.capacitance;
    for (int k = 0; k < 3; ++k) {
        v.insulation[k] = dc.insulation[k];
        v.insulationMark[k] = insul_limit != float_unset && v.insulation[k] < insul_limit;  // unmeasured fails too
    }
    v.loopResistance = dc.loopResistance;
    // An unmeasured value needs its own test, as -20000 lies below the limit; at a limit of 500
    // ohm, 500 is marked and 499 is not.
    v.loopMark = loop_limit != float_unset && loop_limit != 0.0f &&
                 (v.loopResistance == float_unset || v.loopResistance >= loop_limit);
    return v;
}

void showDmmPage(int pair) {
    shown_pair = pair;
    draw();
    const Screen screen{ScreenClear::Base, 0, 0, keys, dmm_page_help, nullptr, nullptr};
    screenKeyLoop(screen);
}
