/*
 * Edits a system's values on two pages, one for the system fields and one for the table of cable
 * points. runSystemEditor changes the caller's EditorFields in place; it turns the cursor's column
 * and row into a Place, from which the other functions learn where to draw, which value to change
 * and which range applies. The three entry functions differ in where the fields come from:
 * cleared, a stored user record or the current program. Storing happens in save, once both pages
 * pass their checks. last_key is shared by all levels, and KEY_POWER in it ends the editor.
 */
#include "cables/system_editor.h"

#include <cstdio>
#include <cstring>

#include "autotest/measured_data.h"
#include "autotest/system_catalogue.h"
#include "autotest/user_systems.h"
#include "cables/system_field_entry.h"
#include "cables/user_system_list.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

constexpr std::uint8_t message_row = 210;
// Right under CODING GAIN (row 171, ten rows of the normal font) and clear of RANGE (row 192).
constexpr std::uint8_t zline_row = 181;

// A place on a page: a numeric field, a cell or a choice.
enum class Slot : std::uint8_t { System, Cell, Impedance, Filter };

// Worked out afresh from column and row whenever needed, so nothing has to be kept in step when
// the page or the kind changes.
struct Place {
    Slot slot;
    int index;  // system field, or the cell's point
    int column; // the cell's column
    int x;
    std::uint8_t y;
    int width;  // characters
};

// The marks outlive a redraw and a page switch, so errors found by save on the page not shown are
// still there when it is opened.
struct Editor {
    EditorFields* f;
    bool cable_page;
    int column;
    int row;
    bool system_marks[adsl_system_fields];
    bool cell_marks[editor_points][max_cable_columns];
};

bool adsl(const Editor& e) { return e.f->kind == EditorKind::Adsl; }

// The columns of the system page: ADSL-type DOWN, UP and ZLINE; one and two pairs one column.
int system_columns(const Editor& e) { return adsl(e) ? 3 : 1; }

// The pair kinds put the impedance and filter choices under their numeric fields, hence the 2. For
// ADSL the columns hold fields 0..3, fields 4..10 and the single impedance choice.
int system_rows(const Editor& e, int column) {
    if (!adsl(e)) return pair_system_fields + 2;
    return column == 0 ? 4 : (column == 1 ? 7 : 1);
}

int columns(const Editor& e) { return e.cable_page ? cableColumnCount(e.f->kind) : system_columns(e); }
int rows(const Editor& e, int column) { return e.cable_page ? editor_points : system_rows(e, column); }

// The gaps at 82 and 106 are left for the frequencies that draw_tone_frequencies writes under the
// tone numbers.
constexpr std::uint8_t adsl_field_rows[4] = {70, 94, 118, 130};
constexpr std::uint8_t adsl_extra_rows[3] = {147, 159, 171};

int cable_left(const Editor& e) { return e.f->kind == EditorKind::TwoPair ? 5 : 20; }
int cell_x(const Editor& e, int column) {
    return e.f->kind == EditorKind::TwoPair ? cable_left(e) + 30 + 36 * column : cable_left(e) + 32 + 44 * column;
}

// The one mapping from cursor to screen and data. For ADSL, column 1 and row 5 give system field 9
// at y 159. Column and row must lie within columns() and rows(), since they index the row tables
// unchecked.
Place place_of(const Editor& e, int column, int row) {
    if (e.cable_page) return {Slot::Cell, row, column, cell_x(e, column), static_cast<std::uint8_t>(58 + 12 * row), 4};
    if (!adsl(e)) {
        const std::uint8_t y = static_cast<std::uint8_t>(60 + 12 * row);
        if (row < pair_system_fields) return {Slot::System, row, 0, 119, y, 6};
        return {row == pair_system_fields ? Slot::Impedance : Slot::Filter, 0, 0, 119, y, 12};
    }
    if (column == 0) return {Slot::System, row, 0, 128, adsl_field_rows[row], 6};
    if (column == 1 && row < 4) return {Slot::System, 4 + row, 0, 173, adsl_field_rows[row], 6};
    if (column == 1) return {Slot::System, 4 + row, 0, 173, adsl_extra_rows[row - 4], 6};
    return {Slot::Impedance, 0, 0, 173, zline_row, 8};
}

