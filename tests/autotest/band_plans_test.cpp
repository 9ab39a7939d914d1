// The band-plan sketches: the picture-number table, each sketch as its source draws it, the
// band-edge lines and the single-carrier band texts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "autotest/band_plans.h"
#include "autotest/band_sketches.h"
#include "autotest/esel_items.h"
#include "autotest/system_catalogue.h"
#include "data/text_ids.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The sketch area in pixels; x 184 is byte column 23, as 23 x 8 = 184.
constexpr int area_x = 184, area_y = 80, sketch_w = 124, sketch_h = 50;

// The pixels of a sketch's PBM source, row by row.
std::vector<std::string> source_pixels(const std::string& name) {
    std::ifstream in(std::string(KORA_SOURCE_DIR) + "/data/pictures/" + name + ".pbm");
    std::string line, bits;
    std::getline(in, line);  // P1
    // Skips comment lines and ends on the size line, which is read but not used; the sketch size
    // comes from the constants above.
    while (std::getline(in, line) && line[0] == '#') {
    }
    while (std::getline(in, line)) bits += line;
    std::vector<std::string> rows;
    // The pixel lines are joined first, so the file may break them anywhere, but blanks between
    // the digits would shift the rows. A missing file leaves no bits, and substr throws at the
    // second row.
    for (int y = 0; y < sketch_h; ++y) rows.push_back(bits.substr(static_cast<std::size_t>(y * sketch_w), sketch_w));
    return rows;
}

