// The selection list: one field stepping through a table of values and their texts.
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

// Index of the first entry holding value; a value the list lacks shows the first entry.
int index_of(const ListEntry* list, std::uint16_t value) {
    for (int i = 0; list[i].textId != 0; ++i)
        if (list[i].value == value) return i;
    return 0;
}

void show_entry(int x, std::uint8_t y, int width, const ListEntry& entry) {
    fill_box(x, y, width, font_height(), 0);
    print_text_at(x, y, entry.textId);
}

}  // namespace

std::uint16_t select_from_list(int x, std::uint8_t y, int width, std::uint16_t current, const ListEntry* list) {
    if (list[0].textId == 0) return current;  // an empty list has nothing to choose
    int count = 0;
    while (list[count].textId != 0) ++count;
    int i = index_of(list, current);
    print_text_at(x, y, list[i].textId);
    std::uint16_t value = current;
    for (;;) {
        const std::uint8_t key = wait_keys(3, KEY_UP, KEY_DOWN, KEY_ENTER);
        last_key = key;
        if (key == KEY_ESC) {
            value = current;
            break;
        }
        if (key == KEY_ENTER) break;
        i += key == KEY_UP ? 1 : -1;
        if (i < 0) i = count - 1;
        if (i >= count) i = 0;
        value = list[i].value;
        show_entry(x, y, width, list[i]);
    }
    show_entry(x, y, width, list[index_of(list, value)]);
    return value;
}
