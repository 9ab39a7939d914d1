// The DPBO items: the permitted loss at 1 MHz, the LOSS maxima it gives, the ESEL entry and
// the menu's display of the back-off state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "autotest/capacity.h"
#include "autotest/dpbo_template.h"
#include "autotest/esel_items.h"
#include "autotest/family_menus.h"
#include "autotest/system_catalogue.h"
#include "core/menu.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "platform/keypad.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The step per dB is cut to a whole number before it is multiplied. For 47 dB at 3456 that is 3879
// + 2 x 11 = 3901, and for 5 dB at 448 it is 9775 - 5 x 36 = 9595. Working in another order gives
// slightly different results.
TEST(Rsel, ExactRowsInterpolatedRowsAndTheEdges) {
    struct Case {
        int esel, rate, rsel;
    } cases[] = {
        {0, 448, 9775},     {120, 17696, 3247}, {47, 3456, 3901},   // (3936 - 3879) div 5 = 11
        {5, 448, 9595},     // -367 div 10 truncates to -36: 9775 - 180, not 9591
        {42, 17696, 343},   {60, 6656, 3358},   {100, 864, 7509},   // (8496 - 7029) div 30 = 48
        {121, 17696, 3247}, {-3, 448, 9775},    // outside 0..120: clamped, never beyond the table
        {47, 5000, 0},      // a rate without a column
    };
    for (const Case& c : cases) EXPECT_EQ(rselFor(c.esel, c.rate), c.rsel) << c.esel << " dB at " << c.rate;
}

// The maximum tone chooses the columns: 255 takes tones 48..255, while 256 already takes the set
// up to 511. Losses are in 0.01 dB, so 2720 is 27.20 dB.
TEST(EselLimits, LossMaximaFromRselAtBothToneSets) {
    struct Case {
        int rsel, max_tone;
        std::int16_t tone[5], loss[5];
    } cases[] = {
        {3901, 511, {96, 204, 300, 408, 511}, {2720, 3667, 4454, 5308, 6102}},
        {3247, 256, {96, 204, 300, 408, 511}, {2264, 3052, 3707, 4418, 5079}},
        {9775, 255, {48, 102, 150, 204, 255}, {5632, 6956, 8034, 9190, 10248}},
    };
    for (const Case& c : cases) {
        CableParameters cable = blankCableParameters();
        eselLossLimits(cable, c.rsel, c.max_tone);
        for (int k = 0; k < 5; ++k) {
            // The plus turns the field into a plain int, so gtest receives a temporary instead of
            // a reference into the structure.
            EXPECT_EQ(+cable.rows[row_frequency][k], c.tone[k]);
            EXPECT_EQ(+cable.rows[row_loss_max][k], c.loss[k]) << c.rsel << " column " << k;
            EXPECT_EQ(+cable.rows[row_impedance_min][k], 60);
            EXPECT_EQ(+cable.rows[row_lcl_min][k], 4000);
        }
        EXPECT_EQ(+cable.rows[row_impedance_max][0], 450);
        EXPECT_EQ(+cable.rows[row_impedance_max][4], 162);
        // Only five columns carry limits; the remaining ones must have frequency 0 and no limit.
        for (int k = 5; k < limit_columns; ++k) {
            EXPECT_EQ(+cable.rows[row_frequency][k], 0);
            EXPECT_EQ(+cable.rows[row_loss_max][k], value_unmeasurable);
            EXPECT_EQ(+cable.rows[row_impedance_max][k], value_unmeasurable);
        }
    }
}

// The first loss column ties the item to the tables above: 47 dB at 3456 gives RSEL 3901 and so
// 2720, and 120 dB at 17696 gives 3247 and so 2264.
TEST(EselLimits, EachItemLoadsTheEselSystemWithItsRates) {
    struct Case {
        int down, up, esel, first_loss;
    } cases[] = {{3456, 448, 47, 2720}, {17696, 1184, 120, 2264}, {448, 96, 0, 6816}};
    for (const Case& c : cases) {
        // Set before loading, because the item takes the ESEL from the settings, not from its
        // arguments.
        eselSettings.esel = static_cast<std::uint8_t>(c.esel);
        // The same text id serves all three cases, as the checks below look at the rates and not
        // at the label.
        on_panel([&] { loadEselItem(txt_kbps_448, c.down, c.up); });
        const SystemParameters& s = currentProgram.system_block.system;
        EXPECT_EQ(+s.kind, kind_multi_tone_dpbo);
        EXPECT_EQ(+s.system_code, code_esel_template);
        EXPECT_EQ(+s.esel, c.esel);
        EXPECT_EQ(+s.multi.rate[0], c.down);
        EXPECT_EQ(+s.multi.rate[1], c.up);
        EXPECT_EQ(+s.multi.min_tone[0], 65);
        EXPECT_EQ(+s.multi.max_tone[0], 511);
        EXPECT_EQ(+s.multi.min_tone[1], 33);
        // The upstream band ends at tone 64, directly below the first downstream tone, 65.
        EXPECT_EQ(+s.multi.max_tone[1], 64);
        EXPECT_EQ(+s.multi.margin[0], 600);
        EXPECT_EQ(+s.multi.coding_gain[1], 450);
        EXPECT_EQ(+currentProgram.header.group, group_adsl);
        EXPECT_EQ(+currentProgram.measured.multi.measuringMode, 1);
        EXPECT_EQ(std::string(currentProgram.header.system_name), "ADSL2+ OVER ISDN (B) ESEL");
        EXPECT_EQ(+currentProgram.cable_block.cable.rows[row_loss_max][0], c.first_loss);
    }
}