// The sketch area of the base layer as 0 and 1.
std::vector<std::string> shown_pixels() {
    std::vector<std::string> rows;
    for (int y = 0; y < sketch_h; ++y) {
        std::string row;
        // Uses the characters of the PBM source, so both sides compare as equal strings.
        for (int x = 0; x < sketch_w; ++x) row += plane_pixel(0, area_x + x, area_y + y) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

// Covers x 184..319 and y 80..159, more than the sketch itself, so that the band-edge lines at y
// 135 and 148 count as leftovers too.
bool area_blank() {
    for (int y = area_y; y < 160; ++y)
        for (int x = area_x; x < 320; ++x)
            if (plane_pixel(0, x, y)) return false;
    return true;
}

// Every sketch by the name of its source.
const std::pair<const char*, const Picture*> sketches[] = {
    {"band_isdn_ec", &band_isdn_ec}, {"band_isdn_fdd", &band_isdn_fdd}, {"band_isdn_adjacent", &band_isdn_adjacent},
    {"band_pots_ec", &band_pots_ec}, {"band_pots_fdd", &band_pots_fdd}, {"band_digital_ec", &band_digital_ec},
    {"band_digital_fdd", &band_digital_fdd}, {"band_digital_movable_ec", &band_digital_movable_ec},
    {"band_digital_movable_fdd", &band_digital_movable_fdd}, {"band_pots_movable_ec", &band_pots_movable_ec},
    {"band_pots_movable_fdd", &band_pots_movable_fdd}, {"band_single_carrier", &band_single_carrier},
};

// The result is compared by address, so a case passes only with the very picture object named. A
// name not in the table gives null.
const Picture* by_name(const std::string& name) {
    for (const auto& [n, p] : sketches)
        if (name == n) return p;
    return nullptr;
}

// Numbers 1..10 and 17 name one sketch whatever the flag says; 11..16 choose the EC sketch for
// false and the FDD sketch for true.
TEST(BandPlans, PictureNumbersChooseTheSketch) {
    struct Case {
        int number;
        const char* ec;
        const char* fdd;
    } cases[] = {
        {1, "band_isdn_ec", "band_isdn_ec"},     {2, "band_pots_ec", "band_pots_ec"},
        {3, "band_digital_ec", "band_digital_ec"}, {4, "band_digital_movable_ec", "band_digital_movable_ec"},
        {5, "band_pots_movable_ec", "band_pots_movable_ec"}, {6, "band_isdn_fdd", "band_isdn_fdd"},
        {7, "band_pots_fdd", "band_pots_fdd"},   {8, "band_digital_fdd", "band_digital_fdd"},
        {9, "band_digital_movable_fdd", "band_digital_movable_fdd"},
        {10, "band_pots_movable_fdd", "band_pots_movable_fdd"},
        {11, "band_isdn_ec", "band_isdn_fdd"},   {12, "band_pots_ec", "band_pots_fdd"},
        {13, "band_digital_ec", "band_digital_fdd"}, {14, "band_digital_movable_ec", "band_digital_movable_fdd"},
        {15, "band_pots_movable_ec", "band_pots_movable_fdd"}, {16, "band_digital_ec", "band_digital_fdd"},
        {17, "band_isdn_adjacent", "band_isdn_adjacent"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bandSketch(c.number, false), by_name(c.ec)) << c.number;
        EXPECT_EQ(bandSketch(c.number, true), by_name(c.fdd)) << c.number;
    }
    // Numbers on both sides of 1..17 give no sketch, including the negative one and the largest
    // byte.
    for (int none : {0, 18, 19, -1, 255}) EXPECT_EQ(bandSketch(none, true), nullptr) << none;
}

// Every sketch is drawn at byte column 23, row 80, pixel for pixel as its source.
TEST(BandPlans, EachSketchAsItsSource) {
    // Compares the pixels row by row after drawing, so a shift by one column or row fails as well
    // as a wrong picture.
    for (const auto& [name, picture] : sketches) {
        on_panel([&] { draw_picture(*picture, 23, 80, layer_base); });
        EXPECT_EQ(shown_pixels(), source_pixels(name)) << name;
    }
}

// Edges are tone numbers times the 4.3125 kHz ADSL tone spacing, rounded to whole kHz: tone 6 is
// 25.875, shown as 26, and tone 32 is 138. The leading blanks in the expected texts belong to the
// fields, three characters wide for the lower edge and four for the upper.
TEST(BandPlans, BandEdgeLines) {
    struct Case {
        const char* what;
        int item;
        std::int16_t down_min, down_max, up_min, up_max;  // -1: as loaded
        std::vector<std::string> up, down;
    } cases[] = {
        {"ADSL over ISDN, FDD", std_adsl_isdn_fdd6, -1, -1, -1, -1, {"142", " 276"}, {"280", "1100"}},
        {"a tone range of 6 to 32", std_adsl_pots_fdd6, -1, -1, 6, 32, {" 26", " 138"}, {}},
        {"tones beyond 511 are not band edges", std_adsl_pots_fdd6, -1, 9999, -1, -1, {}, {}},
    };
    for (const Case& c : cases) {
        on_panel([&] {
            loadStandardSystem(c.item, false);
            auto& m = currentProgram.system_block.system.multi;
            // Index 0 is downstream and 1 upstream. The tones are changed after loading, which
            // would overwrite them, and before drawing, which must show them.
            if (c.down_min >= 0) m.min_tone[0] = c.down_min;
            if (c.down_max >= 0) m.max_tone[0] = c.down_max;
            if (c.up_min >= 0) m.min_tone[1] = c.up_min;
            if (c.up_max >= 0) m.max_tone[1] = c.up_max;
            drawStandardSystemSketch(c.item);
        });
        const auto runs = shown_runs();
        auto at = [&](int x, int y) {
            const auto r = run_at(runs, x, y);
            // A missing text becomes a dash, so the comparison fails with a readable message.
            return r ? r->text : std::string("-");
        };
        // An empty list means that the direction is not checked in this case.
        if (!c.up.empty()) {
            EXPECT_EQ(at(211, 135), c.up[0]) << c.what;
            EXPECT_EQ(at(239, 135), c.up[1]) << c.what;
        }
        if (!c.down.empty()) {
            EXPECT_EQ(at(211, 148), c.down[0]) << c.what;
            EXPECT_EQ(at(239, 148), c.down[1]) << c.what;
        }
        // Tone 9999 would give about 43121 kHz; the expected 2204 is tone 511, as 511 x 4.3125 =
        // 2203.7.
        if (c.down_max == 9999) {
            EXPECT_EQ(at(239, 148), "2204") << c.what;
        }
    }
}

TEST(BandPlans, SpectrumToggleAndNoStaleSketch) {
    // The choice is a global that other tests read, so it is saved here and restored after the
    // loop; the EXPECT checks do not return early and cannot skip that.
    const bool keep = ecSelected;
    for (bool ec : {true, false}) {
        ecSelected = ec;
        on_panel([] { selectSystemWithSketch<std_adsl2p_b>(); });
        EXPECT_EQ(shown_pixels(), source_pixels(ec ? "band_isdn_ec" : "band_isdn_fdd")) << ec;
    }
    ecSelected = keep;
    // A voice-frequency item after an ADSL item leaves nothing of the sketch or its lines.
    on_panel([] {
        selectSystemWithSketch<std_adsl_isdn_fdd6>();
        selectSystemWithSketch<std_v92>();
    });
    // Blank is required of the text lines below as well, since the second item has no bands to
    // write over them.
    EXPECT_TRUE(area_blank());
}

// The ESEL items show the ISDN FDD sketch with the bands of the loaded ESEL system.
TEST(BandPlans, EselItemsShowPictureSix) {
    on_panel([] { loadEselItem(txt_kbps_6656, 6656, 640); });
    EXPECT_EQ(shown_pixels(), source_pixels("band_isdn_fdd"));
    const auto runs = shown_runs();
    // 280 is the lower downstream edge, tone 65 x 4.3125 = 280.3. When no text is there, the empty
    // run fails the comparison.
    EXPECT_EQ(run_at(runs, 211, 148).value_or(ShownRun{}).text, "280");
}

// Single-carrier items have one text line at y 135 in place of the two lines of band edges.
TEST(BandPlans, SingleCarrierBandTexts) {
    struct Case {
        int item;
        const char* text;
    } cases[] = {
        {std_hdsl1_2b1q, "0 - 485 kHz"}, {std_hdsl1_cap, "33 - 420 kHz"}, {std_hdsl2_2b1q, "0 - 292 kHz"},
        {std_hdsl2_cap, "22 - 255 kHz"}, {std_isdn_basic, "10 - 50 kHz"}, {std_isdn_primary, "0 - 2048 kHz"},
    };
    for (const Case& c : cases) {
        on_panel([&] {
            selectSystemWithSketch<std_adsl_isdn_fdd6>();  // lines that must go
            drawStandardSystemSketch(c.item);
        });
        const auto runs = shown_runs();
        std::string line;
        // The text may be stored as several runs, so those on the row are joined with single
        // blanks before the comparison.
        for (const ShownRun& r : runs)
            if (r.y == 135) line += (line.empty() ? "" : " ") + r.text;
        EXPECT_EQ(line, c.text) << c.item;
        EXPECT_EQ(shown_pixels(), source_pixels("band_single_carrier")) << c.item;
        // The downstream line of the ADSL item drawn before must be gone, as nothing of this item
        // covers it.
        EXPECT_FALSE(run_at(runs, 211, 148)) << c.item;
    }
}

}  // namespace
