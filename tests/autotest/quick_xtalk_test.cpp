// The quick crosstalk test against the far end: the readings, the requests they make, the
// keys that clear them, a failed reading, saving and recall, and the single tests' settings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "autotest/auto_results.h"
#include "autotest/far_end.h"
#include "autotest/far_end_esel.h"
#include "autotest/quick_xtalk.h"
#include "core/hardware_config.h"
#include "singletest/single_test_settings.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Each call sets these three hardware fields again, so a value a test gave them earlier is lost.
// UpperFrequencyLimit is not among them, and a test that depends on it sets it itself. The screen
// is left as the keys and the time after them made it, for shows() to read.
void run_xtalk(const std::string& keys, std::uint64_t after = 1500) {
    hardwareConfig.MaxTransmitLevel = 500;
    hardwareConfig.AutoResultSlots = 28;
    hardwareConfig.LastImpedanceIndex = 4;
    run_with_keys([] { quickXtalkAction(); }, keys, after);
}

// The readings are held in hundredths and shown with one decimal in five columns: 6000 gives "
// 60.0" and 800 gives "  8.0". The leading blanks belong to the text looked for.
bool shows_all_four() { return shows(" 60.0") && shows(" 65.0") && shows("  8.0") && shows(" 80.0"); }

// One START takes the NEXT pair, pauses, then takes the FEXT pair, so the 2 s wait has to outlast
// both pairs and the pause.
TEST(QuickXtalk, StartMeasuresTheFourAttenuations) {
    run_xtalk("START WAIT:2000");
    EXPECT_TRUE(shows("QUICK XTALK TEST PROGRAM"));
    EXPECT_TRUE(shows_all_four());
    EXPECT_TRUE(shows("SAVE"));
    EXPECT_FALSE(shows("BOTH"));  // the mode chosen is not offered
}

// The frequency picks the band: below 100 kHz txsetcmd is 8717, from 100 to 1000 kHz 8715, above
// that 8714. The cases 99, 100, 1000 and 1001 sit on the edges. NEXT commands only the measuring
// end and leaves the other at 0. FEXT gives the measuring end the command for the band and the
// opposite end 2819, whatever the band.
TEST(QuickXtalk, TheRequestsByFrequencyKindAndImpedance) {
    struct Case {
        std::int16_t frequency, hz, impedance;
        XtalkKind kind;
        XtalkEnd end;
        std::int32_t id, txsetcmd, mastercmd, slavecmd, mastercirc, slavecirc, txlevel;
    } cases[] = {
        {1000, 0, 2, xtalk_kind_next, xtalk_at_master, 1, 8715, 2823, 0, 4, 0, 1100},
        {1001, 0, 2, xtalk_kind_next, xtalk_at_master, 1, 8714, 2821, 0, 4, 0, 1100},
        {99, 0, 2, xtalk_kind_next, xtalk_at_slave, 2, 8717, 0, 2825, 0, 4, 1100},
        {100, 0, 4, xtalk_kind_next, xtalk_at_slave, 2, 8715, 0, 2823, 0, 4, 0},  // 600 ohm sends at 0
        {3000, 1, 4, xtalk_kind_fext, xtalk_at_master, 4, 8717, 2824, 2819, 1, 2, 0},  // 3000 Hz
        {400, 0, 1, xtalk_kind_fext, xtalk_at_slave, 3, 8715, 2819, 2822, 2, 1, 1100},
        {2000, 0, 0, xtalk_kind_fext, xtalk_at_master, 4, 8714, 2820, 2819, 1, 2, 1100},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty log, so that log[0] is the request just made and the
        // count of one holds.
        farEndReset();
        const QuickXtalkSettings at{c.frequency, c.hz, c.impedance};
        const std::int32_t v = quickXtalkReading(c.kind, c.end, at, 500);
        ASSERT_EQ(farEnd.logged, 1);
        const RequestBlock& q = farEnd.log[0];
        const std::string what = std::to_string(c.frequency) + (c.hz ? " Hz" : "") + " id " + std::to_string(c.id);
        EXPECT_EQ(+q.id, c.id) << what;
        EXPECT_EQ(+q.txsetcmd, c.txsetcmd) << what;
        EXPECT_EQ(+q.mastercmd, c.mastercmd) << what;
        EXPECT_EQ(+q.slavecmd, c.slavecmd) << what;
        EXPECT_EQ(+q.mastercirc, c.mastercirc) << what;
        EXPECT_EQ(+q.slavecirc, c.slavecirc) << what;
        EXPECT_EQ(+q.txlevel, c.txlevel) << what;
        // The number goes out in the unit it was set in: 3000 Hz is sent as 3000, though its band
        // is chosen as 3 kHz.
        EXPECT_EQ(+q.freq, c.frequency) << what;
        EXPECT_EQ(+q.num, 1);
        EXPECT_EQ(+q.num1, 1);
        EXPECT_EQ(+q.avg, 5);
        EXPECT_EQ(+q.masterimp, c.impedance);
        EXPECT_EQ(+q.slaveimp, c.impedance);
        // The simulated far end answers by request id, so each pairing of kind and end has its own
        // expected value.
        EXPECT_EQ(v, farEndXtalk(c.id)) << what;
    }
}

