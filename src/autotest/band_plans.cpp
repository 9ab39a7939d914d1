/*
 * Draws the band plan of a standard system beside its menu. An item id is first looked up among
 * the multi-tone runs, which give a picture number, and then among the single-carrier items, which
 * give a band text. Each draw function clears the same area before it draws. The multi-tone
 * drawing takes its band edges from currentProgram and its EC or FDD choice from ecSelected, so
 * the system has to be loaded before its sketch is drawn.
 */
#include "autotest/band_plans.h"

#include <cstdio>

#include "autotest/band_sketches.h"
#include "autotest/system_params.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/display.h"
#include "platform/text.h"

namespace {

// The picture is placed by byte column, the boxes by pixel: column 23 is x 184, and sketch_x is
// derived from it so that both stay together.
constexpr std::uint8_t sketch_byte_column = 23, sketch_row = 80;
constexpr int sketch_x = 8 * sketch_byte_column, sketch_w = 128, sketch_h = 50;
constexpr std::uint8_t up_line_y = 135, down_line_y = 148, line_h = 12;
constexpr int line_x = 200, min_x = 211, max_x = 239;
constexpr int band_text_x = 210;

// Picture numbers 1..10 name one sketch each; 11..16 a pair chosen by the spectrum flag.
struct SketchChoice {
    const Picture* ec;
    const Picture* fdd;
};
// The index is the picture number, so the order of the rows matters. Where one sketch serves both
// choices it stands in both columns, which lets bandSketch read a column without asking which kind
// of number it has; 17 is such a row too.
const SketchChoice choices[18] = {
    {nullptr, nullptr},
    {&band_isdn_ec, &band_isdn_ec},
    {&band_pots_ec, &band_pots_ec},
    {&band_digital_ec, &band_digital_ec},
    {&band_digital_movable_ec, &band_digital_movable_ec},
    {&band_pots_movable_ec, &band_pots_movable_ec},
    {&band_isdn_fdd, &band_isdn_fdd},
    {&band_pots_fdd, &band_pots_fdd},
    {&band_digital_fdd, &band_digital_fdd},
    {&band_digital_movable_fdd, &band_digital_movable_fdd},
    {&band_pots_movable_fdd, &band_pots_movable_fdd},
    {&band_isdn_ec, &band_isdn_fdd},
    {&band_pots_ec, &band_pots_fdd},
    {&band_digital_ec, &band_digital_fdd},
    {&band_digital_movable_ec, &band_digital_movable_fdd},
    {&band_pots_movable_ec, &band_pots_movable_fdd},
    {&band_digital_ec, &band_digital_fdd},
    {&band_isdn_adjacent, &band_isdn_adjacent},
};

// Picture numbers of the multi-tone items, by runs of item ids.
struct ItemRun {
    int first, last, picture;
};
// Both ends of a run are included, and the first must not be the larger id, or nothing matches.
// The search takes the first run that fits, so runs must not overlap.
constexpr ItemRun item_pictures[] = {
    {std_adsl_isdn_ec6, std_adsl_isdn_ec2, 1},       {std_adsl_isdn_fdd6, std_adsl_isdn_fdd2, 6},
    {std_adsl_pots_ec6, std_adsl_pots_ec2, 2},       {std_adsl_pots_fdd6, std_adsl_pots_fdd2, 7},
    {std_etsi_isdn_ec6, std_etsi_isdn_ec2, 1},       {std_etsi_isdn_fdd6, std_etsi_isdn_fdd2, 17},
    {std_etsi_pots_ec6, std_etsi_pots_ec2, 2},       {std_etsi_pots_fdd6, std_etsi_pots_fdd2, 7},
    {std_local_adsl_6656, std_local_adsl_448, 6},    {std_local_adsl2p_17696, std_local_adsl2p_448, 11},
    {std_adsl2_b, std_adsl2_b, 11},                  {std_adsl2_a, std_adsl2_a, 12},
    {std_adsl2_m, std_adsl2_m, 15},                  {std_adsl2_j, std_adsl2_j, 14},
    {std_adsl2_i, std_adsl2_i, 16},                  {std_adsl2p_b, std_adsl2p_b, 11},
    {std_adsl2p_a, std_adsl2p_a, 12},                {std_adsl2p_m, std_adsl2p_m, 15},
    {std_adsl2p_j, std_adsl2p_j, 14},                {std_adsl2p_i, std_adsl2p_i, 16},
    {std_readsl2_wide_fdd08, std_readsl2_wide_fdd15, 6},     {std_readsl2_wide_ec08, std_readsl2_wide_ec15, 1},
    {std_readsl2_narrow_fdd08, std_readsl2_narrow_fdd15, 6}, {std_readsl2_narrow_ec08, std_readsl2_narrow_ec15, 1},
    {std_glite_fdd08, std_glite_fdd15, 7},           {std_glite_ec08, std_glite_ec15, 2},
    {std_glite2_fdd08, std_glite2_fdd15, 7},         {std_glite2_ec08, std_glite2_ec15, 2},
};

// The second box covers both text lines in one go, from y 135 for 25 rows and out to the right
// edge at 320, so no digits of the previous item remain.
void clear_area() {
    fill_box(sketch_x, sketch_row, sketch_w, sketch_h, 0);
    fill_box(sketch_x, up_line_y, 320 - sketch_x, down_line_y + line_h - up_line_y, 0);
}

// A stored tone outside 0..511 is not a band edge to print.
int tone_of(std::int16_t tone) { return tone < 0 ? 0 : tone > 511 ? 511 : tone; }

// Prints a text whose blanks hold the places of numbers: each stretch between blanks on its
// own, so that the numbers printed over the blanks stand beside its letters, not on them.
void print_around_blanks(int x, std::uint8_t y, std::uint32_t id) {
    // A blank only moves x on by its width and draws nothing. For "AB  CD" the text AB is printed
    // at x, then two blank widths are skipped and CD is printed, which leaves the gap free for a
    // number.
    for (const char* c = catalogue_text(id, language); *c;) {
        if (*c == ' ') {
            x += char_width(static_cast<std::uint8_t>(*c++));
            continue;
        }
        const char* end = c;
        int width = 0;
        while (*end != 0 && *end != ' ') width += char_width(static_cast<std::uint8_t>(*end++));
        text_at(x, y);
        lcd_printf("%.*s", static_cast<int>(end - c), c);
        x += width;
        c = end;
    }
}

// The numbers go to fixed columns whatever the text's width, so the catalogue text must have its
// blanks there. Both are padded on the left, to three and four characters, which keeps the last
// digits in line.
void band_line(std::uint8_t y, std::uint32_t text, std::int16_t min_tone, std::int16_t max_tone) {
    print_around_blanks(line_x, y, text);
    text_at(min_x, y);
    lcd_printf("%3.0f", tone_of(min_tone) * tone_spacing_khz);
    text_at(max_x, y);
    lcd_printf("%4.0f", tone_of(max_tone) * tone_spacing_khz);
}

}  // namespace

