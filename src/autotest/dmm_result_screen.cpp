#include "autotest/dmm_result_screen.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "autotest/measured_data.h"
#include "autotest/system_params.h"
#include "core/help.h"
#include "core/screen.h"
#include "platform/display.h"
#include "platform/keypad.h"

namespace {

constexpr std::int32_t dmm_page_help = 2132;

int shown_pair = 0;

// The packed record holds its floats at odd offsets: copied out byte-wise.
float float_at(const std::uint8_t* at) {
    float f;
    std::memcpy(&f, at, sizeof f);
    return f;
}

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
    pair = std::clamp(pair, 0, 1);
    const bool multi = isMultiToneGroup(program.header.group);
    const auto* arrays = reinterpret_cast<const std::uint8_t*>(&program.measured) + offsetof(MeasuredData, multi);
    const std::size_t capacitance_at = multi ? offsetof(MultiToneArrays, capacitance) : offsetof(SingleCarrierArrays, capacitance);
    const std::size_t insulation_at = multi ? offsetof(MultiToneArrays, insulation) : offsetof(SingleCarrierArrays, insulation);
    const std::size_t loop_at = multi ? offsetof(MultiToneArrays, loopResistance) : offsetof(SingleCarrierArrays, loopResistance);
    const float insul_limit = float_at(reinterpret_cast<const std::uint8_t*>(&program.cable_block.cable) +
                                       offsetof(CableParameters, insul_limit));
    const float loop_limit = float_at(reinterpret_cast<const std::uint8_t*>(&program.cable_block.cable) +
                                      offsetof(CableParameters, loop_r_limit));
    DmmPageValues v{};
    v.capacitance = float_at(arrays + capacitance_at + 4 * pair);
    for (int k = 0; k < 3; ++k) {
        v.insulation[k] = float_at(arrays + insulation_at + 12 * pair + 4 * k);
        v.insulationMark[k] = insul_limit != float_unset && v.insulation[k] < insul_limit;  // unmeasured fails too
    }
    v.loopResistance = float_at(arrays + loop_at + 4 * pair);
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