TEST(QuickXtalk, AModeImpedanceOrFrequencyChangeClearsTheResults) {
    for (const char* keys : {"START WAIT:2000 F2", "START WAIT:2000 F4", "START WAIT:2000 F5 ENTER",
                             "START WAIT:2000 F6 UP ENTER"}) {
        run_xtalk(keys);
        // The same START and wait do show 60.0 in StartMeasuresTheFourAttenuations, so its absence
        // here means the later key cleared it.
        EXPECT_FALSE(shows(" 60.0")) << keys;
        EXPECT_FALSE(shows("SAVE")) << keys;
    }
    run_xtalk("F3 START WAIT:2000");  // FEXT alone: one block at row 80
    EXPECT_TRUE(shows("  8.0"));
    EXPECT_FALSE(shows(" 60.0"));
    const auto runs = shown_runs();
    ASSERT_TRUE(find_run(runs, "FEXT").has_value());
    EXPECT_EQ(find_run(runs, "FEXT")->y, 68);
}

// The frequency editor takes its keys without holding up the SLAVE box: a far end that falls
// silent while the editor is open shows as such, and the editor still takes its keys.
TEST(QuickXtalk, TheSlaveIsPolledWhileTheFrequencyIsEdited) {
    farEndReset();
    farEnd.mode = FarEndMode::silent;
    // No ENTER follows, so the editor is still open when the screen is read, and the 6 s give the
    // polling time to notice the silence.
    run_xtalk("F6 WAIT:6000", 0);
    EXPECT_TRUE(shows("COMMUNICATION"));
    farEndReset();
    // Returns the settings to their defaults, so that the step up starts from a known frequency.
    quickXtalkColdStart();
    hardwareConfig.UpperFrequencyLimit = 2200;
    run_xtalk("F6 WAIT:6000 UP ENTER", 500);
    EXPECT_TRUE(shows("READY"));
    EXPECT_TRUE(shows("   41")) << singleTestSettings.frequency;  // 40 kHz one step up
}

TEST(QuickXtalk, AFailedReadingStaysUnmeasuredAndOffersNoSave) {
    farEndReset();
    // The far end answers crosstalk requests without readings. This stays set for both runs and
    // for the direct call at the end.
    farEnd.empty_kind = far_end_kind_xtalk;
    run_xtalk("START WAIT:2000");
    // -32768 hundredths would print as -327.7; an unmeasured value must not appear as a number.
    EXPECT_FALSE(shows("-327.7"));
    EXPECT_FALSE(shows("SAVE"));
    run_xtalk("START WAIT:2000 F1 WAIT:500");  // F1 does nothing without a result
    EXPECT_TRUE(shows("QUICK XTALK TEST PROGRAM"));
    EXPECT_EQ(quickXtalkReading(xtalk_kind_next, xtalk_at_master, quickXtalkSettings, 500), xtalk_failed);
}

