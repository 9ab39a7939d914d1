// The ESEL measurement: the fit on its own fixtures, and the screen run against the far end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "autotest/auto_results.h"
#include "autotest/esel_fit.h"
#include "autotest/esel_items.h"
#include "autotest/esel_measurement.h"
#include "autotest/esel_result.h"
#include "autotest/far_end.h"
#include "autotest/far_end_esel.h"
#include "core/hardware_config.h"
#include "core/results_store.h"
#include "core/service_flags.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

using Grid = std::int16_t[esel_grid_points];

void fill(Grid& g, std::int16_t first, std::int16_t step) {
    for (int k = 0; k < esel_grid_points; ++k) g[k] = static_cast<std::int16_t>(first + step * k);
}

TEST(EselFit, OutliersAreReplacedByTheNeighboursMeanOthersKept) {
    Grid g;
    fill(g, 3000, 200);
    g[3] = 9000;   // far off its neighbours 3400 and 3800: becomes 3600
    g[10] = 5150;  // 50 off the mean of 4800 and 5400, less than their 600: kept
    replaceOutliers(g);
    EXPECT_EQ(g[3], 3600);
    EXPECT_EQ(g[10], 5150);
    EXPECT_EQ(g[0], 3000);
    EXPECT_EQ(g[22], 3000 + 200 * 22);
}

TEST(EselFit, TheBreakByNoiseByHighLossOrNone) {
    struct Case {
        const char* what;
        int noisy_from, loud_from;  // grid index from which noise is high / loss above 90 dB
        int k;
    } cases[] = {
        {"noise within 10 dB at k 7", 7, 99, 7},
        {"loss above 90 dB at k 9", 99, 9, 8},
        {"both, noise first", 4, 9, 4},
        {"neither", 99, 99, 21},
    };
    for (const Case& c : cases) {
        Grid loss, noise;
        for (int k = 0; k < esel_grid_points; ++k) {
            loss[k] = static_cast<std::int16_t>(k >= c.loud_from ? 9100 : 3000 + 100 * k);
            noise[k] = static_cast<std::int16_t>(k >= c.noisy_from ? -2000 : -6300);
        }
        EXPECT_EQ(breakIndex(loss, noise), c.k) << c.what;
    }
}

TEST(EselFit, ThreePointFitRecoversAnExactModel) {
    const int tones[3] = {22, 42, 72};
    const CableModel exact{1.5, 4.0, 0.03};
    const double loss[3] = {modelAt(exact, 22), modelAt(exact, 42), modelAt(exact, 72)};
    const ThreePointFit f = threePointFit(tones, loss, 72, loss[2]);
    ASSERT_TRUE(f.valid);
    EXPECT_NEAR(f.model.a, 1.5, 1e-9);
    EXPECT_NEAR(f.model.b, 4.0, 1e-9);
    EXPECT_NEAR(f.model.c, 0.03, 1e-9);
    EXPECT_NEAR(f.scale, 1.0, 1e-12);
    EXPECT_NEAR(f.esel, 69.386185, 1e-5);

    // Degenerate: two equal tones (zero denominator), or a flat zero line (zero model).
    const int twice[3] = {22, 22, 42};
    EXPECT_FALSE(threePointFit(twice, loss, 42, loss[2]).valid);
    const double zero[3] = {0, 0, 0};
    EXPECT_FALSE(threePointFit(tones, zero, 72, 0.0).valid);
}

TEST(EselFit, ADegenerateFitGivesNoAutoFigure) {
    EselResults r{};
    Grid flat;
    fill(flat, 0, 0);
    eselMeasuredCurve(flat, r);
    for (std::int16_t& v : r.noise) v = -6300;
    eselFit(r);
    EXPECT_EQ(+r.esel_fit, float_unset);
    EXPECT_EQ(+r.break_tone, 22 + 10 * 21);
}

TEST(EselFit, TheMeasuredCurveIsLinearBetweenTheGridTones) {
    EselResults r{};
    Grid g;
    fill(g, 3000, 100);
    g[1] = 3155;
    eselMeasuredCurve(g, r);
    EXPECT_EQ(+r.measured[20], value_unset);  // tone 21
    EXPECT_EQ(+r.measured[21], 3000);         // tone 22
    EXPECT_EQ(+r.measured[26], 3077);         // 155 x 5 x 0.1 + 3000, truncated
    EXPECT_EQ(+r.measured[31], 3155);
    EXPECT_EQ(+r.measured[241], 3000 + 2200);  // tone 242
    EXPECT_EQ(+r.measured[242], value_unset);
}

