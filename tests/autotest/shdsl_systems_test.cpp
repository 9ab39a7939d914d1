// The SHDSL systems: loading by family, wires and gauge, the names, the limits and the display.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "autotest/capacity.h"
#include "autotest/far_end.h"
#include "autotest/qualification.h"
#include "autotest/shdsl_systems.h"
#include "autotest/short_form.h"
#include "autotest/test_run.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// The loader takes no gauge argument, so the gauge goes into the global shdslGauge before the
// load. A call without a gauge sets it back to 0 and inherits nothing from the test before.
void load(ShdslFamily family, bool four_wire, int item, int gauge = 0) {
    shdslGauge = static_cast<std::uint8_t>(gauge);
    on_panel([&] { loadShdslSystem(family, four_wire, item); });
}

// With four wires the name carries the total rate and the record the rate of one pair: 2048 / 2 =
// 1024, 11392 / 2 = 5696. In these rows f_max is (rate + 8) / bits as a whole number: (512 + 8) /
// 6 = 86.7 gives 87, (5696 + 8) / 8 gives 713. Group 2 goes with two wires, 3 with four.
TEST(Shdsl, RecordsLimitsAndNames) {
    struct Case {
        const char* what;
        ShdslFamily family;
        bool four_wire;
        int item, gauge;
        const char* name;
        int rate, f_max, level, noise, bits, group;
        std::int16_t loss0, loss4, impedance_min0;
    } cases[] = {
        {"TC-PAM 4W by its total rate", shdsl_tc_pam, true, 3, 0, "2048 KBPS 16-TCPAM 4W", 1024, 172, 1330, -5250, 6, 3,
         2080, 4870, 115},
        {"TC-PAM 2W", shdsl_tc_pam, false, 0, 2, "256 KBPS 16-TCPAM 2W", 256, 44, 1220, -5350, 6, 2, 2720, 5490, 130},
        {"UC-PAM 0.4 mm", shdsl_uc_pam, false, 0, 0, "512 KBPS 16-UCPAM 2W 0.4mm", 512, 87, 1350, -5350, 6, 2, 2480,
         5360, 130},
        {"UC-PAM 0.9 mm, 32 levels", shdsl_uc_pam, true, 7, 3, "11392 KBPS 32-UCPAM 4W 0.9mm", 5696, 713, 1450, -5250,
         8, 3, 560, 2660, 90},
    };
    for (const Case& c : cases) {
        load(c.family, c.four_wire, c.item, c.gauge);
        const SystemParameters& s = currentProgram.system_block.system;
        const CableParameters& l = currentProgram.cable_block.cable;
        EXPECT_STREQ(currentProgram.header.system_name, c.name) << c.what;
        EXPECT_EQ(+s.single.bit_rate, c.rate) << c.what;
        EXPECT_EQ(+s.single.f_min, 0) << c.what;
        EXPECT_EQ(+s.single.f_max, c.f_max) << c.what;
        EXPECT_EQ(+s.single.level, c.level) << c.what;
        EXPECT_EQ(+s.single.margin, 300) << c.what;
        EXPECT_EQ(+s.single.additional_noise, c.noise) << c.what;
        EXPECT_EQ(+s.single.max_bits_per_hz, c.bits) << c.what;
        EXPECT_EQ(+s.single.impedance, 2) << c.what;
        EXPECT_EQ(+s.single.filter, 0) << c.what;
        EXPECT_EQ(+s.kind, c.group) << c.what;
        EXPECT_EQ(+currentProgram.header.group, c.group) << c.what;
        // The limits checked here fill columns 0 to 4; column 5 has frequency 0 and unset limits.
        // Looking at both sides of that edge catches a table that is one column too short or too
        // long.
        EXPECT_EQ(+l.rows[row_loss_max][0], c.loss0) << c.what;
        EXPECT_EQ(+l.rows[row_loss_max][4], c.loss4) << c.what;
        EXPECT_EQ(+l.rows[row_loss_max][5], value_unset) << c.what;
        EXPECT_EQ(+l.rows[row_impedance_min][0], c.impedance_min0) << c.what;
        EXPECT_EQ(+l.rows[row_impedance_max][0], value_unmeasurable) << c.what;
        EXPECT_EQ(+l.rows[row_lcl_min][0], 4000) << c.what;
        EXPECT_EQ(+l.rows[row_lcl_min][5], value_unset) << c.what;
        EXPECT_EQ(+l.rows[row_frequency][5], 0) << c.what;
    }
}

