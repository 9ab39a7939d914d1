// The drawing state as one value: what the highlight bar and the blinking box leave behind,
// and how a saved state comes back.
#include <gtest/gtest.h>

#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "support/headless_fixture.h"

namespace {

void enter(const DrawState& s) {
    draw_layer = s.layer;
    draw_page = s.page;
    select_font(s.font);
    text_x = s.x;
    text_y = s.y;
}

// States a caller may be in when it moves the bar or blinks a cursor.
const DrawState callers_states[] = {
    {layer_base, 0, 1, 17, 33},
    {layer_overlay, 0, 2, 300, 200},
    {layer_inverse, 0, 0, 0, 0},
    {layer_base, 3, 3, 5, 227},  // on the second page, as help and overlays draw
};

TEST(DrawState, HighlightBarAndBlinkBoxLeaveItAsTheyFoundIt) {
    for (const DrawState& s : callers_states) {
        SCOPED_TRACE(testing::Message() << "layer " << s.layer << " page " << s.page << " font " << int(s.font));
        DrawState after_bar{}, after_removal{}, after_blink{};
        HeadlessOptions o;
        o.events.push_back({400, ScriptEvent::Kind::Report, 23, 1});  // ends the blinking
        o.end_ms = 3000;
        headless_call([&] {
            enter(s);
            highlight_bar(40, 60, 100);
            after_bar = draw_state_save();
            highlight_bar(0, 0, 0);
            after_removal = draw_state_save();
            blink_box(50, 50, 6, 10, 1);
            after_blink = draw_state_save();
        }, o);
        EXPECT_EQ(after_bar, s);
        EXPECT_EQ(after_removal, s);
        EXPECT_EQ(after_blink, s);
        // They still draw in the inverse layer of the page in use.
        EXPECT_TRUE(plane_pixel(s.page + 1, 52, 52));
        EXPECT_FALSE(plane_pixel(s.page, 52, 52));
    }
}

TEST(DrawState, RestoreShowsTheRestoredPage) {
    struct Case {
        int page_before, page_saved;
        bool second_shown_after;
    };
    const Case cases[] = {{0, 0, false}, {3, 0, false}, {0, 3, true}, {3, 3, true}};
    for (const Case& c : cases) {
        bool shown = !c.second_shown_after;
        DrawState back{};
        headless_call([&] {
            const DrawState saved{layer_overlay, c.page_saved, 2, 123, 45};
            draw_page = c.page_before;
            lcd_page(c.page_before == 3 ? 1 : 0);
            draw_layer = layer_base;
            select_font(0);
            draw_state_restore(saved);
            back = draw_state_save();
            shown = panel_state().display.page() == 1;
            EXPECT_EQ(back, saved);
        }, {});
        EXPECT_EQ(shown, c.second_shown_after) << c.page_before << " -> " << c.page_saved;
    }
}

}  // namespace