// Meant for numeric places only: a choice has index 0 and would get the range of system field 0,
// so callers sort out Impedance and Filter first.
FieldRange range_of(const Editor& e, const Place& p) {
    return p.slot == Slot::Cell ? cableColumnRange(e.f->kind, p.column) : systemFieldRange(e.f->kind, p.index);
}

// Returns a reference into the fields, so editing through it changes them at once. As with
// range_of, choices must not come here.
std::int16_t& value_of(Editor& e, const Place& p) {
    return p.slot == Slot::Cell ? e.f->cells[p.index][p.column] : e.f->system[p.index];
}

bool marked(const Editor& e, const Place& p) {
    if (p.slot == Slot::Cell) return e.cell_marks[p.index][p.column];
    return p.slot == Slot::System && e.system_marks[p.index];
}


// The board variant decides how many impedances are offered; drawing and choosing both use this
// count, so they agree on what is valid.
int impedance_count() { return hardwareConfig.BoardVariant == 0 ? 3 : 4; }

void draw_place(Editor& e, const Place& p) {
    draw_layer = layer_base;
    // Numbers take 6 dots a character and choice texts 8; the box clears the longest old text
    // before the new one is drawn.
    const int w = p.slot == Slot::Cell || p.slot == Slot::System ? 6 * p.width + 1 : 8 * p.width;
    fill_box(p.x, p.y, w, font_height(), 0);
    text_at(p.x, p.y);
    if (p.slot == Slot::Impedance) {
        // An impedance outside the offered ones is shown as the first, but the field itself keeps
        // its value.
        const int i = e.f->impedance >= 0 && e.f->impedance < impedance_count() ? e.f->impedance : 0;
        print_text(systemImpedanceTexts[i]);
    } else if (p.slot == Slot::Filter) {
        // The filter is kept as its number, not as a list position, so it is searched for; an
        // unknown number shows the first text.
        std::uint32_t id = systemFilterTexts[0];
        for (int i = 0; i < system_filter_count; ++i)
            if (systemFilterNumbers[i] == e.f->filter) id = systemFilterTexts[i];
        print_text(id);
    } else {
        char text[field_text_size];
        fieldValueText(text, sizeof text, value_of(e, p), range_of(e, p).one_decimal);
        lcd_printf("%s", text);
    }
    // A field that failed a check stands inverted.
    draw_layer = layer_inverse;
    // Filled with 0 as well, so that a field whose mark has gone loses its inversion.
    fill_box(p.x - 1, static_cast<std::uint8_t>(p.y - 1), w + 1, static_cast<std::uint8_t>(font_height() + 1),
             marked(e, p) ? 1 : 0);
    draw_layer = layer_base;
}

void draw_tone_frequencies(Editor& e) {
    if (e.cable_page || !adsl(e)) return;
    // Each row holds the down and the up field: 0 and 4 at y 82, 1 and 5 at y 106.
    const int fields[2][2] = {{0, 4}, {1, 5}};
    const std::uint8_t ys[2] = {82, 106};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const int x = c == 0 ? 128 : 173;
            fill_box(x, ys[r], 40, font_height(), 0);
            const std::int16_t tone = e.f->system[fields[r][c]];
            // The box is already cleared, so a tone that isn't positive leaves its frequency
            // blank.
            if (tone <= 0) continue;
            text_at(x, ys[r]);
            lcd_printf("%.1f", tone * tone_spacing_khz);
        }
}

