#include "core/result_list.h"

#include <cstdio>
#include <cstring>

#include "core/menu_actions.h"
#include "core/results_texts.h"
#include "core/settings.h"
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
    bool automatic;  // the program list's lines and columns
    std::uint8_t* work_entry;  // the new entry of the save dialog
    ResultDelete remove;
};

const std::uint8_t* entry_of(const ListView& v, int slot) { return storeEntry(v.store, slot); }

std::uint8_t type_of(const ListView& v, int slot) {
    if (slot < 0 || slot >= v.slots) return 0;
    return entry_of(v, slot)[0];
}

// A text field of an entry.
const char* field_text(const std::uint8_t* entry, EntryField f) {
    return reinterpret_cast<const char*>(entry + f.offset);
}

std::uint32_t time_stamp_of(const ListView& v, const std::uint8_t* entry) {
    std::uint32_t t = 0;
    std::memcpy(&t, entry + v.kind->fields.time_stamp, sizeof t);
    return t;
}

int used_of(const ListView& v) {
    for (int s = 0; s < v.slots; ++s)
        if (type_of(v, s) == 0) return s;
    return v.slots;
}

// A stored name is printed only up to its field's end, whatever the bytes say.
void print_field(const char* field, int size, int x, std::uint8_t y) {
    char text[40];
    const int n = size < static_cast<int>(sizeof text) ? size : static_cast<int>(sizeof text) - 1;
    int i = 0;
    for (; i < n - 1 && field[i]; ++i) text[i] = field[i];
    text[i] = 0;
    text_x = static_cast<std::uint32_t>(x);
    text_y = y;
    if (text[0]) lcd_printf("%s", text);
}

void text_at(std::uint32_t id, int x, std::uint8_t y) {
    text_x = static_cast<std::uint32_t>(x);
    text_y = y;
    print_text(id);
}
void text_right(std::uint32_t id, int x, std::uint8_t y) {
    text_x = static_cast<std::uint32_t>(x);
    text_y = y;
    print_text_right(id);
}
void text_centred(std::uint32_t id, int x, std::uint8_t y) {
    text_x = static_cast<std::uint32_t>(x);
    text_y = y;
    print_text_centred(id);
}

void clear_all_layers() {
    clear_layer(layer_base);
    clear_layer(layer_inverse);
    clear_layer(layer_overlay);
    highlight_bar(0, 0, 0);
    draw_layer = layer_base;
}

void clear_line(std::uint8_t y) {
    draw_layer = layer_base;
    fill_box(0, y, 320, static_cast<std::uint8_t>(font_height() + 1), 0);
}

