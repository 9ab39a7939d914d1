// The instrument's entry. Until the start-up sequence exists it shows the soft-key frame and
// a pattern drawn with every kind of primitive, and returns when the power key arrives.
#include "frontpanel/front_panel.h"
#include "platform/display.h"

namespace {

constexpr std::uint32_t power_queue_code = 0;

void draw_test_pattern() {
    clear_layer(layer_base);
    clear_inverse_full();
    softkey_frame(layer_inverse);
    draw_layer = layer_base;
    frame_box(0, 0, 320, 222, 1);
    ruled_box(20, 20, 120, 60, 12, 1);
    grid_box(170, 20, 130, 60, 10, 10, 1);
    fill_box(20, 100, 60, 40, 1);
    for (int x = 100; x < 300; x += 20) vline(x, 100, 40, 1);
    dotted_hline(100, 150, 200, 3, 1);
    dotted_vline(250, 160, 50, 2, 1);
    for (int i = 0; i < 6; ++i) fill_box(53 * i + 12, 227, 30, 8, 1);  // placeholder soft-key labels
    highlight_bar(21, 170, 120);
    draw_layer = layer_overlay;
    hline(10, 200, 300, 1);
    draw_layer = layer_base;
}

}  // namespace

void instrumentMain() {
    lcd_light(1);
    draw_test_pattern();
    while (key_get() != power_queue_code) {
    }
}