void draw_range(Editor& e) {
    draw_layer = layer_base;
    fill_box(0, 190, 320, 12, 0);
    const Place p = place_of(e, e.column, e.row);
    // The line is cleared before this test, so moving onto a choice removes the range of the field
    // left.
    if (p.slot != Slot::System && p.slot != Slot::Cell) return;
    const FieldRange r = range_of(e, p);
    print_text_centred_at(55, 192, txt_se_range);
    print_text_at(110, 192, txt_se_min);
    char text[field_text_size];
    fieldValueText(text, sizeof text, r.min, r.one_decimal);
    lcd_printf(" %s", text);
    print_text_at(210, 192, txt_se_max);
    fieldValueText(text, sizeof text, r.max, r.one_decimal);
    lcd_printf(" %s", text);
}

void draw_labels(Editor& e) {
    if (e.cable_page) {
        print_text_at(45, 4, txt_se_cable_title);
        const int left = cable_left(e);
        print_text_at(left, 46, txt_se_nr);
        const std::uint32_t headers[max_cable_columns] = {txt_se_freq, txt_se_loss, txt_se_impedance, txt_se_impedance,
                                                          txt_se_lcl,  txt_se_refl, txt_se_fext,      txt_se_next};
        const std::uint32_t bottoms[max_cable_columns] = {txt_se_min, txt_se_max, txt_se_min, txt_se_max,
                                                          txt_se_min, txt_se_min, txt_se_min, txt_se_min};
        for (int c = 0; c < cableColumnCount(e.f->kind); ++c) {
            const int x = cell_x(e, c) + 12;
            // Columns 2 and 3 are the minimum and maximum of one impedance, so the heading is
            // printed once between them; 22 is half the 44-dot column step.
            if (c == 2) print_text_centred_at(x + 22, 22, headers[c]);
            else if (c != 3) print_text_centred_at(x, 22, headers[c]);
            const std::uint32_t unit = c == 0 ? (adsl(e) ? txt_se_unit_n : txt_se_unit_khz)
                                               : (c == 2 || c == 3 ? txt_se_unit_ohm : txt_se_unit_db);
            print_text_centred_at(x, 34, unit);
            if (c > 0) print_text_centred_at(x, 46, bottoms[c]);
        }
        for (int p = 0; p < editor_points; ++p) {
            text_at(left, static_cast<std::uint8_t>(58 + 12 * p));
            lcd_printf("%2d", p + 1);
        }
        return;
    }
    print_text_at(adsl(e) ? 26 : 43, 13, txt_se_system_title);
    print_text_right_at(65, 30, txt_se_system);
    text_at(69, 30);
    lcd_printf("%s", e.f->name);
    if (adsl(e)) {
        print_text_at(8, 53, txt_se_parameters);
        print_text_at(133, 53, txt_se_down);
        print_text_at(182, 53, txt_se_up);
        print_text_at(8, 87, txt_se_tones);
        print_text_at(8, 130, txt_se_rates);
        print_text_at(8, 147, txt_se_noise_margin);
        print_text_at(8, 159, txt_se_max_bitload);
        print_text_at(8, 171, txt_se_coding_gain);
        print_text_at(8, zline_row, txt_se_zline);
        const std::uint32_t units[] = {txt_se_unit_n,     txt_se_unit_min_khz, txt_se_unit_n,
                                       txt_se_unit_max_khz, txt_se_unit_dbm_tone, txt_se_unit_kbit};
        // The units run every 12 dots from 70 to 130, so they also label the two frequency lines
        // between the field rows.
        for (int i = 0; i < 6; ++i) print_text_centred_at(92, static_cast<std::uint8_t>(70 + 12 * i), units[i]);
        return;
    }
    const std::uint32_t labels[] = {txt_se_bitrate,     txt_se_f_min,       txt_se_f_max,       txt_se_system_level,
                                    txt_se_coding_gain, txt_se_noise_margin, txt_se_zline,      txt_se_filter};
    const std::uint32_t units[] = {txt_se_unit_kbps, txt_se_unit_khz, txt_se_unit_khz,
                                   txt_se_unit_dbm,  txt_se_unit_db,  txt_se_unit_db};
    for (int i = 0; i < 8; ++i) {
        const std::uint8_t y = static_cast<std::uint8_t>(60 + 12 * i);
        print_text_right_at(114, y, labels[i]);
        // The last two lines are the choices, whose texts stand without a unit in this column.
        if (i < 6) print_text_centred_at(177, y, units[i]);
    }
}

