// Editing and deleting the user's cables: the row becomes an entry line, each soft key asks
// for one quantity and the others follow from it.
#include <cstring>

#include "cables/cable_data.h"
#include "cables/cable_table.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

constexpr std::int32_t help_cable_library = 2075;
constexpr double min_diameter = 0.29;
constexpr double max_diameter = 1.4;
constexpr double min_pvf = 0.2999;
constexpr double max_pvf = 0.999;

// The state of one edit, handed to the key handlers through their void pointer. work is a copy of
// the record: the library is written only in accept, so leaving by another way drops what was
// typed.
struct CableEdit {
    LibraryView* view;
    CableRecord work;
    TableShape shape;
    Screen screen;
};

CableEdit& edit_of(void* c) { return *static_cast<CableEdit*>(c); }

// The small margin keeps a value typed exactly at a limit from failing through rounding. The
// handlers also use this test to tell a usable entry from anything else valueEntry returns.
bool given(double v, double min, double max) { return v >= min - 1e-9 && v <= max + 1e-9; }

int field_x(const CableEdit& e, int column) { return columnLeft(e.shape, column) + 3; }
std::uint8_t field_y(const CableEdit& e) { return tableRow(e.view->index); }

void draw_line(CableEdit& e) {
    drawCableCells(e.shape, e.work, false, e.view->index);
    // A cable that has a type but no quantity yet gets its name printed here, so that it can be
    // seen while the rest is entered.
    if (e.work.name[0] != 0 && !cable_has_data(e.work)) {
        clearTableRow(e.shape, e.view->index);
        printCentredIn(e.shape, 0, field_y(e), e.work.name);
    }
    // The prompt waits for both quantities, although accept asks only for what cable_has_data
    // requires.
    const bool complete = e.work.hasResistance && e.work.hasVelocity;
    showMessage(complete ? txt_cl_accept_or_cancel : 0);
}

// A resistance at 20 degrees whose diameter lies within the cable range, or false.
bool take_resistance(CableRecord& r, double r_at_temperature) {
    if (r_at_temperature <= 0) return false;
    const double r20 = r20_of(r_at_temperature, bridgeData.CableTemperature);
    const double d = diameter_of(r20);
    // The record is written only after this check, so a refused resistance leaves the earlier
    // resistance and diameter together as a matching pair.
    if (!given(d, min_diameter, max_diameter)) return false;
    r.r20 = static_cast<float>(r20);
    r.diameter = static_cast<float>(d);
    r.hasResistance = 1;
    return true;
}

// The record keeps its resistance for 20 degrees, so a new temperature leaves work unchanged; it
// alters how later resistance entries are converted, and the line is redrawn.
std::uint8_t field_temperature(void* c) {
    editCableTemperature();
    draw_line(edit_of(c));
    return screen_stay;
}

std::uint8_t field_type(void* c) {
    CableEdit& e = edit_of(c);
    std::memcpy(entry_buffer, e.work.name, sizeof e.work.name);
    // Closes the text even if the stored name fills its whole array.
    entry_buffer[sizeof e.work.name - 1] = 0;
    clearTableRow(e.shape, e.view->index);
    text_entry(columnLeft(e.shape, 0) + 2, field_y(e), sizeof e.work.name - 1, multitap_digits);
    highlight_bar(0, 0, 0);
    if (last_key == KEY_ENTER) {
        std::memset(e.work.name, 0, sizeof e.work.name);
        const std::size_t n = std::strlen(entry_buffer);
        // The array was zeroed just before and its last two bytes are never written, so the name
        // always ends in a zero.
        std::memcpy(e.work.name, entry_buffer, n < sizeof e.work.name - 2 ? n : sizeof e.work.name - 2);  // seven
    }
    tableCursor(e.shape, e.view->index);
    draw_line(e);
    return screen_stay;
}

// Diameter and r20 are always set together, here from the diameter and in take_resistance from the
// resistance. No temperature conversion is needed on this path.
std::uint8_t field_diameter(void* c) {
    CableEdit& e = edit_of(c);
    const double old = e.work.hasResistance ? e.work.diameter : 0;
    const double d = valueEntry(old, 1, 2, field_x(e, 1), field_y(e), min_diameter, max_diameter);
    if (given(d, min_diameter, max_diameter)) {
        e.work.diameter = static_cast<float>(d);
        e.work.r20 = static_cast<float>(resistance_of(d));
        e.work.hasResistance = 1;
    }
    draw_line(e);
    return screen_stay;
}

std::uint8_t field_resistance(void* c) {
    CableEdit& e = edit_of(c);
    const double old = e.work.hasResistance ? r_at(e.work.r20, bridgeData.CableTemperature) : 0;
    const double r = valueEntry(old, 1, 4, field_x(e, 2), field_y(e), 0.0001, 9.9999);
    // Passing the entry limits is not enough: take_resistance also refuses a value whose diameter
    // falls outside the cable range, and work then stays as it was.
    if (given(r, 0.0001, 9.9999)) take_resistance(e.work, r);
    draw_line(e);
    return screen_stay;
}

