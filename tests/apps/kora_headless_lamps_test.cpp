// kora-headless --lamps: the lamps as the instrument's lamp port left them.
#include <gtest/gtest.h>

#include <string>

#include "support/headless_program.h"

namespace {

using KoraHeadlessLamps = HeadlessProgram;

TEST_F(KoraHeadlessLamps, MasterUnitAfterStartUpShowsNeitherLamp) {
    const ProgramOutcome r = run("--clock 2026-12-18T10:00:00 --keys 'POWER WAIT:3000' --lamps");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "MEAS off\nREMOTE off\n");
}

}  // namespace