// An instrument of the board that transmits up to 5 dBm, with room for programs.
void instrument() {
    hardwareConfig.MaxTransmitLevel = 500;
    hardwareConfig.AutoResultSlots = 28;
}

void run_esel(const std::string& keys, std::uint64_t after = 1500) {
    instrument();
    run_with_keys([] { eselMeasurementAction(); }, keys, after);
}

// The measurement with keys from 500 ms on, for keys that should end it; the result says
// whether it returned.
HeadlessResult esel_until_it_returns(const std::string& keys) {
    instrument();
    return call_with_keys([] {
        screen_start();
        eselMeasurementAction();
    }, keys, 20'000, 500);
}

TEST(EselMeasurement, StartMeasuresFitsAndShowsTheResult) {
    run_esel("WAIT:500 START WAIT:3000");
    EXPECT_TRUE(shows("ESEL RESULT"));
    EXPECT_TRUE(shows(" 101.6 dB  ") || shows(" 101.6 dB"));
    EXPECT_TRUE(shows("72"));
    const EselResults r = eselResultsOf(currentProgram);
    EXPECT_EQ(+currentProgram.header.group, group_esel);
    EXPECT_EQ(+currentProgram.system_block.system.kind, kind_esel);
    EXPECT_EQ(+r.format, 2);
    EXPECT_EQ(+r.break_tone, 72);
    EXPECT_NEAR(+r.esel_start, 101.59, 0.01);
    EXPECT_NEAR(+r.esel_fit, 104.15, 0.01);
    EXPECT_EQ(+r.fit_tone[1], 42);
    EXPECT_NEAR(+r.fit_loss[2], 55.63, 1e-4);
    EXPECT_EQ(+r.measured[21], 3061);
    EXPECT_EQ(+r.noise[0], farEndEselNoise(1));
    EXPECT_EQ(+r.transmit_level, hardwareConfig.MaxTransmitLevel);

    // The far end was asked for the 23 grid tones, then the 255 noise tones.
    int loss_requests = 0, noise_requests = 0;
    for (int i = 0; i < std::min(farEnd.logged, far_end_log_size); ++i) {
        const RequestBlock& q = farEnd.log[i];
        if (q.reserved[0] == far_end_kind_esel_loss) {
            ++loss_requests;
            EXPECT_EQ(+q.num, 23);
            EXPECT_EQ(+q.freq, 22);
            EXPECT_EQ(+q.step, 10);
            EXPECT_EQ(+q.id, request_timed_transmit);  // received at the master end
        }
        if (q.reserved[0] == far_end_kind_esel_noise) {
            ++noise_requests;
            EXPECT_EQ(+q.num, 255);
            EXPECT_EQ(+q.freq, 1);
        }
    }
    EXPECT_EQ(loss_requests, 1);
    EXPECT_EQ(noise_requests, 1);
}

TEST(EselMeasurement, TheSlaveMustOfferTheLevelAndTheFlag) {
    struct Case {
        const char* what;
        FarEndMode mode;
        std::int32_t level;
        const char* box;
    } cases[] = {
        {"ready", FarEndMode::ready, 0, "READY"},
        {"level 4 dBm", FarEndMode::ready, 400, "INCOMPATIBLE"},
        {"bit 7 clear", FarEndMode::ready_without_dc, 0, "INCOMPATIBLE"},
        {"old version", FarEndMode::incompatible, 0, "INCOMPATIBLE"},
    };
    for (const Case& c : cases) {
        farEndReset();
        farEnd.mode = c.mode;
        farEnd.level_offered = c.level;
        run_esel("WAIT:600");
        const auto runs = shown_runs();
        const auto box = run_at(runs, 210, 124);
        ASSERT_TRUE(box.has_value()) << c.what;
        EXPECT_EQ(box->text, c.box) << c.what;
    }
}

TEST(EselMeasurement, AMissingOrShortAnswerReturnsToPolling) {
    struct Case {
        const char* what;
        FarEndMode mode;
        int empty_kind, limit;
    } cases[] = {
        {"silent", FarEndMode::silent, 0, 0},
        {"no loss", FarEndMode::ready, far_end_kind_esel_loss, 0},
        {"22 loss readings", FarEndMode::ready, 0, 22},
        {"254 noise readings", FarEndMode::ready, 0, 254},
    };
    for (const Case& c : cases) {
        farEndReset();
        farEnd.mode = c.mode;
        farEnd.empty_kind = c.empty_kind;
        farEnd.reading_limit = c.limit;
        run_esel("START WAIT:3000");
        EXPECT_FALSE(shows("ESEL RESULT")) << c.what;
        EXPECT_TRUE(shows("ESEL-MEASUREMENT")) << c.what;
        if (c.mode != FarEndMode::silent) {
            EXPECT_TRUE(shows("READY") || shows("PLEASE WAIT")) << c.what;
        }
        EXPECT_EQ(+eselResultsOf(currentProgram).break_tone, 0) << c.what;
    }
}

TEST(EselMeasurement, EscAndThePowerKeyStopARun) {
    run_esel("START ESC", 3000);  // ESC in the pause after the loss step
    EXPECT_TRUE(shows("ESEL-MEASUREMENT"));
    EXPECT_FALSE(shows("ESEL RESULT"));
    EXPECT_EQ(+eselResultsOf(currentProgram).break_tone, 0);

    const HeadlessResult r = esel_until_it_returns("START POWER");
    EXPECT_TRUE(r.returned);
}

TEST(EselResult, UnsavedPromptSaveAndRecall) {
    run_esel("START WAIT:3000 ESC");
    EXPECT_TRUE(shows("Unsaved results will be lost."));
    EXPECT_TRUE(shows("Continue?"));
    run_esel("START WAIT:3000 ESC ESC ENTER", 1500);  // the question takes only YES and NO
    EXPECT_TRUE(shows("Continue?"));
    run_esel("START WAIT:3000 ESC F5", 1500);
    EXPECT_TRUE(shows("ESEL RESULT"));

    run_esel("START WAIT:3000 F1 WAIT:500 ENTER WAIT:3000", 2000);
    int slot = -1;
    for (int i = 0; i < max_auto_slots; ++i)
        if (autoDirectory[i].group == group_esel) slot = i;
    ASSERT_GE(slot, 0);
    EXPECT_FALSE(shows("SAVE"));
    const float stored_esel = eselResultsOf(currentProgram).esel_start;

    std::memset(&currentProgram, 0, sizeof currentProgram);
    loadAutoResult(slot);
    EXPECT_EQ(+eselResultsOf(currentProgram).esel_start, stored_esel);
    run_with_keys([] { showEselResult(currentProgram); }, "", 500);
    EXPECT_TRUE(shows("ESEL RESULT"));
    EXPECT_TRUE(shows("OBJECT:"));
    EXPECT_TRUE(shows(" 101.6 dB  ") || shows(" 101.6 dB"));
    EXPECT_FALSE(shows("SAVE"));
}

TEST(EselResult, AGroup12ResultUsesItsOwnModel) {
    setUpEselProgram();
    EselResults r = eselResultsOf(currentProgram);
    r.break_tone = 72;
    r.single_loss[0] = 5000;
    r.single_loss[1] = 5100;
    r.single_loss[2] = 5200;
    r.esel_start = 10.0f;  // not what group 12 shows
    putEselResults(currentProgram, r);
    currentProgram.header.group = group_esel_result;
    EXPECT_NEAR(reportedEsel(currentProgram), 92.87115, 1e-4);
    r.measured[71] = 4321;
    eselGroup12Curve(r);
    EXPECT_EQ(+r.measured[99], 5886);  // tone 100: 51 dB x m(100) / m(72)
    EXPECT_EQ(+r.measured[71], 4321);  // at the break and below: as stored
    run_with_keys([] { showEselResult(currentProgram); }, "", 500);
    EXPECT_TRUE(shows("ESEL:   92.9 dB)"));
}

TEST(EselResult, TheLossGraphItsListsAndTheServiceDisplay) {
    run_esel("START WAIT:3000 F4 RIGHT RIGHT");
    EXPECT_TRUE(shows("LOSS"));
    EXPECT_TRUE(shows("Calculated:"));
    EXPECT_TRUE(shows("Measured:"));
    EXPECT_TRUE(shows(" 24   103.50"));
    EXPECT_TRUE(shows("kHz"));
    // The units come from the catalogue, in the language chosen.
    instrument();
    call_with_keys([] {
        screen_start(1);
        eselMeasurementAction();
    }, "START WAIT:3000 F4 RIGHT RIGHT", 1500, 100);
    language = 0;
    EXPECT_TRUE(shows("\u043a\u0413\u0446"));
    EXPECT_FALSE(shows("kHz"));

    // The lists start at the graph's first tone: tone 22 and its loss head the first column.
    const auto first_entry = [] {
        const auto runs = shown_runs();
        const auto tone = run_at(runs, 4, 30), value = run_at(runs, 44, 30);
        return (tone ? tone->text : "") + "|" + (value ? value->text : "");
    };
    // Titled by what each curve is, not with the legend's texts.
    run_esel("START WAIT:3000 F4 F3");
    EXPECT_TRUE(shows("MEASURED"));
    EXPECT_FALSE(shows("Measured:"));
    EXPECT_EQ(first_entry(), " 22| 30.6");
    run_esel("START WAIT:3000 F4 F2");
    EXPECT_TRUE(shows("CALCULATED"));
    EXPECT_FALSE(shows("Calculated:"));
    char calculated[64];
    std::snprintf(calculated, sizeof calculated, " 22|%5.1f", eselResultsOf(currentProgram).calculated[21] * 0.01);
    EXPECT_EQ(first_entry(), calculated);
    EXPECT_TRUE(shows("PAGE"));  // 221 tones: more pages
    run_esel("START WAIT:3000 F4 F2 F2");
    EXPECT_TRUE(shows("Calculated:"));  // GRAPH. goes back to the loss graph
    EXPECT_TRUE(shows("Measured:"));

    EselModeByte = 2;
    run_esel("START WAIT:3000 2");
    EXPECT_TRUE(shows("Pausal"));
    EXPECT_TRUE(shows("  ESEL:  101.6 dB"));
    EXPECT_TRUE(shows("  ESEL:  104.1 dB"));
    EXPECT_TRUE(shows("FreqTill: 72    Loss: 55.63 dB"));
    EXPECT_TRUE(shows("Freq3:  72    Loss3: 55.63 dB"));
    run_esel("START WAIT:3000 2 2");
    EXPECT_TRUE(shows("ESEL RESULT"));

    EselModeByte = 1;
    run_esel("START WAIT:3000 1");
    EXPECT_FALSE(shows("LOSS"));
    EXPECT_FALSE(shows("NOISE"));
}

// F6 opens the downstream noise page over the 255 measured tones, whatever tones the loaded
// item has, with its cursor and list; ESC comes back to the result.
TEST(EselResult, TheNoisePage) {
    std::string to_tone_71 = "F6";
    for (int i = 0; i < 70; ++i) to_tone_71 += " RIGHT WAIT:200";  // past the held-key pause
    struct Case {
        std::string keys;
        std::vector<const char*> shown;
    } cases[] = {
        {"F6", {"NOISE AT R END", "(255)", "NOISE LEVEL:", "-63.1", "LIST"}},
        {to_tone_71, {" (71)", "-40.0"}},
        {"F6 F2", {"n", "dB", "  1"}},
        {"F6 ESC", {"ESEL RESULT"}},
    };
    for (const Case& c : cases) {
        run_esel("START WAIT:3000 " + c.keys, 3000);
        for (const char* t : c.shown) EXPECT_TRUE(shows(t)) << c.keys << ": " << t;
    }
}

}  // namespace

