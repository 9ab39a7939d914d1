/*
 * Turns a measured resistance into a distance along the current cable, and draws that cable's
 * data. The functions share bridgeData.currentCable and, for resistances, CableTemperature, so a
 * cable has to be selected first, which ensureCableDefined does where it can. printDistance chains
 * calculation, formatting and output.
 */
#include "dmmbridge/cable_block.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cables/cable_data.h"
#include "data/text_ids.h"
#include "dmmbridge/meter_values.h"
#include "dmmbridge/value_print.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/text.h"

namespace {

// A multi-section cable counts without hasResistance, since its resistances are held per section.
bool defined(const CurrentCable& c) { return c.group == multi_section_group || c.hasResistance != 0; }

bool multi_section() { return bridgeData.currentCable.group == multi_section_group; }

}  // namespace

// Searches from the current group onwards and wraps round, so a cable of the same group is
// preferred; a group out of range starts at 0. If nothing is usable, the selection stays as it
// was.
void ensureCableDefined() {
    if (defined(bridgeData.currentCable)) return;
    std::uint8_t group = bridgeData.currentCable.group < cable_groups ? bridgeData.currentCable.group : 0;
    for (int n = 0; n < cable_groups; ++n, group = static_cast<std::uint8_t>((group + 1) % cable_groups))
        for (std::uint8_t i = 0; i < cables_per_group; ++i)
            if (cable_usable(group, i, purpose_resistance, true)) {
                cable_select(group, i);
                return;
            }
}

void printTemperature(double t, int x, std::uint8_t y) {
    clearValue(x, y);
    text_at(x, y);
    lcd_printf("=");
    const char sign = sign_char(t);
    if (sign != ' ') put_char(static_cast<std::uint8_t>(sign));
    lcd_printf("%3.1f", std::fabs(t));
    print_text(txt_cl_deg_c);
}

void drawCableBlock(int label_x, int right_x, int value_x, std::uint8_t row) {
    draw_layer = layer_base;
    const CurrentCable& c = bridgeData.currentCable;
    // All three rows are wiped before the multi-section return, which fills only the first, so no
    // old diameter or resistance stays behind.
    for (int i = 0; i < 3; ++i)  // right of the connection picture
        fill_box(label_x, static_cast<std::uint8_t>(row + 12 * i), 320 - label_x, font_height(), 0);
    if (multi_section()) {
        print_text_at(label_x, row, txt_cl_multi_title);
        return;
    }
    print_text_at(label_x, row, txt_mb_cable);
    text_x += 6;
    lcd_printf("%s", c.name);
    print_text_right_at(right_x, row, txt_cl_sk_diameter);
    text_at(value_x, row);
    lcd_printf("=%3.2f", c.diameter);
    const double r = r_at(c.r20, bridgeData.CableTemperature);
    char text[24];
    print_text_right_at(right_x, static_cast<std::uint8_t>(row + 12), txt_mb_r);
    format_per_metre(text, sizeof text, r, PerMetre::Resistance);
    text_at(value_x, static_cast<std::uint8_t>(row + 12));
    lcd_printf("=%s", text);
    print_text(txt_cl_sk_ohm_per_m);
    print_text_right_at(right_x, static_cast<std::uint8_t>(row + 24), txt_mb_inverse_r);
    // A resistance of zero shows an inverse of 0 instead of being divided by.
    format_per_metre(text, sizeof text, r > 0 ? 1 / r : 0, PerMetre::Inverse);
    text_at(value_x, static_cast<std::uint8_t>(row + 24));
    lcd_printf("=%s", text);
    print_text(txt_cl_sk_m_per_ohm);
}

// Takes each section's whole resistance off until the remainder falls inside one. With 100 m at
// 0.1 ohm/m and then 50 m at 0.2, 14 ohm leaves 4 after the first section, giving 100 + 4 / 0.2 =
// 120 m in section 2; 25 ohm runs past the end, giving 150 m with beyond set.
CableDistance cableDistance(double resistance) {
    const CurrentCable& c = bridgeData.currentCable;
    const double t = bridgeData.CableTemperature;
    if (!multi_section()) {
        const double r = r_at(c.r20, t);
        return {r > 0 ? resistance / r : 0.0, 0, false};
    }
    const int count = c.sectionCount >= 1 && c.sectionCount <= max_sections ? c.sectionCount : 1;
    double remainder = resistance;
    double metres = 0;
    for (int s = 0; s < count; ++s) {
        const double r = r_at(c.sectionR20[s], t);
        const double whole = r * c.sectionLength[s];
        if (remainder < whole || s + 1 == count) {
            if (remainder > whole) return {metres + c.sectionLength[s], s + 1, true};
            return {metres + (r > 0 ? remainder / r : 0.0), s + 1, false};
        }
        remainder -= whole;
        metres += c.sectionLength[s];
    }
    return {metres, count, true};
}

void formatDistance(char* out, std::size_t size, const CableDistance& d) {
    // Past the end only the limit and the section are shown, not the metres.
    if (d.beyond) {
        std::snprintf(out, size, ">100%s%s S%d", catalogue_text(txt_mb_prefix_k, language),
                      catalogue_text(txt_mb_m, language), d.section);
        return;
    }
    formatValue(out, size, d.metres, 6, 2, Unit::Metre);
    // Section 0 marks a single cable, which gets no suffix.
    if (d.section == 0) return;
    const std::size_t used = std::strlen(out);
    if (used + 1 < size) std::snprintf(out + used, size - used, " S%d", d.section);
}

void printDistance(double resistance, int x, std::uint8_t y) {
    char text[40];
    formatDistance(text, sizeof text, cableDistance(resistance));
    clearValue(x, y);
    text_at(x, y);
    lcd_printf("%s", text);
}