std::uint8_t field_inverse(void* c) {
    CableEdit& e = edit_of(c);
    const double old = e.work.hasResistance ? 1 / r_at(e.work.r20, bridgeData.CableTemperature) : 0;
    const double v = valueEntry(old, 2, 3, field_x(e, 3), field_y(e), 0.001, 99.999);
    // The lower limit keeps v above zero, so the division is defined. An entry of 4 is taken as a
    // resistance of 0.25 at the cable temperature.
    if (given(v, 0.001, 99.999)) take_resistance(e.work, 1 / v);
    draw_line(e);
    return screen_stay;
}

// Whatever the display mode, the velocity is stored as pvf, so changing the mode needs no change
// to the records.
std::uint8_t field_velocity(void* c) {
    CableEdit& e = edit_of(c);
    const std::uint8_t mode = bridgeData.velocityMode;
    const double old = e.work.hasVelocity ? velocity_in_mode(e.work.pvf, mode) : 0;
    // Lies outside the pvf range, so a refused entry also fails the last check and leaves work
    // alone.
    double pvf = -1;
    if (mode == velocity_pvf) {
        const double v = valueEntry(old, 1, 3, field_x(e, 4), field_y(e), min_pvf, max_pvf);
        if (given(v, min_pvf, max_pvf)) pvf = v;
    } else {
        // The limits of the half-velocity mode are half those of the full one: 299.7 / 2 = 149.85.
        const double max = mode == velocity_v ? 299.7 : 149.85;
        const double min = mode == velocity_v ? 89.97 : 44.985;
        const double v = valueEntry(old, 3, 1, field_x(e, 4), field_y(e), min, max);
        // A half velocity is doubled before the division, so 100 counts as 200.
        if (given(v, min, max)) pvf = (mode == velocity_v ? v : 2 * v) / light_velocity;
    }
    if (given(pvf, min_pvf, max_pvf)) {
        e.work.pvf = static_cast<float>(pvf);
        e.work.hasVelocity = 1;
    }
    draw_line(e);
    return screen_stay;
}

// Stores the line only when it has a name and data; otherwise a message appears and the screen
// stays open with the entries kept.
std::uint8_t accept(void* c) {
    CableEdit& e = edit_of(c);
    if (e.work.name[0] == 0) {
        showMessage(txt_cl_no_type);
        return screen_stay;
    }
    if (!cable_has_data(e.work)) {
        showMessage(txt_cl_no_parameter);
        return screen_stay;
    }
    const std::uint8_t index = e.view->index;
    cableLibrary[user_group][index] = e.work;
    const CurrentCable& current = bridgeData.currentCable;
    // When the edited cable is also the current one it is selected again, so that the selection
    // follows the new record.
    if (current.group == user_group && current.index == index) cable_select(user_group, index);
    return screen_leave;
}

constexpr std::uint32_t velocity_labels[] = {txt_cl_col_pvf, txt_cl_sk_v, txt_cl_sk_v2};

bool label_pvf(void*) { return bridgeData.velocityMode == velocity_pvf; }
bool label_v(void*) { return bridgeData.velocityMode == velocity_v; }
bool label_v2(void*) { return bridgeData.velocityMode == velocity_v2; }

// F6 appears three times with one handler; the conditions compare the same mode with different
// constants, so the label fits the mode in use. The empty entry closes the table.
constexpr ScreenKey edit_keys[] = {
    {KEY_F1, txt_cl_sk_temp, field_temperature, nullptr},
    {KEY_F2, txt_cl_sk_type, field_type, nullptr},
    {KEY_F3, txt_cl_sk_diameter, field_diameter, nullptr},
    {KEY_F4, txt_cl_sk_ohm_per_m, field_resistance, nullptr},
    {KEY_F5, txt_cl_sk_m_per_ohm, field_inverse, nullptr},
    {KEY_F6, velocity_labels[0], field_velocity, label_pvf},
    {KEY_F6, velocity_labels[1], field_velocity, label_v},
    {KEY_F6, velocity_labels[2], field_velocity, label_v2},
    {KEY_ENTER, 0, accept, nullptr},
    {},
};

}  // namespace

void editUserCable(LibraryView& view) {
    CableEdit e{};
    e.view = &view;
    e.work = cableLibrary[user_group][view.index];
    // A deleted cable loses only its flags, so its old name and figures are wiped here and the new
    // entry starts blank.
    if (!cable_has_data(e.work)) std::memset(&e.work, 0, sizeof e.work);
    e.shape = recordTableShape();
    // The screen keeps a pointer to e, which is valid because the key loop runs inside this
    // function.
    e.screen = Screen{ScreenClear::Base, 0, 0, edit_keys, help_cable_library, nullptr, &e};
    softkey_clear_all();
    screenLabels(e.screen);
    draw_line(e);
    screenKeyLoop(e.screen);
}

// Clears the two flags and leaves the name and figures in place. Returns false for an index
// outside the group or a row without data.
bool deleteUserCable(int index) {
    if (index < 0 || index >= cables_per_group) return false;
    CableRecord& r = cableLibrary[user_group][index];
    if (!cable_has_data(r)) return false;
    r.hasResistance = 0;
    r.hasVelocity = 0;
    const CurrentCable& current = bridgeData.currentCable;
    // The current cable must not stay on a deleted row, so the first cable of group 0 takes its
    // place.
    if (current.group == user_group && current.index == index) cable_select(0, 0);
    return true;
}
