/*
 * Runs the generator's two screens, one frequency or ten at once, from a single key loop. A local
 * Generator records which screen is up, whether it is transmitting and which field is being
 * edited; the values themselves live in the shared single-test settings. handle_key changes those
 * settings and redraws, and the loop then starts or prepares the measurement again so that the new
 * values take effect. While a field is being edited, keys go to its editor instead of the screen.
 * Leaving stops the generator and puts the termination back.
 */
#include "singletest/transmitting.h"

#include "core/hardware_config.h"
#include "core/help.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "singletest/levels.h"
#include "singletest/measurement_setup.h"
#include "singletest/parameter_editors.h"
#include "singletest/single_modes.h"
#include "singletest/single_test_settings.h"
#include "singletest/ten_frequency.h"

namespace {

constexpr std::uint8_t output_row = 77;
constexpr std::uint8_t z_row = 91;
constexpr std::uint8_t frequency_row = 105;
constexpr std::uint8_t level_row = 119;
constexpr std::uint8_t blocked_row = 170;
constexpr std::uint8_t start_stop_row = 184;
constexpr std::uint8_t hint_row = 200;

struct Layout {
    std::uint32_t title;
    int titleX;
    int labelRight;
    int zX;
    int levelX;
};
constexpr Layout one_layout{txt_transmitting, 108, 170, 178, 173};
constexpr Layout ten_layout{txt_st_ten_transmitting, 68, 164, 178, 172};

struct Generator {
    bool ten = false;
    bool running = false;
    EditorField levelField{173, level_row, false};
    EditorField frequencyField{179, frequency_row, false};
    // Level and impedance of the one-frequency screen, set on the switch to ten frequencies and
    // meaningful only while ten is true.
    std::int16_t rememberedLevel = 0;
    std::int16_t rememberedImpedance = 0;
};

SingleTestSettings& st() { return singleTestSettings; }

const Layout& layout(const Generator& g) { return g.ten ? ten_layout : one_layout; }

void print_line_name(const Generator& g) {
    text_at(185, output_row);
    lcd_printf("L%d", st().line + 1);
    (void)g;
}

void print_impedance(const Generator& g) {
    fill_box(layout(g).zX, z_row, 32, font_height(), 0);
    text_at(layout(g).zX, z_row);
    printImpedance(st().impedanceIndex);
}

void print_level(const Generator& g) {
    const int x = layout(g).levelX;
    fill_box(x, level_row, 38, font_height(), 0);
    text_at(x, level_row);
    // The ten-frequency level is computed rather than stored, and in dB it depends on the
    // impedance, so a change of impedance has to print it again.
    lcd_printf("%.1f", (g.ten ? tenFrequencyShownLevel() : st().txLevel) * 0.01);
}

void print_frequency_or_range(const Generator& g) {
    if (g.ten) {
        fill_box(182, frequency_row, 130, font_height(), 0);
        print_text_at(182, frequency_row, tenFrequencyRange(st().tenFrequencyRange).label);
        return;
    }
    printFrequency(173, frequency_row, {st().frequency, st().hzResolution});
}

void show_state(const Generator& g) {
    // Both bands are cleared first, so a running generator shows neither the blocked text nor the
    // start hint.
    clear_band(blocked_row);
    clear_band(start_stop_row);
    if (g.running) return;
    print_text_centred_at(160, blocked_row, txt_st_blocked);
    print_text_centred_at(160, start_stop_row, txt_st_press_start_stop);
}

void draw(Generator& g) {
    const Layout& l = layout(g);
    clear_screen();
    draw_layer = layer_base;
    print_text_at(l.titleX, 10, l.title);
    print_text_right_at(l.labelRight, output_row, g.ten ? txt_line_ : txt_st_output);
    if (g.ten) {
        text_at(l.labelRight + 8, output_row);
        lcd_printf("L%d", st().line + 1);
    } else {
        print_line_name(g);
    }
    print_text_right_at(l.labelRight, z_row, txt_st_z);
    print_impedance(g);
    print_text_at(211, z_row, txt_st_ohm);
    print_text_right_at(l.labelRight, frequency_row, g.ten ? txt_st_range : txt_st_frequency);
    print_frequency_or_range(g);
    if (!g.ten) print_text_at(211, frequency_row, txt_st_khz);
    print_text_right_at(l.labelRight, level_row, txt_st_output_level);
    print_level(g);
    const bool db = st().levelUnit == 1;
    if (g.ten) print_text_at(l.levelX + 40, level_row, db ? txt_st_db_per_frequency : txt_st_dbm_per_frequency);
    else print_text_at(211, level_row, db ? txt_st_db : txt_st_dbm);
    if (g.ten) {
        softkey_label(4, txt_st_sk_z);
        softkey_label(5, txt_st_sk_fr);
        softkey_label(6, txt_st_sk_1_fr);
    } else {
        softkey_label(1, txt_st_sk_level);
        softkey_label(4, txt_st_sk_z);
        softkey_label(5, txt_st_sk_freq);
        softkey_label(6, txt_st_sk_10_fr);
    }
    show_state(g);
}

// Decides which impedances fit: by the range on the ten-frequency screen, by the frequency on the
// other.
bool low_side(const Generator& g) {
    return g.ten ? tenFrequencyRangeIsLow(st().tenFrequencyRange) : frequencyIsLow(st().frequency, st().hzResolution);
}

void apply_auto_impedance(const Generator& g) { st().impedanceIndex = autoImpedance(st().impedanceIndex, low_side(g)); }

// The generator takes the new values at once when it runs.
void refresh(const Generator& g) {
    if (g.running) startMeasurement();
    else prepareMeasurement();
}

void switch_screens(Generator& g) {
    if (!g.ten) {
        // Level and impedance are saved before apply_auto_impedance can change the impedance to
        // suit the range; the way back restores both.
        g.rememberedLevel = st().txLevel;
        g.rememberedImpedance = st().impedanceIndex;
        g.ten = true;
        singleTestMode = mode_transmit_ten;
        apply_auto_impedance(g);
    } else {
        st().txLevel = g.rememberedLevel;
        st().impedanceIndex = g.rememberedImpedance;
        g.ten = false;
        singleTestMode = mode_transmit;
    }
    g.levelField.editing = false;
    g.frequencyField.editing = false;
    draw(g);
}

void choose_range(Generator& g) {
    clear_band(hint_row);
    print_text_at(53, hint_row, txt_st_select_by_arrows);
    st().tenFrequencyRange = static_cast<std::int16_t>(
        select_from_list(182, frequency_row, 130, static_cast<std::uint16_t>(st().tenFrequencyRange), tenFrequencyList));
    clear_band(hint_row);
    // The new range may lie on the other side of the low limit. The impedance is therefore fitted
    // first, and then it and the level that depends on it are printed.
    apply_auto_impedance(g);
    print_frequency_or_range(g);
    print_impedance(g);
    print_level(g);
}

void choose_impedance(Generator& g) {
    const bool low = low_side(g);
    // On the low side the choice runs from impedance_600 to the last index of this hardware,
    // otherwise from 0 to 3.
    impedanceSelector(low ? impedance_600 : 0, low ? hardwareConfig.LastImpedanceIndex : 3, st().impedanceIndex,
                      layout(g).zX, z_row);
    print_level(g);
}

// The highlight covers the editor's field of `characters` and stops short of the unit.
void start_editing(EditorField& field, int characters) {
    clear_band(hint_row);
    print_text_centred_at(160, hint_row, txt_st_enter_new_value);
    field.editing = true;
    highlight_text(field.x, field.y, characters);
}

// Passes one key to the open editor. If the level field is not the one being edited, the key
// belongs to the frequency, because handle_key calls this only while one of the two is open.
void edit(Generator& g, std::uint8_t key) {
    if (g.levelField.editing) {
        levelEditor(g.levelField, key, st().txLevel);
        print_level(g);
    } else {
        // The editor works on a copy, and frequency and resolution are written back together. Only
        // then can the impedance be fitted, since low_side reads both.
        TestFrequency f{st().frequency, st().hzResolution};
        frequencyEditor(g.frequencyField, key, f);
        st().frequency = f.frequency;
        st().hzResolution = f.hzResolution;
        apply_auto_impedance(g);
        print_impedance(g);
        print_frequency_or_range(g);
        print_level(g);
    }
    // The hint stays until the editor has closed its field.
    if (!g.levelField.editing && !g.frequencyField.editing) clear_band(hint_row);
}

// A key of the screen; false when it leaves.
bool handle_key(Generator& g, std::uint8_t key) {
    // ESC goes to the editor while a field is open and does not leave the screen; only the power
    // key bypasses it.
    if ((g.levelField.editing || g.frequencyField.editing) && key != KEY_POWER) {
        edit(g, key);
        return true;
    }
    switch (key) {
    case KEY_ESC: case KEY_POWER: return false;
    case KEY_START:
        // Only the flag changes when starting; the start itself comes from refresh in the main
        // loop. Stopping is done here at once.
        g.running = !g.running;
        if (!g.running) stopMeasurement();
        show_state(g);
        break;
    case KEY_F1:
        if (!g.ten) start_editing(g.levelField, 5);
        break;
    case KEY_F4: choose_impedance(g); break;
    case KEY_F5:
        if (g.ten) choose_range(g);
        else start_editing(g.frequencyField, 4);
        break;
    case KEY_F6: switch_screens(g); break;
    case KEY_HELP: showHelp(2017); break;
    case static_cast<std::uint8_t>(KEY_0 + 1):
        // The digit 1 swaps the two lines, but only while ServiceFlag is set; otherwise it is
        // ignored.
        if (!ServiceFlag) return true;
        st().line = st().line != 0 ? 0 : 1;
        draw(g);
        break;
    default: return true;
    }
    return true;
}

}  // namespace

