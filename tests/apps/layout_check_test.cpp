// The layout check on screens made for it: each fault it knows, and the layouts it must
// leave alone (a highlight over a text, a cursor on a letter, a label inside its tab, a text
// inside its frame).
#include <gtest/gtest.h>

#include <functional>

#include "frontpanel/front_panel.h"
#include "frontpanel/headless/headless.h"
#include "frontpanel/panel.h"
#include "layout_check.h"
#include "platform/display.h"
#include "platform/text.h"
#include "frontpanel/text_runs.h"

namespace {

// Draws each case on a blank headless panel, passes the display and the recorded text runs to
// check_layout and compares what comes back. findings_of clears the text runs and layers 0 to 2
// and sets page, layer and font before it calls the draw function, so a case does not start from
// what the one before it left. The check runs inside headless_call, while the panel it reads is
// set up, and its result leaves through the captured vector. FindsEachFault looks for one expected
// finding and tolerates others; LeavesGoodLayoutsAlone demands an empty list.
std::vector<LayoutFinding> findings_of(const std::function<void()>& draw) {
    std::vector<LayoutFinding> found;
    HeadlessOptions o;
    o.end_ms = 1000;
    headless_call([&] {
        text_runs_reset();
        for (int layer : {0, 1, 2}) lcd_fill(layer, 0, 0, 320, 240, 0);
        draw_page = 0;
        draw_layer = layer_base;
        select_font(1);
        draw();
        draw_layer = layer_base;
        found = check_layout(panel_state().display, transcript_runs(), overwritten_runs());
    }, o);
    return found;
}

void text_at(int x, int y, const char* s) {
    // Columns run to 319 and need more than eight bits, while the 240 rows fit in one byte; a y
    // above 255 would wrap round.
    text_x = static_cast<std::uint32_t>(x);
    text_y = static_cast<std::uint8_t>(y);
    lcd_printf("%s", s);
}

TEST(LayoutCheck, FindsEachFault) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        LayoutFault fault;
        const char* text;
    } cases[] = {
        {"past the right edge", [] { text_at(300, 50, "WIDE TEXT"); }, LayoutFault::leaves_display, "WIDE TEXT"},
        {"two texts on each other", [] { text_at(40, 50, "FIRST"); text_at(60, 52, "SECOND"); }, LayoutFault::overlap, "FIRST"},
        {"a label wider than its tab",
         [] {
             softkey_frame(layer_inverse);
             text_at(55, 227, "LONGLABEL");
         },
         LayoutFault::crosses_box, "LONGLABEL"},
        {"a text longer than its highlight bar",
         [] {
             // At 6 columns a letter the 11 letters take 66 columns, and the bar gets only 30.
             highlight_bar(40, 60, 30);
             text_at(40, 60, "HIGHLIGHTED");
         },
         LayoutFault::crosses_box, "HIGHLIGHTED"},
        {"a text across a column line",
         [] {
             vline(70, 30, 60, 1);
             text_at(40, 50, "COLUMN TEXT");
         },
         LayoutFault::crosses_line, "COLUMN TEXT"},
        {"a text across a line of the inverse layer",
         [] {
             // Same line and text as the case before, but with the line in the inverse layer the
             // expected fault is crosses_box, not crosses_line.
             draw_layer = layer_inverse;
             vline(70, 30, 60, 1);
             draw_layer = layer_base;
             text_at(40, 50, "COLUMN TEXT");
         },
         LayoutFault::crosses_box, "COLUMN TEXT"},
    };
    for (const Case& c : cases) {
        const std::vector<LayoutFinding> f = findings_of(c.draw);
        bool seen = false;
        // Fault and text must match in the same finding. The overlap case is met by the finding
        // that names FIRST, whatever is reported for SECOND.
        for (const LayoutFinding& x : f) seen = seen || (x.fault == c.fault && x.text == c.text);
        EXPECT_TRUE(seen) << c.name;
    }
}

TEST(LayoutCheck, LeavesGoodLayoutsAlone) {
    struct Case {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"texts side by side and in rows", [] { text_at(10, 50, "LEFT"); text_at(60, 50, "RIGHT"); text_at(10, 62, "BELOW"); }},
        {"a highlighted item", [] { highlight_bar(40, 60, 80); text_at(40, 60, "ITEM"); }},
        {"a cursor on one letter", [] { text_at(40, 60, "ENTRY"); draw_layer = layer_inverse; fill_box(46, 60, 6, 9, 1); }},
        {"labels inside their tabs", [] { softkey_frame(layer_inverse); softkey_label(1, 1708); softkey_label(6, 1710); }},
        {"a text inside its frame", [] { frame_box(30, 45, 100, 20, 1); text_at(40, 50, "FRAMED"); }},
        {"a text between column lines", [] { vline(30, 30, 60, 1); vline(90, 30, 60, 1); text_at(40, 50, "CELL"); }},
        {"a text ending at the last column", [] { text_at(320 - 6 * 4, 50, "EDGE"); }},
    };
    for (const Case& c : cases) {
        const std::vector<LayoutFinding> f = findings_of(c.draw);
        EXPECT_TRUE(f.empty()) << c.name << ": " << (f.empty() ? "" : layout_fault_name(f[0].fault) + std::string(" ") + f[0].text);
    }
}

}  // namespace
