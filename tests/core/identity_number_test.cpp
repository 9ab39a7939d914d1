// The instrument's identification number is the run of digits that ends its serial number,
// the same in every stored result and in a slave's answer.
#include <gtest/gtest.h>

#include "core/hardware_config.h"
#include "platform/text_field.h"
#include "shell/cold_start.h"

namespace {

TEST(InstrumentIdentityNumber, TheDigitsThatEndTheSerialNumber) {
    const struct {
        const char* serial;
        std::uint16_t number;
    } cases[] = {
        {"KP-000001", 1}, {"KP10-0815", 815}, {"12345", 12345}, {"KP-", 0}, {"", 0},
        {"A1B", 0}, {"SN99999", 65535}, {"SN1234567", 12345},  // five digits at most
    };
    for (const auto& c : cases) {
        copy_text_field(instrumentIdentity.serial_number, c.serial);
        EXPECT_EQ(instrumentIdentityNumber(), c.number) << c.serial;
    }
    instrumentColdStart();
}

}  // namespace
