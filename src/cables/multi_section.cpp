// The multi-section cable: up to ten sections of their own length and gauge, kept in the
// current cable; the slot after the last section holds the cable a new section starts from.
#include <cstdio>

#include "cables/cable_data.h"
#include "cables/cable_table.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

constexpr std::int32_t help_section_edit = 2203;

// The working copy of one section. The handlers change only this copy and accept writes it to the
// current cable, so leaving by another key drops the edit.
struct SectionEdit {
    LibraryView* view;
    float length;
    float diameter;
    float r20;
    TableShape shape;
};

SectionEdit& edit_of(void* c) { return *static_cast<SectionEdit*>(c); }

// Checks an entry against its limits. The small margin keeps a limit such as 0.29 from being
// refused over floating-point rounding; a value outside leaves the field as it was.
bool given(double v, double min, double max) { return v >= min - 1e-9 && v <= max + 1e-9; }

bool complete(const SectionEdit& e) { return e.length > 0 && e.diameter > 0 && e.r20 > 0; }

int field_x(const SectionEdit& e, int column) { return columnLeft(e.shape, column) + 3; }
std::uint8_t field_y(const SectionEdit& e) { return tableRow(e.view->index); }

void draw_line(const SectionEdit& e) {
    char text[24];
    const int row = e.view->index;
    const std::uint8_t y = tableRow(row);
    clearTableRow(e.shape, row);
    std::snprintf(text, sizeof text, "%d", row + 1);
    printCentredIn(e.shape, 0, y, text);
    if (e.length > 0) {
        std::snprintf(text, sizeof text, "%5.0f", static_cast<double>(e.length));
        printCentredIn(e.shape, 1, y, text);
    }
    // The entries set diameter and r20 together, so one test covers all three gauge columns and
    // also guards the division 1 / at.
    if (e.r20 > 0) {
        std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(e.diameter));
        printCentredIn(e.shape, 2, y, text);
        const double at = r_at(e.r20, bridgeData.CableTemperature);
        format_per_metre(text, sizeof text, at, PerMetre::Resistance);
        printCentredIn(e.shape, 3, y, text);
        format_per_metre(text, sizeof text, 1 / at, PerMetre::Inverse);
        printCentredIn(e.shape, 4, y, text);
    }
    showMessage(complete(e) ? txt_cl_accept_or_cancel : txt_cl_cancel_by_esc);
}

// Takes a resistance at the cable temperature and derives r20 and the diameter from it. On false
// neither has changed, so the pair always stays matched.
bool take_resistance(SectionEdit& e, double r_at_temperature) {
    if (r_at_temperature <= 0) return false;
    const double r20 = r20_of(r_at_temperature, bridgeData.CableTemperature);
    const double d = diameter_of(r20);
    // The limits are those of a directly entered diameter, so a resistance within its own entry
    // range can still be refused here.
    if (!given(d, 0.29, 1.4)) return false;
    e.r20 = static_cast<float>(r20);
    e.diameter = static_cast<float>(d);
    return true;
}

std::uint8_t field_temperature(void* c) {
    editCableTemperature();
    // r20 is kept and the shown resistances are worked out from it, so a new temperature changes
    // both columns and the line must be drawn again.
    draw_line(edit_of(c));
    return screen_stay;
}

std::uint8_t field_length(void* c) {
    SectionEdit& e = edit_of(c);
    const double v = valueEntry(e.length, 5, 0, field_x(e, 1), field_y(e), 1, 99999);
    if (given(v, 1, 99999)) e.length = static_cast<float>(v);
    draw_line(e);
    return screen_stay;
}

std::uint8_t field_diameter(void* c) {
    SectionEdit& e = edit_of(c);
    const double d = valueEntry(e.r20 > 0 ? e.diameter : 0, 1, 2, field_x(e, 2), field_y(e), 0.29, 1.4);
    if (given(d, 0.29, 1.4)) {
        e.diameter = static_cast<float>(d);
        // A diameter gives the resistance at 20 degrees directly, with no temperature conversion.
        e.r20 = static_cast<float>(resistance_of(d));
    }
    draw_line(e);
    return screen_stay;
}

std::uint8_t field_resistance(void* c) {
    SectionEdit& e = edit_of(c);
    const double old = e.r20 > 0 ? r_at(e.r20, bridgeData.CableTemperature) : 0;
    const double r = valueEntry(old, 1, 4, field_x(e, 3), field_y(e), 0.0001, 9.9999);
    if (given(r, 0.0001, 9.9999)) take_resistance(e, r);
    draw_line(e);
    return screen_stay;
}

