/*
 * Clears the base and inverse layers and prints a table of catalogue texts at their positions for
 * the current language, leaving font 1 selected.
 */
#include "platform/layout.h"

#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/text.h"

void draw_layout(const Layout* table) {
    clear_layer(layer_base);
    clear_layer(layer_inverse);
    const int lang = language <= 2 ? language : 2;
    for (const Layout* r = table; r != nullptr && r->text_id != 0; ++r) {
        const LayoutPosition& at = r->position[lang];
        if (at.row == layout_row_hidden) continue;
        std::uint32_t v = at.x_mode;
        int font = 1;
        // 12160 selects font 0 and leaves 2160: alignment 2, column 160, so the text ends on
        // column 160.
        if (v >= 10000) {
            font = 0;
            v -= 10000;
        }
        const std::uint32_t alignment = v / 1000;
        select_font(font);
        text_at(static_cast<int>(v % 1000), at.row);
        switch (alignment) {
        case 1: print_text_small(r->text_id); break;
        case 2: print_text_right(r->text_id); break;
        case 3: print_text_centred(r->text_id); break;
        default: print_text(r->text_id); break;
        }
    }
    select_font(1);
}