// The fast keys move by ten from a multiple of ten and by one from elsewhere: 30 goes to 40 but 31
// to 32, and 115 to 116. Values stop at 0 and 120, and a key that is no arrow changes nothing.
TEST(EselEntry, ArrowKeysStepWithinTheRange) {
    struct Case {
        int value;
        std::uint8_t key;
        int result;
    } cases[] = {
        {120, KEY_UP, 120}, {0, KEY_DOWN, 0},     {30, KEY_XUP, 40},   {31, KEY_XUP, 32},
        {0, KEY_XDOWN, 0},  {40, KEY_XDOWN, 30},  {41, KEY_XDOWN, 40}, {120, KEY_XUP, 120},
        {115, KEY_XUP, 116}, {55, KEY_ENTER, 55},
    };
    for (const Case& c : cases) EXPECT_EQ(eselEntryStep(c.value, c.key), c.result) << c.value << " key " << +c.key;
}

// The template is shaped below the break tone and jumps back up at it, from -44.025 at tone 438 to
// -14.25 at 439, so the two neighbours check on which side the break itself lies.
TEST(DpboTemplate, MiddleEselAgainstAnIndependentCalculation) {
    const DpboTemplate t = prepareDpboTemplate(47, 65);
    EXPECT_NEAR(t.k, 9.0674808, 1e-6);
    EXPECT_EQ(t.break_tone, 439);
    struct Case {
        int tone;
        double level;
    } cases[] = {{65, -20.306798}, {100, -25.99381}, {200, -38.309845}, {300, -51.568855},
                 {438, -44.025}, {439, -14.250596}, {511, -14.944926}};
    for (const Case& c : cases) EXPECT_NEAR(dpboTemplateLevel(t, c.tone), c.level, 1e-5) << c.tone;

    // The page: 0.01 dBm per hertz from the down min tone on.
    SystemParameters s = systemTemplate(template_multi_tone);
    s.multi.min_tone[0] = 65;
    s.esel = 47;
    std::int16_t psd[512];
    // Fatal on a wrong count, because the indexes below rely on entry 0 being tone 65.
    ASSERT_EQ(dpboTemplatePsd(s, psd), 511 - 65 + 1);
    // A level per tone becomes one per hertz by subtracting 10 log10(4312.5) = 36.35 dB: -20.31
    // gives -56.65, stored as -5665. Index 35 is tone 100 and index 235 tone 300, where -8791.6 is
    // cut to -8791, not rounded.
    EXPECT_EQ(psd[0], -5665);
    EXPECT_EQ(psd[35], -6234);
    EXPECT_EQ(psd[235], -8791);
}

TEST(DpboTemplate, AnEselByteOutsideTheRangeIsClamped) {
    const DpboTemplate low = prepareDpboTemplate(-7, 65);
    EXPECT_EQ(low.k, 0.0);
    // A break at 554 lies above the last tone, 511, so each tone checked in the loop below is on
    // the shaped side.
    EXPECT_EQ(low.break_tone, 554);
    const DpboTemplate high = prepareDpboTemplate(127, 65), top = prepareDpboTemplate(120, 65);
    EXPECT_EQ(high.k, top.k);
    EXPECT_EQ(high.break_tone, top.break_tone);
    for (int n = 65; n <= 511; ++n) ASSERT_FALSE(std::isnan(dpboTemplateLevel(low, n))) << n;
}

// The rates menu from 17696 KBPS; the keys from there.
void run_rates_menu(const std::string& keys) {
    run_with_keys([] { runMenu(adsl2PlusOverIsdnRatesMenu); }, keys, 1500);
}

// Each case starts from 10 and checks both the setting and the loaded system, which must agree
// after ESC as well as after ENTER.
TEST(EselEntry, TypedEnteredAndLeftValues) {
    struct Case {
        const char* keys;
        int esel;
    } cases[] = {
        {"F5 UP UP ENTER ESC", 12},
        {"F5 UP UP ESC", 10},          // ESC keeps what was there
        {"F5 1 5 0 ENTER ESC", 120},   // typed beyond the range
        {"F5 4 7 ENTER ESC", 47},
    };
    for (const Case& c : cases) {
        eselSettings = EselSettings{true, 10, false, 0};
        run_rates_menu(c.keys);
        EXPECT_EQ(eselSettings.esel, c.esel) << c.keys;
        EXPECT_EQ(+currentProgram.system_block.system.esel, c.esel) << c.keys;
    }
}

