/*
 * Builds the ADSL2+ over ISDN test item for a chosen ESEL and bit rate, and serves the keys that
 * switch DPBO and edit the ESEL. loadEselItem() turns ESEL and downstream rate into an RSEL with
 * rselFor(), spreads it over the limit tones with eselLossLimits(), installs the system and
 * redraws the soft keys. It remembers its arguments so that eselEntryAction() can load the same
 * item again with a new ESEL before showing the template page. RSEL and loss limits are in 0.01
 * dB, the ESEL in whole dB.
 */
#include "autotest/esel_items.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "autotest/band_plans.h"
#include "autotest/dpbo_template.h"
#include "autotest/result_pages.h"
#include "autotest/system_catalogue.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

// eselSettingsColdStart() repeats these start values, so both places have to change together.
EselSettings eselSettings{true, 0, false, 0};
int loadedRsel = 0;

namespace {

constexpr int rate_columns = 9;
constexpr int rsel_rows = 10;
constexpr std::int16_t rates[rate_columns] = {448, 864, 1184, 1728, 2304, 3456, 6656, 12096, 17696};
// The values must ascend, as rselFor() searches for the first one not below the ESEL and
// interpolates from the row before it.
constexpr std::uint8_t rsel_esel[rsel_rows] = {0, 10, 40, 45, 50, 55, 60, 70, 90, 120};
// RSEL in 0.01 dB, one row per rsel_esel value and one column per rate.
constexpr std::int16_t rsel_table[rsel_rows][rate_columns] = {
    {9775, 9094, 8711, 8191, 7757, 7091, 5810, 4398, 3440},
    {9408, 8708, 8301, 7752, 7299, 6593, 5263, 3792, 2794},
    {7294, 6495, 6063, 5465, 4969, 4214, 2817, 1257, 313},
    {6889, 6105, 5639, 5049, 4543, 3879, 2766, 1411, 392},
    {6495, 5675, 5230, 4623, 4314, 3936, 3110, 1952, 949},
    {6086, 5274, 4905, 4572, 4335, 3996, 3241, 2153, 1225},
    {5660, 5187, 4948, 4638, 4415, 4080, 3358, 2291, 1367},
    {5918, 5543, 5325, 5018, 4750, 4365, 3667, 2618, 1623},
    {7453, 7029, 6786, 6404, 6067, 5520, 4492, 3485, 2522},
    {9094, 8496, 8149, 7684, 7301, 6701, 5463, 4165, 3247},
};

constexpr std::int16_t low_band_tones[esel_limit_columns] = {48, 102, 150, 204, 255};
constexpr std::int16_t full_band_tones[esel_limit_columns] = {96, 204, 300, 408, 511};
constexpr std::int16_t impedance_max[esel_limit_columns] = {450, 162, 162, 162, 162};
constexpr std::int16_t impedance_min = 60;
constexpr std::int16_t lcl_min = 4000;

constexpr int entry_x = 220;
constexpr std::uint8_t entry_y = 210;
constexpr int service_x = 214;
constexpr std::uint8_t service_y = 46;

// The item last loaded, for the reload after the ESEL entry.
struct LoadedItem {
    std::uint32_t text;
    int down, up;
};
// A text of 0 means that no item has been loaded, and the ESEL entry then skips the reload.
LoadedItem loaded{};

void show_service_block(const CableParameters& c) {
    const std::uint8_t previous = current_font;
    fill_box(service_x - 2, service_y - 2, 320 - service_x + 2, 100, 0);
    select_font(0);
    text_at(service_x, service_y);
    lcd_printf("ESEL_B:%6.2f dB", loadedRsel * 0.01);
    text_at(service_x, service_y + 12);
    lcd_printf("n   LOSS");
    int y = service_y + 24;
    for (int k = 0; k < limit_columns; ++k) {
        if (c.rows[row_frequency][k] <= 0) continue;
        text_at(service_x, static_cast<std::uint8_t>(y));
        lcd_printf("%3d %5.1f", c.rows[row_frequency][k], c.rows[row_loss_max][k] * 0.01);
        y += 10;
    }
    select_font(previous);
}

void show_dpbo_state() {
    draw_layer = layer_base;
    char text[text_buffer_size];
    copy_text(eselSettings.dpbo_on ? txt_on : txt_off, text);
    softKeyValue(4, text);
    softkey_clear(5);
    if (eselSettings.dpbo_on) {
        softkey_label(5, txt_esel_name);
        char value[text_buffer_size + 8];
        char unit[text_buffer_size];
        copy_text(txt_st_db, unit);
        std::snprintf(value, sizeof value, "%d %s", eselSettings.esel, unit);
        softKeyValue(5, value);
    } else {
        clearSoftKeyValue(5);
    }
    if (RawDisplayService) {
        fill_box(110, 160, 100, 10, 0);
        text_at(110, 160);
        lcd_printf("RSEL = %-6.2f", loadedRsel * 0.01);
    }
    // The service block stands where the band plan is drawn otherwise.
    if (EselModeByte == 2) show_service_block(currentProgram.cable_block.cable);
    else drawMultiToneBandSketch(6);
}

void print_entry_value(int value) {
    draw_layer = layer_base;
    fill_box(entry_x - 1, entry_y - 1, 24, 12, 0);
    text_at(entry_x, entry_y);
    lcd_printf("%3d", value);
    highlight_bar(entry_x - 1, entry_y - 1, 22);
}

}  // namespace