const Picture* bandSketch(int picture_number, bool fdd) {
    if (picture_number < 1 || picture_number > 17) return nullptr;
    return fdd ? choices[picture_number].fdd : choices[picture_number].ec;
}

// Returns 0 for an id outside the runs, which is why no run may use picture 0.
int bandPictureOfItem(int id) {
    for (const ItemRun& r : item_pictures)
        if (id >= r.first && id <= r.last) return r.picture;
    return 0;
}

std::uint32_t bandTextOfItem(int id) {
    switch (id) {
    case std_hdsl1_2b1q: return txt_band_0_485khz;
    case std_hdsl1_cap: return txt_band_33_420khz;
    case std_hdsl2_2b1q: return txt_band_0_292khz;
    case std_hdsl2_cap: return txt_band_22_255khz;
    case std_isdn_basic: return txt_band_10_50khz;
    case std_isdn_primary: return txt_band_0_2048khz;
    default: return 0;
    }
}

// Index 1 of the tone ranges is upstream and index 0 downstream. The two band lines are printed
// even when the number has no sketch.
void drawMultiToneBandSketch(int picture_number) {
    clear_area();
    if (const Picture* p = bandSketch(picture_number, !ecSelected))
        draw_picture(*p, sketch_byte_column, sketch_row, layer_base);
    const MultiToneFields& m = currentProgram.system_block.system.multi;
    band_line(up_line_y, txt_band_edges_up_khz, m.min_tone[1], m.max_tone[1]);
    band_line(down_line_y, txt_band_edges_down_khz, m.min_tone[0], m.max_tone[0]);
}

void drawSingleCarrierBandSketch(std::uint32_t band_text) {
    clear_area();
    draw_picture(band_single_carrier, sketch_byte_column, sketch_row, layer_base);
    if (band_text != 0) print_text_at(band_text_x, up_line_y, band_text);
}

// An id found in neither lookup still clears the area, otherwise the sketch of the item
// highlighted before would stay on the screen.
void drawStandardSystemSketch(int id) {
    if (const int picture = bandPictureOfItem(id)) drawMultiToneBandSketch(picture);
    else if (const std::uint32_t text = bandTextOfItem(id)) drawSingleCarrierBandSketch(text);
    else clear_area();
}
