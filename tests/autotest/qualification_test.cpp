// Qualification: the limit that applies at a frequency, the compared points, the curve flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "autotest/qualification.h"
#include "autotest/system_catalogue.h"

namespace {

// Columns at 10, 20, 30 (the rest blank, as the blank template leaves them).
CableParameters three_columns() {
    // Only the first three columns are set here. The blank template's entries after them end the
    // table, so 30 is the highest frequency with a limit.
    CableParameters c = blankCableParameters();
    const std::int16_t freq[] = {10, 20, 30};
    const std::int16_t loss[] = {1000, 2000, 3000};
    // The gaps sit on different sides of column 20: return loss is missing in the column after it,
    // LCL in column 20 itself. A lookup at 20 therefore meets a gap once as the next column and
    // once as its own.
    const std::int16_t refl[] = {1500, 1200, value_unset};
    const std::int16_t lcl[] = {4000, value_unmeasurable, 3800};
    for (int k = 0; k < 3; ++k) {
        c.rows[row_frequency][k] = freq[k];
        c.rows[row_loss_max][k] = loss[k];
        c.rows[row_refl_min][k] = refl[k];
        c.rows[row_lcl_min][k] = lcl[k];
    }
    return c;
}

// The limit is a step, not an interpolation: a frequency between two columns takes the upper
// column's limit, so 10.5 gives 2000, and one below the first column takes the first. Exactly on a
// column the stricter of that column and the next applies, so loss at 20 is the smaller of 2000
// and 3000. A missing entry loses to a real one there, but between columns it is returned as it
// stands.
TEST(LimitLookup, StepRuleAtBetweenAndBeyondColumns) {
    const CableParameters c = three_columns();
    struct Case {
        int kind;
        double f;
        std::int16_t limit;
    } cases[] = {
        {limit_loss_max, 1, 1000},   {limit_loss_max, 9.9, 1000},
        {limit_loss_max, 10, 1000},  // at a column: the smaller of 10 and 20
        {limit_loss_max, 10.5, 2000}, {limit_loss_max, 20, 2000}, {limit_loss_max, 29, 3000},
        {limit_loss_max, 30, 3000},  // the last column: no next one to compare
        {limit_loss_max, 30.1, value_unset}, {limit_loss_max, 500, value_unset},
        {limit_refl_min, 10, 1500},  // minimum: the larger of 1500 and 1200
        {limit_refl_min, 20, 1200},  // -20000 in the next leaves this one
        {limit_refl_min, 25, value_unset},
        {limit_lcl_min, 10, 4000},   // -21000 in the next leaves this one
        {limit_lcl_min, 20, 3800},   // -21000 here leaves the next
        {limit_lcl_min, 15, value_unmeasurable},
    };
    for (const Case& x : cases) EXPECT_EQ(limitAt(c, x.kind, x.f), x.limit) << x.kind << " at " << x.f;
}

TEST(LimitLookup, AllTwelveColumnsUsedAndNothingBeyond) {
    CableParameters c = blankCableParameters();
    for (int k = 0; k < limit_columns; ++k) {
        c.rows[row_frequency][k] = static_cast<std::int16_t>(100 * (k + 1));
        c.rows[row_loss_max][k] = static_cast<std::int16_t>(1000 + k);
    }
    // 1150 falls under the twelfth column, index 11, whose limit is 1000 + 11 = 1011. At 1200 the
    // lookup is on that column and must not compare it with a thirteenth entry.
    EXPECT_EQ(limitAt(c, limit_loss_max, 1150), 1011);
    EXPECT_EQ(limitAt(c, limit_loss_max, 1200), 1011);
    // Past column 12 lies the next row, never a limit.
    EXPECT_EQ(limitAt(c, limit_loss_max, 1201), value_unset);
    EXPECT_TRUE(limitPasses(c, limit_loss_max, 1201, 32000));
    // A frequency of 0 ends the columns as -20000 does.
    c.rows[row_frequency][4] = 0;
    // The columns now stop at 400, so 450 has no limit even though the columns from 600 up are
    // still filled. 350 still takes index 3, which holds 1003.
    EXPECT_EQ(limitAt(c, limit_loss_max, 450), value_unset);
    EXPECT_EQ(limitAt(c, limit_loss_max, 350), 1003);
}

// Limits are inclusive: 15 uses the column at 20, where a loss of 2000 passes and 2001 fails. An
// unmeasured value is -20000, which would look like a very low loss if it were simply compared, so
// it has to be rejected separately, and only where a limit applies.
TEST(LimitLookup, PassRules) {
    const CableParameters c = three_columns();
    struct Case {
        int kind;
        double f;
        int value;
        bool pass;
    } cases[] = {
        {limit_loss_max, 15, 2000, true},  {limit_loss_max, 15, 2001, false},
        {limit_refl_min, 15, 1200, true},  {limit_refl_min, 15, 1199, false},
        {limit_lcl_min, 15, -30000, true},  // not measurable there
        {limit_refl_min, 25, -30000, true}, // no limit
        {limit_loss_max, 15, value_unset, false},  // an unmeasured point never passes a limit
        {limit_refl_min, 15, value_unset, false},
        {limit_loss_max, 40, value_unset, true},   // where no limit applies
    };
    for (const Case& x : cases)
        EXPECT_EQ(limitPasses(c, x.kind, x.f, x.value), x.pass) << x.kind << " at " << x.f << " " << x.value;
}

// checkLimit takes no table, so the global program must hold one before the call. 25 uses the
// column at 30, whose limit is 3000.
TEST(LimitLookup, CheckLimitReadsTheCurrentProgram) {
    currentProgram.cable_block.cable = three_columns();
    EXPECT_TRUE(checkLimit(limit_loss_max, 25, 3000));
    EXPECT_FALSE(checkLimit(limit_loss_max, 25, 3001));
}

// Point i stands for (i + 1) * step, so 120 at a step of 40 is index 2. The first index is rounded
// down, so 130 gives 2 as well. The last index lies one point past f_max: 400 gives index 10,
// which is 440. A zero step gives first 0 and last -1, an empty range instead of a division by
// zero.
TEST(ComparedPoints, SingleCarrierRangeStaysWithinTheArrays) {
    struct Case {
        int f_min, f_max;
        double step;
        int first, last;
    } cases[] = {
        {0, 2000, 40, 0, 50},      // f min 0 would make the first point -1
        {120, 400, 40, 2, 10},
        {130, 390, 40, 2, 10},
        {300, 3400, 200, 0, 17},   // voice-frequency, Hz
        {0, 20000, 40, 0, 54},     // at most 55 points
        {0, 100, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const PointRange r = singleCarrierPoints(c.f_min, c.f_max, c.step);
        EXPECT_EQ(r.first, c.first) << c.f_min << ".." << c.f_max;
        EXPECT_EQ(r.last, c.last) << c.f_min << ".." << c.f_max;
    }
}

// Tone t is stored at index t - 1, and the range spans both directions: the lower minimum, 7,
// gives 6 and the higher maximum, 255, gives 254.
TEST(ComparedPoints, MultiToneTonesAndTheFortyFourPoints) {
    SystemParameters s{};
    s.multi.min_tone[0] = 33, s.multi.max_tone[0] = 255;
    s.multi.min_tone[1] = 7, s.multi.max_tone[1] = 31;
    EXPECT_EQ(multiTonePoints(s).first, 6);
    EXPECT_EQ(multiTonePoints(s).last, 254);
    struct Case {
        int max_down, point, tone;
    } cases[] = {
        {111, 0, 1}, {111, 43, 128}, {111, 1, 3}, {111, 42, 126},
        {128, 43, 128}, {129, 43, 255}, {255, 10, 60}, {256, 43, 511}, {511, 42, 504},
    };
    // The points lie 3 tones apart up to a highest downstream tone of 128, 6 apart up to 255 and
    // 12 apart above that, so point 10 at 255 is tone 60. The two ends are fixed instead: by
    // spacing alone point 0 would be tone 0 and point 43 would be 129, 258 or 516.
    for (const Case& c : cases) {
        s.multi.max_tone[0] = static_cast<std::int16_t>(c.max_down);
        EXPECT_EQ(multiTonePointTone(s, c.point), c.tone) << c.max_down << " " << c.point;
    }
    // Without clamping, these two values would give the indexes -1 and 899.
    s.multi.min_tone[0] = 0;
    s.multi.max_tone[1] = 900;
    EXPECT_EQ(multiTonePoints(s).first, 0);
    EXPECT_EQ(multiTonePoints(s).last, 510);
}

// A one-pair single-carrier program over 40..400 kHz on the 2000 kHz range (40 kHz points).
TestProgram one_pair_program() {
    TestProgram p{};
    p.header.group = group_one_pair;
    p.system_block.system.single.f_min = 40;
    p.system_block.system.single.f_max = 400;
    p.measured.frequencyRange = 2000;
    p.cable_block.cable = blankCableParameters();
    auto& a = p.measured.single;
    for (int i = 0; i < sc_points; ++i)
        for (int pair = 0; pair < 2; ++pair) {
            a.loss[pair][i] = 2000;
            for (int end = 0; end < 2; ++end) {
                a.returnLoss[pair][end][i] = 1500;
                // Impedance is stored in tenths of an ohm while its limits are in whole ohms, so
                // 1350 is compared as 135.
                a.impedance[pair][end][i] = 1350;
                a.balance[pair][end][i] = 4500;
            }
        }
    auto& c = p.cable_block.cable;
    // Points up to 200 kHz get the 2500 limit and those above it, up to 600 kHz, get 3000, so the
    // stored loss of 2000 passes throughout.
    c.rows[row_frequency][0] = 200, c.rows[row_frequency][1] = 600;
    c.rows[row_loss_max][0] = 2500, c.rows[row_loss_max][1] = 3000;
    return p;
}

TEST(CurveChecks, SingleCarrierFlagsByRow) {
    TestProgram p = one_pair_program();
    // The flags start uninitialised, so the loop below also shows that qualifyCurves writes each
    // entry of the first pair. A flag of 1 stands for passed or not checked.
    QualificationFlags flags;
    qualifyCurves(p, 9, false, flags);
    for (int k = 0; k < qualification_flag_count; ++k) EXPECT_EQ(flags[0][k], 1) << k;  // REFL row blank passes

    // Points 0..10 (40..440 kHz) are compared: point 11 does not count, point 10 does.
    p.measured.single.loss[0][11] = 9000;
    qualifyCurves(p, 9, false, flags);
    EXPECT_EQ(flags[0][flag_loss], 1);
    // Point 10 is 440 kHz, which falls under the 600 column with its limit of 3000, so 3001 is the
    // smallest failing value.
    p.measured.single.loss[0][10] = 3001;
    qualifyCurves(p, 9, false, flags);
    EXPECT_EQ(flags[0][flag_loss], 0);

    p = one_pair_program();
    auto& c = p.cable_block.cable;
    c.rows[row_refl_min][0] = 1600;
    c.rows[row_impedance_min][0] = 100, c.rows[row_impedance_max][0] = 130;
    // This minimum is in the second column only, so it applies from 200 kHz up, where 4500 is
    // below 4600. The single-carrier balance check does not depend on a filled first column.
    c.rows[row_lcl_min][1] = 4600;
    qualifyCurves(p, 9, false, flags);
    EXPECT_EQ(flags[0][flag_sc_return_loss], 0);
    EXPECT_EQ(flags[0][flag_sc_impedance], 0);  // 135 ohm above 130
    EXPECT_EQ(flags[0][flag_sc_balance], 0);
    // With fewer than 3 rows only LOSS is checked.
    qualifyCurves(p, 2, false, flags);
    EXPECT_EQ(flags[0][flag_sc_return_loss], 1);
    EXPECT_EQ(flags[0][flag_sc_impedance], 1);
    // The impedance check needs its first minimum column.
    c.rows[row_impedance_min][0] = value_unset;
    // The maximum of 130 is still exceeded by 135, so the flag can be 1 only if the check is
    // skipped.
    qualifyCurves(p, 9, false, flags);
    EXPECT_EQ(flags[0][flag_sc_impedance], 1);
}

TEST(CurveChecks, SecondPairAndUnmeasuredPoints) {
    TestProgram p = one_pair_program();
    p.header.pair_mode = 2;
    // Point 3 is 160 kHz, where a loss limit applies, so the missing value fails the second pair
    // while the first keeps its own result.
    p.measured.single.loss[1][3] = value_unset;
    QualificationFlags flags;
    qualifyCurves(p, 9, false, flags);
    EXPECT_EQ(flags[0][flag_loss], 1);
    EXPECT_EQ(flags[1][flag_loss], 0);
}

TEST(CurveChecks, MultiToneLossPerToneAndPointChecksNeedTheirFirstColumn) {
    TestProgram p{};
    p.header.group = group_adsl;
    auto& s = p.system_block.system.multi;
    s.min_tone[0] = 33, s.max_tone[0] = 255, s.min_tone[1] = 7, s.max_tone[1] = 31;
    auto& a = p.measured.multi;
    for (int i = 0; i < tone_values; ++i) a.toneLoss[i] = 1000;
    for (int end = 0; end < 2; ++end)
        for (int i = 0; i < dmt_point_values; ++i) a.dmtReturnLoss[end][i] = a.dmtBalance[end][i] = 1000;
    auto& c = p.cable_block.cable = blankCableParameters();
    c.rows[row_frequency][0] = 100, c.rows[row_frequency][1] = 255;
    c.rows[row_loss_max][0] = 1000, c.rows[row_loss_max][1] = 2000;
    c.rows[row_refl_min][1] = 1200;  // first column blank: no return-loss check
    c.rows[row_lcl_min][0] = 1100;
    QualificationFlags flags;
    qualifyCurves(p, 9, false, flags);
    EXPECT_EQ(flags[0][flag_loss], 1);
    EXPECT_EQ(flags[0][flag_mt_return_loss], 1);
    EXPECT_EQ(flags[0][flag_mt_balance], 0);
    // A table of 5 rows leaves out the balance check, so the flag returns to 1 on the same failing
    // data.
    qualifyCurves(p, 5, false, flags);
    EXPECT_EQ(flags[0][flag_mt_balance], 1);
    // Tones above 100 are allowed 2000, so this value fails only because tone 100 takes the
    // smaller of 1000 and 2000.
    a.toneLoss[99] = 1001;  // tone 100 at its column
    qualifyCurves(p, 9, false, flags);
    EXPECT_EQ(flags[0][flag_loss], 0);
}

// The three insulation values must each reach the limit, so a single 9e5 against 1e6 fails the
// pair. An unset limit turns its comparison off, while an unset measurement under a set limit
// fails.
TEST(CurveChecks, DcValuesAgainstTheirLimits) {
    struct Case {
        float insulation[3], loop, insul_limit, loop_limit;
        bool pass;
    } cases[] = {
        {{5e6f, 5e6f, 5e6f}, 234.0f, 1e6f, 1000.0f, true},
        {{5e6f, 9e5f, 5e6f}, 234.0f, 1e6f, 1000.0f, false},
        {{5e6f, 5e6f, 5e6f}, 1000.0f, 1e6f, 1000.0f, false},  // loop resistance must stay below
        {{1.0f, 1.0f, 1.0f}, 9999.0f, float_unset, float_unset, true},
        {{5e6f, 5e6f, 5e6f}, float_unset, 1e6f, 1000.0f, false},  // not measured
    };
    for (const Case& x : cases) {
        TestProgram p = one_pair_program();
        for (int k = 0; k < 3; ++k) p.measured.single.insulation[0][k] = x.insulation[k];
        p.measured.single.loopResistance[0] = x.loop;
        p.cable_block.cable.insul_limit = x.insul_limit;
        p.cable_block.cable.loop_r_limit = x.loop_limit;
        QualificationFlags flags;
        qualifyCurves(p, 9, true, flags);
        EXPECT_EQ(flags[0][flag_dc], x.pass) << x.loop;
        // Without the DC argument the flag goes back to 1 even for the cases that have just
        // failed.
        qualifyCurves(p, 9, false, flags);
        EXPECT_EQ(flags[0][flag_dc], 1);
    }
}

}  // namespace
