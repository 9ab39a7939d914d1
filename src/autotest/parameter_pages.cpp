/*
 * Draws the loaded program's parameters on two pages without changing them. showParameterPages
 * copies the system and cable blocks once, then loops: clear the screen, draw the page that
 * cable_shown selects, wait for a key. The pages keep labels and values in small tables and hand
 * them to the print helpers, which leave a blank where a value is unset. The program's group
 * selects the multi-tone or single-carrier layout and the number of cable columns.
 */
#include "autotest/parameter_pages.h"

#include <cstring>

#include "autotest/system_catalogue.h"
#include "autotest/system_params.h"
#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr int cable_points = 10;

// How a value is printed: a whole number, or hundredths with one decimal.
enum class Shown : std::uint8_t { whole, tenths };

struct Value {
    int x;
    std::uint8_t y;
    std::int16_t value;
    Shown shown;
};

void print_value(const Value& v) {
    if (v.value == value_unset) return;
    text_at(v.x, v.y);
    // Hundredths are rounded for display only: 1234 shows as 12.3, while a whole value prints as
    // stored.
    if (v.shown == Shown::whole) lcd_printf("%d", v.value);
    else lcd_printf("%.1f", v.value * 0.01);
}

struct Label {
    int x;
    std::uint8_t y;
    std::uint32_t text;
    int align;  // 0 left, 1 centred, 2 ending at x
};

void print_label(const Label& l) {
    if (l.align == 1) print_text_centred_at(l.x, l.y, l.text);
    else if (l.align == 2) print_text_right_at(l.x, l.y, l.text);
    else print_text_at(l.x, l.y, l.text);
}


void print_impedance(int x, std::uint8_t y, std::int16_t index) {
    // The stored value is an index into the text table; one outside it prints nothing instead of
    // reading past the table.
    if (index >= 0 && index < system_impedance_count) print_text_at(x, y, systemImpedanceTexts[index]);
}

void print_tone_frequency(int x, std::uint8_t y, std::int16_t tone) {
    // Tone numbers start at 1, so zero and the negative unset marker both leave the field blank.
    // Tone 32 prints 138.0.
    if (tone <= 0) return;
    text_at(x, y);
    lcd_printf("%.1f", tone * tone_spacing_khz);
}


void system_page(const SystemParameters& s, bool multi) {
    print_text_at(multi ? 26 : 43, 13, txt_pp_system_title);
    print_text_right_at(65, 30, txt_se_system);
    text_at(69, 30);
    // The precision ends the print at the size of the field, so a name that fills it needs no
    // terminating zero.
    lcd_printf("%.*s", system_name_size, currentProgram.header.system_name);
    if (multi) {
        const Label labels[] = {
            {8, 53, txt_se_parameters, 0},   {133, 53, txt_se_down, 0},         {language != 0 ? 173 : 182, 53, txt_se_up, 0},
            {8, 87, txt_se_tones, 0},        {8, 130, txt_se_rates, 0},         {8, 147, txt_se_noise_margin, 0},
            {8, 159, txt_se_max_bitload, 0}, {8, 171, txt_se_coding_gain, 0},   {8, 181, txt_se_zline, 0},
            {92, 70, txt_se_unit_n, 1},      {92, 82, txt_se_unit_min_khz, 1},  {92, 94, txt_se_unit_n, 1},
            {92, 106, txt_se_unit_max_khz, 1}, {92, 118, txt_se_unit_dbm_tone, 1}, {92, 130, txt_se_unit_kbit, 1},
        };
        for (const Label& l : labels) print_label(l);
        const MultiToneFields& m = s.multi;
        // Index 0 is downstream in the left column, 1 upstream in the right. Each tone limit
        // appears twice, as its number and 12 rows lower in kHz, and the rows must match those of
        // the unit labels above.
        for (int d = 0; d < 2; ++d) {
            const int x = d == 0 ? 128 : 173;
            print_value({x, 70, m.min_tone[d], Shown::whole});
            print_tone_frequency(x, 82, m.min_tone[d]);
            print_value({x, 94, m.max_tone[d], Shown::whole});
            print_tone_frequency(x, 106, m.max_tone[d]);
            print_value({x, 118, m.tx_level[d], Shown::tenths});
            print_value({x, 130, m.rate[d], Shown::whole});
        }
        // These three take entry 0 alone and print it once, in the right column.
        print_value({173, 147, m.margin[0], Shown::tenths});
        print_value({173, 159, m.max_bits[0], Shown::whole});
        print_value({173, 171, m.coding_gain[0], Shown::tenths});
        print_impedance(173, 181, m.impedance);
        return;
    }
    const std::uint32_t labels[] = {txt_se_bitrate,     txt_se_f_min,        txt_se_f_max, txt_se_system_level,
                                    txt_se_coding_gain, txt_se_noise_margin, txt_se_zline, txt_se_filter};
    const std::uint32_t units[] = {txt_se_unit_kbps, txt_se_unit_khz, txt_se_unit_khz,
                                   txt_se_unit_dbm,  txt_se_unit_db,  txt_se_unit_db};
    const SingleCarrierFields& f = s.single;
    // Runs parallel to labels and units: entry i of each belongs to the same line, so a new
    // parameter must go into all three at one place.
    const std::int16_t values[] = {f.bit_rate, f.f_min, f.f_max, f.level, f.coding_gain, f.margin};
    for (int i = 0; i < 8; ++i) {
        const auto y = static_cast<std::uint8_t>(60 + 12 * i);
        print_text_right_at(114, y, labels[i]);
        // The last two labels, impedance and filter, have no entry in units or values. Their texts
        // are printed after the loop at 60 + 72 = 132 and 60 + 84 = 144, the rows the loop gave
        // their labels.
        if (i >= 6) continue;
        print_text_centred_at(177, y, units[i]);
        // From the level (i = 3) on the values are hundredths; the rate and the two frequencies
        // are whole.
        print_value({119, y, values[i], i >= 3 ? Shown::tenths : Shown::whole});
    }
    print_impedance(119, 132, f.impedance);
    // The filter is stored by its number and not by its place in the list, hence the search; a
    // number not listed leaves the line blank.
    for (int i = 0; i < system_filter_count; ++i)
        if (systemFilterNumbers[i] == f.filter) print_text_at(119, 144, systemFilterTexts[i]);
}