void eselSettingsColdStart() {
    eselSettings = EselSettings{true, 0, false, 0};
    loadedRsel = 0;
    loaded = LoadedItem{};
}

// The curve is about 1.0 at tone 232, close to 1 MHz, so a loss limit there would equal the RSEL
// and the other tones scale from it.
double eselLimitModel(int tone) {
    return 0.394257 + 0.015002 * std::sqrt(static_cast<double>(tone)) + 0.001626 * tone;
}

// ESEL 20 at 448 kbit/s falls between rows 10 and 40: the slope is (7294 - 9408) / 30 = -70 in
// whole numbers, and -70 * 10 + 9408 gives 8708, or 87.08 dB. The rate has to match a column
// exactly; any other rate returns 0.
int rselFor(int esel, int down_rate) {
    esel = std::clamp(esel, 0, esel_max);
    int column = -1;
    for (int c = 0; c < rate_columns; ++c)
        if (rates[c] == down_rate) column = c;
    if (column < 0) return 0;
    int row = 0;
    while (row < rsel_rows - 1 && rsel_esel[row] < esel) ++row;
    const int v_hi = rsel_table[row][column];
    if (rsel_esel[row] == esel || row == 0) return v_hi;
    const int e_lo = rsel_esel[row - 1], e_hi = rsel_esel[row];
    const int v_lo = rsel_table[row - 1][column];
    return (v_hi - v_lo) / (e_hi - e_lo) * (esel - e_lo) + v_lo;
}

void eselLossLimits(CableParameters& c, int rsel, int down_max_tone) {
    // The columns are cleared first, because the loop below fills only the first
    // esel_limit_columns and old limits could otherwise remain in the rest.
    for (int k = 0; k < limit_columns; ++k) {
        c.rows[row_frequency][k] = 0;
        for (int row : {row_loss_max, row_impedance_min, row_impedance_max, row_lcl_min})
            c.rows[row][k] = value_unmeasurable;
    }
    const std::int16_t* tones = down_max_tone >= 256 ? full_band_tones : low_band_tones;
    for (int k = 0; k < esel_limit_columns; ++k) {
        c.rows[row_frequency][k] = tones[k];
        // RSEL 9775 at tone 96 gives 0.6973 * 9775, cut to 6816, or 68.16 dB. Even this largest
        // table value stays near 15290 at tone 511, within 16 bits.
        c.rows[row_loss_max][k] = static_cast<std::int16_t>(std::trunc(eselLimitModel(tones[k]) * rsel));
        c.rows[row_impedance_min][k] = impedance_min;
        c.rows[row_impedance_max][k] = impedance_max[k];
        c.rows[row_lcl_min][k] = lcl_min;
    }
}

void loadEselItem(std::uint32_t item_text, int down_rate, int up_rate) {
    loaded = LoadedItem{item_text, down_rate, up_rate};
    // The system parameters take the ESEL as a signed byte, so it is limited before it is copied
    // there.
    eselSettings.esel = static_cast<std::uint8_t>(std::min<int>(eselSettings.esel, esel_max));
    SystemParameters s = systemTemplate(template_multi_tone);
    s.kind = kind_multi_tone_dpbo;
    s.name_id[0] = static_cast<std::int16_t>(txt_adsl2plus_over_isdn_b);
    s.name_id[1] = static_cast<std::int16_t>(txt_esel_name);
    s.name_id[2] = 0;
    s.name_id4 = 0;
    s.multi.min_tone[0] = 65;
    s.multi.max_tone[0] = 511;
    s.multi.min_tone[1] = 33;
    s.multi.max_tone[1] = 64;
    s.multi.margin[0] = s.multi.margin[1] = 600;
    s.multi.max_bits[0] = 15;
    s.multi.max_bits[1] = 12;
    s.multi.coding_gain[0] = s.multi.coding_gain[1] = 450;
    s.multi.tx_level[0] = -365;
    s.multi.tx_level[1] = -165;
    s.multi.rate[0] = static_cast<std::int16_t>(down_rate);
    s.multi.rate[1] = static_cast<std::int16_t>(up_rate);
    s.system_code = code_esel_template;
    s.esel = static_cast<std::int8_t>(eselSettings.esel);

    CableParameters c = blankCableParameters();
    loadedRsel = rselFor(eselSettings.esel, down_rate);
    eselLossLimits(c, loadedRsel, s.multi.max_tone[0]);

    installSystem(s, c, group_adsl, 0);
    currentProgram.measured.multi.measuringMode = 1;
    loadedProgramKind = program_kind_multi_tone;
    // Drawn last, since it shows loadedRsel and, in the service view, the limits held in the
    // current program.
    show_dpbo_state();
}

