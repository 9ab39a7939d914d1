/*
 * Runs the cable library screen. cable_library sets up one LibraryView and hands it to the key
 * loop as context; the handlers get it back, change its group or index, redraw, and return
 * screen_stay or screen_leave. The outcome reaches the caller through last_key and the current
 * cable in bridgeData. Record groups and the section table use different key tables, so a change
 * between the two leaves the key loop and cable_library starts it again with the other table.
 */
#include "cables/cable_library.h"

#include <cmath>
#include <cstdio>

#include "cables/cable_data.h"
#include "cables/cable_table.h"
#include "core/menu.h"
#include "core/screen.h"
#include "core/status_bar.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

constexpr std::int32_t help_cable_library = 2075;

constexpr std::uint32_t insulation_titles[standard_groups] = {
    txt_cl_insul_pvc, txt_cl_insul_jelly, txt_cl_insul_polyethylene, txt_cl_insul_paper50, txt_cl_insul_paper45};

bool is_record_group(std::uint8_t group) { return group < cable_groups; }
bool is_standard(std::uint8_t group) { return group < standard_groups; }

// The first local group answers for both. The single-cable flag has no effect on a record group,
// so true is as good as false here.
bool local_groups_usable(std::uint8_t purpose) {
    for (int i = 0; i < cables_per_group; ++i)
        if (cable_usable(first_local_group, static_cast<std::uint8_t>(i), purpose, true)) return true;
    return false;
}

// The context is the view on cable_library's stack, so it is valid only while that function runs.
LibraryView& view_of(void* context) { return *static_cast<LibraryView*>(context); }

bool in_user_group(void* c) { return view_of(c).group == user_group; }
bool storing_in_user_group(void* c) { return view_of(c).store && in_user_group(c); }
bool in_standard_group(void* c) { return is_standard(view_of(c).group); }
bool user_record_with_data(void* c) {
    const LibraryView& v = view_of(c);
    // The group is tested first; the index is then a row of 0 to 9, as cursor_move stops at the
    // table's ends.
    return v.group == user_group && cable_has_data(cableLibrary[user_group][v.index]);
}
bool browsing(void* c) { return !view_of(c).store; }

void draw_message(const LibraryView& v) {
    draw_layer = layer_base;
    // The line is blanked first because the messages differ in length.
    fill_box(0, 210, 320, 12, 0);
    if (v.store) {
        print_text_centred_at(160, 212, txt_cl_select_place);
        return;
    }
    const bool usable = cable_usable(v.group, v.index, v.purpose, v.single_cable_only);
    print_text_centred_at(160, 212, usable ? txt_cl_select_cable : txt_cl_cancel_by_esc);
}

void draw_group_title(const LibraryView& v, int left) {
    draw_layer = layer_base;
    fill_box(0, 46, 320, 12, 0);
    text_at(left, 48);
    if (is_standard(v.group)) {
        print_text(txt_cl_standard_title);
        print_text(insulation_titles[v.group]);
    } else if (v.group == user_group) {
        print_text(txt_cl_user_title);
    } else if (v.group == multi_section_group) {
        print_text(txt_cl_multi_title);
    } else {
        print_text(txt_cl_local_title);
    }
}

void draw_view(LibraryView& v) {
    screenFrame(v.screen);
    battery_gauge();
    drawCableTemperature();
    // One shape serves the title, frame, rows and cursor, so that they line up. The frame must
    // come before the rows, since drawTableFrame blanks the whole table area.
    const TableShape shape = v.group == multi_section_group ? sectionTableShape() : recordTableShape();
    draw_group_title(v, shape.left);
    drawTableFrame(shape);
    if (v.group == multi_section_group)
        drawSectionRows(shape);
    else
        drawRecordRows(shape, v.group);
    tableCursor(shape, v.index);
    draw_message(v);
}

std::uint8_t cursor_move(void* c) {
    LibraryView& v = view_of(c);
    // The section table ends where sectionCursorLast says, the record tables at row 9.
    const int last = v.group == multi_section_group ? sectionCursorLast() : cables_per_group - 1;
    if ((last_key == KEY_UP || last_key == KEY_XUP) && v.index > 0) --v.index;
    if ((last_key == KEY_DOWN || last_key == KEY_XDOWN) && v.index < last) ++v.index;
    const TableShape shape = v.group == multi_section_group ? sectionTableShape() : recordTableShape();
    tableCursor(shape, v.index);
    // The labels depend on the row as well as the group: DELETE applies to a user's place only
    // when it holds data, so a cursor move can change them.
    screenLabels(v.screen);
    draw_message(v);
    return screen_stay;
}

