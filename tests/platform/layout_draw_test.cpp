// Layouts: the 19-byte records, positions per language, fonts and alignment from the mode
// value, hidden rows, and what a layout leaves behind.
#include <string>

#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/layout.h"
#include "platform/text.h"
#include "frontpanel/transcript.h"
#include "support/headless_fixture.h"

namespace {

// Fills both layers before drawing, so that whatever the layout does not clear stays visible, and
// starts in font 2 so that a change of font shows. The result has one line per text: x, y, font,
// text. The font is read straight after the layout, before anything else can change it.
std::string draw(const Layout* table, int lang, std::uint8_t* font_after = nullptr) {
    std::string transcript;
    on_panel(
        [&] {
            select_font(2);
            fill_box(0, 0, 320, 240, 1);
            draw_layer = layer_inverse;
            fill_box(0, 0, 320, 240, 1);
            draw_layer = layer_base;
            draw_layout(table);
            if (font_after) *font_after = current_font;
            transcript = text_transcript();
        },
        lang);
    return transcript;
}

constexpr LayoutPosition at(std::uint32_t x_mode, std::uint8_t row) { return {x_mode, row}; }
constexpr LayoutPosition hidden = {0, layout_row_hidden};

TEST(Layout, RecordIsNineteenBytesWithTheTextIdLast) {
    static_assert(sizeof(Layout) == 19);
    // Three positions of 5 bytes, a 32-bit value and a row, plus a 4-byte id make 19 without
    // padding. Numbers are stored low byte first, so the id 0x01020304 begins with 4 at offset 15.
    const Layout r{{at(1, 2), at(3, 4), at(5, 6)}, 0x01020304};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[5], 3);
    EXPECT_EQ(bytes[9], 4);
    EXPECT_EQ(bytes[14], 6);
    EXPECT_EQ(bytes[15], 4);
    EXPECT_EQ(bytes[18], 1);
}

TEST(Layout, ModesAlignmentsAndHiddenRows) {
    int w0 = 0, w1 = 0;
    on_panel([&] {
        select_font(0);
        w0 = text_width(533u);
        select_font(1);
        w1 = text_width(533u);
    });
    // The mode packs three things in decimal: 10000 for font 0, the thousands for alignment (2
    // right, 3 centred), and the column in the rest. 13160 is font 0, centred on column 160.
    struct Case {
        std::uint32_t mode;
        std::string line;  // the transcript of a layout of text 533 on row 50
    } cases[] = {
        {40, "40 50 1 CABLE LIBRARY\n"},
        {1040, "40 50 0 CABLE LIBRARY\n"},   // alignment 1: font 0 without the 10000
        {10040, "40 50 0 CABLE LIBRARY\n"},  // 10000: font 0
        {2200, std::to_string(200 - (w1 - 1)) + " 50 1 CABLE LIBRARY\n"},
        {13160, std::to_string(160 - (w0 / 2 - 1)) + " 50 0 CABLE LIBRARY\n"},
        {3160, std::to_string(160 - (w1 / 2 - 1)) + " 50 1 CABLE LIBRARY\n"},
    };
    for (const Case& c : cases) {
        // The same position fills the three language slots, and the empty record ends the table.
        const Layout table[] = {{{at(c.mode, 50), at(c.mode, 50), at(c.mode, 50)}, 533}, {}};
        EXPECT_EQ(draw(table, 0), c.line) << c.mode;
    }
}

TEST(Layout, HiddenRecordDrawsNothingAndTheNextIsStillDrawn) {
    // The language picks the slot: language 0 finds the first record hidden and skips it, language
    // 1 finds row 20 and draws it. A hidden row must not be taken for the end of the table.
    const Layout table[] = {
        {{hidden, at(10, 20), at(10, 20)}, 705},
        {{at(10, 40), at(10, 40), at(10, 40)}, 706},
        {},
    };
    EXPECT_EQ(draw(table, 0), "10 40 1 UP\n");
    EXPECT_EQ(draw(table, 1), "10 20 1 ВНИЗ\n10 40 1 ВВЕРХ\n");
}

TEST(Layout, EmptyLayoutClearsBothLayersAndLeavesFontOne) {
    const Layout table[] = {{}};
    std::uint8_t font = 0;
    EXPECT_EQ(draw(table, 0, &font), "");
    EXPECT_EQ(font, 1);
    for (int x = 0; x < 320; x += 7)
        for (int y = 0; y < softkey_frame_row; y += 5) {
            ASSERT_FALSE(plane_pixel(0, x, y));
            ASSERT_FALSE(plane_pixel(1, x, y));
        }
    EXPECT_FALSE(plane_pixel(0, 5, 239)) << "the base layer is cleared to the bottom";
    EXPECT_TRUE(plane_pixel(1, 5, 239)) << "the soft-key tabs of the inverse layer survive";
}

TEST(Layout, IdenticalTextsPrintTheSameBytesWithTheCyrillicSet) {
    const Layout table[] = {{{at(100, 30), at(100, 30), at(100, 30)}, 44}, {}};
    EXPECT_EQ(draw(table, 1), "100 30 1 1200\n");
    EXPECT_EQ(draw(table, 0), "100 30 1 1200\n");
}

}  // namespace
