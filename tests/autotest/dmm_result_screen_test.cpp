// The DMM row's page: the multimeter values of a pair with their limit marks, reached from the
// short form after a LONG run with the multimeter.
#include <gtest/gtest.h>

#include <cstring>

#include "autotest/default_programs.h"
#include "autotest/dmm_result_screen.h"
#include "autotest/far_end.h"
#include "autotest/short_form.h"
#include "autotest/test_run.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Copies the bytes to the field offsets, which needs neither a float reference into the structure
// nor an aligned field. The other cable limits stay as the default program set them.
void set_limits(float insulation, float loop) {
    CableParameters& c = currentProgram.cable_block.cable;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&c) + offsetof(CableParameters, insul_limit), &insulation, 4);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&c) + offsetof(CableParameters, loop_r_limit), &loop, 4);
}

// Gives all three insulation readings of the pair the same value, so one expected mark serves for
// the three. The capacitance is fixed because no mark depends on it.
void set_values(int pair, float insulation, float loop) {
    MultiToneArrays& a = currentProgram.measured.multi;
    a.capacitance[pair] = 40e-9f;
    a.loopResistance[pair] = loop;
    for (int k = 0; k < 3; ++k) a.insulation[pair][k] = insulation;
}

// The two limits treat equality differently: insulation is marked only below its limit, so 1e6
// against 1e6 passes, while the loop is marked from its limit on, so 300 against 300 fails and 299
// passes.
TEST(DmmPage, MarksFollowTheLimitsOfTheProgram) {
    struct Case {
        const char* what;
        float insulation_limit, loop_limit, insulation, loop;
        bool insulation_mark, loop_mark;
    } cases[] = {
        {"both within", 1e6f, 300.0f, 2e6f, 299.0f, false, false},
        {"insulation below, loop at the limit", 1e6f, 300.0f, 9e5f, 300.0f, true, true},
        {"insulation at the limit passes", 1e6f, 300.0f, 1e6f, 100.0f, false, false},
        {"unmeasured values fail where a limit applies", 1e6f, 300.0f, float_unset, float_unset, true, true},
        {"no limits mark nothing", float_unset, float_unset, 1.0f, 1e6f, false, false},
        {"a LOOP R limit of 0 marks nothing", 1e6f, 0.0f, 2e6f, 1e6f, false, false},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case so that limits and values of the case before cannot remain.
        buildDefaultProgram(0);
        set_limits(c.insulation_limit, c.loop_limit);
        // Pair 1 rather than 0 shows that the page values are taken from the requested pair.
        set_values(1, c.insulation, c.loop);
        const DmmPageValues v = dmmPageValues(currentProgram, 1);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(v.insulationMark[k], c.insulation_mark) << c.what << " " << k;
        EXPECT_EQ(v.loopMark, c.loop_mark) << c.what;
        EXPECT_FLOAT_EQ(v.capacitance, 40e-9f) << c.what;
    }
}

TEST(DmmPage, OpensFromTheShortFormsDmmRowAfterALongRun) {
    buildDefaultProgram(0);
    farEndReset();
    RunOptions o{depth_long, false, false};
    // The multimeter part is switched on separately; the long depth alone is not what this case
    // relies on.
    o.dc = true;
    // The run has to come first, as the page shows the values it stored in currentProgram.
    call_with_keys([&] { ASSERT_TRUE(runTestSequence(o)); });
    // The DMM row is the ninth of the multi-tone table.
    const std::string to_dmm = "WAIT:300 DOWN DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER WAIT:300";
    run_with_keys([] { showShortForm(true); }, to_dmm, 0);
    EXPECT_TRUE(shows("DMM RESULTS"));
    EXPECT_TRUE(shows("234.0\u03a9")) << "the loop resistance of the run";
    EXPECT_TRUE(shows("100.0nF")) << "the card's capacitance";
    // The short form is opened afresh and the whole way walked again, this time with ESC at the
    // end, to show that the page returns to its list.
    run_with_keys([] { showShortForm(true); }, to_dmm + " ESC WAIT:300", 0);
    EXPECT_TRUE(shows("SHORT FORM TEST RESULT"));
    EXPECT_FALSE(shows("DMM RESULTS"));
}

}  // namespace
