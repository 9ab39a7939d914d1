// The SLAVE box every slave screen shares: what each kind of answer shows, when a slave counts
// as accepted, and the slave's identity taken into the program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "autotest/far_end.h"
#include "autotest/slave_status.h"
#include "autotest/system_params.h"
#include "core/hardware_config.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Each case draws the box, polls a set number of times, then checks the screen and the acceptance
// flag separately. The two can differ: in "loop fault kept" the box shows LOOP instead of READY,
// yet the slave is still accepted.
TEST(SlaveBox, EachAnswerShowsItsLinesAndSaysWhetherTheSlaveCounts) {
    struct Case {
        const char* what;
        FarEndMode mode;
        bool esel_rule, loop_fault;
        std::int32_t level_offered;
        // A silent slave becomes an error only at the third miss: after 2 polls the box still has
        // just its SLAVE: heading, after 3 it shows COMMUNICATION.
        int polls;
        const char* shown;
        const char* not_shown;
        bool accepted;
    } cases[] = {
        {"ready", FarEndMode::ready, false, false, 0, 1, "READY", "INCOMPATIBLE", true},
        {"ready without DC", FarEndMode::ready_without_dc, false, false, 0, 1, "READY", "INCOMPATIBLE", true},
        {"old version", FarEndMode::incompatible, false, false, 0, 1, "INCOMPATIBLE", "READY", false},
        {"loop fault kept", FarEndMode::ready, false, true, 0, 1, "LOOP", "READY", true},
        {"two misses", FarEndMode::silent, false, false, 0, 2, "SLAVE:", "COMMUNICATION", false},
        {"third miss", FarEndMode::silent, false, false, 0, 3, "COMMUNICATION", "READY", false},
        {"ESEL rule met", FarEndMode::ready, true, false, 0, 1, "READY", "INCOMPATIBLE", true},
        {"ESEL rule, level low", FarEndMode::ready, true, false, 400, 1, "INCOMPATIBLE", "READY", false},
    };
    for (const Case& c : cases) {
        farEndReset();
        farEnd.mode = c.mode;
        farEnd.level_offered = c.level_offered;
        // The level counts only under the ESEL rule: against this 500, an offer of 0 gives READY
        // and an offer of 400 gives INCOMPATIBLE.
        hardwareConfig.MaxTransmitLevel = 500;
        SlaveWatch watch = slaveWatchAt(206, 30, c.esel_rule);
        // Set before the first poll, so the case proves that a ready answer does not wipe out an
        // earlier loop fault.
        watch.loop_fault = c.loop_fault;
        run_with_keys([&] {
            drawSlaveBox(watch);
            for (int i = 0; i < c.polls; ++i) pollSlaveStatus(watch);
        }, "", 5000);
        EXPECT_TRUE(shows(c.shown)) << c.what;
        EXPECT_FALSE(shows(c.not_shown)) << c.what;
        EXPECT_EQ(watch.accepted, c.accepted) << c.what;
    }
}

TEST(SlaveBox, AReadySlavesIdentityGoesIntoTheProgram) {
    for (FarEndMode mode : {FarEndMode::ready, FarEndMode::incompatible}) {
        farEndReset();
        farEnd.mode = mode;
        // Cleared in each round, or the identity stored by the ready round would still be there
        // when the incompatible round expects zeros.
        std::memset(&currentProgram.measured, 0, sizeof currentProgram.measured);
        SlaveWatch watch = slaveWatchAt(206, 30);
        run_with_keys([&] { pollSlaveStatus(watch); }, "", 5000);
        const bool ready = mode == FarEndMode::ready;
        EXPECT_EQ(int{currentProgram.measured.slaveId}, ready ? int{far_end_number} : 0) << ready;
        // The explicit length of 9 compares every byte, NULs included, so the incompatible round
        // proves that the whole field stayed untouched and not just its first character.
        EXPECT_EQ(std::string(currentProgram.measured.slaveSerial, 9), ready ? far_end_serial : std::string(9, '\0'))
            << ready;
    }
}

}  // namespace
