// The menu engine: every menu is a constant table of MenuItem records that runMenu draws and
// operates. Actions may run sub-menus, so menus nest by plain recursion.
#pragma once

#include <cstdint>

struct MenuPlace {
    std::int32_t x;  // >= 0: text starts here; < 0: text ends at column -x
    std::uint8_t y;  // 243..255: 12 * (256 - y) rows below the previous visible item
};

enum class MenuKind : std::uint8_t {
    Plain,           // in the list
    Conditional,     // in the list while isItemAvailable(textId); takes no row otherwise
    EditionOnly,     // in the list on the operator edition only; takes no row otherwise
    SoftKey,         // a soft-key label: place[0].x is the position 1..6, place[0].y the key code
    EditionSoftKey,  // label only on the operator edition, always at position 4; chosen on every edition
    ServiceSoftKey,  // drawn and chosen only while ServiceFlag is set
};

using MenuHook = void (*)();
using MenuAction = std::uint8_t (*)();

struct MenuItem {
    MenuPlace place[3];  // by language 0, 1, 2
    std::uint32_t textId;  // 0 ends the table
    MenuKind kind;
    MenuHook selectHook;  // called whenever the item is the selected one; may be null
    MenuAction action;
    std::uint8_t helpTopic;
};

// Results of an action.
enum : std::uint8_t {
    menu_stay = 0,    // draw this menu again
    menu_unwind = 1,  // leave every menu up to the top-level one (any value but 0 and 2)
    menu_keep = 2,    // stay without drawing: the action's screen remains until the next key
};

// Key code that ends runMenu like the power key; this keypad never produces it.
inline constexpr std::uint8_t key_leave_menu = 80;

// The action of titles and labels: drawn, never selectable.
std::uint8_t noAction();

// Row bytes of relative placement.
inline constexpr std::uint8_t next_row = 255;  // the line below the previous visible item
constexpr std::uint8_t rows_below(int lines) { return static_cast<std::uint8_t>(256 - lines); }

// Table builders: the second language differs only in placement, the third is never selected
// and takes the second's place.
constexpr MenuItem menuItem(MenuPlace en, MenuPlace ru, std::uint32_t textId, MenuAction action,
                            MenuKind kind = MenuKind::Plain, MenuHook hook = nullptr) {
    return MenuItem{{en, ru, ru}, textId, kind, hook, action, 0};
}
constexpr MenuItem menuItem(MenuPlace place, std::uint32_t textId, MenuAction action,
                            MenuKind kind = MenuKind::Plain, MenuHook hook = nullptr) {
    return menuItem(place, place, textId, action, kind, hook);
}
constexpr MenuItem menuLabel(MenuPlace en, MenuPlace ru, std::uint32_t textId) {
    return menuItem(en, ru, textId, noAction);
}
constexpr MenuItem menuLabel(MenuPlace place, std::uint32_t textId) { return menuLabel(place, place, textId); }
constexpr MenuItem softKeyItem(int position, std::uint8_t key, std::uint32_t textId, MenuAction action,
                               MenuKind kind = MenuKind::SoftKey) {
    const MenuPlace p{position, key};
    return MenuItem{{p, p, p}, textId, kind, nullptr, action, 0};
}
inline constexpr MenuItem menuEnd{};

// A text at a menu place's column x: starting there, or ending at column -x when x < 0.
void printAtPlace(std::int32_t x, std::uint8_t y, std::uint32_t textId);
// The pointer glyph (or the blank that erases it) in front of a text placed so.
void pointerAtPlace(std::int32_t x, std::uint8_t y, std::uint8_t glyph);

// Draws and runs a menu. Returns 0 when left with ESC or by the power key, 1 when an action
// asked to unwind and this is not the top-level menu.
std::uint8_t runMenu(const MenuItem* table);
// Draws the whole menu screen; returns the count of navigable items.
std::uint8_t drawMenu(const MenuItem* table);
// Pixel row of an item in the current language.
std::uint8_t itemRow(const MenuItem* table, int index);

// Availability of a conditional item. The main menu's rules fill availabilityRule; without
// one every item is available.
bool isItemAvailable(std::uint32_t textId);
extern bool (*availabilityRule)(std::uint32_t textId);

// One level per nested runMenu that is calling an action.
struct MenuLevel {
    const MenuItem* table;
    std::int8_t selected;
    std::uint8_t count;
};
inline constexpr int menu_stack_levels = 16;
extern MenuLevel menuStack[menu_stack_levels];
extern std::uint8_t menuDepth;  // 0 while the top-level menu runs

// Twin menus: the switch key's action flips bit 0 of the variant byte and asks for the
// switch with bit 4; the calling action runs the table bit 0 picks until no switch is asked.
inline constexpr std::uint8_t variant_switch = 0x10;
std::uint8_t switchVariant(std::uint8_t& variant);
std::uint8_t runTwinMenu(std::uint8_t& variant, const MenuItem* const tables[2]);
// Four variants chosen by two bytes: tables[first & 1][second & 1].
std::uint8_t runTwinMenu(std::uint8_t& first, std::uint8_t& second, const MenuItem* const tables[2][2]);