std::uint8_t choose(void* c) {
    LibraryView& v = view_of(c);
    // ENTER does nothing in store mode; the value is stored with F1 through store_here.
    if (v.store) return screen_stay;
    if (v.group == multi_section_group) {
        // An index equal to the section count lies below the last section and holds no cable to
        // choose.
        if (v.purpose != purpose_resistance || v.single_cable_only || v.index >= bridgeData.currentCable.sectionCount)
            return screen_stay;
        // The index given is ignored, since cable_select changes only the group for this cable.
        cable_select(multi_section_group, 0);
        return screen_leave;
    }
    if (!cable_usable(v.group, v.index, v.purpose, v.single_cable_only)) return screen_stay;
    cable_select(v.group, v.index);
    if (is_standard(v.group)) bridgeData.currentCable.hasResistance = 1;
    return screen_leave;
}

std::uint8_t change_group(void* c) {
    LibraryView& v = view_of(c);
    const int direction = last_key == KEY_F6 ? -1 : 1;
    const bool was_sections = v.group == multi_section_group;
    v.group = cable_next_group(v.group, direction, v.last_standard, v.purpose, v.single_cable_only);
    // Remembered so that going round the groups comes back to this insulation and not to the
    // first.
    if (is_standard(v.group)) v.last_standard = v.group;
    // A row carried over from a table of ten can lie below the end of a shorter section table.
    if (v.group == multi_section_group && v.index > sectionCursorLast()) v.index = 0;
    // The section table has keys of its own: the loop starts again with them.
    if (was_sections != (v.group == multi_section_group)) return screen_leave;
    draw_view(v);
    return screen_stay;
}

// One key with two jobs: in the standard groups it steps through the insulations, with 4 followed
// by 0; in the user's group and the section table it deletes the row. When the delete function
// returns false, the screen stays as it is without a redraw.
std::uint8_t insulation_or_delete(void* c) {
    LibraryView& v = view_of(c);
    if (is_standard(v.group)) {
        v.group = static_cast<std::uint8_t>((v.group + 1) % standard_groups);
        v.last_standard = v.group;
    } else if (v.group == user_group) {
        if (!deleteUserCable(v.index)) return screen_stay;
    } else if (v.group == multi_section_group) {
        if (!deleteSection(v.index)) return screen_stay;
    } else {
        return screen_stay;
    }
    draw_view(v);
    return screen_stay;
}

std::uint8_t temperature(void* c) {
    LibraryView& v = view_of(c);
    editCableTemperature();
    // POWER pressed inside the editor has to close this screen too, so it is passed on and not
    // swallowed by a redraw.
    if (last_key == KEY_POWER) return screen_leave;
    draw_view(v);
    return screen_stay;
}

std::uint8_t edit(void* c) {
    LibraryView& v = view_of(c);
    if (v.group == user_group)
        editUserCable(v);
    else if (v.group == multi_section_group)
        editSection(v);
    if (last_key == KEY_POWER) return screen_leave;
    // Redraws everything, because an edit can change the row's values, the number of sections and
    // the labels that apply.
    draw_view(v);
    return screen_stay;
}

std::uint8_t store_here(void* c) {
    LibraryView& v = view_of(c);
    // False means that overwriting was refused. The library then stays open for another place, and
    // the redraw removes the question and its YES and NO labels.
    if (!storeIntoUserCable(v)) {
        if (last_key == KEY_POWER) return screen_leave;
        draw_view(v);
        return screen_stay;
    }
    // The last key was F1, from STORE or from YES. The caller expects ENTER as the sign that a
    // value was stored.
    last_key = KEY_ENTER;
    return screen_leave;
}

// The two F3 entries have conditions that cannot hold together, as one needs a standard group and
// the other the user's. F5 and F6 are tied to browsing, which keeps store mode in the user's
// group.
constexpr ScreenKey library_keys[] = {
    {KEY_F1, txt_cl_sk_sto_cab, store_here, storing_in_user_group},
    {KEY_F2, txt_cl_sk_edit, edit, in_user_group},
    {KEY_F3, txt_cl_sk_insul, insulation_or_delete, in_standard_group},
    {KEY_F3, txt_cl_sk_delete, insulation_or_delete, user_record_with_data},
    {KEY_F4, txt_cl_sk_temp, temperature, nullptr},
    {KEY_F5, txt_cl_sk_next, change_group, browsing},
    {KEY_F6, txt_cl_sk_prev, change_group, browsing},
    {KEY_UP, 0, cursor_move, nullptr},
    {KEY_XUP, 0, cursor_move, nullptr},
    {KEY_DOWN, 0, cursor_move, nullptr},
    {KEY_XDOWN, 0, cursor_move, nullptr},
    {KEY_ENTER, 0, choose, nullptr},
    {},
};

