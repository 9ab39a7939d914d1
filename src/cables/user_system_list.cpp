/*
 * Shows the stored systems of a group in a paged list and runs, deletes or names one.
 * userSystemList builds its state on the stack, and the pager and key callbacks reach it through
 * the context pointer; the select action stores the position and ends the key loop. Positions
 * count within the group, so callers turn them into storage slots with findUserSlot before use.
 * The run and delete loops call the list afresh each time, which counts the systems again.
 */
#include "cables/user_system_list.h"

#include <cstdio>
#include <cstring>

#include "autotest/system_params.h"
#include "autotest/user_systems.h"
#include "core/menu.h"
#include "core/pager_list.h"
#include "core/result_list.h"
#include "core/screen.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

constexpr PagerGeometry list_geometry{32, 12, 12, 6, 308, 0, 30, 320, 160};
constexpr int free_x = 120;
constexpr std::uint8_t free_row = 196;

struct UserList {
    std::uint8_t group;
    std::uint8_t select_key;
    bool append;
    int stored;
    int chosen;
    PagerList rows;
};

UserList& list_of(void* c) { return *static_cast<UserList*>(c); }

std::uint32_t title_of(std::uint8_t group) {
    switch (group) {
    case group_one_pair: return txt_us_1_pair_title;
    case group_two_pair: return txt_us_2_pair_title;
    case group_voice: return txt_us_voice_title;
    default: return txt_us_adsl_title;
    }
}

// Reads the record from its slot each time a row is drawn; nothing is cached in the list.
void draw_row(const PagerList& list, int item, std::uint8_t y) {
    const UserList& l = *static_cast<const UserList*>(list.context);
    if (item >= l.stored) return;  // the new entry's row
    UserSystemRecord r;
    readUserSlot(findUserSlot(l.group, item), r);
    text_at(8, y);
    lcd_printf("%s", r.system_name);
}

void draw_free(const PagerList&) {
    draw_layer = layer_base;
    fill_box(free_x, free_row - 1, 200, 12, 0);
    text_at(free_x, free_row);
    lcd_printf("%d", freeUserSlots());
    print_text(txt_us_free_of);
}

std::uint8_t select(void* c) {
    UserList& l = list_of(c);
    // In an empty list selection and count are both 0, so the key does nothing and chosen stays
    // user_list_none.
    if (l.rows.selection >= l.rows.count) return screen_stay;
    l.chosen = l.rows.selection;
    return screen_leave;
}

constexpr ScreenKey enter_keys[] = {{KEY_ENTER, 0, select, nullptr}, {}};
// ENTER has no entry in the delete list, so it cannot start a deletion.
constexpr ScreenKey delete_keys[] = {{KEY_F4, txt_us_sk_delete, select, nullptr}, {}};

}  // namespace

int userSystemList(std::uint8_t group, std::uint8_t select_key, int start, bool append) {
    UserList l{};
    l.group = group;
    l.select_key = select_key;
    l.append = append;
    l.stored = userSystemCount(group);
    l.chosen = user_list_none;
    // The extra row appears only while a slot is free. With 3 stored systems count becomes 4, and
    // a returned 3 means the new entry.
    const int count = l.stored + (append && freeUserSlots() > 0 ? 1 : 0);
    // A start that no longer exists goes back to the top: after deleting position 2 of 3 systems,
    // count is 2 and the list opens at 0.
    l.rows = PagerList{&list_geometry, draw_row, draw_free, nullptr, &l, count,
                       start >= 0 && start < count ? start : 0, 0, true};
    const Screen screen{ScreenClear::BaseInverse, 0, 0, select_key == KEY_F4 ? delete_keys : enter_keys, 0, &l.rows,
                        &l};
    screenFrame(screen);
    print_text_at(8, 10, title_of(group));
    pagerDrawPage(l.rows);
    pagerShowSelection(l.rows);
    screenKeyLoop(screen);
    highlight_bar(0, 0, 0);
    // last_key is tested as well, so a list left by another key gives user_list_none.
    return last_key == select_key ? l.chosen : user_list_none;
}

bool nameNewUserSystem(std::uint8_t group, char* name) {
    UserList l{};
    l.group = group;
    l.append = true;
    l.stored = userSystemCount(group);
    l.chosen = user_list_none;
    // The new row is always added here, without asking for a free slot, and is the selected one.
    // No key loop runs; text_entry takes the keys.
    l.rows = PagerList{&list_geometry, draw_row, draw_free, nullptr, &l, l.stored + 1, l.stored, 0, true};
    const Screen screen{ScreenClear::BaseInverse, 0, 0, nullptr, 0, &l.rows, &l};
    screenFrame(screen);
    print_text_at(8, 10, title_of(group));
    pagerDrawPage(l.rows);
    highlight_bar(0, 0, 0);
    // Copies the full system_name_size bytes, so name must be a buffer of that size; its text is
    // what the entry starts with.
    std::memcpy(entry_buffer, name, system_name_size);
    entry_buffer[system_name_size - 1] = 0;
    text_entry(8, pagerRowY(l.rows, l.stored), system_name_size, multitap_letters);
    highlight_bar(0, 0, 0);
    if (last_key != KEY_ENTER) return false;
    std::memset(name, 0, system_name_size);
    // At most system_name_size - 1 characters are copied over the zeroed name, so it stays
    // terminated. On a false return name is untouched.
    std::memcpy(name, entry_buffer, std::strlen(entry_buffer) < system_name_size ? std::strlen(entry_buffer) : system_name_size - 1);
    return true;
}

std::uint8_t runUserSystemTest(std::uint8_t group) {
    int at = 0;
    for (;;) {
        const int chosen = userSystemList(group, KEY_ENTER, at, false);
        if (chosen == user_list_none) break;
        at = chosen;
        const std::uint8_t slot = findUserSlot(group, chosen);
        // A system that cannot be found or loaded is skipped, and the list comes back at the same
        // position.
        if (slot == user_slot_none || !loadUserSlot(slot)) continue;
        // Set after the load and before the start, so the program runs under the group of this
        // list.
        currentProgram.header.group = group;
        startUserSystemProgram();
        if (last_key == KEY_POWER) break;
    }
    if (last_key == KEY_POWER) return menu_stay;
    // The key that closed the list is cleared, while the power key above stays in last_key for the
    // caller.
    last_key = 0;
    return menu_stay;
}

std::uint8_t deleteUserSystem(std::uint8_t group) {
    int at = 0;
    for (;;) {
        const int chosen = userSystemList(group, KEY_F4, at, false);
        if (chosen == user_list_none) break;
        at = chosen;
        // A refused question returns to the list, except with the power key, which ends the loop.
        if (!confirmPrompt(txt_rs_delete_prompt)) {
            if (last_key == KEY_POWER) break;
            continue;
        }
        // Looked up on each pass, as a deletion can move the positions of the systems behind it.
        const std::uint8_t slot = findUserSlot(group, chosen);
        if (slot != user_slot_none) deleteUserSlot(slot);
    }
    if (last_key != KEY_POWER) last_key = 0;
    return menu_stay;
}