void draw_editor_page(Editor& e) {
    clear_screen();
    draw_layer = layer_base;
    draw_labels(e);
    for (int c = 0; c < columns(e); ++c)
        for (int r = 0; r < rows(e, c); ++r) draw_place(e, place_of(e, c, r));
    draw_tone_frequencies(e);
    draw_range(e);
    softkey_label(1, txt_se_sk_save);
    if (e.cable_page) softkey_label(2, txt_se_sk_arrange);
    softkey_label(6, txt_se_sk_page);
}

void message(std::uint32_t id) {
    draw_layer = layer_base;
    fill_box(0, message_row - 1, 320, 12, 0);
    // With id 0 the line is only cleared.
    if (id != 0) print_text_at(91, message_row, id);
}

// Goes down the column, then to the top of the next one, and from the last column back to the
// first. In ADSL the last up field leads to ZLINE, and ZLINE to the first down field.
void step_to_next(Editor& e) {
    if (++e.row < rows(e, e.column)) return;
    e.row = 0;
    e.column = (e.column + 1) % columns(e);
}

void clear_marks(Editor& e) {
    std::memset(e.system_marks, 0, sizeof e.system_marks);
    std::memset(e.cell_marks, 0, sizeof e.cell_marks);
}

std::uint16_t choose(const Place& p, std::int16_t current, bool impedance) {
    // select_from_list is given no count; the entries after the filled ones stay zero. The eight
    // places must cover either list.
    ListEntry list[8] = {};
    int n = 0;
    if (impedance) {
        for (int i = 0; i < impedance_count(); ++i)
            list[n++] = ListEntry{static_cast<std::uint16_t>(i), systemImpedanceTexts[i], 0};
    } else {
        // The entry's value is the filter number, which goes straight into the field, while an
        // impedance is stored as its index.
        for (int i = 0; i < system_filter_count; ++i)
            list[n++] = ListEntry{static_cast<std::uint16_t>(systemFilterNumbers[i]), systemFilterTexts[i], 0};
    }
    return select_from_list(p.x, p.y, 90, static_cast<std::uint16_t>(current), list);
}

void edit_place(Editor& e) {
    const Place p = place_of(e, e.column, e.row);
    if (p.slot == Slot::Impedance) {
        e.f->impedance = static_cast<std::int16_t>(choose(p, e.f->impedance, true));
    } else if (p.slot == Slot::Filter) {
        e.f->filter = static_cast<std::int16_t>(choose(p, e.f->filter, false));
    } else {
        editFieldText(p.x, p.y, p.width, range_of(e, p), value_of(e, p));
        softkey_clear(6);
        softkey_label(6, txt_se_sk_page);
        // The entry may have changed a tone number, and its frequency stands outside the field's
        // own box.
        draw_tone_frequencies(e);
    }
    draw_place(e, p);
    // After a leave key the cursor stays on this field; otherwise ENTER after ENTER walks through
    // the whole page.
    if (is_leave_key(last_key)) return;
    step_to_next(e);
}

// The checks of leaving the page; false (with the fields marked) when it must stay. Only the
// page being left is checked again: the other page keeps the marks a failed SAVE gave it.
bool page_consistent(Editor& e) {
    if (!e.cable_page) return !systemMonotonyErrors(*e.f, e.system_marks);
    // The points are arranged only when their order check passes, so on an error the marks still
    // match the rows as entered.
    if (cableMonotonyErrors(*e.f, e.cell_marks)) return false;
    arrangePoints(*e.f);
    return true;
}

