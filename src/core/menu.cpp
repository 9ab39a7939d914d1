/*
 * Draws a menu table, moves a pointer over its leading items and calls the action behind ENTER or
 * a soft key. The outcome travels two ways: the action's result asks for a redraw, no redraw or an
 * unwind, while the shared last_key carries the power key and the leave code out through nested
 * runMenu calls. menuDepth counts the menus above the running one, so an unwind passes from level
 * to level until the menu at depth 0 redraws. Twin menus use the same unwind to leave one table
 * and start its sibling.
 */
#include "core/menu.h"

#include "core/hardware_config.h"
#include "core/help.h"
#include "core/service_flags.h"
#include "core/status_bar.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

bool (*availabilityRule)(std::uint32_t textId) = nullptr;
MenuLevel menuStack[menu_stack_levels];
std::uint8_t menuDepth = 0;

std::uint8_t noAction() { return 0; }

namespace {

constexpr std::uint8_t pointer_glyph = 0x10;

bool isSoftKey(const MenuItem& item) {
    return item.kind == MenuKind::SoftKey || item.kind == MenuKind::EditionSoftKey ||
           item.kind == MenuKind::ServiceSoftKey;
}

bool hidden(const MenuItem& item) {
    return (item.kind == MenuKind::Conditional && !isItemAvailable(item.textId)) ||
           (item.kind == MenuKind::EditionOnly && !isOperatorEdition());
}

// A language above 2 falls back to the first placement, which keeps the index inside the array.
const MenuPlace& place(const MenuItem& item) { return item.place[language <= 2 ? language : 0]; }

// The navigable items lead the table and end at the first label or soft key.
std::uint8_t navigableCount(const MenuItem* table) {
    // Hidden items are counted too, so that a selection stays a plain table index. The cap of 127
    // keeps it within the int8_t of MenuLevel.
    int n = 0;
    while (table[n].textId != 0 && table[n].action != noAction && !isSoftKey(table[n]) && n < 127) ++n;
    return static_cast<std::uint8_t>(n);
}

// The first available item from sel in the direction dir, wrapping; -1 when none is.
int nextAvailable(const MenuItem* table, int count, int sel, int dir) {
    // At most count steps, so a list of hidden items ends in -1 instead of circling. With count 3,
    // sel 3 wraps to 0 and sel -1 wraps to 2.
    for (int tries = 0; tries < count; ++tries) {
        if (sel < 0) sel = count - 1;
        if (sel >= count) sel = 0;
        if (!hidden(table[sel])) return sel;
        sel += dir;
    }
    return -1;
}

void pointerAt(const MenuItem* table, int index, std::uint8_t glyph) {
    pointerAtPlace(place(table[index]).x, itemRow(table, index), glyph);
}

// The first soft-key item that the key chooses, or null.
const MenuItem* softKeyFor(const MenuItem* table, std::uint8_t key) {
    for (const MenuItem* item = table; item->textId != 0; ++item) {
        const bool answers = item->kind == MenuKind::SoftKey || item->kind == MenuKind::EditionSoftKey ||
                             (item->kind == MenuKind::ServiceSoftKey && ServiceFlag);
        if (answers && item->place[0].y == key) return item;
    }
    return nullptr;
}

}  // namespace

void printAtPlace(std::int32_t x, std::uint8_t y, std::uint32_t textId) {
    if (x < 0) print_text_right_at(-x, y, textId);
    else print_text_at(x, y, textId);
}

void pointerAtPlace(std::int32_t x, std::uint8_t y, std::uint8_t glyph) {
    // The pointer stands at the open end of the text: x 60 puts it at 52, left of the start, and x
    // -200 puts it at 204, right of the end at 200.
    text_at(x >= 0 ? x - 8 : -x + 4, y);
    put_char(glyph);
}

bool isItemAvailable(std::uint32_t textId) { return availabilityRule == nullptr || availabilityRule(textId); }

std::uint8_t itemRow(const MenuItem* table, int index) {
    int row = 0;
    for (int i = 0; i <= index && table[i].textId != 0; ++i) {
        // Hidden items and soft keys take no row, so relative rows close up over them.
        if (hidden(table[i]) || isSoftKey(table[i])) continue;
        // Read as a signed byte, next_row (255) is -1 and adds 12, so an item at 60 is followed by
        // one at 72. Values up to 242 fall outside -13..-1 and set the row outright.
        const auto b = static_cast<std::int8_t>(place(table[i]).y);
        if (b >= -13 && b <= -1) row += 12 * -b;
        else row = place(table[i]).y;
    }
    return static_cast<std::uint8_t>(row);
}

