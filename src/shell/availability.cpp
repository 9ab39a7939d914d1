/*
 * Decides from the hardware configuration whether the menu entry with a given text id is
 * available. Each rule pairs a text id with a small test, and menuAvailability runs the test of
 * the first rule that matches. The tests read hardwareConfig at every call, so a changed
 * configuration counts from the next query on.
 */
#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "shell/menus.h"

namespace {

bool multimeter() { return hardwareConfig.OptionCard == option_multimeter; }
bool bridge() { return hardwareConfig.OptionCard == option_bridge; }
// The operator board has no TDR entries even when TdrPresent is set.
bool tdr() { return hardwareConfig.BoardVariant != board_operator && hardwareConfig.TdrPresent; }
bool newer_board() { return hardwareConfig.BoardVariant != board_older; }

struct Rule {
    std::uint32_t textId;
    bool (*available)();
};

constexpr Rule rules[] = {
    {txt_adsl2plus, [] { return hardwareConfig.UpperFrequencyLimit != 2000; }},
    {txt_uk_systems, [] { return false; }},
    {txt_dmm_tests, multimeter},
    {txt_tdr_tests, tdr},
    {txt_bridge_tests, bridge},
    {txt_cable_library, [] { return !multimeter(); }},
    {txt_group_delay_distortion, newer_board},
    {txt_bridge_yearly_cal, bridge},
    {txt_bridge_self_cal, bridge},
    {txt_bridge_cal_leads, bridge},
    {txt_calibrate_capacitance, [] { return newer_board() && multimeter(); }},
    {txt_rs_dmm_results, multimeter},
    {txt_dmm_self_cal, multimeter},
    {txt_dmm_mutual_capacitance, [] { return newer_board() && multimeter(); }},
    {txt_dmm_yearly_cal, multimeter},
    {txt_dmm_eeprom, multimeter},
    {txt_dmm_hardware_test, multimeter},
    {txt_rs_tdr_results, tdr},
    {txt_rs_bridge_results, bridge},
};

}  // namespace

bool menuAvailability(std::uint32_t textId) {
    for (const Rule& r : rules)
        if (r.textId == textId) return r.available();
    // An entry without a rule is available, so only restricted entries need a line in the table.
    return true;
}
