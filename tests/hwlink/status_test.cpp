// Lamps, supplies and the battery controller as the screens and the measurements drive them.
#include <cstring>
#include <vector>

#include "frontpanel/front_panel.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "support/headless_fixture.h"

namespace {

// Bit 2 (0x04) lights lamps[0] and bit 3 (0x08) lights lamps[1], whatever the other bits hold.
// 0xF3 has every bit but these two set and lights neither lamp, while 0x05 lights the first in
// spite of its extra bit 0. The image must still keep the whole byte, extra bits included.
TEST(Lamps, FollowBitsTwoAndThreeOfTheLampPort) {
    struct Case {
        std::uint8_t port;
        bool meas, remote;
    };
    const Case cases[] = {{0x00, false, false}, {0x04, true, false}, {0x08, false, true}, {0x0C, true, true},
                          {0x05, true, false},  {0x40, false, false}, {0xF3, false, false}, {0xFF, true, true}};
    for (const Case& c : cases) {
        // What kora-headless --lamps prints comes from the same lamps.
        const HeadlessResult r = call_with_keys([&] { port_write(port_lamps, c.port); });
        EXPECT_EQ(r.lamps[0], c.meas) << int(c.port);
        EXPECT_EQ(r.lamps[1], c.remote) << int(c.port);
        EXPECT_EQ(lamp_port_image, c.port);
    }
}

TEST(Lamps, OtherPortsDoNotTouchThem) {
    const HeadlessResult r = call_with_keys([] {
        port_write(port_lamps, lamp_meas);
        port_write(port_supply, 0xFF);
        port_write(0x1234, 0x00);
    });
    EXPECT_TRUE(r.lamps[0]);
    EXPECT_FALSE(r.lamps[1]);
    EXPECT_EQ(lamp_port_image, lamp_meas);
}

TEST(Lamps, BothLitThenAResultPutsOutMeasOnly) {
    bool both = false;
    const HeadlessResult r = call_with_keys([&] {
        dsp_cmd.cmd = 0x0B06;
        dsp_send(false);
        meas_lamp(true);
        remote_lamp(true);
        // Both lamps are sampled here, inside the call, because dsp_result() on the next line puts
        // one out before the final state is returned.
        both = panel_state().lamps[0] && panel_state().lamps[1];
        dsp_result();
    });
    EXPECT_TRUE(both);
    EXPECT_FALSE(r.lamps[0]);
    EXPECT_TRUE(r.lamps[1]);
    EXPECT_EQ(lamp_port_image, lamp_remote_bit);
}

TEST(Lamps, SwitchingOneKeepsTheOtherBits) {
    call_with_keys([] {
        // Bit 0x40 belongs to neither lamp, so it shows whether the switches rewrite the whole
        // port. The image should go 0x48, then 0x4C, then 0x44.
        port_write(port_lamps, 0x40 | lamp_remote_bit);
        meas_lamp(true);
        remote_lamp(false);
    });
    EXPECT_EQ(lamp_port_image, 0x40 | lamp_meas);
}

TEST(Supplies, ModesAddSuppliesAndZeroSwitchesAllOff) {
    struct Case {
        std::uint8_t before;
        std::vector<int> modes;
        std::uint8_t after;
    };
    // Mode 1 sets bit 0 and clears bit 3, so 0x08 becomes 0x01. Mode 2 adds 0x0A and clears
    // nothing. Order therefore matters: 1 then 2 gives 0x0B, but 2 then 1 gives 0x03. Modes 1 and
    // 2 keep a foreign bit such as 0x04, mode 0 leaves just 0x08, and the unknown mode 9 changes
    // nothing.
    const Case cases[] = {
        {0x00, {1}, 0x01},    {0x08, {1}, 0x01},    {0x00, {2}, 0x0A},    {0x00, {1, 2}, 0x0B},
        {0x00, {2, 1}, 0x03}, {0x00, {3}, 0x03},    {0x0A, {3}, 0x03},    {0x0B, {0}, 0x08},
        {0x07, {0}, 0x08},    {0x04, {1}, 0x05},    {0x04, {2}, 0x0E},    {0x03, {9}, 0x03},
    };
    for (const Case& c : cases) {
        port_write(port_supply, c.before);
        for (int m : c.modes) power_set(m);
        EXPECT_EQ(supply_byte, c.after) << int(c.before) << " then " << c.modes.size() << " modes";
    }
}

TEST(BatteryController, ReportsTheDemonstrationReadings) {
    // The readings are global, so they are cleared first; the values below must then come from the
    // five reads.
    battery_readings = BatteryReadings{};
    battery_read_status();
    battery_read_capacity();
    battery_read_charge();
    battery_read_raw();
    battery_read_version();
    const BatteryReadings& b = battery_readings;
    EXPECT_EQ(b.status, 6);
    EXPECT_EQ(b.capacity, 100u);
    EXPECT_EQ(b.charge, 96u);
    EXPECT_EQ(b.raw_mains, 224);
    EXPECT_EQ(b.raw_battery, 178);
    EXPECT_EQ(b.raw_offset, 167);
    EXPECT_EQ(b.raw_current, 144);
    EXPECT_EQ(b.raw_temperature, 198);
    EXPECT_EQ(b.raw_extra, 6);
    const std::uint8_t version[5] = {20, 6, 27, 7, 0};
    EXPECT_EQ(0, std::memcmp(b.version, version, 5));
    EXPECT_EQ(b.version_letter, 'Z');

    battery_readings.capacity = 50;
    battery_read_charge();
    EXPECT_EQ(battery_readings.charge, 50u);  // never above the capacity
    // Reading both again undoes the forced capacity of 50, as later tests share these readings.
    battery_read_capacity();
    battery_read_charge();
}

TEST(BatteryController, VersionLetter) {
    struct Case {
        std::uint8_t version[5];
        char letter;
    };
    // Neighbouring rows differ in one byte to show which one decides: 5,1,4 is C, 5,1,5 is D and
    // 5,2,4 is F. Versions that fit no rule give Z.
    const Case cases[] = {
        {{99, 10, 0, 0, 0}, 'A'}, {{99, 11, 4, 0, 0}, 'B'}, {{99, 1, 4, 0, 0}, 'B'}, {{5, 1, 4, 0, 0}, 'C'},
        {{5, 1, 5, 0, 0}, 'D'},   {{5, 2, 4, 0, 0}, 'F'},   {{20, 6, 27, 7, 0}, 'Z'}, {{0, 0, 0, 0, 0}, 'Z'},
    };
    for (const Case& c : cases) EXPECT_EQ(battery_version_letter(c.version), c.letter) << int(c.version[0]) << "," << int(c.version[1]);
}

TEST(Lamps, MasterStartUpSetsOnlyTheBitNoLampShows) {
    // Both lamp bits are lit beforehand, so an image of exactly 0x40 proves that start-up writes
    // the port and does not just add a bit.
    port_write(port_lamps, lamp_meas | lamp_remote_bit);
    const HeadlessResult r = run_script("POWER WAIT:3000");
    EXPECT_EQ(lamp_port_image, 0x40);
    EXPECT_FALSE(r.lamps[0]);
    EXPECT_FALSE(r.lamps[1]);
}

}  // namespace