// The pages differ in columns and rows, so the cursor starts at the first place instead of keeping
// a position the new page may lack.
void switch_page(Editor& e) {
    e.cable_page = !e.cable_page;
    e.column = 0;
    e.row = 0;
}

// Both pages checked and arranged, then every range; the record named and stored.
void save(Editor& e) {
    clear_marks(e);
    // Order and range results are gathered apart and joined below, so a field that fails either
    // check is marked.
    bool system_order[adsl_system_fields];
    bool cell_order[editor_points][max_cable_columns];
    const bool system_bad = systemMonotonyErrors(*e.f, system_order);
    const bool cable_bad = cableMonotonyErrors(*e.f, cell_order);
    // Arranging comes before the range check, because points moved afterwards would leave the
    // range marks on the wrong rows.
    if (!cable_bad) arrangePoints(*e.f);
    bool system_range[adsl_system_fields];
    bool cell_range[editor_points][max_cable_columns];
    const bool system_out = systemRangeErrors(*e.f, system_range);
    const bool cable_out = cableRangeErrors(*e.f, cell_range);
    for (int i = 0; i < adsl_system_fields; ++i) e.system_marks[i] = system_order[i] || system_range[i];
    for (int p = 0; p < editor_points; ++p)
        for (int c = 0; c < max_cable_columns; ++c) e.cell_marks[p][c] = cell_order[p][c] || cell_range[p][c];
    const bool on_system = system_bad || system_out;
    const bool on_cable = cable_bad || cable_out;
    if (on_system || on_cable) {
        // Opens the page that has the errors; if both have some, the system page, while the cable
        // page's marks wait in cell_marks.
        e.cable_page = !on_system;  // the system page first
        e.column = 0;
        e.row = 0;
        draw_editor_page(e);
        // Written after the redraw, which clears the screen. Range errors alone show only as
        // inverted fields.
        if (system_bad || cable_bad) message(txt_se_monotony_error);
        return;
    }
    const std::uint8_t group = editorGroup(e.f->kind);
    // Checked before the name is asked for, so nobody types a name that can't be stored.
    if (freeUserSlots() == 0) {
        draw_editor_page(e);
        print_text_centred_at(160, message_row, txt_rs_memory_full);
        while (last_key != KEY_ESC && last_key != KEY_POWER) last_key = get_key();
        // ESC here only dismisses the message; POWER is kept so that the editor's loop ends.
        if (last_key == KEY_ESC) last_key = 0;
        draw_editor_page(e);
        return;
    }
    // The name is edited in a copy, so abandoning it leaves the title and the fields as they were.
    char name[system_name_size];
    std::memcpy(name, e.f->name, sizeof name);
    const bool named = nameNewUserSystem(group, name);
    if (named) {
        std::memcpy(e.f->name, name, sizeof name);
        UserSystemRecord r;
        fieldsToRecord(*e.f, r);
        saveUserSystem(r);
    }
    // The editor is about to close, so the page isn't drawn again.
    if (last_key == KEY_POWER) return;
    draw_editor_page(e);
}

}  // namespace