std::uint8_t field_inverse(void* c) {
    SectionEdit& e = edit_of(c);
    // An unset section starts the entry at 0 instead of dividing by zero.
    const double old = e.r20 > 0 ? 1 / r_at(e.r20, bridgeData.CableTemperature) : 0;
    const double v = valueEntry(old, 2, 3, field_x(e, 4), field_y(e), 0.001, 99.999);
    // The lower limit keeps v above 0. An entry of 4.000 m/ohm is taken as 0.25 ohm/m.
    if (given(v, 0.001, 99.999)) take_resistance(e, 1 / v);
    draw_line(e);
    return screen_stay;
}

std::uint8_t accept(void* c) {
    SectionEdit& e = edit_of(c);
    // ENTER on an unfinished line does nothing, so no section without length or gauge is stored.
    if (!complete(e)) return screen_stay;
    CurrentCable& cable = bridgeData.currentCable;
    const int row = e.view->index;
    cable.sectionLength[row] = e.length;
    cable.sectionDiameter[row] = e.diameter;
    cable.sectionR20[row] = e.r20;
    // Writing to the slot after the last section adds one: with 3 sections, row 3 makes 4 and slot
    // 4 is prepared with this gauge and no length. At ten sections slot 10 is used, which is why
    // the arrays have one element more than max_sections.
    if (row == cable.sectionCount && cable.sectionCount < max_sections) {
        ++cable.sectionCount;
        cable.sectionLength[cable.sectionCount] = 0;
        cable.sectionDiameter[cable.sectionCount] = e.diameter;
        cable.sectionR20[cable.sectionCount] = e.r20;
    }
    return screen_leave;
}

constexpr ScreenKey section_edit_keys[] = {
    {KEY_F1, txt_cl_sk_temp, field_temperature, nullptr},
    {KEY_F3, txt_cl_sk_length, field_length, nullptr},
    {KEY_F4, txt_cl_sk_diameter, field_diameter, nullptr},
    {KEY_F5, txt_cl_sk_ohm_per_m, field_resistance, nullptr},
    {KEY_F6, txt_cl_sk_m_per_ohm, field_inverse, nullptr},
    {KEY_ENTER, 0, accept, nullptr},
    {},
};

}  // namespace

// With 3 sections the cursor may go to row 3, the new one; with ten it stops at row 9.
int sectionCursorLast() {
    const int count = bridgeData.currentCable.sectionCount;
    return count < max_sections ? count : max_sections - 1;
}

// The last remaining section can't be deleted, so sectionCount never falls below 1 here and the
// index sectionCount - 1 below stays valid.
bool deleteSection(int index) {
    CurrentCable& c = bridgeData.currentCable;
    if (c.sectionCount <= 1 || index < 0 || index >= c.sectionCount) return false;
    // The loop reads up to slot max_sections, the extra element. Deleting index 1 of 3 moves slots
    // 2 and 3 to 1 and 2; slot 2 then gets length 0 and the gauge of slot 1.
    for (int i = index; i < max_sections; ++i) {
        c.sectionLength[i] = c.sectionLength[i + 1];
        c.sectionDiameter[i] = c.sectionDiameter[i + 1];
        c.sectionR20[i] = c.sectionR20[i + 1];
    }
    --c.sectionCount;
    // A section added next starts from the cable of the one before it.
    c.sectionLength[c.sectionCount] = 0;
    c.sectionDiameter[c.sectionCount] = c.sectionDiameter[c.sectionCount - 1];
    c.sectionR20[c.sectionCount] = c.sectionR20[c.sectionCount - 1];
    return true;
}

void editSection(LibraryView& view) {
    const CurrentCable& c = bridgeData.currentCable;
    const int row = view.index;
    // Rows beyond the new-section slot, or past the tenth, have nothing to edit.
    if (row > c.sectionCount || row >= max_sections) return;
    SectionEdit e{&view, c.sectionLength[row], c.sectionDiameter[row], c.sectionR20[row], sectionTableShape()};
    // A new section starts with a gauge but no length, so ENTER is refused until a length is
    // entered.
    if (row == c.sectionCount) e.length = 0;
    // The handlers reach e through this pointer; it lives on the stack, which holds because the
    // key loop runs before this function returns.
    const Screen screen{ScreenClear::Base, 0, 0, section_edit_keys, help_section_edit, nullptr, &e};
    softkey_clear_all();
    screenLabels(screen);
    draw_line(e);
    screenKeyLoop(screen);
}