void cable_page(const CableParameters& c, bool multi, bool two_pair) {
    print_text_at(45, 4, txt_pp_cable_title);
    // The FEXT and NEXT columns come last, so the count alone drops them. The narrower pitch makes
    // room for them: the last column starts at 288 with eight columns and at 274 with six.
    const int columns = two_pair ? 8 : 6;
    const int left = two_pair ? 5 : 20;
    const int pitch = two_pair ? 37 : 46;
    print_text_at(left, 46, txt_se_nr);
    // Column: header, unit, bottom word, the limit row it shows, how.
    const struct {
        std::uint32_t header, unit, bottom;
        int row;
        Shown shown;
    } cols[] = {
        {txt_se_freq, multi ? txt_se_unit_n : txt_se_unit_khz, 0, row_frequency, Shown::whole},
        {txt_se_loss, txt_se_unit_db, txt_se_max, row_loss_max, Shown::tenths},
        {txt_se_impedance, txt_se_unit_ohm, txt_se_min, row_impedance_min, Shown::whole},
        {0, txt_se_unit_ohm, txt_se_max, row_impedance_max, Shown::whole},
        {txt_se_lcl, txt_se_unit_db, txt_se_min, row_lcl_min, Shown::tenths},
        {txt_se_refl, txt_se_unit_db, txt_se_min, row_refl_min, Shown::tenths},
        {txt_se_fext, txt_se_unit_db, txt_se_min, row_fext_min, Shown::tenths},
        {txt_se_next, txt_se_unit_db, txt_se_min, row_next_min, Shown::tenths},
    };
    for (int k = 0; k < columns; ++k) {
        const int x = left + 24 + k * pitch;
        // One heading serves the minimum and maximum impedance columns. With a pitch of 46 their
        // centres are 148 and 194, and the heading is centred at 171. The maximum column has
        // header 0 and prints none.
        if (k == 2) print_text_centred_at(x + pitch / 2 + 12, 22, cols[k].header);
        else if (cols[k].header != 0) print_text_centred_at(x + 12, 22, cols[k].header);
        print_text_centred_at(x + 12, 34, cols[k].unit);
        if (cols[k].bottom != 0) print_text_centred_at(x + 12, 46, cols[k].bottom);
        for (int p = 0; p < cable_points; ++p) {
            // An empty point is passed over but does not end the column, so a later point that has
            // a frequency still shows.
            const std::int16_t frequency = c.rows[row_frequency][p];
            if (frequency <= 0) continue;  // a point without its frequency is empty
            print_value({x, static_cast<std::uint8_t>(58 + 12 * p), c.rows[cols[k].row][p], cols[k].shown});
        }
    }
    for (int p = 0; p < cable_points; ++p) {
        // All ten rows are numbered from 1, empty ones too; the last stands at 58 + 108 = 166.
        text_at(left, static_cast<std::uint8_t>(58 + 12 * p));
        lcd_printf("%2d", p + 1);
    }
}

}  // namespace

void showParameterPages() {
    // The program record is packed: the pages read aligned copies.
    SystemParameters system;
    CableParameters cable;
    std::memcpy(&system, &currentProgram.system_block.system, sizeof system);
    std::memcpy(&cable, &currentProgram.cable_block.cable, sizeof cable);
    const std::uint8_t group = currentProgram.header.group;
    bool cable_shown = false;
    for (;;) {
        clear_all_layers();
        select_font(1);
        if (cable_shown) cable_page(cable, isMultiToneGroup(group), group == group_two_pair);
        else system_page(system, isMultiToneGroup(group));
        // The label sits over the key that turns the page from here: F5 on the cable page, F6 on
        // the system page.
        softkey_label(cable_shown ? 5 : 6, txt_se_sk_page);
        const std::uint8_t key = wait_keys(2, KEY_F5, KEY_F6);
        // Kept for the caller, who can see from it which key closed the pages. A page key that
        // does not apply to the current page only redraws it.
        last_key = key;
        if (key == KEY_F6 && !cable_shown) cable_shown = true;
        else if (key == KEY_F5 && cable_shown) cable_shown = false;
        else if (key != KEY_F5 && key != KEY_F6) return;
    }
}
