// SEARCH FOR SHORT OR STRAP: the buzzer sounds while the bridge card's short detector sees
// A and B joined by less than about 10 kilo-ohm. Nothing is measured or stored.
#include "data/text_ids.h"
#include "dmmbridge/bridge_screens.h"
#include "dmmbridge/connection_diagram.h"
#include "hwlink/front_end.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

namespace {

constexpr int short_threshold = 1190;  // detector reading below it: a short
constexpr std::uint32_t look_ms = 100;

void draw_search_screen() {
    clear_all_layers();
    draw_layer = layer_base;
    print_text_centred_at(160, 13, txt_search_short_strap);
    drawConnectionDiagram(60, 60, 6, 0);
    print_text_centred_at(160, 162, txt_mb_if_resistance);
    print_text_centred_at(160, 174, txt_mb_a_and_b_smaller);
    print_text_centred_at(160, 186, txt_mb_about_10k);
    print_text_centred_at(160, 198, txt_mb_buzzing);
}

}  // namespace

std::uint8_t searchShortAction() {
    draw_search_screen();
    for (;;) {
        if (key_poll()) {
            last_key = get_key();
            if (last_key == KEY_START || is_leave_key(last_key)) break;
        }
        if (front_end_short_detector() < short_threshold) buzzer_short();
        delay_or_key(look_ms);
    }
    power_set(0);  // the bridge supply off
    if (last_key != KEY_POWER) last_key = 0;
    return 0;
}
