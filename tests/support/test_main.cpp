// The main of every test program over the instrument: each test starts from the instrument's
// cold start, the state a new program run gives, whatever the tests before it left behind.
#include <gtest/gtest.h>

#include "shell/cold_start.h"

namespace {

class ColdStartEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { instrumentColdStart(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ColdStartEachTest);
    return RUN_ALL_TESTS();
}
