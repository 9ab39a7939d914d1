/*
 * Builds the current test program for one SHDSL menu item from constant tables indexed by item
 * and, for UC-PAM, by gauge. loadShdslSystem picks a record, a loss row and an impedance block,
 * copies them over a one-pair template and a blank cable block, installs both and draws the band.
 * It also keeps its arguments in highlighted, so that stepShdslGauge can advance shdslGauge and
 * run the same load again. The tables of a family are parallel: an item has the same index in its
 * names, records and losses.
 */
#include "autotest/shdsl_systems.h"

#include <algorithm>

#include "autotest/band_plans.h"
#include "autotest/system_catalogue.h"
#include "autotest/system_params.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/text.h"

std::uint8_t shdslGauge = 0;

namespace {

// Written to loadedProgramKind at the end of a load; they tell the wire counts apart, not the
// families.
constexpr std::uint8_t program_kind_shdsl_2w = 12, program_kind_shdsl_4w = 13;
constexpr std::int16_t noise_2w = -5350, noise_4w = -5250;
constexpr std::int16_t shdsl_margin = 300;
constexpr std::int16_t balance_min = 4000;
constexpr int columns = 5;

// What an item's record gives: rate per pair, f max, level, bits per hertz, frequency columns.
struct ShdslRecord {
    // show_band prints f_max in kHz; the frequency columns use the same scale.
    std::int16_t rate, f_max, level;
    std::uint8_t max_bits;
    std::int16_t frequency[columns];
};

// Column k of both rows belongs to frequency[k] of the record loaded with the block.
struct ImpedanceBlock {
    std::int16_t minimum[columns];
    std::int16_t maximum[columns];  // the first column has none
};

// Here and in uc_records f_max is (rate + 8) / max_bits rounded up: 2304 gives 2312 / 6 = 385.3,
// so 386, and 768 at 8 bits gives exactly 97. The last frequency column lies at or just above
// f_max.
constexpr ShdslRecord tc_records[shdsl_items] = {
    {256, 44, 1220, 6, {1, 10, 20, 30, 44}},     {512, 87, 1270, 6, {2, 20, 40, 60, 88}},
    {768, 130, 1300, 6, {3, 30, 60, 90, 132}},   {1024, 172, 1330, 6, {4, 40, 80, 120, 172}},
    {1280, 215, 1350, 6, {5, 50, 100, 150, 215}}, {1536, 258, 1390, 6, {10, 60, 120, 180, 260}},
    {2048, 343, 1430, 6, {10, 100, 200, 300, 350}}, {2304, 386, 1450, 6, {10, 100, 200, 300, 390}},
};
// One row per item and no gauge index: the TC-PAM limits do not depend on shdslGauge.
constexpr std::int16_t tc_loss[shdsl_items][columns] = {
    {2720, 3500, 4370, 4930, 5490}, {2520, 3690, 4570, 5050, 5530}, {2230, 3510, 4170, 4720, 5000},
    {2080, 3530, 4130, 4440, 4870}, {2200, 3520, 4100, 4350, 4830}, {2300, 3500, 4000, 4300, 4800},
    {1880, 3420, 3930, 4430, 4790}, {1880, 3420, 3930, 4430, 4800},
};
constexpr std::int16_t x = value_unmeasurable;
constexpr ImpedanceBlock tc_impedance[shdsl_items] = {
    {{130, 126, 120, 115, 112}, {x, 1730, 500, 350, 320}}, {{125, 120, 112, 104, 93}, {x, 800, 347, 276, 232}},
    {{120, 112, 104, 90, 78}, {x, 500, 260, 220, 200}},    {{115, 112, 96, 82, 71}, {x, 500, 276, 216, 192}},
    {{112, 100, 85, 75, 68}, {x, 475, 270, 210, 186}},     {{100, 90, 75, 65, 65}, {x, 450, 240, 200, 180}},
    {{90, 80, 65, 60, 60}, {x, 500, 200, 170, 162}},       {{90, 80, 65, 60, 60}, {x, 400, 200, 170, 162}},
};

// The first four items have 6 bits per hertz and the last four 8, so the rates start again at item
// 4: 512 to 3848, then 768 to 5696. Names, loss rows and uc_class follow this order.
constexpr ShdslRecord uc_records[shdsl_items] = {
    {512, 87, 1350, 6, {2, 20, 40, 60, 88}},      {1024, 172, 1350, 6, {4, 40, 80, 120, 172}},
    {2048, 343, 1450, 6, {10, 100, 200, 300, 350}}, {3848, 643, 1450, 6, {20, 200, 400, 560, 660}},
    {768, 97, 1350, 8, {2, 20, 40, 60, 98}},      {1536, 193, 1350, 8, {4, 40, 80, 120, 196}},
    {3840, 481, 1450, 8, {10, 100, 200, 300, 490}}, {5696, 713, 1450, 8, {20, 200, 400, 560, 720}},
};
// LOSS maxima by item and gauge. The rows of 512 16-UCPAM, 3848 16-UCPAM and 5696 32-UCPAM are
// the published ones; the others are ours, falling with the rate between them.
constexpr std::int16_t uc_loss[shdsl_items][shdsl_gauges][columns] = {
    {{2480, 3740, 4390, 4850, 5360}, {2380, 3290, 3910, 4410, 5020}, {3120, 3960, 4630, 5210, 5940}, {2630, 3330, 3930, 4460, 5140}},
    {{2050, 3200, 3800, 4200, 4650}, {1900, 2900, 3500, 3950, 4450}, {2400, 3450, 4150, 4700, 5250}, {2050, 2950, 3550, 4050, 4600}},
    {{1550, 2600, 3150, 3500, 3800}, {1350, 2350, 3000, 3400, 3750}, {1600, 2750, 3550, 4100, 4550}, {1350, 2300, 3000, 3500, 3900}},
    {{1110, 2000, 2450, 2720, 2860}, {850, 1790, 2430, 2860, 3100}, {970, 2060, 2940, 3550, 3910}, {720, 1610, 2360, 2900, 3220}},
    {{2300, 3500, 4150, 4600, 5100}, {2200, 3100, 3700, 4200, 4800}, {2850, 3750, 4400, 4950, 5650}, {2400, 3150, 3750, 4250, 4900}},
    {{1800, 2900, 3500, 3900, 4300}, {1650, 2650, 3250, 3700, 4150}, {2100, 3150, 3850, 4350, 4850}, {1750, 2700, 3300, 3800, 4250}},
    {{1000, 1850, 2300, 2550, 2700}, {780, 1650, 2250, 2650, 2900}, {880, 1900, 2700, 3250, 3600}, {650, 1480, 2180, 2680, 3000}},
    {{870, 1560, 1910, 2120, 2290}, {670, 1400, 1900, 2230, 2520}, {760, 1610, 2290, 2770, 3210}, {560, 1250, 1840, 2260, 2660}},
};
// Impedance blocks by rate class (the column sets ending 88/98, 172/196, 350/490, 660/720 kHz).
constexpr ImpedanceBlock uc_impedance[4][shdsl_gauges] = {
    {{{130, 120, 112, 104, 97}, {x, 850, 400, 276, 232}}, {{115, 96, 70, 68, 63}, {x, 750, 350, 250, 200}},
     {{110, 96, 70, 68, 63}, {x, 750, 350, 250, 200}}, {{105, 96, 70, 68, 63}, {x, 700, 300, 250, 200}}},
    {{{120, 96, 70, 68, 63}, {x, 500, 260, 220, 200}}, {{110, 96, 70, 68, 63}, {x, 500, 260, 220, 200}},
     {{105, 96, 70, 68, 63}, {x, 460, 260, 200, 180}}, {{100, 96, 70, 68, 63}, {x, 400, 216, 190, 180}}},
    {{{110, 89, 65, 60, 60}, {x, 400, 200, 170, 162}}, {{105, 89, 65, 60, 60}, {x, 380, 200, 170, 162}},
     {{100, 89, 65, 60, 60}, {x, 360, 200, 170, 162}}, {{95, 89, 65, 60, 60}, {x, 330, 200, 170, 162}}},
    {{{100, 65, 60, 60, 60}, {x, 350, 170, 162, 162}}, {{100, 65, 60, 60, 60}, {x, 320, 170, 162, 162}},
     {{95, 65, 60, 60, 60}, {x, 310, 170, 162, 162}}, {{90, 65, 60, 60, 60}, {x, 300, 170, 162, 162}}},
};
// Items with nearly the same columns share a block: item 0 (512) ends at 88 kHz and item 4 (768)
// at 98, so both use class 0.
constexpr int uc_class[shdsl_items] = {0, 1, 2, 3, 0, 1, 2, 3};

// The first index is four_wire as 0 or 1. The 4-wire names give the total of both pairs, twice the
// record's rate: 2304 per pair is named 4608.
constexpr std::uint32_t tc_names[2][shdsl_items] = {
    {txt_tc2w_256, txt_tc2w_512, txt_tc2w_768, txt_tc2w_1024, txt_tc2w_1280, txt_tc2w_1536, txt_tc2w_2048, txt_tc2w_2304},
    {txt_tc4w_512, txt_tc4w_1024, txt_tc4w_1536, txt_tc4w_2048, txt_tc4w_2560, txt_tc4w_3072, txt_tc4w_4096, txt_tc4w_4608},
};
constexpr std::uint32_t uc_names[2][shdsl_items] = {
    {txt_uc2w_512, txt_uc2w_1024, txt_uc2w_2048, txt_uc2w_3848, txt_uc2w_768, txt_uc2w_1536, txt_uc2w_3840, txt_uc2w_5696},
    {txt_uc4w_1024, txt_uc4w_2048, txt_uc4w_4096, txt_uc4w_7696, txt_uc4w_1536, txt_uc4w_3072, txt_uc4w_7680, txt_uc4w_11392},
};
constexpr std::uint32_t gauge_names[shdsl_gauges] = {txt_gauge_04mm, txt_gauge_05mm, txt_gauge_06mm, txt_gauge_09mm};
// The digit printed after "0." for each gauge, in the order of gauge_names.
constexpr int gauge_tenths[shdsl_gauges] = {4, 5, 6, 9};

struct Highlighted {
    ShdslFamily family;
    bool four_wire;
    int item;
};
// The arguments of the last load, with the item already clamped. Until a first load it names the
// 2-wire UC-PAM item 0, which a gauge step would then load.
Highlighted highlighted{shdsl_uc_pam, false, 0};

// The sketch goes down first and the texts over it. TC-PAM returns after the frequency range, as
// its limits have no gauge; for UC-PAM the gauge line is wiped before it is printed.
void show_band(const ShdslRecord& r, bool uc) {
    drawSingleCarrierBandSketch(0);
    text_at(210, 135);
    lcd_printf("0 - %d ", int{r.f_max});
    print_text(txt_pg_khz);
    if (!uc) return;
    fill_box(200, 212, 120, 11, 0);
    text_at(222, 212);
    lcd_printf("0.%d", gauge_tenths[shdslGauge]);
    print_text(txt_gauge_mm);
}

}  // namespace

