// The index menus of help: topic -1 is the HELP MENU item of the main menu, the others are
// reached from it.
#include "core/hardware_config.h"
#include "core/help.h"
#include "data/text_ids.h"

namespace {

// Gives the entry one place for all three languages. The row must not equal softkey_row, or
// draw_index would take x as a key number. A positive target must be a page in helpPages, since an
// unknown one shows an empty page.
constexpr HelpIndexEntry entry(int x, int y, std::uint32_t text, std::int32_t target) {
    const MenuPlace p{x, static_cast<std::uint8_t>(y)};
    return HelpIndexEntry{{p, p, p}, 1, text, target};
}
// Selectable is 0, so the pointer steps over it, and the target of 0 is never followed.
constexpr HelpIndexEntry heading(int x, int y, std::uint32_t text) {
    const MenuPlace p{x, static_cast<std::uint8_t>(y)};
    return HelpIndexEntry{{p, p, p}, 0, text, 0};
}
// Its text of 0 is what stops draw_index and entry_count; a table without it would be read past
// its end.
constexpr HelpIndexEntry index_end{};

// Negative targets open another index, positive ones a page. A group's first entry shares the row
// of its heading, further entries follow 12 rows apart, and the next group starts 20 rows lower.
// The pointer starts on element 2, the first that is not a heading, and DOWN from element 3 skips
// the heading at 4.
constexpr HelpIndexEntry help_menu[] = {
    heading(120, 16, txt_help_menu),
    heading(-150, 46, txt_basic_modes),
    entry(160, 46, txt_h_single, -2),
    entry(160, 58, txt_h_auto, -3),
    heading(-150, 78, txt_optional_modes),
    entry(160, 78, txt_h_tdr, -4),
    entry(160, 90, txt_h_dmm, -6),
    entry(160, 102, txt_h_bridge, -7),
    entry(160, 114, txt_micro_interruptions, 2137),
    heading(-150, 134, txt_optional_pc_sw),
    entry(160, 134, txt_data_transfer, 2221),
    entry(160, 146, txt_pc_parameter_editor, 2222),
    heading(-150, 166, txt_other),
    entry(160, 166, txt_cable_library, 2070),
    entry(160, 178, txt_battery_manager, 2074),
    index_end,
};

// The operator edition with the multimeter card has neither reflectometer nor bridge.
constexpr HelpIndexEntry help_menu_operator[] = {
    heading(120, 16, txt_help_menu),
    heading(-150, 46, txt_basic_modes),
    entry(160, 46, txt_h_single, -2),
    entry(160, 58, txt_h_auto, -3),
    entry(160, 70, txt_h_dmm, -6),
    heading(-150, 90, txt_optional_modes),
    entry(160, 90, txt_micro_interruptions, 2137),
    entry(160, 102, txt_adapter_rbu2xt, 2133),
    heading(-150, 122, txt_optional_pc_sw),
    entry(160, 122, txt_data_transfer, 2221),
    entry(160, 134, txt_pc_parameter_editor, 2222),
    heading(-150, 154, txt_other),
    entry(160, 154, txt_battery_manager, 2074),
    index_end,
};

// The array order is the order in which the pointer moves, so a new entry belongs where its row
// falls on the screen.
constexpr HelpIndexEntry help_single[] = {
    heading(70, 16, txt_help_single_tests),
    entry(100, 40, txt_transmitting, 2017),
    entry(100, 52, txt_receiving, 2016),
    entry(100, 64, txt_insertion_loss, 2018),
    entry(100, 76, txt_near_end_xtalk, 2020),
    entry(100, 88, txt_balance, 2019),
    entry(100, 100, txt_return_loss, 2014),
    entry(100, 112, txt_impedance, 2013),
    entry(100, 124, txt_wideband_noise, 2101),
    entry(100, 136, txt_spectrum, 2015),
    entry(100, 148, txt_impulse_noise, 2102),
    entry(100, 160, txt_load_coil_detection, 2103),
    index_end,
};

// UP from the first entry, element 1, meets the heading at 0, wraps to element 4 and stops there.
constexpr HelpIndexEntry help_auto[] = {
    heading(80, 16, txt_help_auto_modes),
    entry(100, 52, txt_test_sequences, 2104),
    entry(100, 64, txt_noise_margin, 2007),
    entry(100, 76, txt_coding_gain_table, 2008),
    entry(100, 88, txt_line_capacity, 2009),
    index_end,
};

// One entry leads to a further index, -5, so a page below it is the fourth visit counted from the
// main help menu.
constexpr HelpIndexEntry help_tdr[] = {
    heading(110, 16, txt_help_tdr),
    entry(100, 52, txt_single_pair_test, 2214),
    entry(100, 64, txt_xtalk_location, 2217),
    entry(100, 76, txt_pair_comparison, 2215),
    entry(100, 88, txt_before_after, 2216),
    entry(100, 100, txt_typical_waveforms, -5),
    entry(100, 112, txt_propagation_velocity, 2206),
    index_end,
};

// Page 2217 is also linked from the index above. ESC still returns to the right one, because the
// way back comes from the history and not from the page.
constexpr HelpIndexEntry help_waveforms[] = {
    heading(100, 16, txt_typical_waveforms),
    entry(100, 40, txt_short, 2212),
    entry(100, 52, txt_break, 2213),
    entry(100, 64, txt_mismatch, 2211),
    entry(100, 76, txt_split_resplit, 2217),
    entry(100, 88, txt_joints, 2207),
    entry(100, 100, txt_tapping, 2218),
    entry(100, 112, txt_loadcoil, 2219),
    entry(100, 124, txt_open_sheath, 2210),
    entry(100, 136, txt_wet_section, 2209),
    entry(100, 148, txt_capacitance_network, 2208),
    index_end,
};

// Both main help menus lead here through -6, though on different rows.
constexpr HelpIndexEntry help_dmm[] = {
    heading(90, 16, txt_help_dmm_tests),
    entry(90, 52, txt_dc_voltage, 2105),
    entry(90, 64, txt_insulation_resistance, 2109),
    entry(90, 76, txt_loop_resistance, 2115),
    entry(90, 88, txt_dc_current, 2113),
    entry(90, 100, txt_mutual_capacitance, 2130),
    index_end,
};

// The second group's heading stands between selectable entries, at element 10: DOWN from element 9
// goes straight to 11, and UP from 11 back to 9.
constexpr HelpIndexEntry help_bridge[] = {
    heading(110, 8, txt_help_bridge),
    heading(20, 24, txt_cable_tests),
    entry(90, 36, txt_voltage, 2119),
    entry(90, 48, txt_insulation_resistance, 2122),
    entry(90, 60, txt_loop_resistance, 2124),
    entry(90, 72, txt_resistance_2wire_gnd, 2077),
    entry(90, 84, txt_resistance_difference, 2078),
    entry(90, 96, txt_mutual_capacitance, 2121),
    entry(90, 108, txt_capacitive_unbalance, 2079),
    entry(90, 120, txt_cable_temperature, 2120),
    heading(20, 136, txt_fault_location),
    entry(90, 148, txt_murray, 2129),
    entry(90, 160, txt_kupfmuller, 2127),
    entry(90, 172, txt_break_without_leakage, 2126),
    entry(90, 184, txt_break_with_leakage, 2125),
    index_end,
};

}  // namespace

// Returns a pointer to a constant table, which stays valid for the whole run and is not to be
// freed. Null for any other topic makes helpBrowser return.
const HelpIndexEntry* helpIndex(std::int32_t topic) {
    switch (topic) {
    case -1:
        // Both conditions must hold, so an operator board with the bridge or no option card gets
        // the general menu. The configuration is read on each call, so it must be derived and the
        // panel setting applied before help opens.
        return hardwareConfig.BoardVariant == board_operator && hardwareConfig.OptionCard == option_multimeter
                   ? help_menu_operator
                   : help_menu;
    case -2: return help_single;
    case -3: return help_auto;
    case -4: return help_tdr;
    case -5: return help_waveforms;
    case -6: return help_dmm;
    case -7: return help_bridge;
    default: return nullptr;
    }
}
