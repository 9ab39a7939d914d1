/*
 * Runs the list, save and recall screens that the result stores share. storeList and resultList
 * build a ListView, run limits its slots, and run_list or run_save puts a ListScreen around it,
 * whose PagerList calls back into the draw functions here. A screen returns a slot number, but
 * last_key tells whether that slot was chosen, so callers test last_key before using it.
 * saveResult fills the work entry, asks for the object name and stores; recallStoredResults loads
 * the chosen slot and opens it. A type byte of 0 marks a free slot, and the used entries lead.
 */
#include "core/result_list.h"

#include <cstdio>
#include <cstring>

#include "core/menu_actions.h"
#include "core/pager_list.h"
#include "core/screen.h"
#include "core/settings.h"
#include "data/text_ids.h"
#include "frontpanel/front_panel.h"
#include "platform/catalogue.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/text_field.h"

namespace {

constexpr int rows_per_page = 10;
constexpr std::uint8_t first_row_y = 80;
constexpr std::uint8_t prompt_row = 211;
constexpr int max_text_field = 40;  // the longest field the lists print

// What the list screen shows of one store.
struct ListView {
    int store;
    const StoreKind* kind;
    std::uint32_t title;
    int slots;
    bool automatic;            // the program list's lines and columns
    std::uint8_t* work_entry;  // the new entry of the save dialog
    ResultDelete remove;
};

const std::uint8_t* entry_of(const ListView& v, int slot) { return storeEntry(v.store, slot); }

std::uint8_t type_of(const ListView& v, int slot) {
    // Slots outside the view read as free, so no entry pointer is used for them.
    if (slot < 0 || slot >= v.slots) return 0;
    return entry_of(v, slot)[0];
}

// A text field of an entry.
const char* field_text(const std::uint8_t* entry, EntryField f) {
    return reinterpret_cast<const char*>(entry + f.offset);
}

std::uint32_t time_stamp_of(const ListView& v, const std::uint8_t* entry) {
    // The offset comes from the store's row and need not be aligned, so the four bytes are copied
    // rather than read through a uint32_t pointer.
    std::uint32_t t = 0;
    std::memcpy(&t, entry + v.kind->fields.time_stamp, sizeof t);
    return t;
}

// The first free slot ends the count, so the result is also the slot where a new entry goes.
int used_of(const ListView& v) {
    for (int s = 0; s < v.slots; ++s)
        if (type_of(v, s) == 0) return s;
    return v.slots;
}

// A stored name is printed only up to its field's end, whatever the bytes say.
void print_field(const char* field, int size, int x, std::uint8_t y) {
    char text[max_text_field] = "";
    // At most 39 bytes, one less than the buffer, even for a field of 40 or more.
    const int n = size < static_cast<int>(sizeof text) ? size : static_cast<int>(sizeof text) - 1;
    copy_text_field(text, static_cast<std::size_t>(n), field);
    text_at(x, y);
    if (text[0]) lcd_printf("%s", text);
}

void clear_line(std::uint8_t y) {
    draw_layer = layer_base;
    fill_box(0, y, 320, static_cast<std::uint8_t>(font_height() + 1), 0);
}

// The LENGTH column of an automatic test: the word after the program text's first blank.
void length_part(const char* text, int text_size, char* out) {
    // Stays empty when the first 19 characters hold neither a blank nor the end of the text.
    out[0] = 0;
    for (int i = 0; i < 19 && i < text_size; ++i) {
        if (text[i] == 0) {
            std::memcpy(out, text, static_cast<std::size_t>(i));
            out[i] = 0;
            return;
        }
        if (text[i] == ' ') {
            const char next = i + 1 < text_size ? text[i + 1] : 0;
            // Copies from behind the blank to the end of the text, so LOOP 5 KM gives 5 KM. When
            // another blank or the end follows the first blank, the whole text is copied instead.
            const char* from = next != ' ' && next != 0 ? text + i + 1 : text;
            int k = 0;
            while (k < text_size - 1 && from + k < text + text_size && from[k]) {
                out[k] = from[k];
                ++k;
            }
            out[k] = 0;
            return;
        }
    }
}

// The labels of the selected entry's line and the heading row; the frame drew the title.
void draw_headings(const ListView& v) {
    if (v.automatic) {
        print_text_right_at(72, 26, txt_rs_system_colon);
        print_text_right_at(72, 38, txt_rs_program_colon);
    }
    print_text_right_at(72, 50, txt_rs_operator_colon);
    frame_box(v.automatic ? 6 : 5, 65, 310, 13, 1);
    print_text_centred_at(74, 67, txt_rs_object);
    print_text_centred_at(172, 67, txt_rs_date);
    print_text_centred_at(222, 67, txt_rs_time);
    print_text_centred_at(277, 67, v.automatic ? txt_rs_length : txt_rs_mode);
}

void draw_row(const ListView& v, int slot, std::uint8_t y) {
    const std::uint8_t* e = entry_of(v, slot);
    const EntryFields& f = v.kind->fields;
    const std::uint32_t stamp = time_stamp_of(v, e);
    if (v.automatic) {
        print_field(field_text(e, f.object_name), f.object_name.size, 8, y);
        print_date_short(stamp, 146, y);
        print_time(stamp, 207, y);
        const int size = f.program_text.size < max_text_field ? f.program_text.size : max_text_field;
        char text[max_text_field];
        std::memcpy(text, field_text(e, f.program_text), static_cast<std::size_t>(size));
        char part[max_text_field];
        length_part(text, size, part);
        part[size - 1] = 0;
        print_field(part, size, 246, y);
    } else {
        print_field(field_text(e, f.object_name), f.object_name.size, 7, y);
        print_date_short(stamp, 146, y);
        print_time(stamp, 207, y);
        const std::uint32_t name = v.kind->type_name ? v.kind->type_name(e[0]) : 0;
        if (name) print_text_at(249, y, name);
    }
}

// The tenth row stands at 80 + 9 * 12 = 188. The cleared area, x 6 to 313 and y 79 to 196, lies
// inside the frame that draw_around puts at 5, 78.
constexpr PagerGeometry list_rows{first_row_y, 12, rows_per_page, 7, 308, 6, 79, 308, 118};

// A list screen while it is shown: the store, its used slots and its rows. In save mode the
// rows include the new entry's row when there is room for it.
struct ListScreen {
    const ListView& view;
    bool save_mode;
    int used;
    // Its context points back to this object, so a ListScreen must stay where it is once rows is
    // set.
    PagerList rows;
    const Screen* screen;  // list mode: relabelled with every selection
};

ListScreen& list_screen(const PagerList& rows) { return *static_cast<ListScreen*>(rows.context); }
ListScreen& list_screen(void* context) { return *static_cast<ListScreen*>(context); }

// The free count and the list's frame, drawn again with every page.
void draw_around(const PagerList& rows) {
    const ListScreen& ls = list_screen(rows);
    fill_box(0, 198, 320, 13, 0);
    text_at(120, 200);
    lcd_printf("%d/%d ", ls.view.slots - ls.used, ls.view.slots);
    print_text(txt_rs_free);
    frame_box(5, 78, 310, 120, 1);
    // The column lines run from the heading row down through the list, and clearing the area wipes
    // their lower part, so they are drawn again with the page.
    for (int x : {143, 201, 244}) vline(x, 66, 132, 1);
}

void draw_list_row(const PagerList& rows, int item, std::uint8_t y) {
    const ListScreen& ls = list_screen(rows);
    if (item < ls.used) draw_row(ls.view, item, y);  // the new entry's row stays empty
}

// The selected entry's line (in save mode the new entry's), and the labels that need entries.
void draw_selected(const PagerList& rows) {
    const ListScreen& ls = list_screen(rows);
    const ListView& v = ls.view;
    const int selection = rows.selection;
    // The lines are wiped over their full width, labels included, because a shorter name would
    // leave the end of the previous one standing.
    if (v.automatic) {
        clear_line(26);
        clear_line(38);
    }
    clear_line(50);
    print_text_right_at(72, 50, txt_rs_operator_colon);
    if (v.automatic) {
        print_text_right_at(72, 26, txt_rs_system_colon);
        print_text_right_at(72, 38, txt_rs_program_colon);
    }
    // The selected entry, or in save mode the new one.
    const std::uint8_t* e = selection < ls.used ? entry_of(v, selection) : ls.save_mode ? v.work_entry : nullptr;
    if (e) {
        const EntryFields& f = v.kind->fields;
        if (v.automatic) {
            print_field(field_text(e, f.system_name), f.system_name.size, 78, 26);
            print_field(field_text(e, f.program_text), f.program_text.size, 78, 38);
        }
        print_field(field_text(e, f.operator_name), f.operator_name.size, 78, 50);
    }
    // F1 and F3 depend on has_entries, so their labels can change when the list becomes empty. In
    // save mode screen is null.
    if (ls.screen) screenLabels(*ls.screen);
}

void redraw(ListScreen& ls) {
    ls.rows.count = ls.used;
    pagerDrawPage(ls.rows);
    pagerShowSelection(ls.rows);
}

bool confirm(std::uint32_t prompt) { return confirmPrompt(prompt); }

void remove_slot(const ListView& v, int slot) {
    if (v.remove) v.remove(slot);
    else deleteResult(v.store, slot);
}

bool has_entries(void* context) { return list_screen(context).used > 0; }

// F1: every slot of the store free, after two questions.
std::uint8_t empty_all(void* context) {
    ListScreen& ls = list_screen(context);
    if (confirm(txt_rs_empty_prompt) && confirm(txt_rs_sure_prompt)) {
        emptyStore(ls.view.store);
        ls.used = 0;
        ls.rows.selection = 0;
        redraw(ls);
    }
    return screen_stay;
}

// F3: the selected entry deleted after a question; the ones below move up.
std::uint8_t delete_selected(void* context) {
    ListScreen& ls = list_screen(context);
    int& selection = ls.rows.selection;
    if (selection < ls.used && confirm(txt_rs_delete_prompt)) {
        // Replaces the ENTER of the answer by the key that began the deletion.
        last_key = KEY_F3;
        remove_slot(ls.view, selection);
        ls.used = used_of(ls.view);
        // With three entries and the third deleted, used is 2 and the selection goes from 2 to 1.
        // When the only entry goes, the selection stays 0.
        if (selection >= ls.used && selection > 0) --selection;
        redraw(ls);
    }
    return screen_stay;
}

// ENTER chooses the selected entry; on an empty list it does nothing.
std::uint8_t choose(void* context) {
    const ListScreen& ls = list_screen(context);
    return ls.rows.selection < ls.used ? screen_leave : screen_stay;
}

constexpr ScreenKey list_keys[] = {
    {KEY_F1, txt_rs_empty, empty_all, has_entries},
    {KEY_F3, txt_rs_delete, delete_selected, has_entries},
    {KEY_ENTER, 0, choose, nullptr},
    {},
};

std::uint8_t run_list(const ListView& v, int initial) {
    ListScreen ls{v, false, used_of(v), {}, nullptr};
    const int selection = initial >= 0 && initial < ls.used ? initial : 0;
    ls.rows = PagerList{&list_rows, draw_list_row, draw_around, draw_selected, &ls, ls.used, selection, 0, true};
    const Screen screen{ScreenClear::AllLayers, v.title, 5, list_keys, 0, &ls.rows, &ls};
    // Set before redraw, whose draw_selected relabels the keys through it.
    ls.screen = &screen;
    select_font(1);
    screenFrame(screen);
    draw_headings(v);
    redraw(ls);
    screenKeyLoop(screen);
    return static_cast<std::uint8_t>(ls.rows.selection);
}

std::uint8_t run_save(const ListView& v) {
    ListScreen ls{v, true, used_of(v), {}, nullptr};
    const int n = ls.used;
    select_font(1);
    screenFrame(Screen{ScreenClear::AllLayers, v.title, 5, nullptr, 0, nullptr, nullptr});
    draw_headings(v);
    for (int key : {1, 3, 5, 6}) softkey_clear(key);
    // No room: shows the last page without a selection bar, reports for two seconds and returns
    // with ESC, so that saveResult stores nothing.
    if (n >= v.slots) {
        ls.rows = PagerList{&list_rows, draw_list_row, draw_around, nullptr, &ls, n, n > 0 ? n - 1 : 0, 0, false};
        pagerDrawPage(ls.rows);
        print_text_centred_at(160, prompt_row, txt_rs_memory_full);
        panel_delay(2000);
        clear_band(prompt_row);
        last_key = KEY_ESC;
        return static_cast<std::uint8_t>(n > 0 ? n - 1 : 0);
    }
    // The new entry's row follows the used ones.
    ls.rows = PagerList{&list_rows, draw_list_row, draw_around, draw_selected, &ls, n + 1, n, 0, false};
    // With 23 used entries the new row is item 23 on the page from 20, at y 80 + 12 * 3 = 116.
    pagerDrawPage(ls.rows);
    pagerShowSelection(ls.rows);
    // The object name in the settings is offered for editing, and ENTER writes the result back
    // there, so the next save starts from it.
    std::memset(entry_buffer, 0, sizeof entry_buffer);
    std::memcpy(entry_buffer, settings.object_name, object_name_size);
    entry_buffer[object_name_size - 1] = 0;
    text_validate(entry_buffer, object_name_size);
    text_entry(v.automatic ? 8 : 7, pagerRowY(ls.rows, n), object_name_size, multitap_letters);
    highlight_bar(0, 0, 0);
    // Anything but ENTER leaves the settings and the work entry alone and is reported as ESC.
    if (last_key == KEY_ENTER) {
        char name[object_name_size];
        copy_text_field(name, entry_buffer);
        std::memcpy(settings.object_name, name, object_name_size);
        const EntryField object = v.kind->fields.object_name;
        // The store's field may be shorter than the name in the settings; copying more would run
        // into the bytes behind it.
        const int size = object.size < object_name_size ? object.size : object_name_size;
        if (v.work_entry) std::memcpy(v.work_entry + object.offset, name, static_cast<std::size_t>(size));
        last_key = KEY_ENTER;
    } else {
        last_key = KEY_ESC;
    }
    return static_cast<std::uint8_t>(n);
}

// Stores are told apart by the address of their directory. A result of -1 makes storeKind return
// null, which resultList answers with ESC.
int store_of(const void* directory) {
    for (int store = 0; store < result_store_count; ++store) {
        const StoreKind* k = storeKind(store);
        if (k && k->directory == directory) return store;
    }
    return -1;
}

std::uint8_t run(ListView& v, bool save_mode, int initial) {
    // storeEntry returns null past the store's own slots and type_of reads through that pointer,
    // so a larger slot count from the caller is cut here.
    if (v.slots > storeSlots(v.store)) v.slots = storeSlots(v.store);
    if (v.slots < 0) v.slots = 0;
    return save_mode ? run_save(v) : run_list(v, initial);
}

}  // namespace