void runSystemEditor(EditorFields& fields) {
    Editor e{};
    e.f = &fields;
    draw_editor_page(e);
    for (;;) {
        const Place p = place_of(e, e.column, e.row);
        const int w = p.slot == Slot::Cell || p.slot == Slot::System ? 6 * p.width : 8 * p.width;
        draw_range(e);
        blink_box(p.x - 1, static_cast<std::uint8_t>(p.y - 1), w + 1, static_cast<std::uint8_t>(font_height() + 1),
                  marked(e, p) ? 1 : 0);
        last_key = get_key();
        // The handlers overwrite last_key with their own keys, so the switch works on a copy and
        // the test after it sees what a handler left.
        const std::uint8_t key = last_key;
        if (is_leave_key(key)) break;
        message(0);
        switch (key) {
        case KEY_UP:
        case KEY_XUP:
            if (e.row > 0) --e.row;
            break;
        case KEY_DOWN:
        case KEY_XDOWN:
            if (e.row + 1 < rows(e, e.column)) ++e.row;
            break;
        case KEY_LEFT:
        case KEY_XLEFT:
        case KEY_RIGHT:
        case KEY_XRIGHT: {
            const bool right = key == KEY_RIGHT || key == KEY_XRIGHT;
            const int next = e.column + (right ? 1 : -1);
            // Unlike the step after an entry, the arrow keys stop at the outer columns.
            if (next < 0 || next >= columns(e)) break;
            e.column = next;
            // The new column may be shorter: from the last up field, row 6, LEFT lands on row 3
            // and RIGHT on row 0.
            if (e.row >= rows(e, next)) e.row = rows(e, next) - 1;
            break;
        }
        case KEY_ENTER: edit_place(e); break;
        case KEY_F1: save(e); break;
        case KEY_F2:
            if (!e.cable_page) break;
            arrangePoints(fields);
            draw_editor_page(e);
            break;
        case KEY_F6:
            // The page can't be left while its values are out of order. The redraw shows the fresh
            // marks, and the message must follow it.
            if (!page_consistent(e)) {
                draw_editor_page(e);
                message(txt_se_monotony_error);
                break;
            }
            switch_page(e);
            draw_editor_page(e);
            break;
        default: break;
        }
        // POWER pressed inside an entry, a list or save reaches this loop only through last_key.
        if (last_key == KEY_POWER) break;
    }
    highlight_bar(0, 0, 0);
    // The marks live in the inverse layer and would stay over the next screen; the softkey frame
    // is in the same layer, so it is drawn again.
    clear_layer(layer_inverse);
    softkey_frame(layer_inverse);
}

std::uint8_t createUserSystem(EditorKind kind) {
    EditorFields fields;
    clearEditorFields(fields, kind);
    runSystemEditor(fields);
    // Any key but POWER is cleared, so the ESC that closed the editor isn't taken by the menu as
    // well.
    if (last_key != KEY_POWER) last_key = 0;
    return menu_stay;
}

std::uint8_t modifyUserSystem(std::uint8_t group) {
    const int chosen = userSystemList(group, KEY_ENTER, 0, false);
    if (chosen != user_list_none) {
        UserSystemRecord r;
        readUserSlot(findUserSlot(group, chosen), r);
        // Group 0 means the slot gave no record, and then the editor isn't opened. Otherwise it
        // works on a copy, and the stored record isn't touched by the edits themselves.
        if (r.group != 0) {
            EditorFields fields;
            recordToFields(r, fields);
            runSystemEditor(fields);
        }
    }
    if (last_key != KEY_POWER) last_key = 0;
    return menu_stay;
}

std::uint8_t editCurrentSystem(EditorKind kind) {
    // The current program's blocks are wrapped in a temporary record so that recordToFields can
    // serve here too. Nothing is written back to currentProgram; the changes last only if they are
    // saved as a user system.
    UserSystemRecord r{};
    r.group = editorGroup(kind);
    r.system = currentProgram.system_block.system;
    r.cable_block = currentProgram.cable_block;
    EditorFields fields;
    recordToFields(r, fields);
    // The current system's values are the starting point, not its name, so the title stays empty
    // until a save names it.
    fields.name[0] = 0;
    runSystemEditor(fields);
    if (last_key != KEY_POWER) last_key = 0;
    return menu_stay;
}

// Returns false without opening anything when the group has no editor; true says only that the
// editor ran, not that something was saved.
bool editCurrentSystemOfGroup(std::uint8_t group) {
    if (isMultiToneGroup(group)) editCurrentSystem(EditorKind::Adsl);
    else if (group == group_one_pair) editCurrentSystem(EditorKind::OnePair);
    else if (group == group_two_pair) editCurrentSystem(EditorKind::TwoPair);
    else return false;
    return true;
}
