// The screen kit: the frame a screen starts from (cleared layers, a title, the soft-key
// labels of its key table) and the one key loop every screen runs. ESC leaves, the power key
// unwinds (the loop returns with last_key holding it), LIGHT is switched inside get_key, HELP
// opens the screen's help page, and the keys of the table run their actions.
#pragma once

#include <cstdint>

struct PagerList;

// Results of a key's action.
enum : std::uint8_t {
    screen_stay = 0,   // the loop goes on
    screen_leave = 1,  // the loop returns; last_key says with which key
};

// An action reads its key in last_key; the context is the screen's own.
using ScreenAction = std::uint8_t (*)(void* context);
using ScreenCondition = bool (*)(void* context);

// The action of a key that only ends the loop (START on a result, a prompt's key).
std::uint8_t screenLeave(void* context);

// One row of a screen's key table; a row with key 0 ends the table.
struct ScreenKey {
    std::uint8_t key;
    std::uint32_t textId;   // the soft key's label (F1..F6 only); 0: no label
    ScreenAction action;    // null: the key does nothing
    ScreenCondition shown;  // the label stands only while this holds; null: always
};

// What a screen clears when it starts.
enum class ScreenClear : std::uint8_t {
    Base,         // the base layer only: the inverse layer of the screen below stays
    BaseInverse,  // the base layer and rows 0..222 of the inverse layer; the tabs stay
    WithTabs,     // the same, and the soft-key tabs drawn again (clear_screen)
    AllLayers,    // all three layers, the highlight bar forgotten (clear_all_layers)
};

struct Screen {
    ScreenClear clear;
    std::uint32_t title;      // centred on column 160; 0: none
    std::uint8_t titleRow;
    const ScreenKey* keys;    // null: only ESC and the power key end it
    std::int32_t helpTopic;   // 0: HELP does nothing
    PagerList* list;          // takes the keys the table does not: UP, DOWN, the PAGE keys
    void* context;            // handed to the actions and conditions
};

// Clears as the screen asks, selects the base layer, draws the title and the labels.
void screenFrame(const Screen& screen);
// Draws the labels of the key table again, each key's band cleared first.
void screenLabels(const Screen& screen);
// Runs the screen's keys until ESC, the power key or an action that leaves; returns the key
// that ended it, which last_key also holds. A power key taken by an action's own wait (a
// prompt, an entry field) ends the loop as well.
std::uint8_t screenKeyLoop(const Screen& screen);
// The same loop for a screen that works while no key waits (a poll of the far end, a reading
// that keeps coming): idle runs whenever the keypad is empty and returns screen_stay to go on
// or screen_leave to end the loop with last_key. It should wait a little itself, watching the
// keys, so that the loop never spins. A HELP row in the key table takes HELP from helpTopic.
std::uint8_t screenPollingLoop(const Screen& screen, ScreenAction idle);