void showSavingResult() {
    clear_all_layers();
    print_text_centred_at(160, 100, txt_rs_saving_result);
    panel_delay(800);
}

std::uint8_t storeList(int store, bool save_mode, int initial) {
    const StoreKind* k = storeKind(store);
    if (!k) {
        last_key = KEY_ESC;
        return 0;
    }
    ListView v{store, k, k->title(), storeSlots(store), k->style == ListStyle::programs,
               static_cast<std::uint8_t*>(k->work_entry), nullptr};
    return run(v, save_mode, initial);
}

std::uint8_t resultList(ResultEntry* directory, int slot_count, ResultEntry* work_entry, ResultDelete remove,
                        std::uint32_t title, bool save_mode, int initial) {
    const int store = store_of(directory);
    const StoreKind* k = storeKind(store);
    if (!k) {
        last_key = KEY_ESC;
        return 0;
    }
    ListView v{store, k, title, slot_count, k->style == ListStyle::programs,
               reinterpret_cast<std::uint8_t*>(work_entry), remove};
    return run(v, save_mode, initial);
}

std::uint8_t saveResult(int store) {
    const StoreKind* k = storeKind(store);
    if (!k) return 0;
    // Nothing below runs for a store with its own dialog, so save has to fill the entry, store it
    // and leave last_key at 0 itself.
    if (k->save) return k->save();
    auto* entry = static_cast<ResultEntry*>(k->work_entry);
    copy_text_field(entry->operator_name, settings.operator_name);
    entry->reserved = 0;
    entry->time_stamp = panel_seconds;
    const std::uint8_t slot = storeList(store, true, 0);
    if (last_key != KEY_ENTER) {
        last_key = 0;
        return 0;
    }
    showSavingResult();
    // This is the last change to the entry: the checksum covers the names and the time stamp, so a
    // field changed after it would make checkStore delete the entry.
    setEntryChecksum(*entry);
    const std::uint8_t stored = storeResult(store, slot) ? 1 : 0;
    last_key = 0;
    return stored;
}

std::uint8_t recallStoredResults(int store) {
    int selection = 0;
    for (;;) {
        const std::uint8_t slot = storeList(store, false, selection);
        // The list reopens on the entry just recalled.
        selection = slot;
        if (last_key != KEY_ENTER) break;
        // A slot that does not load completely brings back the list. After a successful load
        // storeKind cannot be null, so k needs no test.
        if (!loadResult(store, slot)) continue;
        const StoreKind* k = storeKind(store);
        if (k->recall) k->recall(slot);
        else placeholderScreen(k->title());
        if (last_key == KEY_POWER) break;
    }
    // The power key stays in last_key for the caller; other endings clear it.
    if (last_key != KEY_POWER) last_key = 0;
    return menu_stay;
}

bool confirmPrompt(std::uint32_t prompt) {
    // The prompt row lies below the area the pager clears, so asking leaves the rows standing.
    draw_layer = layer_base;
    print_text_at(8, prompt_row, prompt);
    const std::uint8_t k = wait_keys(2, KEY_ENTER, KEY_POWER);
    clear_band(prompt_row);
    last_key = k;
    return k == KEY_ENTER;
}