int eselEntryStep(int value, std::uint8_t key) {
    switch (key) {
    case KEY_UP: ++value; break;
    case KEY_DOWN: --value; break;
    // The fast keys move by 1 up to the next multiple of ten and by 10 from there: 38, 39, 40, 50.
    case KEY_XUP: value += value % 10 == 0 ? 10 : 1; break;
    case KEY_XDOWN: value -= value % 10 == 0 ? 10 : 1; break;
    default: break;
    }
    return std::clamp(value, 0, esel_max);
}

std::uint8_t toggleDpboAction() {
    eselSettings.dpbo_on = !eselSettings.dpbo_on;
    return 0;
}

// Arrow keys change the value until ENTER stores it or a leave key drops it. A digit opens the
// number entry, which ends the editing whether or not a number is confirmed.
std::uint8_t eselEntryAction() {
    if (!eselSettings.dpbo_on) return 2;  // no label, no key: the menu stays as it is
    int value = eselSettings.esel;
    bool stored = false;
    clearSoftKeyValue(5);  // the field takes the value's place
    for (;;) {
        print_entry_value(value);
        const std::uint8_t key = last_key = get_key();
        if (key == KEY_ENTER) {
            stored = true;
            break;
        }
        if (is_leave_key(key)) break;
        if (key >= KEY_0 && key <= KEY_9) {
            highlight_bar(0, 0, 0);
            fill_box(entry_x - 1, entry_y - 1, 24, 12, 0);
            last_key = key;
            if (number_entry_from_key(entry_x, entry_y, 3, 0)) {
                value = std::clamp(std::atoi(entry_buffer), 0, esel_max);
                stored = true;
            }
            break;
        }
        value = eselEntryStep(value, key);
    }
    highlight_bar(0, 0, 0);
    fill_box(entry_x - 1, entry_y - 1, 24, 12, 0);
    if (!stored) return 0;
    eselSettings.esel = static_cast<std::uint8_t>(value);
    // The reload comes before the page, which takes the ESEL from the current program and not from
    // eselSettings.
    if (loaded.text != 0) loadEselItem(loaded.text, loaded.down, loaded.up);
    clear_band(212);
    print_text_centred_at(160, 212, txt_please_wait);
    showDpboTemplatePage();
    return 0;
}

// Writes one value per tone from the first downstream tone to 511, so out needs room for up to 511
// values.
int dpboTemplatePsd(const SystemParameters& s, std::int16_t* out) {
    const int first = std::clamp<int>(s.multi.min_tone[0], 1, 511);
    const DpboTemplate t = prepareDpboTemplate(std::clamp<int>(s.esel, 0, esel_max), first);
    int n = 0;
    // Subtracting 36.35 dB, for the 4312.5 Hz tone spacing, turns dBm per tone into dBm/Hz:
    // -3.6527 becomes -40.00 dBm/Hz, stored as -4000.
    for (int tone = first; tone <= 511; ++tone)
        out[n++] = static_cast<std::int16_t>((dpboTemplateLevel(t, tone) - 36.35) * 100.0);
    return n;
}

void showDpboTemplatePage() {
    static std::int16_t psd[tone_values];
    const SystemParameters& s = currentProgram.system_block.system;
    const int first = std::clamp<int>(s.multi.min_tone[0], 1, 511);
    std::fill(std::begin(psd), std::end(psd), value_unset);
    // The offset puts tone n at index n - 1; the tones below the first stay unset.
    dpboTemplatePsd(s, psd + first - 1);
    showTonePage(kind_tx_psd, psd, first, 511);
    clear_all_layers();
}