// EDIT and the group keys need no condition here: store mode opens on the user's group and cannot
// change it, so it does not get to this table.
constexpr ScreenKey section_keys[] = {
    {KEY_F2, txt_cl_sk_edit, edit, nullptr},
    {KEY_F3, txt_cl_sk_delete, insulation_or_delete, sectionDeletable},
    {KEY_F4, txt_cl_sk_temp, temperature, nullptr},
    {KEY_F5, txt_cl_sk_next, change_group, nullptr},
    {KEY_F6, txt_cl_sk_prev, change_group, nullptr},
    {KEY_UP, 0, cursor_move, nullptr},
    {KEY_XUP, 0, cursor_move, nullptr},
    {KEY_DOWN, 0, cursor_move, nullptr},
    {KEY_XDOWN, 0, cursor_move, nullptr},
    {KEY_ENTER, 0, choose, nullptr},
    {},
};

}  // namespace

bool sectionDeletable(void* c) {
    const LibraryView& v = view_of(c);
    // The first test keeps at least one section; the second leaves out the row below the last one.
    return bridgeData.currentCable.sectionCount > 1 && v.index < bridgeData.currentCable.sectionCount;
}

std::uint8_t cable_next_group(std::uint8_t group, int direction, std::uint8_t last_standard, std::uint8_t purpose,
                              bool single_cable_only) {
    // The order of the groups; the standard groups stand as one, the last one shown.
    const std::uint8_t order[] = {last_standard, first_local_group, first_local_group + 1, user_group,
                                  multi_section_group};
    constexpr int n = sizeof order;
    const bool locals = local_groups_usable(purpose);
    // Browsing shows the multi-section cable even when only a single cable may be chosen; choose
    // then refuses it.
    const bool multi = purpose == purpose_browse || (purpose == purpose_resistance && !single_cable_only);
    int at = 0;
    // Any standard group counts as place 0, also when it is not the last one shown.
    for (int i = 0; i < n; ++i)
        if (order[i] == group || (i == 0 && is_standard(group))) at = i;
    for (int step = 1; step <= n; ++step) {
        // The added n keeps the place positive going backwards: from place 0, PREV gives -1 and so
        // 4.
        const int i = ((at + direction * step) % n + n) % n;
        // Skipped places cost a step and the search goes on. For a velocity, NEXT from the user's
        // group passes over place 4 and comes to place 0, the last standard group. Places 0 and 3
        // are not skipped, so a group is always found.
        if ((i == 1 || i == 2) && !locals) continue;
        if (i == 4 && !multi) continue;
        return order[i];
    }
    return group;
}

void cable_library(std::uint8_t group, std::uint8_t index, std::uint8_t purpose, bool single_cable_only,
                   bool store, float velocity_to_store, float resistance_to_store) {
    LibraryView v{};
    v.purpose = purpose;
    v.single_cable_only = single_cable_only;
    v.store = store;
    v.velocity_to_store = velocity_to_store;
    v.resistance_to_store = resistance_to_store;
    v.group = group;
    // The index later addresses the library's rows, so a value outside 0 to 9 starts at the top.
    v.index = index < cables_per_group ? index : 0;
    // Store mode overrides the group and index passed in, as only the user's records can be
    // written.
    if (store) {
        v.group = user_group;
        v.index = storeCursor(purpose);
    } else if (group == multi_section_group && (purpose == purpose_velocity || (purpose == purpose_resistance && single_cable_only))) {
        v.group = 0;
    } else if (!is_record_group(group) && group != multi_section_group) {
        v.group = 0;
    }
    if (v.group == multi_section_group && v.index > sectionCursorLast()) v.index = 0;
    // Opened on another kind of group, the screen has no insulation to come back to and starts
    // with group 0.
    v.last_standard = is_standard(v.group) ? v.group : 0;
    // The screen keeps the address of the view that contains it, so the view must not be copied or
    // moved from here on.
    v.screen = Screen{ScreenClear::BaseInverse, txt_cable_library, 13, library_keys, help_cable_library, nullptr, &v};
    for (;;) {
        // Chosen again on each round, since change_group may have switched between the two kinds
        // of table.
        v.screen.keys = v.group == multi_section_group ? section_keys : library_keys;
        draw_view(v);
        const std::uint8_t key = screenKeyLoop(v.screen);
        if (key != KEY_F5 && key != KEY_F6) break;
    }
    // The cursor bar is drawn in the inverse layer and would otherwise stay on the next screen.
    clear_layer(layer_inverse);
    softkey_frame(layer_inverse);
}

std::uint8_t cableLibraryAction() {
    const CurrentCable& c = bridgeData.currentCable;
    cable_library(c.group, c.index, purpose_browse, true, false, 0, 0);
    // Cleared so that the key that closed the library is not left for the menu; POWER is kept, as
    // it has to go further.
    if (last_key != KEY_POWER) last_key = 0;
    return menu_stay;
}