TEST(Shdsl, GaugeReloadsAndRenames) {
    load(shdsl_uc_pam, false, 3, 0);
    const std::int16_t before = currentProgram.cable_block.cable.rows[row_loss_max][0];
    // The step is given no family, wires or item, so it has to reload the system chosen last. The
    // rate stays 3848 while the name and the limits change; the old loss limit was copied first
    // because the table is rewritten in place.
    on_panel([] { stepShdslGauge(); });
    EXPECT_EQ(+shdslGauge, 1);
    EXPECT_STREQ(currentProgram.header.system_name, "3848 KBPS 16-UCPAM 2W 0.5mm");
    EXPECT_EQ(+currentProgram.system_block.system.single.bit_rate, 3848);
    EXPECT_EQ(before, 1110);
    EXPECT_EQ(+currentProgram.cable_block.cable.rows[row_loss_max][0], 850);
    EXPECT_EQ(+currentProgram.cable_block.cable.rows[row_impedance_max][1], 320);
    for (int step = 0; step < 3; ++step) on_panel([] { stepShdslGauge(); });
    EXPECT_EQ(+shdslGauge, 0);  // 0.6, 0.9, then 0.4 again
}

TEST(Shdsl, BandTextAndGaugeOnTheDisplay) {
    load(shdsl_uc_pam, false, 0, 0);
    auto runs = shown_runs();
    EXPECT_EQ(run_at(runs, 210, 135).value_or(ShownRun{}).text, "0 - 87");
    EXPECT_TRUE(find_run(runs, "kHz"));
    EXPECT_EQ(run_at(runs, 222, 212).value_or(ShownRun{}).text, "0.4");
    EXPECT_TRUE(find_run(runs, "mm"));
    load(shdsl_tc_pam, false, 0);
    runs = shown_runs();
    EXPECT_EQ(run_at(runs, 210, 135).value_or(ShownRun{}).text, "0 - 44");
    // This place held 0.4 a moment ago, so the check also shows that loading a TC-PAM system
    // removes the gauge of the UC-PAM one.
    EXPECT_FALSE(run_at(runs, 222, 212));
}

TEST(Shdsl, TheUnmeasurableMaximumNeverFailsAndARunGetsARateVerdict) {
    load(shdsl_tc_pam, false, 1);
    const CableParameters& l = currentProgram.cable_block.cable;
    for (int ohm : {0, 135, 5000, 30000}) EXPECT_TRUE(limitPasses(l, limit_impedance_max, 1.0, ohm)) << ohm;
    // The maximum is open at the low end: 30000 passes at 1.0, yet 900 fails at 15.0, where a real
    // maximum applies.
    EXPECT_FALSE(limitPasses(l, limit_impedance_max, 15.0, 900));
    farEndReset();
    call_with_keys([] { ASSERT_TRUE(runTestSequence({depth_short, false, false})); });
    const ShortFormLayout layout = shortFormLayout();
    QualificationFlags flags;
    // Both rates start at -200, so a different value afterwards proves that qualifyShortForm
    // reckoned them.
    lineCapacity.sc_rate[0][0] = lineCapacity.sc_rate[0][1] = -200.0f;
    qualifyShortForm(layout, flags);
    EXPECT_NE(lineCapacity.sc_rate[0][0], -200.0f);
    EXPECT_NE(lineCapacity.sc_rate[0][1], -200.0f);
    // The expected flag is derived from the reckoned rates, so the test does not depend on what
    // the line gives. One rate below 512 is enough to fail.
    const bool enough = lineCapacity.sc_rate[0][0] >= 512 && lineCapacity.sc_rate[0][1] >= 512;
    EXPECT_EQ(flags[0][flag_sc_rate], enough ? 1 : 0);
}

}  // namespace