void loadShdslSystem(ShdslFamily family, bool four_wire, int item) {
    // Both range checks come before highlighted is set and the tables are read: item 9 loads as 7,
    // gauge 4 as 0. As an example, 4-wire UC-PAM item 4 installs rate 768 under the name for 1536,
    // with loss row uc_loss[4][shdslGauge] and impedance class 0.
    item = std::clamp(item, 0, shdsl_items - 1);
    if (shdslGauge >= shdsl_gauges) shdslGauge = 0;
    highlighted = {family, four_wire, item};
    const bool uc = family == shdsl_uc_pam;
    const ShdslRecord& r = uc ? uc_records[item] : tc_records[item];
    SystemParameters s = systemTemplate(template_one_pair);
    s.kind = four_wire ? group_two_pair : group_one_pair;
    s.name_id[0] = static_cast<std::int16_t>((uc ? uc_names : tc_names)[four_wire][item]);
    s.name_id[1] = uc ? static_cast<std::int16_t>(gauge_names[shdslGauge]) : 0;
    s.name_id[2] = 0;
    // The rate stays per pair for four wires too; what differs there is the name, the group, the
    // added noise, the program kind and the last argument of installSystem.
    s.single.bit_rate = r.rate;
    s.single.f_min = 0;
    s.single.f_max = r.f_max;
    s.single.level = r.level;
    s.single.coding_gain = 0;
    s.single.margin = shdsl_margin;
    s.single.impedance = 2;
    s.single.filter = 0;
    s.single.additional_noise = four_wire ? noise_4w : noise_2w;
    s.single.max_bits_per_hz = r.max_bits;
    CableParameters c = blankCableParameters();
    const std::int16_t* loss = uc ? uc_loss[item][shdslGauge] : tc_loss[item];
    const ImpedanceBlock& z = uc ? uc_impedance[uc_class[item]][shdslGauge] : tc_impedance[item];
    // The cable block has 8 columns and the tables fill 5. The other 3 get frequency 0 and
    // value_unset, because a 0 in a limit row would be a limit of its own.
    for (int k = 0; k < 8; ++k) {
        const bool used = k < columns;
        c.rows[row_frequency][k] = used ? r.frequency[k] : 0;
        c.rows[row_loss_max][k] = used ? loss[k] : value_unset;
        c.rows[row_impedance_min][k] = used ? z.minimum[k] : value_unset;
        c.rows[row_impedance_max][k] = used ? z.maximum[k] : value_unset;
        c.rows[row_lcl_min][k] = used && r.frequency[k] > 0 ? balance_min : value_unset;
    }
    installSystem(s, c, four_wire ? group_two_pair : group_one_pair, four_wire ? 2 : 0);
    loadedProgramKind = four_wire ? program_kind_shdsl_4w : program_kind_shdsl_2w;
    show_band(r, uc);
}

std::uint8_t stepShdslGauge() {
    // Wraps from 3 to 0, then repeats the last load, since the UC-PAM loss and impedance rows hang
    // on the gauge. After a TC-PAM item the limits come out the same, but the new gauge holds for
    // the next UC-PAM item.
    shdslGauge = static_cast<std::uint8_t>((shdslGauge + 1) % shdsl_gauges);
    loadShdslSystem(highlighted.family, highlighted.four_wire, highlighted.item);
    return 0;
}