TEST(QuickXtalk, SavedAndRecalledWithObjectAndDate) {
    run_xtalk("START WAIT:2000 F1 WAIT:500 ENTER WAIT:3000", 2000);
    int slot = -1;
    for (int i = 0; i < max_auto_slots; ++i)
        if (autoDirectory[i].group == group_quick_xtalk) slot = i;
    // Ends the test when nothing was stored, before -1 can be used as an index.
    ASSERT_GE(slot, 0);
    EXPECT_EQ(std::string(autoDirectory[slot].system_name), "QUICK XTALK");
    EXPECT_EQ(std::string(autoDirectory[slot].depth_text), "QUICK");
    EXPECT_TRUE(shows_all_four());  // saving keeps them on the screen

    // Wipes the program in memory, so the values checked below can only come from the stored slot.
    std::memset(&currentProgram, 0, sizeof currentProgram);
    loadAutoResult(slot);
    EXPECT_EQ(+currentProgram.measured.single.next[0][0], 6000);
    EXPECT_EQ(+currentProgram.measured.single.next[1][0], 6500);
    EXPECT_EQ(+currentProgram.measured.single.fext[0][0], 800);
    EXPECT_EQ(+currentProgram.measured.single.fext[1][0], 8000);
    // The multi-tone fields carry the test's settings in a saved result; min_tone[0] holds the
    // frequency, here the default 400.
    EXPECT_EQ(+currentProgram.system_block.system.multi.min_tone[0], 400);
    EXPECT_EQ(+currentProgram.system_block.system.multi.max_tone[0], 2);
    run_with_keys([] { showQuickXtalkResult(currentProgram); }, "", 500);
    EXPECT_TRUE(shows("OBJECT:"));
    EXPECT_TRUE(shows("DATE:"));
    EXPECT_TRUE(shows_all_four());
    EXPECT_FALSE(shows("SAVE"));
}

TEST(QuickXtalk, TheSingleTestSettingsComeBackAfterEscAndThePowerKey) {
    for (const char* keys : {"F6 UP ENTER ESC", "F6 UP ENTER POWER"}) {
        // 1234 differs from the quick test's own 400, so a setting left behind by the quick test
        // would be noticed. Both ways out, ESC and the power key, must put the single test's
        // values back.
        singleTestSettings.frequency = 1234;
        singleTestSettings.hzResolution = 0;
        singleTestSettings.impedanceIndex = 1;
        quickXtalkColdStart();
        hardwareConfig.MaxTransmitLevel = 500;
        const HeadlessResult r = call_with_keys([] {
            screen_start();
            quickXtalkAction();
        }, keys, 5000, 500);
        EXPECT_TRUE(r.returned) << keys;
        EXPECT_EQ(singleTestSettings.frequency, 1234) << keys;
        EXPECT_EQ(singleTestSettings.impedanceIndex, 1) << keys;
        EXPECT_NE(quickXtalkSettings.frequency, 400) << keys;  // the edited frequency is kept for next time
    }
}

}  // namespace

namespace {

TEST(QuickXtalk, EscStopsARunBetweenThePairs) {
    // ESC during a run ends only the run: the screen stays up and keeps the NEXT readings already
    // taken, while the FEXT pair is left out.
    run_xtalk("START ESC", 2000);  // ESC in the pause after the NEXT pair
    EXPECT_TRUE(shows(" 60.0"));
    EXPECT_FALSE(shows("  8.0"));
    EXPECT_TRUE(shows("QUICK XTALK TEST PROGRAM"));
}

TEST(QuickXtalk, ThePowerKeyLeavesEveryState) {
    // The scripts stop at the idle screen, in a run, in the save dialog, in the F5 and F6 entries,
    // after a digit typed in the frequency editor, and after mode changes. POWER must end the
    // action from each one.
    for (const char* keys : {"WAIT:300", "START", "START WAIT:2000 F1 WAIT:500", "F5", "F6", "F6 4", "F2 F3"}) {
        hardwareConfig.MaxTransmitLevel = 500;
        hardwareConfig.AutoResultSlots = 28;
        const HeadlessResult r = call_with_keys([] {
            screen_start();
            quickXtalkAction();
        }, std::string(keys) + " POWER", 20'000, 500);
        EXPECT_TRUE(r.returned) << keys;
    }
    // The recalled-result screen has its own key handling, so it is checked apart; only its return
    // matters here, not what it shows.
    const HeadlessResult r = call_with_keys([] {
        screen_start();
        showQuickXtalkResult(currentProgram);
    }, "POWER", 20'000, 500);
    EXPECT_TRUE(r.returned);
}

}  // namespace