namespace {

// Every screen, page, list, entry and prompt of the measurement is left by the power key.
TEST(EselScreens, ThePowerKeyLeavesEveryOne) {
    const char* scripts[] = {
        "WAIT:300",                          // polling
        "F4 1",                              // the impedance entry
        "START WAIT:3000",                   // the result
        "START WAIT:3000 F4 RIGHT",          // the loss graph
        "START WAIT:3000 F4 F2 DOWN",        // a curve list
        "START WAIT:3000 F6",                // the noise page
        "START WAIT:3000 ESC",               // the unsaved prompt
        "START WAIT:3000 F1 WAIT:500",       // the save dialog
        "START WAIT:3000 1",                 // the service-code entry
    };
    for (const char* keys : scripts) {
        const HeadlessResult r = esel_until_it_returns(std::string(keys) + " POWER");
        EXPECT_TRUE(r.returned) << keys;
    }
    EselModeByte = 2;
    const HeadlessResult r = esel_until_it_returns("START WAIT:3000 2 POWER");
    EXPECT_TRUE(r.returned) << "the service display";
}

}  // namespace

namespace {

TEST(EselResult, StartMeasuresAgain) {
    run_esel("START WAIT:3000 START WAIT:3000");
    EXPECT_TRUE(shows("ESEL RESULT"));
    int loss_requests = 0;
    for (int i = 0; i < std::min(farEnd.logged, far_end_log_size); ++i)
        loss_requests += farEnd.log[i].reserved[0] == far_end_kind_esel_loss ? 1 : 0;
    EXPECT_EQ(loss_requests, 2);
}

}  // namespace