std::uint8_t drawMenu(const MenuItem* table) {
    clear_screen();
    battery_gauge();
    draw_layer = layer_base;
    for (int i = 0; table[i].textId != 0; ++i) {
        const MenuItem& item = table[i];
        const auto position = static_cast<int>(item.place[0].x & 0xFF);
        switch (item.kind) {
        case MenuKind::SoftKey: softkey_label(position, item.textId); continue;
        case MenuKind::EditionSoftKey:
            if (isOperatorEdition()) softkey_label(4, item.textId);
            continue;
        case MenuKind::ServiceSoftKey:
            if (ServiceFlag) softkey_label(position, item.textId);
            continue;
        case MenuKind::Conditional:
        case MenuKind::EditionOnly:
            if (hidden(item)) continue;
            break;
        case MenuKind::Plain: break;
        }
        printAtPlace(place(item).x, itemRow(table, i), item.textId);
    }
    return navigableCount(table);
}

std::uint8_t runMenu(const MenuItem* table) {
    const std::uint8_t count = drawMenu(table);
    last_key = 0;
    int sel = count != 0 ? nextAvailable(table, count, 0, 1) : -1;
    // A menu whose items are all hidden has nothing to point at.
    const bool navigable = sel >= 0;
    if (!navigable) sel = 0;

    for (;;) {
        // On the first pass this is 0, so that pass just draws the pointer and runs the hook
        // before waiting for a key.
        const std::uint8_t key = last_key;
        if (key == KEY_ENTER || (key >= KEY_F1 && key <= KEY_F6)) {
            // Levels deeper than the stack holds run on, unrecorded.
            const std::uint8_t level = menuDepth;
            if (level < menu_stack_levels) menuStack[level] = MenuLevel{table, static_cast<std::int8_t>(sel), count};
            if (menuDepth < 255) ++menuDepth;

            bool found = false;
            std::uint8_t result = 0;
            if (key == KEY_ENTER) {
                if (navigable) {
                    result = table[sel].action();
                    found = true;
                }
            } else if (const MenuItem* item = softKeyFor(table, key)) {
                result = item->action();
                found = true;
            }

            // Restored from the local instead of decremented, because the counter stops at 255.
            menuDepth = level;
            // Clearing found skips the unwind below as well as the redraw.
            if (found && result == menu_keep) found = false;
            // An action returning 1 in a menu at depth 1 makes that runMenu return 1 to its
            // parent; the parent, at depth 0, fails this test and redraws.
            if (found && result != menu_stay && menuDepth != 0) {
                last_key = 0;
                return menu_unwind;
            }
            // The power key left by the action passes through without a redraw.
            if (last_key == KEY_POWER || last_key == key_leave_menu) return 0;
            if (found) drawMenu(table);
        }
        // From here on last_key counts, not key, since the action may have replaced it.
        if (last_key == KEY_POWER) return 0;
        if (last_key == KEY_HELP) showHelp(table[sel].helpTopic);
        if (navigable) {
            pointerAt(table, sel, ' ');
            int dir = 0;
            if (last_key == KEY_UP || last_key == KEY_XUP) dir = -1;
            if (last_key == KEY_DOWN || last_key == KEY_XDOWN) dir = 1;
            if (dir != 0) sel = nextAvailable(table, count, sel + dir, dir);
            pointerAt(table, sel, pointer_glyph);
            // Runs on every pass, not just after a move, so a hook must tolerate repeated calls
            // for the same item.
            if (table[sel].selectHook) table[sel].selectHook();
        }
        last_key = get_key();
        if (last_key == key_leave_menu) return 0;
        // The top-level menu swallows ESC; a sub-menu returns 0 on it and its parent redraws.
        if (last_key == KEY_ESC && menuDepth == 0) last_key = 0;
        if (last_key == KEY_ESC) return 0;
    }
}

std::uint8_t switchVariant(std::uint8_t& variant) {
    // Variant 0 becomes 0x11 and variant 1 becomes 0x10. The unwind makes runMenu return only
    // while menuDepth is above 0, so a twin menu has to be run from a menu action.
    variant = static_cast<std::uint8_t>((variant ^ 1) | variant_switch);
    return menu_unwind;
}

// Returns what the last menu returned, so an unwind asked for inside a twin menu still
// reaches the top-level menu.
std::uint8_t runTwinMenu(std::uint8_t& variant, const MenuItem* const tables[2]) {
    for (;;) {
        // Cleared before each run: a request left standing would start the menu again even after
        // ESC.
        variant &= static_cast<std::uint8_t>(~variant_switch);
        const std::uint8_t result = runMenu(tables[variant & 1]);
        if ((variant & variant_switch) == 0) return result;
    }
}

std::uint8_t runTwinMenu(std::uint8_t& first, std::uint8_t& second, const MenuItem* const tables[2][2]) {
    for (;;) {
        first &= static_cast<std::uint8_t>(~variant_switch);
        second &= static_cast<std::uint8_t>(~variant_switch);
        const std::uint8_t result = runMenu(tables[first & 1][second & 1]);
        // A request in either byte starts another round, and the byte that was not switched keeps
        // its bit 0.
        if (((first | second) & variant_switch) == 0) return result;
    }
}