// The script stops at ENTER, so the template page is still on the display when it is checked.
TEST(EselEntry, StoringShowsTheTemplateOfTheNewValue) {
    eselSettings = EselSettings{true, 0, false, 0};
    run_rates_menu("F5 4 7 ENTER");
    EXPECT_TRUE(shows("DOWNSTREAM TX PSD"));
    // The loaded RSEL must already belong to the new ESEL at 17696, the rate of the item the menu
    // opens on.
    EXPECT_EQ(rselFor(47, 17696), loadedRsel);
}

// Each run opens the menu anew, but eselSettings carries over from one run to the next, so the
// order of the steps matters.
TEST(DpboItems, OnOffTheEselKeyAndTheServiceBlock) {
    eselSettings = EselSettings{true, 47, false, 0};
    run_rates_menu("DOWN DOWN DOWN");  // 3456 KBPS
    EXPECT_TRUE(shows("ON"));
    EXPECT_TRUE(shows("ESEL"));
    EXPECT_TRUE(shows("47 dB"));
    // The loss table belongs to the service display and must stay hidden until its flags are set
    // below.
    EXPECT_FALSE(shows("n   LOSS"));

    // Switches the back-off off and leaves it so for the next run, which tries the ESEL key.
    run_rates_menu("F4");
    EXPECT_FALSE(eselSettings.dpbo_on);
    EXPECT_TRUE(shows("OFF"));
    EXPECT_FALSE(shows("ESEL"));
    run_rates_menu("F5 UP ENTER");  // no entry while the back-off is off
    EXPECT_EQ(eselSettings.esel, 47);

    eselSettings.dpbo_on = true;
    EselModeByte = 2;
    RawDisplayService = true;
    run_rates_menu("DOWN DOWN DOWN");
    // RSEL 3901 for 47 dB at 3456, shown in dB; the rows below are the 2720 and 6102 of the loss
    // limits.
    EXPECT_TRUE(shows("ESEL_B: 39.01 dB"));
    EXPECT_TRUE(shows("n   LOSS"));
    EXPECT_TRUE(shows(" 96  27.2"));
    EXPECT_TRUE(shows("511  61.0"));
    EXPECT_TRUE(shows("RSEL = 39.01 ") || shows("RSEL = 39.01"));
}

}  // namespace

namespace {

// Presses POWER at three depths: with the entry just opened, after a typed digit, and on the
// template page that follows ENTER.
TEST(DpboItems, ThePowerKeyLeavesTheEntryAndThePage) {
    for (const char* keys : {"F5 POWER", "F5 4 POWER", "F5 4 7 ENTER WAIT:300 POWER"}) {
        eselSettings = EselSettings{true, 0, false, 0};
        const HeadlessResult r = call_with_keys([] {
            screen_start();
            runMenu(adsl2PlusOverIsdnRatesMenu);
        }, keys, 20'000, 500);
        // True only when the menu itself came back, not when the run merely ended with the menu
        // still waiting for keys.
        EXPECT_TRUE(r.returned) << keys;
    }
}

}  // namespace

namespace {

// A loaded item's downstream loading carries no bit where the received template level is
// below -78.60 dBm per tone, and bits elsewhere.
TEST(DpboItems, ALoadedItemLoadsNoBitsBelowTheUsableLevel) {
    eselSettings = EselSettings{true, 47, false, 0};
    on_panel([] { loadEselItem(txt_kbps_3456, 3456, 448); });
    // Static because the measured data and the result are large for the stack.
    static MeasuredData measured{};
    for (int i = 0; i < tone_values; ++i) {
        // Loss in 0.01 dB, from 30.00 dB upwards by 0.12 dB a tone, so that the received level
        // falls below the threshold somewhere within the band.
        measured.multi.toneLoss[i] = static_cast<std::int16_t>(3000 + 12 * i);  // rising with the tone
        measured.multi.noiseDown[i] = measured.multi.noiseUp[i] = -14000;
    }
    static LineCapacityResult out{};
    downstreamLoading({&currentProgram.system_block.system, 0, group_adsl, &measured, 0.0f, false}, out);
    int weak = 0, loaded = 0;
    // Index i holds tone i + 1, so the loop covers the downstream tones 65 to 511.
    for (int i = 64; i < 511; ++i) {
        // Transmit level minus loss is the received level in 0.01 dBm; -7860 is -78.60 dBm.
        // Exactly at the threshold a tone is not yet counted as weak.
        if (out.tx_psd[i] - measured.multi.toneLoss[i] < -7860) {
            ++weak;
            EXPECT_EQ(+out.bits[0][i], 0) << "tone " << i + 1;
        } else if (out.bits[0][i] > 0) {
            ++loaded;
        }
    }
    // Without both counts the test could pass with no tone below the level, or with a loading that
    // is empty throughout.
    EXPECT_GT(weak, 0);
    EXPECT_GT(loaded, 0);
}

}  // namespace
