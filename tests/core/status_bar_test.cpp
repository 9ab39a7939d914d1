// The status bar as the screens and the key poll drive it: the battery gauge and the busy
// indicator.
#include <vector>

#include "core/battery.h"
#include "core/status_bar.h"
#include "frontpanel/front_panel.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "support/headless_fixture.h"

namespace {

// The gauge's filled columns on its inner rows, or -1 when no frame was drawn.
int gauge_columns() {
    // One pixel of the frame's top left corner and one of the tip stand for the whole outline; if
    // either is dark the gauge counts as not drawn, which keeps -1 apart from an empty gauge's 0.
    if (!plane_pixel(0, 293, 3) || !plane_pixel(0, 316, 6)) return -1;
    int n = 0;
    for (int x = 294; x <= 313; ++x) {
        // Row 5 decides whether a column is filled and rows 6 to 8 must agree with it. The count
        // ends at the first dark column, so it measures an unbroken fill from the left, at most
        // 20.
        const bool on = plane_pixel(0, x, 5);
        for (int y = 6; y <= 8; ++y) EXPECT_EQ(plane_pixel(0, x, y), on) << x << "," << y;
        if (on) ++n;
        else break;
    }
    return n;
}

TEST(BatteryGauge, FillsFiveLevelPercentPerColumnOrShowsNothingOnAFault) {
    struct Case {
        std::uint8_t status;
        std::uint32_t charge, capacity;
        int columns;
    };
    // Columns are charge * 100 / capacity / 5, rounded down: 96 of 100 gives 19, 4 of 100 gives 0,
    // and 10 of 20 is 50 percent and gives 10. Each status that draws has bit 1 set; 14 and 22 add
    // bit 3 or bit 4 to 6 and draw nothing, while 0x20 and 0x80 change nothing. A capacity of 0
    // must not reach the division.
    const Case cases[] = {
        {6, 96, 100, 19}, {6, 100, 100, 20}, {2, 50, 100, 10}, {6, 4, 100, 0},   {6, 10, 20, 10},
        {5, 96, 100, -1}, {4, 96, 100, -1},  {14, 96, 100, -1}, {22, 96, 100, -1}, {6, 96, 0, -1},
        {6 | 0x20, 96, 100, 19}, {6 | 0x80, 96, 100, 19},
    };
    for (const Case& c : cases) {
        call_with_keys([&] {
            battery_readings.status = c.status;
            battery_readings.charge = c.charge;
            battery_readings.capacity = c.capacity;
            battery_gauge();
        });
        EXPECT_EQ(gauge_columns(), c.columns) << "status " << int(c.status) << " charge " << c.charge;
    }
}

TEST(BatteryGauge, FrameAndTipAndAFreshFill) {
    call_with_keys([] {
        fill_box(294, 5, 20, 4, 1);  // what a fuller battery left
        battery_readings.charge = 96;
        battery_gauge();
    });
    for (int x = 293; x <= 314; ++x) {
        EXPECT_TRUE(plane_pixel(0, x, 3)) << x;
        EXPECT_TRUE(plane_pixel(0, x, 10)) << x;
    }
    for (int y = 3; y <= 10; ++y) EXPECT_TRUE(plane_pixel(0, 293, y)) << y;
    for (int x = 314; x <= 316; ++x) EXPECT_TRUE(plane_pixel(0, x, 4)) << x;
    EXPECT_TRUE(plane_pixel(0, 316, 9));
    // 96 percent fills 19 columns, 294 to 312, so column 313 is dark only if the gauge cleared the
    // old fill.
    EXPECT_TRUE(plane_pixel(0, 312, 7));
    EXPECT_FALSE(plane_pixel(0, 313, 7));
    EXPECT_FALSE(plane_pixel(0, 292, 6));
}

TEST(PollDuties, DrawTheGaugeAtTheFirstPollAndEvery15000Ticks) {
    std::vector<std::uint32_t> drawn_at;
    call_with_keys([&] {
        // Half an hour of ticks: the loop only waits, so it polls as a key loop does and the
        // clock jumps from tick to tick instead of stepping 10 us a poll.
        while (panel_ticks <= 30005) {
            key_wait_poll();
            if (plane_pixel(0, 293, 3)) {
                drawn_at.push_back(panel_ticks);
                // Wiping the plane after each sighting makes the next lit frame pixel prove a new
                // drawing.
                lcd_fill(0, 0, 0, 320, 240, 0);
            }
        }
    });
    // Stops here on a wrong count, since the lines below index three entries.
    ASSERT_EQ(drawn_at.size(), 3u);
    EXPECT_EQ(drawn_at[0], 0u);
    EXPECT_EQ(drawn_at[1], 15000u);
    EXPECT_EQ(drawn_at[2], 30000u);
}

TEST(PollDuties, DrawTheGaugeInTheBaseLayerWhateverTheScreenSelected) {
    call_with_keys([&] {
        draw_layer = layer_inverse;
        // Makes the gauge due at the very next poll, while the other layer is still selected.
        gauge_next_tick = panel_ticks;
        key_poll();
        EXPECT_EQ(draw_layer, layer_inverse);
    });
    EXPECT_TRUE(plane_pixel(0, 293, 3));
    EXPECT_FALSE(plane_pixel(1, 293, 3));
}

bool cell_blank(int x, int y, int width, int height) {
    for (int r = 0; r < height; ++r)
        for (int k = 0; k < width; ++k)
            if (plane_pixel(0, x + k, y + r)) return false;
    return true;
}

TEST(BusyIndicator, TurnsEveryTwoTicksThenLeavesAnEightColumnBlank) {
    struct Step {
        std::uint32_t tick;
        std::uint8_t glyph;
    };
    std::vector<Step> steps;
    bool shown_while_turning = true, cursor_kept = true;
    std::uint32_t removed_at = 0, erased_at = 0;
    call_with_keys([&] {
        // Puts the gauge off beyond the ticks this test reaches, so that it draws nothing in
        // between.
        gauge_next_tick = 0xFFFFFFFF;
        select_font(2);
        // A cursor away from the indicator's position shows whether a poll that draws puts cursor
        // and font back.
        text_x = 17;
        text_y = 33;
        lcd_fill(0, 200, 90, 260, 120, 1);  // the 8-column blank must clear what is below
        busy_x = 220;
        busy_y = 100;
        std::uint8_t last = busy_glyph;
        while (steps.size() < 9) {
            key_poll();
            // Several polls can fall within one tick, so a step is recorded only when the glyph
            // changes.
            if (busy_glyph != last) {
                last = busy_glyph;
                steps.push_back({panel_ticks, busy_glyph});
                shown_while_turning = shown_while_turning && busy_shown_x == 220 && busy_shown_y == 100;
            }
        }
        cursor_kept = text_x == 17 && text_y == 33 && current_font == 2;
        // A zero position withdraws the request, but the drawn glyph stays until a later poll
        // erases it and zeroes busy_shown_x.
        busy_x = 0;
        busy_y = 0;
        removed_at = panel_ticks;
        while (busy_shown_x != 0) key_poll();
        erased_at = panel_ticks;
        cursor_kept = cursor_kept && text_x == 17 && text_y == 33 && current_font == 2;
    });
    // The glyph rests at 137, so the first step shows 138; after 140 it wraps to 137. Nine steps
    // cover two full turns and one more.
    const std::uint8_t sequence[] = {138, 139, 140, 137, 138, 139, 140, 137, 138};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].glyph, sequence[i]) << i;
        if (i > 0) {
            EXPECT_EQ(steps[i].tick, steps[i - 1].tick + 2) << i;
        }
    }
    EXPECT_TRUE(shown_while_turning);
    EXPECT_TRUE(cursor_kept);
    EXPECT_LE(erased_at, removed_at + 2);
    EXPECT_TRUE(cell_blank(220, 100, 8, 10));
    // The blank covers columns 220 to 227; the filled columns on both sides must survive.
    EXPECT_TRUE(plane_pixel(0, 219, 100));
    EXPECT_TRUE(plane_pixel(0, 228, 100));
}

TEST(BusyIndicator, RestartForgetsTheRequestAndErasesAtTheNextPoll) {
    bool erased = false;
    std::uint8_t glyph = 0;
    call_with_keys([&] {
        gauge_next_tick = 0xFFFFFFFF;
        busy_x = 125;
        busy_y = 60;
        while (busy_shown_x == 0) key_poll();
        // The restart sets the glyph back at once, so it is read before the poll that does the
        // erasing.
        busy_step(true);
        glyph = busy_glyph;
        key_poll();
        erased = busy_shown_x == 0 && busy_shown_y == 0 && busy_x == 0;
    });
    EXPECT_EQ(glyph, 137);
    EXPECT_TRUE(erased);
}

TEST(BusyIndicator, IdleWithoutARequest) {
    // Starts at 1 so that the final check for 0 cannot pass unless the polls ran.
    std::uint32_t x = 1;
    call_with_keys([&] {
        gauge_next_tick = 0xFFFFFFFF;
        for (int i = 0; i < 50; ++i) key_poll();
        x = busy_shown_x;
    });
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(busy_glyph, 137);
}

}  // namespace