// The level sent, less the impedance correction when the unit is dB.
std::int32_t tenFrequencyShownLevel() {
    const SingleTestSettings& s = singleTestSettings;
    const std::int32_t sent = tenFrequencyLevel();
    if (s.levelUnit != 1) return sent;
    const std::int32_t shown = sent - levelCorrection(s.impedanceIndex);
    // The dB screen shows -12.0 below 600 ohm, unless the unit's top level cut the level sent.
    const std::int32_t unclamped = -600 + levelCorrection(s.impedanceIndex);
    // In this case the subtraction would give exactly -600, shown as -6.0; -1200 is returned
    // instead. A level cut by the limit differs from unclamped and is shown as computed.
    if (s.impedanceIndex < impedance_600 && sent == unclamped) return -1200;
    return shown;
}

std::uint8_t transmittingAction() {
    Generator g;
    const std::int16_t termination = st().termination;
    st().termination = 1;
    singleTestMode = mode_transmit;
    power_set(1);
    draw(g);
    prepareMeasurement();
    for (;;) {
        last_key = get_key();
        // last_key is shared and a screen opened by the handler may overwrite it, so the test
        // below uses this copy.
        const std::uint8_t key = last_key;
        if (!handle_key(g, key)) break;
        // A running generator is started again after every key that stays on the screen, even one
        // that changed no value; a stopped one is only prepared.
        if (key == KEY_START || g.running) refresh(g);
        else prepareMeasurement();
    }
    stopMeasurement();
    measuringPowerOff();
    highlight_bar(0, 0, 0);
    // Leaving from the ten-frequency screen bypasses the restore in switch_screens, so the level
    // is put back here. The impedance is fitted to the single frequency two lines below.
    if (g.ten) st().txLevel = g.rememberedLevel;
    st().termination = termination;
    st().impedanceIndex = autoImpedance(st().impedanceIndex, frequencyIsLow(st().frequency, st().hzResolution));
    singleTestMode = mode_transmit;
    return 0;
}