// The LENGTH column of an automatic test: the word after the program text's first blank.
void length_part(const char* text, int text_size, char* out) {
    out[0] = 0;
    for (int i = 0; i < 19 && i < text_size; ++i) {
        if (text[i] == 0) {
            std::memcpy(out, text, static_cast<std::size_t>(i));
            out[i] = 0;
            return;
        }
        if (text[i] == ' ') {
            const char next = i + 1 < text_size ? text[i + 1] : 0;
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

void draw_frame(const ListView& v) {
    clear_all_layers();
    select_font(1);
    text_centred(v.title, 160, 5);
    if (v.automatic) {
        text_right(txt_rs_system_colon, 72, 26);
        text_right(txt_rs_program_colon, 72, 38);
    }
    text_right(txt_rs_operator_colon, 72, 50);
    frame_box(v.automatic ? 6 : 5, 65, 310, 13, 1);
    text_centred(txt_rs_object, 74, 67);
    text_centred(txt_rs_date, 172, 67);
    text_centred(txt_rs_time, 222, 67);
    text_centred(v.automatic ? txt_rs_length : txt_rs_mode, 277, 67);
}

void draw_row(const ListView& v, int slot, int r) {
    const auto y = static_cast<std::uint8_t>(first_row_y + 12 * r);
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
        if (name) text_at(name, 249, y);
    }
}

void draw_list(const ListView& v, int n, int selection, bool save_mode) {
    draw_layer = layer_base;
    fill_box(0, 198, 320, 13, 0);
    fill_box(6, 79, 308, 118, 0);
    const int page = rows_per_page * (selection / rows_per_page);
    softkey_clear(5);
    softkey_clear(6);
    if (!save_mode) {
        if (page > 0) softkey_label(5, txt_rs_page_up);
        if (page + rows_per_page < n) softkey_label(6, txt_rs_page_down);
    }
    text_x = 120;
    text_y = 200;
    lcd_printf("%d/%d ", v.slots - n, v.slots);
    print_text(txt_rs_free);
    frame_box(5, 78, 310, 120, 1);
    for (int x : {143, 201, 244}) vline(x, 66, 132, 1);
    for (int r = 0; r < rows_per_page && page + r < n; ++r) draw_row(v, page + r, r);
}

void draw_selected(const ListView& v, int n, int selection, bool save_mode) {
    if (v.automatic) {
        clear_line(26);
        clear_line(38);
    }
    clear_line(50);
    text_right(txt_rs_operator_colon, 72, 50);
    if (v.automatic) {
        text_right(txt_rs_system_colon, 72, 26);
        text_right(txt_rs_program_colon, 72, 38);
    }
    // The selected entry, or in save mode the new one.
    const std::uint8_t* e = selection < n ? entry_of(v, selection) : save_mode ? v.work_entry : nullptr;
    if (e) {
        const EntryFields& f = v.kind->fields;
        if (v.automatic) {
            print_field(field_text(e, f.system_name), f.system_name.size, 78, 26);
            print_field(field_text(e, f.program_text), f.program_text.size, 78, 38);
        }
        print_field(field_text(e, f.operator_name), f.operator_name.size, 78, 50);
    }
    if (!save_mode) {
        softkey_clear(1);
        softkey_clear(3);
        if (n > 0) {
            softkey_label(1, txt_rs_empty);
            softkey_label(3, txt_rs_delete);
        }
    }
    const int rows_shown = save_mode && n < v.slots ? n + 1 : n;
    if (selection < rows_shown) {
        highlight_bar(7, static_cast<std::uint8_t>(first_row_y + 12 * (selection % rows_per_page)), 308);
    } else {
        highlight_bar(0, 0, 0);
    }
}

bool confirm(std::uint32_t prompt) {
    draw_layer = layer_base;
    text_at(prompt, 8, prompt_row);
    std::uint8_t k;
    do {
        k = get_key();
    } while (k != KEY_ENTER && k != KEY_ESC && k != KEY_POWER);
    clear_band(prompt_row);
    last_key = k;
    return k == KEY_ENTER;
}

void remove_slot(const ListView& v, int slot) {
    if (v.remove) v.remove(slot);
    else deleteResult(v.store, slot);
}

std::uint8_t run_list(const ListView& v, int initial) {
    draw_frame(v);
    int n = used_of(v);
    int selection = initial >= 0 && initial < n ? initial : 0;
    draw_list(v, n, selection, false);
    draw_selected(v, n, selection, false);
    for (;;) {
        const std::uint8_t k = get_key();
        last_key = k;
        const int page = selection / rows_per_page;
        int next = selection;
        switch (k) {
        case KEY_UP:
        case KEY_XUP:
            if (next > 0) --next;
            break;
        case KEY_DOWN:
        case KEY_XDOWN:
            if (next + 1 < n) ++next;
            break;
        case KEY_F6:
            if ((page + 1) * rows_per_page < n) {
                next = selection + rows_per_page < n ? selection + rows_per_page : n - 1;
            }
            break;
        case KEY_F5:
            if (page > 0) next = selection >= rows_per_page ? selection - rows_per_page : 0;
            break;
        case KEY_F3:
            if (selection < n && confirm(txt_rs_delete_prompt)) {
                last_key = KEY_F3;
                remove_slot(v, selection);
                n = used_of(v);
                if (selection >= n && selection > 0) --selection;
                draw_list(v, n, selection, false);
                draw_selected(v, n, selection, false);
            }
            if (last_key == KEY_POWER) return static_cast<std::uint8_t>(selection);
            continue;
        case KEY_F1:
            if (confirm(txt_rs_empty_prompt) && confirm(txt_rs_sure_prompt)) {
                emptyStore(v.store);
                n = 0;
                selection = 0;
                draw_list(v, n, selection, false);
                draw_selected(v, n, selection, false);
            }
            if (last_key == KEY_POWER) return static_cast<std::uint8_t>(selection);
            continue;
        case KEY_ENTER:
            if (selection < n) {
                last_key = KEY_ENTER;
                return static_cast<std::uint8_t>(selection);
            }
            continue;
        case KEY_ESC:
        case KEY_POWER:
            return static_cast<std::uint8_t>(selection);
        default:
            continue;
        }
        if (next == selection) continue;
        const bool new_page = next / rows_per_page != page;
        selection = next;
        if (new_page) draw_list(v, n, selection, false);
        draw_selected(v, n, selection, false);
    }
}

std::uint8_t run_save(const ListView& v) {
    draw_frame(v);
    const int n = used_of(v);
    for (int key : {1, 3, 5, 6}) softkey_clear(key);
    if (n >= v.slots) {
        draw_list(v, n, n > 0 ? n - 1 : 0, true);
        text_centred(txt_rs_memory_full, 160, prompt_row);
        panel_delay(2000);
        clear_band(prompt_row);
        last_key = KEY_ESC;
        return static_cast<std::uint8_t>(n > 0 ? n - 1 : 0);
    }
    draw_list(v, n, n, true);
    draw_selected(v, n, n, true);
    const auto y = static_cast<std::uint8_t>(first_row_y + 12 * (n % rows_per_page));
    std::memset(entry_buffer, 0, sizeof entry_buffer);
    std::memcpy(entry_buffer, settings.object_name, object_name_size);
    entry_buffer[object_name_size - 1] = 0;
    text_validate(entry_buffer, object_name_size);
    text_entry(v.automatic ? 8 : 7, y, object_name_size, multitap_letters);
    highlight_bar(0, 0, 0);
    if (last_key == KEY_ENTER) {
        char name[object_name_size];
        copy_text_field(name, sizeof name, entry_buffer);
        std::memcpy(settings.object_name, name, object_name_size);
        const EntryField object = v.kind->fields.object_name;
        const int size = object.size < object_name_size ? object.size : object_name_size;
        if (v.work_entry) std::memcpy(v.work_entry + object.offset, name, static_cast<std::size_t>(size));
        last_key = KEY_ENTER;
    } else {
        last_key = KEY_ESC;
    }
    return static_cast<std::uint8_t>(n);
}

int store_of(const void* directory) {
    for (int store = 0; store < result_store_count; ++store) {
        const StoreKind* k = storeKind(store);
        if (k && k->directory == directory) return store;
    }
    return -1;
}

std::uint8_t run(ListView& v, bool save_mode, int initial) {
    if (v.slots > storeSlots(v.store)) v.slots = storeSlots(v.store);
    if (v.slots < 0) v.slots = 0;
    return save_mode ? run_save(v) : run_list(v, initial);
}

void copy_name(char* to, const char* from, int size) {
    std::memset(to, 0, static_cast<std::size_t>(size));
    for (int i = 0; i < size - 1 && from[i]; ++i) to[i] = from[i];
}

}  // namespace

void showSavingResult() {
    clear_all_layers();
    text_centred(txt_rs_saving_result, 160, 100);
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
    if (k->save) return k->save();
    auto* entry = static_cast<ResultEntry*>(k->work_entry);
    copy_name(entry->operator_name, settings.operator_name, operator_name_size);
    entry->reserved = 0;
    entry->time_stamp = panel_seconds;
    const std::uint8_t slot = storeList(store, true, 0);
    if (last_key != KEY_ENTER) {
        last_key = 0;
        return 0;
    }
    showSavingResult();
    setEntryChecksum(*entry);
    const std::uint8_t stored = storeResult(store, slot) ? 1 : 0;
    last_key = 0;
    return stored;
}

std::uint8_t recallStoredResults(int store) {
    int selection = 0;
    for (;;) {
        const std::uint8_t slot = storeList(store, false, selection);
        selection = slot;
        if (last_key != KEY_ENTER) break;
        if (!loadResult(store, slot)) continue;
        const StoreKind* k = storeKind(store);
        if (k->recall) k->recall(slot);
        else placeholderScreen(k->title());
        if (last_key == KEY_POWER) break;
    }
    if (last_key != KEY_POWER) last_key = 0;
    return menu_stay;
}
